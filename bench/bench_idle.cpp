// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Idle cost: the real program, connected to a peer and doing nothing, for a minute. The CPU time
// it uses (user + system, from /proc) as a share of one core.

#include <QCoreApplication>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "BenchSupport.h"
#include "Dobles.h"
#include "JugadorEnPantalla.h"
#include "ContrarioEnBruto.h"
#include "ProgramaReal.h"

using namespace testing_support;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  Xvfb x;
  if (!x.ok()) {
    std::fprintf(stderr, "Xvfb did not start\n");
    return 1;
  }
  CopiaDelPrograma copy;
  ProgramaEnMarcha program(x, copy.executable());
  JugadorEnPantalla player(x, program);
  if (!player.findMainWindow()) {
    std::fprintf(stderr, "no window\n");
    return 1;
  }
  player.menu(QStringLiteral("c"), QStringLiteral("e"));
  ContrarioEnBruto peer;
  if (!player.waitTitle(QStringLiteral("Zafrena - Esperando la Conexión.")) || !peer.connectTo(1500) ||
      peer.read(8) != "R0/0/0/0") {
    std::fprintf(stderr, "the program did not take the connection (port 1500 busy?)\n");
    return 1;
  }
  peer.send("R0/0/0/0");
  peer.read(40, 5000);
  if (!player.waitTitle(QStringLiteral("Zafrena - Conexión efectuada."))) return 1;
  // Let the connection's start-up work finish before the quiet minute is measured.
  QThread::sleep(2);
  const pid_t pid = pid_t(program.pid());
  const long long before = bench::cpuTicks(pid);
  QThread::sleep(static_cast<unsigned long>(seconds));
  const long long after = bench::cpuTicks(pid);
  const double cpuSeconds = double(after - before) / double(::sysconf(_SC_CLK_TCK));
  bench::rowAbsolute(QStringLiteral("idle CPU while connected, %1 s").arg(seconds), 100.0 * cpuSeconds / seconds,
                     QStringLiteral("% of a core"), 0.2);
  bench::rowInfo(QStringLiteral("resident memory while connected idle (VmRSS)"), double(bench::statusKb(pid, "VmRSS")) / 1024.0,
                 QStringLiteral("MiB"));
  return player.title() == QStringLiteral("Zafrena - Conexión efectuada.") ? 0 : 1;
}
