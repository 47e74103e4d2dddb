// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "modelo/Lineas.h"
#include "rival/motor/Aperturas.h"
#include "rival/motor/Motor.h"

using rival::Motor;
using rival::Posicion;
using namespace std::chrono_literals;

namespace {

// Small tables: the tests solve small positions, and many engines are built.
Motor motorDePrueba(std::uint64_t semilla = 1) { return Motor(semilla, 18, 14); }

Posicion posicion(const std::string& jugadas) {
  const auto p = Posicion::desdeJugadas(jugadas);
  EXPECT_TRUE(p.has_value()) << jugadas;
  return p.value_or(Posicion{});
}

// The game's own win test: one of the 69 lines all of one colour.
bool hayCuatroEnLineas(const Posicion& p, Posicion::Ficha color) {
  return std::any_of(modelo::kLineas.begin(), modelo::kLineas.end(), [&](const modelo::Linea& l) {
    return std::all_of(l.celdas.begin(), l.celdas.end(),
                       [&](const modelo::Celda& c) { return p.ficha(c.columna, c.fila) == color; });
  });
}

// Whether a stone of `color` at (columna, fila) would complete one of the game's lines.
bool lineaConCelda(const Posicion& p, int columna, int fila, Posicion::Ficha color) {
  return std::any_of(modelo::kLineas.begin(), modelo::kLineas.end(), [&](const modelo::Linea& l) {
    bool contiene = false;
    for (const modelo::Celda& c : l.celdas) {
      if (c.columna == columna && c.fila == fila) contiene = true;
      else if (p.ficha(c.columna, c.fila) != color) return false;
    }
    return contiene;
  });
}

// Plain minimax over the public moves, values as the engine counts them: a win is 22 minus
// the winner's stones at the end.
int fuerzaBruta(const Posicion& p) {
  for (int c = 1; c <= 7; ++c)
    if (p.puedeJugar(c) && p.esGanadora(c)) return 21 - p.jugadas() / 2;
  if (p.llena()) return 0;
  int mejor = -100;
  for (int c = 1; c <= 7; ++c) {
    if (!p.puedeJugar(c)) continue;
    Posicion q = p;
    q.jugar(c);
    mejor = std::max(mejor, -fuerzaBruta(q));
  }
  return mejor;
}

// The value through one move, by brute force.
int fuerzaBrutaTras(const Posicion& p, int columna) {
  if (p.esGanadora(columna)) return 21 - p.jugadas() / 2;
  Posicion q = p;
  q.jugar(columna);
  return -fuerzaBruta(q);
}

// A game of random moves that never makes four, stopped with `libres` empty cells; none when
// it ran into a position where every move makes four.
std::optional<Posicion> partidaAlAzar(std::mt19937_64& azar, int libres) {
  Posicion p;
  while (Posicion::kCasillas - p.jugadas() > libres) {
    std::vector<int> sinCuatro;
    for (int c = 1; c <= 7; ++c)
      if (p.puedeJugar(c) && !p.esGanadora(c)) sinCuatro.push_back(c);
    if (sinCuatro.empty()) return std::nullopt;
    p.jugar(sinCuatro[azar() % sinCuatro.size()]);
  }
  return p;
}

std::vector<Posicion> posicionesAlAzar(std::uint64_t semilla, int cuantas, int libres) {
  std::mt19937_64 azar(semilla);
  std::vector<Posicion> v;
  while (static_cast<int>(v.size()) < cuantas) {
    // Positions with a four to make at once teach the search nothing.
    const auto p = partidaAlAzar(azar, libres);
    if (p && !p->puedeGanarYa()) v.push_back(*p);
  }
  return v;
}

}  // namespace

// ---------------------------------------------------------------- the position

TEST(RivalPosicion, RefusesWhatNoGameReaches) {
  for (const char* jugadas : {"0", "8", "4a", "1111111", "12121213"})
    EXPECT_FALSE(Posicion::desdeJugadas(jugadas)) << jugadas;
  // A four on the last move is a position, a move after it is not.
  const auto cuatro = Posicion::desdeJugadas("1212121");
  ASSERT_TRUE(cuatro);
  EXPECT_TRUE(cuatro->ganoElUltimo());
  EXPECT_FALSE(posicion("121212").ganoElUltimo());
}

