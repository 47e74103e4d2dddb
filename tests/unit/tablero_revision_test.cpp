// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QtTest/QTest>
#include <atomic>
#include <memory>
#include <thread>

#include "JuegoEnTablero.h"
#include "Dobles.h"
#include "Jugadas.h"
#include "modelo/Descripcion.h"
#include "vista/dialogos/Revisar.h"

using namespace testing_support;
using modelo::Ficha;
using vista::dialogos::Revisar;

namespace {

// The moves of a game given as columns, yellow first, as the session keeps them.
std::vector<modelo::Jugada> jugadasDe(const std::string& columnas) {
  std::vector<modelo::Jugada> v;
  int altura[8] = {};
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    const int c = columnas[i] - '0';
    v.push_back({{c, ++altura[c]}, i % 2 == 0 ? Ficha::Amarilla : Ficha::Roja});
  }
  return v;
}

// A small count: the book and the endgame are known, the middle of the game is left unknown.
Revisar::Motor motorPequeno() {
  return [](const std::string& columnas, const rival::Revisor::Progreso& progreso) {
    rival::Revisor revisor(200'000, 20);
    return revisor.revisar(columnas, progreso);
  };
}

// A position of a public solved set (see rival_motor_revision_test) played on: yellow to move
// wins, throws it away at once, and red wins.
const std::string kPartida = std::string("7422341735647741166133573473242566") + "5615";

void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

}  // namespace

// The list holds every move with its verdict, the first mistakes marked with the columns that
// kept the result; the keys and a click step the board through the game, each position told.
TEST(Revision, ListsTheMovesAndStepsThroughTheGame) {
  Revisar r(nullptr, jugadasDe(kPartida), motorPequeno());
  ASSERT_TRUE(waitFor([&] { return r.terminada(); }, 120000));
  ASSERT_EQ(r.Lista->count(), static_cast<int>(kPartida.size()) + 1);
  EXPECT_TRUE(r.Progreso->isHidden());
  const auto linea = [&](int jugada) { return r.Lista->item(jugada)->text(); };
  EXPECT_EQ(linea(1), QStringLiteral("1. Amarillas, columna 7: tira la victoria: ahora pierde. Primer error de las "
                                     "amarillas. Mantenían el resultado: la columna 4."));
  EXPECT_EQ(linea(35), QStringLiteral("35. Amarillas, columna 5: tira la victoria: ahora pierde."));
  EXPECT_EQ(linea(36), QStringLiteral("36. Rojas, columna 6: mantiene la victoria."));
  EXPECT_EQ(linea(37), QStringLiteral("37. Amarillas, columna 1: ya estaba perdida, nada la salvaba."));
  EXPECT_TRUE(r.Lista->item(1)->font().bold());
  EXPECT_FALSE(r.Lista->item(35)->font().bold());
  EXPECT_TRUE(r.Estado->text().startsWith(QStringLiteral("Primer error de las amarillas: jugada 1.")));

  // The last position first; the keys on the board and on the list.
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()));
  tecla(r.Tablero, Qt::Key_Home);
  EXPECT_EQ(r.mostrada(), 0);
  EXPECT_EQ(r.Tablero->accessibleDescription(), QStringLiteral("Tablero vacío."));
  tecla(r.Tablero, Qt::Key_Right);
  EXPECT_EQ(r.mostrada(), 1);
  EXPECT_TRUE(r.Tablero->accessibleDescription().startsWith(linea(1)));
  EXPECT_TRUE(r.Tablero->accessibleDescription().contains(
      modelo::describirColumna([] { modelo::Tablero t; t.soltar(7, Ficha::Amarilla); return t; }(), 7)));
  tecla(r.Lista, Qt::Key_End);
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()));
  tecla(r.Lista, Qt::Key_Right);
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()));
  tecla(r.Lista, Qt::Key_Left);
  EXPECT_EQ(r.mostrada(), static_cast<int>(kPartida.size()) - 1);
  r.Lista->setCurrentRow(3);
  EXPECT_EQ(r.mostrada(), 3);
}

// Moves no game of the rules makes (a piece that floats, a colour twice) are not reviewed.
TEST(Revision, AGameOutsideTheRulesIsNotReviewed) {
  std::vector<modelo::Jugada> flotante = jugadasDe("44");
  flotante[1].casilla.fila = 3;
  std::vector<modelo::Jugada> dosVeces = jugadasDe("44");
  dosVeces[1].ficha = Ficha::Amarilla;
  for (const auto& j : {flotante, dosVeces}) {
    EXPECT_EQ(Revisar::columnasDe(j), std::string());
    Revisar r(nullptr, j, [](const std::string&, const rival::Revisor::Progreso&) -> std::optional<rival::Revision> {
      ADD_FAILURE() << "reviewed";
      return std::nullopt;
    });
    EXPECT_EQ(r.Estado->text(), QStringLiteral("Esta partida no se puede revisar: sus jugadas no siguen las reglas."));
  }
  EXPECT_EQ(Revisar::columnasDe(jugadasDe("4453")), "4453");
}

// The window answers while the engine works, and closing it stops the engine.
TEST(Revision, NeverWaitsForTheEngine) {
  std::atomic<bool> seguir{false}, soltar{false}, parado{false};
  auto r = std::make_unique<Revisar>(nullptr, jugadasDe("4453"),
                                     [&](const std::string&, const rival::Revisor::Progreso& progreso) -> std::optional<rival::Revision> {
                                       while (!seguir) std::this_thread::yield();
                                       progreso(1, 10);
                                       while (!soltar) std::this_thread::yield();
                                       while (progreso(2, 10)) std::this_thread::yield();
                                       parado = true;
                                       return std::nullopt;
                                     });
  EXPECT_FALSE(r->terminada());
  tecla(r->Tablero, Qt::Key_Home);
  EXPECT_EQ(r->mostrada(), 0);
  seguir = true;
  ASSERT_TRUE(waitFor([&] { return r->Progreso->value() == 1; }));
  soltar = true;
  r.reset();
  EXPECT_TRUE(parado);
}

// "Revisar la partida" is offered once a game has ended, on both sides.
TEST(Revision, OfferedOnceAGameEnded) {
  Pareja<Ventana> game{false};
  for (Ventana* v : {&game.amarilla, &game.roja}) EXPECT_FALSE((*v)->menu(QStringLiteral("mnuRevisar"))->Enabled());
  game.jugar({4, 3, 4, 3, 4, 3, 4});
  for (Ventana* v : {&game.amarilla, &game.roja}) {
    EXPECT_TRUE((*v)->menu(QStringLiteral("mnuRevisar"))->Enabled());
    (*v)->menu(QStringLiteral("mnuRevisar"))->click();
    auto* r = (*v)->findChild<Revisar*>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Lista->count(), 8);
  }
}
