// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader says about the board: the text the model composes from the state of a
// game, after set-ups, moves of both sides, take-backs and the end of a game.

#include <gtest/gtest.h>

#include "Jugadas.h"
#include "modelo/Descripcion.h"

using namespace testing_support;
using modelo::Ficha;

namespace {

struct Estado {
  const char* name;
  bool empezada;   // a game set up with the colour and kind below
  bool amarilla;
  bool reto;
  const char* guion;  // then: "c4" an own click over column 4, any other text received
  const char* texto;
};

void PrintTo(const Estado& e, std::ostream* os) { *os << e.name; }

const Estado kEstados[] = {
    {"SinPartida", false, true, false, "", "No hay ninguna partida en curso."},
    {"SoloElColorRecibido", false, true, false, "EAmarillas",
     "Juegas con las rojas. Le toca al adversario. Aún no has jugado. El adversario aún no ha jugado. "
     "Ninguna columna llena."},
    {"AmarillasAlEmpezar", true, true, false, "",
     "Juegas con las amarillas. Te toca mover. Partida amistosa. Aún no has jugado. El adversario aún no ha jugado. "
     "Ninguna columna llena."},
    {"RojasTrasLaPrimeraJugada", true, false, true, "41",
     "Juegas con las rojas. Te toca mover. Partida de reto. Aún no has jugado. "
     "Última jugada del adversario: columna 4, fila 1. Ninguna columna llena."},
    {"TrasTresJugadas", true, true, false, "c4 42 c4",
     "Juegas con las amarillas. Le toca al adversario. Partida amistosa. Tu última jugada: columna 4, fila 3. "
     "Última jugada del adversario: columna 4, fila 2. Ninguna columna llena."},
    {"UnaColumnaLlena", true, true, true, "c1 12 c1 14 c1 16",
     "Juegas con las amarillas. Te toca mover. Partida de reto. Tu última jugada: columna 1, fila 5. "
     "Última jugada del adversario: columna 1, fila 6. Columna llena: 1."},
    {"TresColumnasLlenas", true, true, false, "c1 12 c1 14 c1 16 c2 22 c2 24 c2 26 c3 32 c3 34 c3 36",
     "Juegas con las amarillas. Te toca mover. Partida amistosa. Tu última jugada: columna 3, fila 5. "
     "Última jugada del adversario: columna 3, fila 6. Columnas llenas: 1, 2 y 3."},
    {"JugadaRecibidaMasArriba", true, true, false, "c5 53",
     "Juegas con las amarillas. Te toca mover. Partida amistosa. Tu última jugada: columna 5, fila 1. "
     "Última jugada del adversario: columna 5, fila 3. Ninguna columna llena."},
    {"AnuladaLaPropia", true, true, false, "c4 42 c5 AnularOK",
     "Juegas con las amarillas. Te toca mover. Partida amistosa. Tu última jugada: columna 4, fila 1. "
     "Última jugada del adversario: columna 4, fila 2. Ninguna columna llena."},
    {"AnuladaLaUnicaPropia", true, true, false, "c4 AnularOK",
     "Juegas con las amarillas. Te toca mover. Partida amistosa. Aún no has jugado. El adversario aún no ha jugado. "
     "Ninguna columna llena."},
    // The peer asks, the player grants it: the peer's last piece leaves and the peer moves again.
    {"AnuladaLaDelAdversario", true, true, false, "c4 42 c3 31 Anular",
     "Juegas con las amarillas. Le toca al adversario. Partida amistosa. Tu última jugada: columna 3, fila 1. "
     "Última jugada del adversario: columna 4, fila 2. Ninguna columna llena."},
    {"TrasPerder", true, true, true, "c4 42 PierdesR", "No hay ninguna partida en curso."},
    {"TrasRehacer", true, false, false, "41 c4 RehacerOK", "No hay ninguna partida en curso."},
};

class Descripcion : public ::testing::TestWithParam<Estado> {};

TEST_P(Descripcion, DiceElEstadoDelTablero) {
  const Estado& e = GetParam();
  Anfitrion yo;
  if (e.empezada) empezar(yo, e.amarilla ? Ficha::Amarilla : Ficha::Roja, e.reto);
  seguir(yo, e.guion);
  EXPECT_EQ(modelo::describirTablero(yo->partida(), yo->tablero()), QString::fromUtf8(e.texto));
}

INSTANTIATE_TEST_SUITE_P(Estados, Descripcion, ::testing::ValuesIn(kEstados),
                         [](const auto& info) { return std::string(info.param.name); });

// The latest piece of each colour, through moves and take-backs, against the order they came in.
TEST(UltimaDe, SigueElOrdenDeLasFichasQueQuedan) {
  modelo::Tablero t;
  EXPECT_FALSE(t.ultimaDe(Ficha::Amarilla));
  EXPECT_FALSE(t.ultimaDe(Ficha::Ninguna));
  t.soltar(2, Ficha::Amarilla);
  t.anotarPropia({2, 1});
  ASSERT_TRUE(t.colocarRecibida({6, 1}, Ficha::Roja, true));
  t.soltar(2, Ficha::Amarilla);
  t.anotarPropia({2, 2});
  EXPECT_EQ(t.ultimaDe(Ficha::Amarilla), (modelo::Casilla{2, 2}));
  EXPECT_EQ(t.ultimaDe(Ficha::Roja), (modelo::Casilla{6, 1}));
  // A piece refused (its cell is taken) leaves the records as they were.
  EXPECT_FALSE(t.colocarRecibida({2, 2}, Ficha::Roja, true));
  EXPECT_EQ(t.ultimaDe(Ficha::Roja), (modelo::Casilla{6, 1}));
  ASSERT_TRUE(t.deshacerPropia(Ficha::Amarilla));
  EXPECT_EQ(t.ultimaDe(Ficha::Amarilla), (modelo::Casilla{2, 1}));
  t.vaciar();
  EXPECT_FALSE(t.ultimaDe(Ficha::Amarilla));
  EXPECT_FALSE(t.ultimaDe(Ficha::Roja));
}

}  // namespace