TEST(RivalPosicion, StonesLandInTheCellsOfTheGame) {
  const Posicion p = posicion("44456");
  EXPECT_EQ(p.ficha(4, 1), Posicion::Ficha::Amarilla);
  EXPECT_EQ(p.ficha(4, 2), Posicion::Ficha::Roja);
  EXPECT_EQ(p.ficha(4, 3), Posicion::Ficha::Amarilla);
  EXPECT_EQ(p.ficha(5, 1), Posicion::Ficha::Roja);
  EXPECT_EQ(p.ficha(6, 1), Posicion::Ficha::Amarilla);
  EXPECT_EQ(p.ficha(4, 4), Posicion::Ficha::Vacia);
  EXPECT_EQ(p.filaLibre(4), 4);
  EXPECT_EQ(p.filaLibre(1), 1);
  EXPECT_FALSE(p.turnoAmarillo());
  EXPECT_EQ(posicion("444444").filaLibre(4), 0);
  EXPECT_FALSE(posicion("444444").puedeJugar(4));
  EXPECT_FALSE(p.puedeJugar(0));
  EXPECT_FALSE(p.puedeJugar(8));
}

namespace {

Posicion::Casillas casillasDe(const Posicion& p) {
  Posicion::Casillas k{};
  for (int c = 1; c <= Posicion::kColumnas; ++c)
    for (int f = 1; f <= Posicion::kFilas; ++f) k[static_cast<std::size_t>((c - 1) * Posicion::kFilas + f - 1)] = p.ficha(c, f);
  return k;
}

}  // namespace

// A board read cell by cell is the position its moves reach, whatever their order.
TEST(RivalPosicion, TheCellsOfABoardGiveItsPosition) {
  std::mt19937_64 azar(11);
  for (int partida = 0; partida < 200; ++partida) {
    Posicion p;
    for (int n = static_cast<int>(azar() % 30); n > 0 && !p.llena(); --n) {
      std::vector<int> libres;
      for (int c = 1; c <= 7; ++c)
        if (p.puedeJugar(c) && !p.esGanadora(c)) libres.push_back(c);
      if (libres.empty()) break;
      p.jugar(libres[azar() % libres.size()]);
    }
    const auto leida = Posicion::desdeCasillas(casillasDe(p));
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->clave(), p.clave());
    EXPECT_EQ(leida->jugadas(), p.jugadas());
    EXPECT_EQ(leida->turnoAmarillo(), p.turnoAmarillo());
  }
  // Two move orders, one board.
  EXPECT_EQ(Posicion::desdeCasillas(casillasDe(posicion("4536")))->clave(), posicion("3546").clave());

  using F = Posicion::Ficha;
  const auto con = [](std::initializer_list<std::pair<int, F>> piedras) {
    Posicion::Casillas k{};
    for (const auto& [indice, f] : piedras) k[static_cast<std::size_t>(indice)] = f;
    return k;
  };
  struct Caso {
    const char* nombre;
    Posicion::Casillas casillas;
  };
  const Caso malos[] = {
      {"a stone over an empty cell", con({{1, F::Amarilla}})},
      {"red ahead", con({{0, F::Roja}})},
      {"yellow two ahead", con({{0, F::Amarilla}, {6, F::Amarilla}})},
      {"a four on the board",
       casillasDe(posicion("1212121"))},
  };
  for (const Caso& c : malos) EXPECT_FALSE(Posicion::desdeCasillas(c.casillas)) << c.nombre;
  EXPECT_TRUE(Posicion::desdeCasillas(Posicion::Casillas{}));
}

