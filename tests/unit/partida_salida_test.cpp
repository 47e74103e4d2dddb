// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QtEndian>

#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"

using modelo::Estado;
using testing_support::VentanaDeJuego;
using testing_support::TransporteGrabado;

namespace {

struct Counts {
  qint32 played, won, lost, drawn;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.played << "/" << c.won << "/" << c.lost << "/" << c.drawn;
}

Counts storedCounts(const VentanaDeJuego& g) {
  const auto c = testing_support::cuentasGuardadas(g.h.file(QStringLiteral("Ranking.dat")));
  return {c[0], c[1], c[2], c[3]};
}

QString storedNick(const VentanaDeJuego& g) {
  const QByteArray b = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  if (b.size() < 6) return {};
  const int n = qFromLittleEndian<quint16>(b.constData() + 4);
  return QString::fromLatin1(b.mid(6, n));
}

// A main window whose session sends through a recording transport.
struct Window {
  TransporteGrabado red;
  VentanaDeJuego g{true, true, &red};
  ZafrenaDePrueba* operator->() const { return g.w.get(); }
  modelo::Sesion& sesion() { return testing_support::Acceso::sesion(*g.w); }
  testing_support::JuegoDeDobles& h() { return g.h; }
};

void setCounts(Window& g, Counts c) { g.sesion().cargarRanking({c.played, c.won, c.lost, c.drawn}); }


}  // namespace

// ---------------------------------------------------------------- exit while not connected
// Which states exit at once, and what the session asks for then, is the model's
// (modelo_sesion_salida_test, SalirSinConexion); here the window does what it is asked: both
// files stored as they are, the program ended.

TEST(ExitNotConnected, StoresBothFilesAndEndsAtOnce) {
  Window g;
  g.h().boxes.clear();
  setCounts(g, {7, 3, 2, 2});
  g->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Pepe"));
  g->menu(QStringLiteral("mnuSalir"))->click();
  EXPECT_TRUE(g.h().boxes.shown.empty());
  EXPECT_TRUE(g->terminado());
  EXPECT_EQ(g.h().process.endCalls, 1);
  EXPECT_EQ(storedCounts(g.g), (Counts{7, 3, 2, 2}));
  EXPECT_EQ(storedNick(g.g), QStringLiteral("Pepe"));
  EXPECT_FALSE(g->reloj(QStringLiteral("Timer"))->Enabled());
}

// The exit command and the close box, with no nickname typed.
enum class Way { Menu, CloseBox };
void PrintTo(Way w, std::ostream* os) { *os << (w == Way::Menu ? "menu" : "close_box"); }

class ExitWithoutNick : public ::testing::TestWithParam<Way> {};

TEST_P(ExitWithoutNick, RefusedAndThePreviousNickComesBack) {
  VentanaDeJuego g;
  const QByteArray nick = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  g->anunciarNick(QStringLiteral("Antes"));
  g->texto(QStringLiteral("NChat"))->setText(QString());
  if (GetParam() == Way::Menu) {
    g->menu(QStringLiteral("mnuSalir"))->click();
  } else {
    int cancel = 0;
    g->onUnload(cancel);
    EXPECT_NE(cancel, 0);
  }
  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.h.boxes.shown[0].text, QStringLiteral("Introduzca un Nick."));
  EXPECT_EQ(g.h.boxes.shown[0].flags, plataforma::mb::Information);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Antes"));
  EXPECT_FALSE(g->terminado());
  EXPECT_EQ(testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat"))), nick);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitWithoutNick, ::testing::Values(Way::Menu, Way::CloseBox));

TEST(CloseBox, NeverClosesTheWindowItself) {
  for (const bool withNick : {true, false}) {
    SCOPED_TRACE(withNick);
    VentanaDeJuego g;
    g->texto(QStringLiteral("NChat"))->setText(withNick ? QStringLiteral("Pepe") : QString());
    g->anunciarNick(QStringLiteral("Nick"));
    g->show();
    EXPECT_FALSE(g->close());
    EXPECT_TRUE(g->isVisible());
    // With a nickname the close box is the exit command: idle, it ends the program.
    EXPECT_EQ(g->terminado(), withNick);
    EXPECT_EQ(g.h.boxes.saw(QStringLiteral("Introduzca un Nick.")), !withNick);
  }
}

// ---------------------------------------------------------------- the close timer

// The window's timer is the session's watch for the host's close: on while it watches.
struct TimerCase {
  bool exits;
  bool ends, stillEnabled;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << (c.exits ? "exit" : "disconnect"); }

class CloseTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(CloseTimer, WatchesUntilTheHostCloses) {
  const TimerCase c = GetParam();
  Window g;
  testing_support::conectarCon(g.sesion(), g.red);
  g->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Pepe"));
  g.h().boxes.answer(plataforma::mb::Yes);
  if (c.exits) g->menu(QStringLiteral("mnuSalir"))->click();
  else g->menu(QStringLiteral("mnuDesconectar"))->click();
  EXPECT_EQ(g.red.textos(), QStringList{QStringLiteral("Close")});
  ASSERT_TRUE(g->reloj(QStringLiteral("Timer"))->Enabled());
  g.h().boxes.clear();
  // Still connected: nothing yet.
  g->reloj(QStringLiteral("Timer"))->fire();
  EXPECT_FALSE(g->terminado());
  EXPECT_TRUE(g->reloj(QStringLiteral("Timer"))->Enabled());
  // The host closed.
  g->enchufe(QStringLiteral("Cliente"))->onClose();
  EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Cerrado));
  g->reloj(QStringLiteral("Timer"))->fire();
  EXPECT_EQ(g->terminado(), c.ends);
  EXPECT_EQ(g->reloj(QStringLiteral("Timer"))->Enabled(), c.stillEnabled);
  EXPECT_TRUE(g.h().boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, CloseTimer, ::testing::Values(TimerCase{true, true, true}, TimerCase{false, false, false}));

TEST(CloseTimer, TicksEveryTwoSecondsAndIsOffAtStart) {
  VentanaDeJuego g;
  EXPECT_EQ(g->reloj(QStringLiteral("Timer"))->Interval(), 2000);
  EXPECT_FALSE(g->reloj(QStringLiteral("Timer"))->Enabled());
}
