// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/EventGate.h"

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

bool EventGate::closed() { return g_depth > 0; }
void EventGate::close() { ++g_depth; }

void EventGate::open() {
  if (g_depth > 0) --g_depth;
  if (g_depth == 0 && !waiting().empty()) flushLater();
}

void EventGate::deliver(std::function<void()> event) {
  if (closed() || !waiting().empty()) {
    waiting().push_back(std::move(event));
    if (!closed()) flushLater();
    return;
  }
  event();
}

}  // namespace plataforma