// The bit tricks against the game's 69 lines, over every position of many random games.
TEST(RivalPosicion, FoursAgreeWithTheLinesOfTheGame) {
  std::mt19937_64 azar(7);
  int cuatros = 0;
  for (int partida = 0; partida < 300; ++partida) {
    Posicion p;
    while (!p.llena()) {
      std::vector<int> libres;
      for (int c = 1; c <= 7; ++c)
        if (p.puedeJugar(c)) libres.push_back(c);
      const int c = libres[azar() % libres.size()];
      const bool dichaGanadora = p.esGanadora(c);
      const Posicion::Ficha color = p.turnoAmarillo() ? Posicion::Ficha::Amarilla : Posicion::Ficha::Roja;
      p.jugar(c);
      ASSERT_EQ(p.ganoElUltimo(), hayCuatroEnLineas(p, color));
      ASSERT_EQ(dichaGanadora, p.ganoElUltimo());
      if (p.ganoElUltimo()) {
        ++cuatros;
        break;
      }
    }
  }
  EXPECT_GT(cuatros, 200);
}

// ---------------------------------------------------------------- levels

struct Caso {
  const char* jugadas;
  int columna;  // the only right answer, 0 when there are several
};

TEST(RivalNiveles, FromLevelTwoAFourIsNeverMissed) {
  for (const Caso& caso : {Caso{"112233", 4}, Caso{"223344", 0}, Caso{"1223344", 5}, Caso{"121312", 1}}) {
    const Posicion p = posicion(caso.jugadas);
    for (int nivel = 2; nivel <= 5; ++nivel) {
      Motor motor = motorDePrueba();
      const int c = motor.elegirColumna(p, nivel);
      EXPECT_TRUE(p.puedeJugar(c));
      EXPECT_TRUE(p.esGanadora(c)) << caso.jugadas << " level " << nivel << " played " << c;
      if (caso.columna) {
        EXPECT_EQ(c, caso.columna) << caso.jugadas << " level " << nivel;
      }
    }
  }
}

TEST(RivalNiveles, FromLevelThreeTheOpponentsFourIsBlocked) {
  // The side to move has no four of its own; the opponent has exactly one open.
  for (const Caso& caso : {Caso{"11223", 4}, Caso{"12121", 1}, Caso{"172767", 7}}) {
    const Posicion p = posicion(caso.jugadas);
    for (int nivel = 3; nivel <= 5; ++nivel) {
      Motor motor = motorDePrueba();
      EXPECT_EQ(motor.elegirColumna(p, nivel), caso.columna) << caso.jugadas << " level " << nivel;
    }
  }
}

// Over many random positions: level 1 always plays a legal move; level 3 always takes a four
// and, when it has none, blocks the opponent's single one.
TEST(RivalNiveles, LevelsKeepTheirPromisesOnRandomPositions) {
  std::mt19937_64 azar(11);
  Motor motor = motorDePrueba(3);
  int ganadas = 0, bloqueadas = 0;
  for (int i = 0; i < 400; ++i) {
    const auto p = partidaAlAzar(azar, 42 - static_cast<int>(azar() % 30));
    if (!p) continue;
    const int c1 = motor.elegirColumna(*p, 1);
    ASSERT_TRUE(p->puedeJugar(c1));
    const int c3 = motor.elegirColumna(*p, 3);
    ASSERT_TRUE(p->puedeJugar(c3));
    bool puedeGanar = false;
    for (int c = 1; c <= 7; ++c) puedeGanar = puedeGanar || (p->puedeJugar(c) && p->esGanadora(c));
    if (puedeGanar) {
      ++ganadas;
      EXPECT_TRUE(p->esGanadora(c3));
      continue;
    }
    // The opponent's fours: landing cells where its stone would complete a line.
    const Posicion::Ficha suya = p->turnoAmarillo() ? Posicion::Ficha::Roja : Posicion::Ficha::Amarilla;
    std::vector<int> amenazas;
    for (int c = 1; c <= 7; ++c)
      if (p->puedeJugar(c) && lineaConCelda(*p, c, p->filaLibre(c), suya)) amenazas.push_back(c);
    if (amenazas.size() == 1) {
      ++bloqueadas;
      EXPECT_EQ(c3, amenazas[0]);
    }
  }
  EXPECT_GT(ganadas, 20);
  EXPECT_GT(bloqueadas, 20);
}

