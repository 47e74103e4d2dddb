// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/CompuertaEventos.h"

#include <QCoreApplication>
#include <QTimer>

namespace plataforma {
namespace {
int g_depth = 0;
std::vector<std::function<void()>>& waiting() {
  static std::vector<std::function<void()>> w;
  return w;
}
void flushLater() {
  // Deliver from the event loop, not from inside the closing box's caller.
  QTimer::singleShot(0, [] {
    while (g_depth == 0 && !waiting().empty()) {
      auto ev = std::move(waiting().front());
      waiting().erase(waiting().begin());
      ev();
    }
  });
}

}  // namespace

bool CompuertaEventos::closed() { return g_depth > 0; }
void CompuertaEventos::close() { ++g_depth; }

void CompuertaEventos::open() {
  if (g_depth > 0) --g_depth;
  if (g_depth == 0 && !waiting().empty()) flushLater();
}

void CompuertaEventos::deliver(std::function<void()> event) {
  if (closed() || !waiting().empty()) {
    waiting().push_back(std::move(event));
    if (!closed()) flushLater();
    return;
  }
  event();
}

}  // namespace plataforma
