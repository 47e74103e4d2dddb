// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A peer that floods the program: plain POSIX sockets on a thread of its own, so the program's
// event loop keeps running while megabytes come in. And the record of what ran meanwhile.

#include <QByteArray>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

namespace testing_support {

class Inundacion {
 public:
  // Connects to 127.0.0.1:port and sends copies of block until total bytes went out (or the
  // program stops taking them). With esperarCierre, it then ends its sending side and reads
  // until the program closes the connection.
  Inundacion(int port, QByteArray block, qint64 total, bool esperarCierre);
  ~Inundacion() { terminar(); }
  Inundacion(const Inundacion&) = delete;
  Inundacion& operator=(const Inundacion&) = delete;
  // Everything sent and the connection closed on this side.
  bool enviada() const { return m_enviada; }
  // Waits for the thread.
  void terminar();

 private:
  std::atomic<bool> m_enviada{false};
  std::thread m_hilo;
};

// Each read of the flood ('d') among the ticks of a timer of no interval ('t'): whether other
// events ran between the first read and the last.
class Intercalado {
 public:
  Intercalado();
  void leido() { m_orden.push_back('d'); }
  // Reads between the first and the last, both counted.
  long lecturas() const;
  bool otrosEventosEntreLecturas() const;

 private:
  std::vector<char> m_orden;
  QTimer m_tick;
};

}  // namespace testing_support