TEST(RivalNiveles, TheSameSeedPlaysTheSameGame) {
  const auto partida = [](std::uint64_t semilla) {
    Motor motor = motorDePrueba(semilla);
    Posicion p;
    std::string jugadas;
    while (!p.llena() && (p.jugadas() == 0 || !p.ganoElUltimo())) {
      const int c = motor.elegirColumna(p, p.turnoAmarillo() ? 1 : 3);
      jugadas += static_cast<char>('0' + c);
      p.jugar(c);
    }
    return jugadas;
  };
  EXPECT_EQ(partida(5), partida(5));
  EXPECT_NE(partida(5), partida(6));
}

// ---------------------------------------------------------------- exact values

// Near the end of random games the exact value and the level-5 move agree with plain minimax:
// fastest win, slowest loss.
TEST(RivalExacto, EndgamesAgreeWithBruteForce) {
  constexpr int kLibres = 14;
  Motor motor = motorDePrueba();
  int ganadas = 0, perdidas = 0, tablas = 0;
  for (const Posicion& p : posicionesAlAzar(21, 40, kLibres)) {
    const int esperado = fuerzaBruta(p);
    const auto valor = motor.resolver(p, 60s);
    ASSERT_TRUE(valor);
    ASSERT_EQ(*valor, esperado);
    const int c = motor.elegirColumna(p, 5);
    ASSERT_TRUE(p.puedeJugar(c));
    EXPECT_EQ(fuerzaBrutaTras(p, c), esperado) << "after " << p.jugadas() << " moves the engine played " << c;
    ganadas += esperado > 0;
    perdidas += esperado < 0;
    tablas += esperado == 0;
  }
  // The table holds every kind of result.
  EXPECT_GT(ganadas, 0);
  EXPECT_GT(perdidas, 0);
  EXPECT_GT(tablas, 0);
}

// Positions whose value is known by hand.
TEST(RivalExacto, WinsAndLossesCountedByHand) {
  struct Conocido {
    const char* jugadas;
    int valor;
  };
  for (const Conocido& k : {
           // Yellow makes four at once, with its fourth stone: 22 - 4.
           Conocido{"112233", 18},
           // Yellow's stone in column 4 opens two fours in row 1; red blocks one and yellow
           // makes the other with its fourth stone.
           Conocido{"2233", 18},
           // Red faces those two fours: whatever it plays, it loses to the fourth yellow stone.
           Conocido{"22334", -18},
       }) {
    Motor motor = motorDePrueba();
    EXPECT_EQ(motor.resolver(posicion(k.jugadas), 60s), k.valor) << k.jugadas;
  }
}

// In the middle of random games every value is the best of the values its moves lead to, and
// the result alone is its sign.
TEST(RivalExacto, MidgameValuesFollowFromTheirMoves) {
  Motor motor = motorDePrueba();
  for (const Posicion& p : posicionesAlAzar(33, 6, 26)) {
    const auto valor = motor.resolver(p, 60s);
    ASSERT_TRUE(valor);
    int mejor = -100;
    for (int c = 1; c <= 7; ++c) {
      if (!p.puedeJugar(c)) continue;
      if (p.esGanadora(c)) {
        mejor = std::max(mejor, 21 - p.jugadas() / 2);
        continue;
      }
      Posicion q = p;
      q.jugar(c);
      const auto suyo = motor.resolver(q, 60s);
      ASSERT_TRUE(suyo);
      mejor = std::max(mejor, -*suyo);
    }
    EXPECT_EQ(*valor, mejor);
    EXPECT_EQ(motor.resultado(p, 60s), (*valor > 0) - (*valor < 0));
  }
}

// A position no line of the book reaches (yellow did not open in the middle, red answered on
// the edge) is far beyond a twentieth of a second: the move is the search's best guess, legal,
// and not claimed to be exact.
TEST(RivalExacto, OutOfTimeTheMoveIsTheSearchsBest) {
  Motor motor = motorDePrueba();
  motor.setTiempo(50ms);
  const Posicion p = posicion("11");
  ASSERT_FALSE(rival::buscarApertura(p));
  const int c = motor.elegirColumna(p, 5);
  EXPECT_TRUE(p.puedeJugar(c));
  EXPECT_FALSE(motor.informe().exacta);
  EXPECT_FALSE(motor.informe().resultado.has_value());
  EXPECT_FALSE(motor.resolver(Posicion{}, 50ms).has_value());
}

