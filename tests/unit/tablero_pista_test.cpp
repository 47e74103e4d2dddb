// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "JuegoEnTablero.h"
#include "Dobles.h"
#include "Jugadas.h"
#include "vista/Pista.h"

using namespace testing_support;
using rival::Mantienen;
using rival::Resultado;
using vista::Pista;

// What the player reads and hears for each kind of answer, and the columns marked on the
// board: none for a lost game or an unknown one, where the answer comes in a box instead.
TEST(Pista, TextsAndMarks) {
  struct Caso {
    Mantienen m;
    const char* texto;
    std::vector<int> marcadas;
  };
  for (const Caso& k : {
           Caso{{Resultado::Gana, {4}, true}, "Pista: gana jugando en la columna 4.", {4}},
           Caso{{Resultado::Tablas, {3, 5}, true}, "Pista: mantiene el empate jugando en las columnas 3, 5.", {3, 5}},
           Caso{{Resultado::Gana, {2}, false}, "Pista: gana jugando en la columna 2. De otras columnas aún no se sabe.", {2}},
           Caso{{Resultado::Pierde, {1, 2, 3, 4, 5, 6, 7}, true}, "Pista: la partida está perdida, juegue donde juegue.", {}},
           Caso{{Resultado::Desconocido, {}, false}, "Pista: aún no se sabe qué columna conviene.", {}},
       }) {
    EXPECT_EQ(Pista::texto(k.m), QString::fromUtf8(k.texto));
    EXPECT_EQ(Pista::marcadas(k.m), k.marcadas) << k.texto;
  }
}

// The engine answers in its own thread, one question at a time, back in the window's thread.
TEST(Pista, AnswersOneQuestionAtATime) {
  Pista pista;
  // A solved position of a public set (see rival_motor_revision_test): yellow to move wins.
  const auto p = rival::Posicion::desdeJugadas("7422341735647741166133573473242566");
  ASSERT_TRUE(p);
  std::optional<Mantienen> respuesta;
  ASSERT_TRUE(pista.pedir(*p, [&](const Mantienen& m) { respuesta = m; }));
  EXPECT_TRUE(pista.pensando());
  EXPECT_FALSE(pista.pedir(*p, [](const Mantienen&) { ADD_FAILURE() << "a second answer"; }));
  ASSERT_TRUE(waitFor([&] { return respuesta.has_value(); }, 120000));
  EXPECT_FALSE(pista.pensando());
  EXPECT_EQ(respuesta->resultado, Resultado::Gana);
  EXPECT_TRUE(respuesta->completas);
  EXPECT_EQ(respuesta->columnas, (std::vector<int>{2, 6}));
}

// Against a person the item is not offered, during a game or after it.
TEST(Pista, NotOfferedAgainstAPerson) {
  Pareja<Ventana> game{false};
  for (Ventana* v : {&game.amarilla, &game.roja}) EXPECT_FALSE((*v)->menu(QStringLiteral("mnuPista"))->Visible());
  game.jugar({4, 3});
  for (Ventana* v : {&game.amarilla, &game.roja}) {
    EXPECT_FALSE((*v)->menu(QStringLiteral("mnuPista"))->Visible());
    (*v)->menu(QStringLiteral("mnuPista"))->click();
    for (int c = 1; c <= 7; ++c) EXPECT_FALSE((*v)->imagen(QStringLiteral("MarcaPista"), c)->Visible());
  }
  EXPECT_TRUE(game.amarilla.g.h.boxes.shown.empty());
}
