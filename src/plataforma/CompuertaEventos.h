// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <vector>

// While a message box waits for its answer no socket event is delivered, so that no
// handler runs again from inside a box; the events are delivered when the box closes.
namespace plataforma {

class CompuertaEventos {
 public:
  static bool closed();
  static void close();
  static void open();  // delivers what waited once the last box is gone
  // Runs the delivery now, or queues it until the gate opens.
  static void deliver(std::function<void()> event);

  class Retencion {
   public:
    Retencion() { close(); }
    ~Retencion() { open(); }
    Retencion(const Retencion&) = delete;
    Retencion& operator=(const Retencion&) = delete;
  };
};

}  // namespace plataforma