// A proof within a count of positions gives up the same way on any machine, and answers once
// the count is enough.
TEST(RivalExacto, AProofWithinACountOfPositions) {
  Motor motor = motorDePrueba();
  EXPECT_FALSE(motor.probar(posicion("4"), 600s, 1000).has_value());
  const Posicion p = posicion("22334");
  const auto prueba = motor.probar(p, 600s);
  ASSERT_TRUE(prueba);
  EXPECT_EQ(prueba->resultado, -1);
  EXPECT_TRUE(p.puedeJugar(prueba->columna));
  const auto gana = motor.probar(posicion("2233"), 600s);
  ASSERT_TRUE(gana);
  EXPECT_EQ(gana->resultado, 1);
  EXPECT_EQ(fuerzaBrutaTras(posicion("2233"), gana->columna), 18);
}

// ---------------------------------------------------------------- the opening book

namespace {

struct Linea {
  Posicion posicion;
  std::string jugadas;
  int resultado;  // the book's result for the line's last position held in the book
};

std::string reflejadas(std::string jugadas) {
  for (char& c : jugadas) c = static_cast<char>('0' + 8 - (c - '0'));
  return jugadas;
}

// Every position the book's moves for one colour lead to over every reply of the opponent's,
// each once: `enLibro` where the book answers, `fuera` where it leaves the move to the search.
void recorrerLibro(bool amarillo, std::vector<Linea>& enLibro, std::vector<Linea>& fuera) {
  std::vector<Linea> pendientes;
  if (amarillo) pendientes.push_back({Posicion{}, "", -1});
  else
    for (const char c : std::string("1234567")) pendientes.push_back({posicion(std::string(1, c)), std::string(1, c), -1});
  std::set<std::uint64_t> vistas;
  while (!pendientes.empty()) {
    Linea l = pendientes.back();
    pendientes.pop_back();
    const std::uint64_t clave = std::min(l.posicion.clave(), l.posicion.claveReflejada());
    if (!vistas.insert(clave).second) continue;
    const auto a = rival::buscarApertura(l.posicion);
    if (!a) {
      fuera.push_back(l);
      continue;
    }
    // The opponent's reply never makes the position worse for the side the book plays.
    EXPECT_GE(a->resultado, l.resultado) << l.jugadas;
    l.resultado = a->resultado;
    enLibro.push_back(l);
    ASSERT_TRUE(l.posicion.puedeJugar(a->columna)) << l.jugadas;
    if (l.posicion.esGanadora(a->columna)) continue;
    Posicion q = l.posicion;
    q.jugar(a->columna);
    if (a->resultado >= 0) {
      ASSERT_FALSE(q.puedeGanarYa()) << l.jugadas << " " << a->columna << " hands the opponent a four";
    }
    for (int d = 1; d <= Posicion::kColumnas; ++d) {
      if (!q.puedeJugar(d) || q.esGanadora(d)) continue;
      Posicion s = q;
      s.jugar(d);
      pendientes.push_back({s, l.jugadas + static_cast<char>('0' + a->columna) + static_cast<char>('0' + d), l.resultado});
    }
  }
}

// Where the book's lines for one colour leave the move to the search, the shallowest first;
// a position where the side to move makes four at once is left out, it needs no search.
std::vector<Linea> dondeParaElLibro(bool amarillo) {
  std::vector<Linea> enLibro, fuera;
  recorrerLibro(amarillo, enLibro, fuera);
  std::erase_if(fuera, [](const Linea& l) { return l.posicion.puedeGanarYa(); });
  std::stable_sort(fuera.begin(), fuera.end(),
                   [](const Linea& a, const Linea& b) { return a.jugadas.size() < b.jugadas.size(); });
  return fuera;
}

}  // namespace

