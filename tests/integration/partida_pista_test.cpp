// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Opciones > Pista" against the computer opponent, on the real port: a socket stands for the
// opponent's program, whose moves reach the session as the wire brings them. The columns that
// keep the best result are marked on the board itself and told through it, until the position
// they are for is gone.

#include <gtest/gtest.h>

#include <QTcpSocket>
#include <functional>
#include <string>

#include "Acceso.h"
#include "JuegoEnTablero.h"
#include "vista/Pista.h"

using namespace testing_support;

namespace {

// A position of a public solved set (see rival_motor_revision_test): yellow to move wins by
// columns 2 and 6.
const std::string kPosicion = "7422341735647741166133573473242566";

// The window waits for the computer opponent, which joins; the game starts by itself with the
// first run's choice, yellow in a friendly game, and the player plays the position's moves, the
// opponent's arriving as its messages.
struct ContraElOrdenador {
  VentanaDeJuego g{true};
  QTcpSocket rival;

  ::testing::AssertionResult empezar() {
    if (!g.loaded) return ::testing::AssertionFailure() << "not loaded";
    g->empezarContraOrdenador(1);
    if (g.h.shell.children.size() != 1) return ::testing::AssertionFailure() << "no opponent started";
    rival.bind(QHostAddress::LocalHost, 0);
    rival.connectToHost(QHostAddress::LocalHost, 1500);
    if (!waitFor([&] { return g->sesion().conectado(); })) return ::testing::AssertionFailure() << "port 1500 in use?";
    if (!waitFor([&] { return g->sesion().partida().propia() == colorDe(u"A"); }))
      return ::testing::AssertionFailure() << "the game did not start";
    int altura[8] = {};
    for (std::size_t i = 0; i < kPosicion.size(); ++i) {
      const int c = kPosicion[i] - '0';
      ++altura[c];
      if (i % 2 == 0) clickColumn(*g.w, c);
      else Acceso::sesion(*g.w).recibir(cellCode(c, altura[c]), modelo::Lado::Servidor);
    }
    if (g->sesion().tablero().jugadas().size() != kPosicion.size() || !g->sesion().partida().turno())
      return ::testing::AssertionFailure() << "the position was not reached";
    g.h.boxes.clear();
    return ::testing::AssertionSuccess();
  }
  std::vector<int> marcadas() const {
    std::vector<int> v;
    for (int c = 1; c <= 7; ++c)
      if (g->imagen(QStringLiteral("MarcaPista"), c)->Visible()) v.push_back(c);
    return v;
  }
  ~ContraElOrdenador() {
    rival.abort();
    g->enchufe(QStringLiteral("Servidor"))->Close();
  }
};

}  // namespace

// Each mark stands on the cell where the piece would land; the text is told through the board
// and no box comes, as the board shows it. Whatever changes the position or ends the game takes
// the marks away (a new game comes only after a game ended).
TEST(PistaEnElTablero, MarksTheColumnsUntilThePositionIsGone) {
  struct Caso {
    const char* que;
    std::function<void(ContraElOrdenador&)> hacer;
  };
  const Caso casos[] = {
      {"own move", [](ContraElOrdenador& o) { clickColumn(*o.g.w, 2); }},
      {"disconnection",
       [](ContraElOrdenador& o) {
         o.g.h.boxes.answer(plataforma::mb::Yes);
         o.g->menu(QStringLiteral("mnuDesconectar"))->click();
       }},
      {"opponent gone", [](ContraElOrdenador& o) {
         o.rival.abort();
         waitFor([&] { return !o.g->sesion().conectado(); });
       }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ContraElOrdenador o;
    ASSERT_TRUE(o.empezar());
    EXPECT_TRUE(o.marcadas().empty());
    ASSERT_TRUE(o.g->menu(QStringLiteral("mnuPista"))->Enabled());
    o.g->menu(QStringLiteral("mnuPista"))->click();
    ASSERT_TRUE(waitFor([&] { return !o.marcadas().empty(); }, 120000));
    EXPECT_EQ(o.marcadas(), (std::vector<int>{2, 6}));
    for (const int col : o.marcadas()) {
      EXPECT_EQ(columnAt(o.g->imagen(QStringLiteral("MarcaPista"), col)->Left()), col);
      EXPECT_EQ(rowAt(o.g->imagen(QStringLiteral("MarcaPista"), col)->Top()), o.g->sesion().tablero().altura(col) + 1);
    }
    ASSERT_FALSE(o.g.h.accessibility.described.empty());
    EXPECT_EQ(o.g.h.accessibility.described.back().text, QStringLiteral("Pista: gana jugando en las columnas 2, 6."));
    EXPECT_TRUE(o.g.h.boxes.shown.empty());
    c.hacer(o);
    EXPECT_TRUE(o.marcadas().empty());
  }
}
