// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Revision.h"

using rival::Posicion;
using rival::Resultado;
using rival::Revisor;
using rival::Veredicto;

namespace {

// A small table and count: the tests settle late positions, the book the first ones.
Revisor revisorDePrueba(std::uint64_t nodos = 200'000) { return Revisor(nodos, 20); }

Posicion posicion(const std::string& jugadas) {
  const auto p = Posicion::desdeJugadas(jugadas);
  EXPECT_TRUE(p.has_value()) << jugadas;
  return p.value_or(Posicion{});
}

// Plain minimax on who wins, for the side to move; what it found is kept by key.
Resultado fuerzaBruta(const Posicion& p) {
  static std::unordered_map<std::uint64_t, Resultado> vistas;
  if (const auto v = vistas.find(p.clave()); v != vistas.end()) return v->second;
  if (p.puedeGanarYa()) return Resultado::Gana;
  if (p.llena()) return Resultado::Tablas;
  Resultado mejor = Resultado::Pierde;
  for (int c = 1; c <= Posicion::kColumnas && mejor != Resultado::Gana; ++c) {
    if (!p.puedeJugar(c)) continue;
    Posicion q = p;
    q.jugar(c);
    mejor = std::max(mejor, rival::delOtro(fuerzaBruta(q)));
  }
  vistas.emplace(p.clave(), mejor);
  return mejor;
}

// One letter a verdict: G made four, V kept a win, T kept a draw, v threw a win away, t threw a
// draw away, P already lost, A already lost and brought the loss sooner, ? not known, . pending.
char letra(Veredicto v) {
  switch (v) {
    case Veredicto::Gano:
      return 'G';
    case Veredicto::AcercoDerrota:
      return 'A';
    case Veredicto::Pendiente:
      return '.';
    case Veredicto::MantuvoVictoria:
      return 'V';
    case Veredicto::MantuvoTablas:
      return 'T';
    case Veredicto::TiroVictoria:
      return 'v';
    case Veredicto::TiroTablas:
      return 't';
    case Veredicto::YaPerdida:
      return 'P';
    case Veredicto::Desconocido:
      break;
  }
  return '?';
}

std::string veredictos(const rival::Revision& r, std::size_t desde) {
  std::string s;
  for (std::size_t i = desde; i < r.jugadas.size(); ++i) s += letra(r.jugadas[i].veredicto);
  return s;
}

}  // namespace

// Positions of Pascal Pons' connect-four benchmark (blog.gamesolver.org, "Solving Connect 4",
// part 2, sets Test_L3_R1 and Test_L2_R1): moves from column 1, and the score for the side to
// move, positive a win. The engine counts values the same way.
TEST(RivalRevision, PublicSolvedPositions) {
  struct Caso {
    const char* jugadas;
    int puntos;
  };
  Revisor revisor = revisorDePrueba();
  rival::Motor motor(0, 20, 14);
  for (const Caso& k : {Caso{"2252576253462244111563365343671351441", -1},
                        Caso{"7422341735647741166133573473242566", 1},
                        Caso{"23163416124767223154467471272416755633", 0},
                        Caso{"71255763773133525731261364622167124446454", 0},
                        Caso{"65214673556155731566316327373221417", -1},
                        Caso{"52677675164321472411331752454", 0},
                        Caso{"233377345754465174223731671122611552", 1},
                        Caso{"67152117737262713366376314254", 6},
                        Caso{"2762751722231276466633475674533", 5},
                        Caso{"3575316255751336464276636772271112", -3}}) {
    const Posicion p = posicion(k.jugadas);
    const Resultado esperado = k.puntos > 0 ? Resultado::Gana : k.puntos < 0 ? Resultado::Pierde : Resultado::Tablas;
    EXPECT_EQ(revisor.resultado(p), esperado) << k.jugadas;
    EXPECT_EQ(motor.resolver(p, std::chrono::minutes(5)), k.puntos) << k.jugadas;
    // The hint's columns each keep that result, and the others are proven not to.
    const rival::Mantienen m = revisor.columnasQueMantienen(p);
    EXPECT_EQ(m.resultado, esperado) << k.jugadas;
    EXPECT_TRUE(m.completas) << k.jugadas;
    ASSERT_FALSE(m.columnas.empty()) << k.jugadas;
    for (int c = 1; c <= Posicion::kColumnas; ++c) {
      if (!p.puedeJugar(c)) continue;
      const bool mantiene = std::find(m.columnas.begin(), m.columnas.end(), c) != m.columnas.end();
      EXPECT_EQ(revisor.resultadoTras(p, c) == esperado, mantiene) << k.jugadas << " column " << c;
    }
  }
}

// Games played on from solved positions of that set, by hand, every move's verdict from
// `desde` written out; before it the moves only lead there. Each side's first mistake is
// written as its move's index and the columns that would have kept the result ("-" none).
TEST(RivalRevision, EveryMovesVerdictAndTheFirstMistakes) {
  struct Caso {
    const char* jugadas;
    std::size_t desde;
    const char* veredictos;
    const char* primerErrorAmarillo;
    const char* primerErrorRojo;
  };
  for (const Caso& k : {
           // Yellow to move wins, and throws it away at once; red keeps its win to its four.
           Caso{"7422341735647741166133573473242566" "5615", 34, "vVPG", "0:4", "23:4"},
           // Yellow keeps its win twice, then throws it away.
           Caso{"7422341735647741166133573473242566" "211565", 34, "VPVPvG", "0:4", "23:4"},
           // A draw kept three times, then yellow throws it away and red wins.
           Caso{"52677675164321472411331752454" "74636", 29, "TTTtG", "0:4", "15:5"},
           // Red throws the draw away at once; yellow then throws its win away twice.
           Caso{"52677675164321472411331752454" "126343", 29, "tVPvvG", "0:4", "15:5"},
       }) {
    // A small count: the opening is the book's, the endgame the search's.
    Revisor revisor = revisorDePrueba();
    const auto r = revisor.revisar(k.jugadas);
    ASSERT_TRUE(r) << k.jugadas;
    EXPECT_EQ(veredictos(*r, k.desde), k.veredictos) << k.jugadas;
    const auto error = [&](std::size_t lado) {
      if (!r->primerError[lado]) return std::string("-");
      const rival::JugadaRevisada& j = r->jugadas[*r->primerError[lado]];
      EXPECT_TRUE(j.primerError);
      EXPECT_TRUE(j.mantenianCompletas);
      std::string s = std::to_string(*r->primerError[lado]) + ":";
      for (const int c : j.mantenian) s += static_cast<char>('0' + c);
      return s;
    };
    EXPECT_EQ(error(0), k.primerErrorAmarillo) << k.jugadas;
    EXPECT_EQ(error(1), k.primerErrorRojo) << k.jugadas;
  }
}

// Random games played on from random positions twelve cells from the end: every verdict is the
// one plain minimax gives, and each first mistake lists exactly the columns that kept the
// result.
TEST(RivalRevision, VerdictsAgreeWithBruteForce) {
  Revisor revisor = revisorDePrueba();
  std::mt19937_64 azar(7);
  int errores = 0, mantenidas = 0;
  for (int partida = 0; partida < 8; ++partida) {
    // No four in the first 30 moves; a game that cannot avoid one is started again.
    std::string jugadas;
    Posicion p;
    while (!p.llena() && (p.jugadas() == 0 || !p.ganoElUltimo())) {
      std::vector<int> libres;
      for (int c = 1; c <= 7; ++c)
        if (p.puedeJugar(c) && (p.jugadas() >= 30 || !p.esGanadora(c))) libres.push_back(c);
      if (libres.empty()) {
        p = Posicion{};
        jugadas.clear();
        continue;
      }
      const int c = libres[azar() % libres.size()];
      p.jugar(c);
      jugadas += static_cast<char>('0' + c);
    }
    const auto r = revisor.revisar(jugadas);
    ASSERT_TRUE(r) << jugadas;
    ASSERT_EQ(r->jugadas.size(), jugadas.size());
    Posicion q;
    for (std::size_t i = 0; i < jugadas.size(); ++i) {
      const rival::JugadaRevisada& j = r->jugadas[i];
      EXPECT_EQ(j.amarilla, q.turnoAmarillo());
      if (q.jugadas() >= 30) {
        const Resultado antes = fuerzaBruta(q);
        Posicion s = q;
        s.jugar(j.columna);
        const Resultado despues = s.ganoElUltimo() ? Resultado::Gana : rival::delOtro(fuerzaBruta(s));
        EXPECT_EQ(j.antes, antes) << jugadas << " move " << i;
        EXPECT_EQ(j.despues, despues) << jugadas << " move " << i;
        const Veredicto esperado = s.ganoElUltimo()               ? Veredicto::Gano
                                   : antes == Resultado::Pierde ? Veredicto::YaPerdida
                                   : antes == despues     ? (antes == Resultado::Gana ? Veredicto::MantuvoVictoria
                                                                                      : Veredicto::MantuvoTablas)
                                   : antes == Resultado::Gana ? Veredicto::TiroVictoria
                                                              : Veredicto::TiroTablas;
        EXPECT_EQ(j.veredicto, esperado) << jugadas << " move " << i;
        errores += rival::esError(j.veredicto);
        mantenidas += !rival::esError(j.veredicto);
        if (j.primerError) {
          EXPECT_TRUE(j.mantenianCompletas);
          std::vector<int> kept;
          for (int c = 1; c <= 7; ++c) {
            if (!q.puedeJugar(c)) continue;
            Posicion t = q;
            t.jugar(c);
            if ((t.ganoElUltimo() ? Resultado::Gana : rival::delOtro(fuerzaBruta(t))) == antes) kept.push_back(c);
          }
          EXPECT_EQ(j.mantenian, kept) << jugadas << " move " << i;
        }
      }
      // The first mistake of each side is its first move marked as one.
      const std::size_t lado = j.amarilla ? 0 : 1;
      const bool antesHubo = r->primerError[lado] && *r->primerError[lado] < i;
      EXPECT_EQ(j.primerError, rival::esError(j.veredicto) && !antesHubo) << jugadas << " move " << i;
      q.jugar(j.columna);
    }
  }
  // Random moves make mistakes, and keep results too.
  EXPECT_GT(errores, 2);
  EXPECT_GT(mantenidas, 2);
}

// Where the count of positions is too small to prove anything, the review says so and never
// guesses; a finished game's last move is still known.
TEST(RivalRevision, WhatIsNotProvenIsNotKnown) {
  Revisor revisor = revisorDePrueba(1000);
  // Yellow opens in column 1 and 1 again: no book holds this, no small search proves it.
  const auto r = revisor.revisar("1122334");
  ASSERT_TRUE(r);
  ASSERT_FALSE(rival::buscarApertura(posicion("11")));
  EXPECT_EQ(r->jugadas[2].antes, Resultado::Desconocido);
  EXPECT_EQ(r->jugadas[2].veredicto, Veredicto::Desconocido);
  EXPECT_EQ(r->jugadas.back().veredicto, Veredicto::Gano);
  EXPECT_EQ(r->jugadas.back().despues, Resultado::Gana);
  // Red's moves are not known, so no mistake of red's is, nor that it made none.
  EXPECT_FALSE(r->primerError[1]);
  EXPECT_FALSE(r->primerErrorSeguro[1]);
}

// The review reports its progress with the rows known so far, every row pending at first and
// none at the end; it stops when the progress or the caller asks it to.
TEST(RivalRevision, ProgressAndStop) {
  Revisor revisor = revisorDePrueba();
  const std::string jugadas = "2252576253462244111563365343671351441" "6777";
  int ultimo = -1, total = 0;
  std::string primeras, ultimas;
  ASSERT_TRUE(revisor.revisar(jugadas, [&](const rival::Revision& r, int hechos, int t) {
    EXPECT_GE(hechos, ultimo);
    EXPECT_EQ(r.jugadas.size(), jugadas.size());
    if (ultimo < 0) primeras = veredictos(r, 0);
    ultimas = veredictos(r, 0);
    ultimo = hechos;
    total = t;
    return true;
  }));
  EXPECT_EQ(ultimo, total);
  EXPECT_EQ(primeras, std::string(jugadas.size(), '.'));
  EXPECT_EQ(ultimas.find('.'), std::string::npos) << ultimas;
  int llamadas = 0;
  EXPECT_FALSE(revisor.revisar(jugadas, [&](const rival::Revision&, int, int) { return ++llamadas < 3; }));
  EXPECT_EQ(llamadas, 3);
  const std::atomic<bool> parar{true};
  EXPECT_FALSE(revisor.revisar(jugadas, {}, &parar));
  EXPECT_FALSE(revisor.revisar("12345678"));
  EXPECT_FALSE(revisor.revisar("1212121" "2"));
}

namespace {

// Random moves that never make four, from the empty board to `hasta` moves; a game with no such
// move left starts again.
std::string jugadasSinCuatro(std::mt19937_64& azar, int hasta) {
  std::string jugadas;
  for (Posicion p; p.jugadas() < hasta;) {
    std::vector<int> libres;
    for (int c = 1; c <= 7; ++c)
      if (p.puedeJugar(c) && !p.esGanadora(c)) libres.push_back(c);
    if (libres.empty()) {
      p = Posicion{};
      jugadas.clear();
      continue;
    }
    const int c = libres[azar() % libres.size()];
    p.jugar(c);
    jugadas += static_cast<char>('0' + c);
  }
  return jugadas;
}

}  // namespace

// How the game ended: a four of either side, a full board, or moves that stopped before either.
TEST(RivalRevision, HowTheGameEnded) {
  // A full board without a four.
  std::mt19937_64 azar(3);
  const std::string llena = jugadasSinCuatro(azar, Posicion::kCasillas);
  struct Caso {
    std::string jugadas;
    rival::Final final;
  };
  Revisor revisor = revisorDePrueba();
  for (const Caso& k : {Caso{"1122334", rival::Final::Amarillas}, Caso{"12121232", rival::Final::Rojas},
                        Caso{llena, rival::Final::Empate}, Caso{"4453", rival::Final::SinTerminar}}) {
    const auto r = revisor.revisar(k.jugadas);
    ASSERT_TRUE(r) << k.jugadas;
    EXPECT_EQ(r->final, k.final) << k.jugadas;
    // The move that made four won the game; no other did.
    for (std::size_t i = 0; i < r->jugadas.size(); ++i)
      EXPECT_EQ(r->jugadas[i].veredicto == Veredicto::Gano,
                i + 1 == r->jugadas.size() && (k.final == rival::Final::Amarillas || k.final == rival::Final::Rojas))
          << k.jugadas << " move " << i;
  }
}

// A lost game: each of the loser's moves where it was lost already tells at which move of the
// game the loss came against the best play before it and after it, and the ones that brought it
// sooner are marked. From a random position thirty moves in, the winner plays the engine's
// exact best, the loser at random: the winner's exact play carries one of the loser's "after"
// to its next "before", and the last "after" is the game's last move.
TEST(RivalRevision, WhereTheLoserBroughtTheLossSooner) {
  rival::Limite limite = rival::Limite::porNodos(200'000);
  // The late positions' values take milliseconds; the early ones are out of reach and cut short.
  limite.tiempoDeValor = std::chrono::seconds(3);
  Revisor revisor(limite, 20, 2);
  rival::Motor motor(0, 20, 14);
  std::mt19937_64 azar(5);
  int partidas = 0, acercan = 0;
  for (int intento = 0; intento < 200 && partidas < 2; ++intento) {
    std::string jugadas = jugadasSinCuatro(azar, 30);
    Posicion p = *Posicion::desdeJugadas(jugadas);
    const Resultado alMover = fuerzaBruta(p);
    if (alMover == Resultado::Tablas || p.puedeGanarYa()) continue;
    const bool ganaAmarilla = p.turnoAmarillo() == (alMover == Resultado::Gana);
    while (!p.ganoElUltimo() && !p.llena()) {
      int c = 0;
      if (p.turnoAmarillo() == ganaAmarilla) {
        int mejor = -100;
        for (int k = 1; k <= 7; ++k) {
          if (!p.puedeJugar(k)) continue;
          Posicion q = p;
          q.jugar(k);
          const int v = p.esGanadora(k) ? 100 : -motor.resolver(q, std::chrono::minutes(1)).value_or(100);
          if (v > mejor) {
            mejor = v;
            c = k;
          }
        }
      } else {
        do c = static_cast<int>(azar() % 7) + 1;
        while (!p.puedeJugar(c));
      }
      p.jugar(c);
      jugadas += static_cast<char>('0' + c);
    }
    // A few of the loser's moves to look at.
    if (jugadas.size() < 36) continue;
    const auto r = revisor.revisar(jugadas);
    ASSERT_TRUE(r) << jugadas;
    ASSERT_EQ(r->final, ganaAmarilla ? rival::Final::Amarillas : rival::Final::Rojas) << jugadas;
    const std::size_t perdedor = ganaAmarilla ? 1 : 0;
    ++partidas;
    int anterior = 0;
    for (std::size_t i = 30; i < r->jugadas.size(); ++i) {
      const rival::JugadaRevisada& j = r->jugadas[i];
      if (j.amarilla == ganaAmarilla) continue;
      SCOPED_TRACE(jugadas + " move " + std::to_string(i));
      ASSERT_TRUE(j.veredicto == Veredicto::YaPerdida || j.veredicto == Veredicto::AcercoDerrota);
      EXPECT_GT(j.derrotaDespues, static_cast<int>(i));
      if (anterior > 0) {
        EXPECT_EQ(j.derrotaAntes, anterior);
      }
      EXPECT_LE(j.derrotaDespues, j.derrotaAntes);
      EXPECT_EQ(j.veredicto == Veredicto::AcercoDerrota, j.derrotaDespues < j.derrotaAntes);
      acercan += j.veredicto == Veredicto::AcercoDerrota;
      anterior = j.derrotaDespues;
    }
    EXPECT_EQ(anterior, static_cast<int>(jugadas.size())) << jugadas;
    // The first of the loser's moves marked so.
    std::optional<std::size_t> primera;
    for (std::size_t i = 0; i < r->jugadas.size() && !primera; ++i)
      if (r->jugadas[i].veredicto == Veredicto::AcercoDerrota) primera = i;
    EXPECT_EQ(r->primeraQueAcerca[perdedor], primera) << jugadas;
    EXPECT_FALSE(r->primeraQueAcerca[1 - perdedor]) << jugadas;
  }
  EXPECT_EQ(partidas, 2);
  // Random moves bring the loss sooner.
  EXPECT_GT(acercan, 0);
}