// Every entry is a position some game reaches, stored once under the smaller of its key and
// its mirror's, in order, with a legal move and a result; a mirrored position gets the
// mirrored move.
TEST(RivalAperturas, EveryEntryIsLegalAndMirrored) {
  const std::size_t n = rival::aperturasEnLibro();
  ASSERT_GT(n, 600u);
  std::uint64_t anterior = 0;
  int porColor[2] = {0, 0};
  for (std::size_t i = 0; i < n; ++i) {
    const rival::Apertura a = rival::aperturaEnLibro(i);
    if (i > 0) {
      ASSERT_GT(a.clave, anterior) << i;
    }
    anterior = a.clave;
    const auto p = Posicion::desdeClave(a.clave);
    ASSERT_TRUE(p) << std::hex << a.clave;
    EXPECT_EQ(p->clave(), a.clave);
    EXPECT_LE(a.clave, p->claveReflejada());
    ASSERT_TRUE(p->puedeJugar(a.columna)) << std::hex << a.clave;
    EXPECT_GE(a.resultado, -1);
    EXPECT_LE(a.resultado, 1);
    ++porColor[p->turnoAmarillo() ? 0 : 1];
    // The mirror image: the key of the reflected board.
    Posicion::Casillas k{};
    for (int c = 1; c <= Posicion::kColumnas; ++c)
      for (int f = 1; f <= Posicion::kFilas; ++f)
        k[static_cast<std::size_t>((Posicion::kColumnas - c) * Posicion::kFilas + f - 1)] = p->ficha(c, f);
    const auto espejo = Posicion::desdeCasillas(k);
    ASSERT_TRUE(espejo);
    const auto reflejada = rival::buscarApertura(*espejo);
    ASSERT_TRUE(reflejada);
    // A position that is its own mirror image keeps its one move.
    EXPECT_EQ(reflejada->columna, p->clave() == p->claveReflejada() ? a.columna : 8 - a.columna);
    EXPECT_EQ(reflejada->resultado, a.resultado);
  }
  EXPECT_GT(porColor[0], 0);
  EXPECT_GT(porColor[1], 0);
  EXPECT_EQ(rival::buscarApertura(Posicion{})->columna, 4);
}

TEST(RivalAperturas, KeysGiveBackTheirPositions) {
  std::mt19937_64 azar(5);
  for (int i = 0; i < 200; ++i) {
    const auto p = partidaAlAzar(azar, 42 - static_cast<int>(azar() % 36));
    if (!p) continue;
    const auto q = Posicion::desdeClave(p->clave());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->propias(), p->propias());
    EXPECT_EQ(q->ocupadas(), p->ocupadas());
    EXPECT_EQ(q->jugadas(), p->jugadas());
  }
  // An empty key, a column above the top, a stone too many for the side to move, a four.
  for (const std::uint64_t clave : {std::uint64_t{0}, std::uint64_t{0x7F}, Posicion{}.clave() + 2 + (2 << 7),
                                    posicion("1212121").clave()})
    EXPECT_FALSE(Posicion::desdeClave(clave)) << std::hex << clave;
}

// Following the book in either colour, every reply of the opponent's leads to a position the
// book answers or leaves to the search, and the results it claims never get worse.
TEST(RivalAperturas, TheBookAnswersEveryReplyInBothColours) {
  for (const bool amarillo : {true, false}) {
    std::vector<Linea> enLibro, fuera;
    recorrerLibro(amarillo, enLibro, fuera);
    EXPECT_GT(enLibro.size(), 8u) << amarillo;
    for (const Linea& l : enLibro) {
      const auto a = rival::buscarApertura(l.posicion);
      // A position that is its own mirror image keeps its one move.
      const bool simetrica = l.posicion.clave() == l.posicion.claveReflejada();
      EXPECT_EQ(rival::buscarApertura(posicion(reflejadas(l.jugadas)))->columna, simetrica ? a->columna : 8 - a->columna)
          << l.jugadas;
      if (amarillo) {
        EXPECT_EQ(a->resultado, 1) << l.jugadas;
      }
    }
  }
}

