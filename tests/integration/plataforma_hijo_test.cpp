// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A program the game starts bound to itself (the computer opponent), with the real process
// service: its own end reported once, its handle dropped from that report, and a dropped
// handle ending it.

#include <gtest/gtest.h>

#include "Dobles.h"
#include "InfoProceso.h"
#include "plataforma/ServiciosQt.h"

using testing_support::descendientes;
using testing_support::Proceso;
using testing_support::waitFor;

namespace {

// Whether a process this test started runs with exactly this command line (a zombie is none).
bool vivo(const QByteArray& lineaDeOrdenes) {
  for (const Proceso& p : descendientes(::getpid()))
    if (p.lineaDeOrdenes() == lineaDeOrdenes) return true;
  return false;
}

}  // namespace

TEST(ProgramaHijo, ReportsItsOwnEndOnceAndMayBeDroppedThere) {
  plataforma::EscritorioQt shell;
  int finales = 0;
  std::unique_ptr<plataforma::ProgramaHijo> hijo;
  hijo = shell.startChild(QStringLiteral("/bin/true"), {}, [&] {
    ++finales;
    hijo.reset();
  });
  ASSERT_NE(hijo, nullptr);
  ASSERT_TRUE(waitFor([&] { return finales > 0; }));
  EXPECT_EQ(hijo, nullptr);
  // A second, longer program started and ended after it: the first reports no more.
  int otros = 0;
  hijo = shell.startChild(QStringLiteral("/bin/sleep"), {QStringLiteral("0.2")}, [&] { ++otros; });
  ASSERT_TRUE(waitFor([&] { return otros > 0; }));
  EXPECT_EQ(finales, 1);
  EXPECT_EQ(otros, 1);
}

TEST(ProgramaHijo, ADroppedHandleEndsTheProgramAndReportsNothing) {
  plataforma::EscritorioQt shell;
  const QString tiempo = QStringLiteral("347.25");
  int finales = 0;
  std::unique_ptr<plataforma::ProgramaHijo> hijo = shell.startChild(QStringLiteral("/bin/sleep"), {tiempo}, [&] { ++finales; });
  ASSERT_NE(hijo, nullptr);
  const QByteArray linea = QByteArrayLiteral("/bin/sleep") + '\0' + tiempo.toLatin1() + '\0';
  ASSERT_TRUE(waitFor([&] { return vivo(linea); }));
  hijo.reset();
  EXPECT_TRUE(waitFor([&] { return !vivo(linea); }, 10000));
  EXPECT_EQ(finales, 0);
}
