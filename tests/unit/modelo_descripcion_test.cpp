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
using testing_support::ShownBox;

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

// Whose turn it is and the move that made it so come first; nothing is said of what is not there.
const Estado kEstados[] = {
    {"SinPartida", false, true, false, "", "No hay ninguna partida en curso."},
    {"SoloElColorRecibido", false, true, false, "EAmarillas", "Le toca al adversario. Juegas con las rojas."},
    {"AmarillasAlEmpezar", true, true, false, "", "Te toca mover. Juegas con las amarillas. Partida amistosa."},
    {"RojasTrasLaPrimeraJugada", true, false, true, "41",
     "Te toca mover. Última jugada del adversario: columna 4, fila 1. Juegas con las rojas. Partida de reto."},
    {"TrasTresJugadas", true, true, false, "c4 42 c4",
     "Le toca al adversario. Tu última jugada: columna 4, fila 3. Juegas con las amarillas. Partida amistosa. "
     "Última jugada del adversario: columna 4, fila 2."},
    {"UnaColumnaLlena", true, true, true, "c1 12 c1 14 c1 16",
     "Te toca mover. Última jugada del adversario: columna 1, fila 6. Juegas con las amarillas. Partida de reto. "
     "Tu última jugada: columna 1, fila 5. Columna llena: 1."},
    {"TresColumnasLlenas", true, true, false, "c1 12 c1 14 c1 16 c2 22 c2 24 c2 26 c3 32 c3 34 c3 36",
     "Te toca mover. Última jugada del adversario: columna 3, fila 6. Juegas con las amarillas. Partida amistosa. "
     "Tu última jugada: columna 3, fila 5. Columnas llenas: 1, 2 y 3."},
    {"JugadaRecibidaMasArriba", true, true, false, "c5 53",
     "Te toca mover. Última jugada del adversario: columna 5, fila 3. Juegas con las amarillas. Partida amistosa. "
     "Tu última jugada: columna 5, fila 1."},
    {"AnuladaLaPropia", true, true, false, "c4 42 c5 AnularOK",
     "Te toca mover. Última jugada del adversario: columna 4, fila 2. Juegas con las amarillas. Partida amistosa. "
     "Tu última jugada: columna 4, fila 1."},
    {"AnuladaLaUnicaPropia", true, true, false, "c4 AnularOK", "Te toca mover. Juegas con las amarillas. Partida amistosa."},
    // The peer asks, the player grants it: the peer's last piece leaves and the peer moves again.
    {"AnuladaLaDelAdversario", true, true, false, "c4 42 c3 31 Anular",
     "Le toca al adversario. Tu última jugada: columna 3, fila 1. Juegas con las amarillas. Partida amistosa. "
     "Última jugada del adversario: columna 4, fila 2."},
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

// One column as the board's keys choose it: its pieces from the bottom up.
TEST(DescripcionDeColumna, DiceSusFichasDesdeAbajo) {
  const struct {
    const char* guion;  // after a friendly game set up, this side yellow
    int columna;
    const char* texto;
  } kCasos[] = {
      {"", 4, "Columna 4, vacía."},
      {"c4", 4, "Columna 4, 1 ficha, desde abajo: amarilla."},
      {"c4 42 c4", 4, "Columna 4, 3 fichas, desde abajo: amarilla, roja, amarilla."},
      {"c1 12 c1 14 c1 16", 1, "Columna 1, llena, desde abajo: amarilla, roja, amarilla, roja, amarilla, roja."},
      // A received move above an empty cell leaves a hole, told as such.
      {"c5 53", 5, "Columna 5, 2 fichas, desde abajo: amarilla, vacía, roja."},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.guion);
    Anfitrion yo;
    empezar(yo, Ficha::Amarilla, false);
    seguir(yo, c.guion);
    EXPECT_EQ(modelo::describirColumna(yo->tablero(), c.columna), QString::fromUtf8(c.texto));
  }
}

// What the session tells the board beside the moves: results, take-backs, restarts and a closed
// connection, each once and before the box it brings.
TEST(Anuncios, CadaCambioSinJugadaSeDiceUnaVezAntesDeSuCaja) {
  const struct {
    const char* name;
    bool reto;
    const char* guion;  // this side yellow; "c4" an own click over column 4, any other text received
    QStringList anuncios;
    int dichosAlAbrirLaCaja;  // told when the last box came up; -1: no box
  } kCasos[] = {
      {"GanaPropia", false, "c1 21 c1 22 c1 23 c1", {"Has ganado."}, 1},
      {"GanaPropiaEnReto", true, "c1 21 c1 22 c1 23 c1", {"Has ganado."}, 1},
      {"GanaElAdversario", false, "c1 21 Pierdes", {"Ha ganado el adversario."}, 1},
      {"GanaElAdversarioEnReto", true, "c1 21 PierdesR", {"Ha ganado el adversario."}, 1},
      {"EmpateRecibido", false, "c1 Empate", {"Empate."}, 1},
      {"EmpateRecibidoEnReto", true, "c1 EmpateR", {"Empate."}, 1},
      {"ElAdversarioSeVaDelReto", true, "c1 CloseR", {"Has ganado.", "Se ha cerrado la conexión."}, 1},
      {"AnuladaLaPropia", false, "c4 AnularOK", {"Tu última jugada se ha anulado."}, 1},
      {"AnuladaLaDelAdversario", false, "c4 42 Anular", {"La última jugada del adversario se ha anulado."}, 0},
      {"ReiniciadaPorElAdversario", false, "c4 RehacerOK", {"La partida se ha reiniciado."}, 1},
      {"ReiniciadaAPeticion", false, "c4 Rehacer", {"La partida se ha reiniciado."}, 0},
      {"RehacerRechazado", false, "c4 RehacerC", {}, 0},
      {"JugadasSolas", false, "c4 42 c4", {}, -1},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.name);
    Anfitrion yo;
    empezar(yo, Ficha::Amarilla, c.reto);
    yo.vista.anuncios.clear();
    // Each box notes how many things had been told by the time it came up. A question this
    // side answers comes before what its answer does.
    std::vector<int> dichosAlAbrir;
    yo.cajas.onShow = [&](const ShownBox&) { dichosAlAbrir.push_back(int(yo.vista.anuncios.size())); };
    seguir(yo, c.guion);
    EXPECT_EQ(yo.vista.anuncios, c.anuncios);
    EXPECT_EQ(dichosAlAbrir.empty() ? -1 : dichosAlAbrir.back(), c.dichosAlAbrirLaCaja);
  }
}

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