// A sample of the book proven again: for each colour, the entries with the most stones, whose
// proofs are short. The result holds, and the move keeps it.
TEST(RivalAperturas, ASampleProvenAgain) {
  std::vector<Posicion> entradas;
  for (std::size_t i = 0; i < rival::aperturasEnLibro(); ++i) entradas.push_back(*Posicion::desdeClave(rival::aperturaEnLibro(i).clave));
  std::stable_sort(entradas.begin(), entradas.end(), [](const Posicion& a, const Posicion& b) { return a.jugadas() > b.jugadas(); });
  std::vector<Posicion> muestra;
  for (const bool amarillo : {true, false}) {
    int n = 0;
    for (const Posicion& p : entradas)
      if (p.turnoAmarillo() == amarillo && n++ < 4) muestra.push_back(p);
  }
  ASSERT_EQ(muestra.size(), 8u);
  Motor motor;
  for (const Posicion& p : muestra) {
    const auto a = rival::buscarApertura(p);
    ASSERT_TRUE(a);
    EXPECT_EQ(motor.resultado(p, 600s), a->resultado) << std::hex << p.clave();
    if (p.esGanadora(a->columna)) {
      EXPECT_EQ(a->resultado, 1);
      continue;
    }
    Posicion q = p;
    q.jugar(a->columna);
    const auto suyo = q.puedeGanarYa() ? std::optional<int>(1) : motor.resultado(q, 600s);
    EXPECT_EQ(suyo, -a->resultado) << std::hex << p.clave() << " " << a->columna;
  }
}

// Where the book stops for yellow, yellow still wins: the engine proves it for a spread of
// those positions, the deepest and the shallowest among those without a four to make at once.
TEST(RivalAperturas, WhereTheBookStopsYellowHasWon) {
  const std::vector<Linea> fuera = dondeParaElLibro(true);
  ASSERT_FALSE(fuera.empty());
  Motor motor;
  for (const std::size_t i : {std::size_t{0}, fuera.size() / 3, fuera.size() - 1}) {
    EXPECT_EQ(motor.resultado(fuera[i].posicion, 600s), 1) << fuera[i].jugadas;
  }
}

// Where the book stops, in either colour, a new engine proves the position within the count
// the generator allowed: the shallowest positions, the hardest to prove, and a spread of the
// rest. Level 5 proves it the same way on a machine too busy to search that far within the
// time (here a millisecond a move): the same result and, where it does not lose, the same move.
TEST(RivalAperturas, WhereTheBookStopsTheSearchProvesThePositionOnAnyMachine) {
  for (const bool amarillo : {true, false}) {
    const std::vector<Linea> fuera = dondeParaElLibro(amarillo);
    ASSERT_GT(fuera.size(), 10u) << amarillo;
    for (const std::size_t i : {std::size_t{0}, std::size_t{1}, std::size_t{2}, fuera.size() / 2, fuera.size() - 1}) {
      const Linea& l = fuera[i];
      const auto prueba = Motor(1).probar(l.posicion, 600s, rival::kNodosFueraDelLibro);
      ASSERT_TRUE(prueba) << amarillo << " " << l.jugadas;
      Motor motor;
      motor.setTiempo(1ms);
      const int c = motor.elegirColumna(l.posicion, 5);
      EXPECT_EQ(motor.informe().resultado, prueba->resultado) << amarillo << " " << l.jugadas;
      if (prueba->resultado >= 0) {
        EXPECT_EQ(c, prueba->columna) << amarillo << " " << l.jugadas;
      }
    }
  }
}

// Level 5 keeps a won game won in early positions of either colour that take the exact search
// tens of seconds or more: it plays the book's move, or the exact best one when its search
// finds that within the time.
TEST(RivalAperturas, LevelFiveKeepsTheWinInBothColours) {
  Motor motor = motorDePrueba();
  motor.setTiempo(100ms);
  int delLibro = 0;
  for (const char* jugadas : {"", "44", "4445", "4441", "1", "441", "442", "443", "145"}) {
    const Posicion p = posicion(jugadas);
    const auto a = rival::buscarApertura(p);
    ASSERT_TRUE(a) << jugadas;
    ASSERT_EQ(a->resultado, 1) << jugadas;
    const int c = motor.elegirColumna(p, 5);
    EXPECT_EQ(motor.informe().resultado, 1) << jugadas;
    if (motor.informe().exacta) {
      EXPECT_GT(motor.informe().valor.value_or(0), 0) << jugadas;
    } else {
      EXPECT_EQ(c, a->columna) << jugadas;
      ++delLibro;
    }
  }
  EXPECT_GT(delLibro, 0);
}
