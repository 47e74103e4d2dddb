// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Motor.h"
#include "rival/motor/Resultados.h"
#include "rival/motor/Revision.h"

using rival::Apertura;
using rival::Posicion;
using rival::Resultado;
using namespace std::chrono_literals;

namespace {

std::vector<Apertura> entradas() {
  std::vector<Apertura> t;
  for (std::size_t i = 0; i < rival::resultadosEnTabla(); ++i) t.push_back(rival::resultadoEnTabla(i));
  return t;
}

std::vector<Apertura> entradasDeLaJugada(int jugadas) {
  std::vector<Apertura> t;
  for (const Apertura& a : entradas())
    if (Posicion::desdeClave(a.clave)->jugadas() == jugadas) t.push_back(a);
  return t;
}

Resultado desdeSigno(int r) { return r > 0 ? Resultado::Gana : r < 0 ? Resultado::Pierde : Resultado::Tablas; }

void ponerPalabra(std::vector<unsigned char>& b, std::size_t en, std::uint64_t w) {
  for (int i = 0; i < 8; ++i) b[en + static_cast<std::size_t>(i)] = static_cast<unsigned char>(w >> (8 * i));
}

std::uint64_t palabra(const std::vector<unsigned char>& b, std::size_t en) {
  std::uint64_t w = 0;
  for (int i = 7; i >= 0; --i) w = (w << 8) | b[en + static_cast<std::size_t>(i)];
  return w;
}

// The digest written again over a change, as a careless generator would.
void resumirDeNuevo(std::vector<unsigned char>& b) {
  ponerPalabra(b, b.size() - 8, rival::resumenFnv(std::span(b).first(b.size() - 8)));
}

}  // namespace

// Every entry is a position a game reaches in its first eight moves without a four, stored once
// under the smaller of its key and its mirror's, in order, with a result only; both orientations
// find it. What the rules or the book settle has no entry.
TEST(RivalResultados, EveryEntryIsLegalSortedAndMirrored) {
  const std::vector<Apertura> t = entradas();
  ASSERT_FALSE(t.empty());
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Apertura& a = t[i];
    if (i > 0) {
      ASSERT_GT(a.clave, t[i - 1].clave) << i;
    }
    const auto p = Posicion::desdeClave(a.clave);
    ASSERT_TRUE(p) << std::hex << a.clave;
    EXPECT_LE(p->jugadas(), rival::kJugadasDeLaTabla) << std::hex << a.clave;
    EXPECT_EQ(p->clave(), a.clave);
    EXPECT_LE(a.clave, p->claveReflejada()) << std::hex << a.clave;
    EXPECT_EQ(a.columna, 0) << std::hex << a.clave;
    EXPECT_FALSE(rival::resultadoPorReglas(*p)) << std::hex << a.clave;
    const auto espejo = Posicion::desdeClave(p->claveReflejada());
    ASSERT_TRUE(espejo);
    EXPECT_EQ(rival::buscarResultado(*p), a.resultado);
    EXPECT_EQ(rival::buscarResultado(*espejo), a.resultado) << std::hex << a.clave;
  }
}

// An earlier position's entry is what its children's say: a win when one move leaves the
// opponent lost, else the best of them once all are known; never below what a known child gives.
TEST(RivalResultados, EarlierPositionsAgreeWithTheirChildren) {
  int comprobadas = 0;
  for (const Apertura& a : entradas()) {
    const Posicion p = *Posicion::desdeClave(a.clave);
    if (p.jugadas() >= rival::kJugadasDeLaTabla) continue;
    int mejor = -1;
    bool todas = true;
    for (int c = 1; c <= Posicion::kColumnas; ++c) {
      if (!p.puedeJugar(c)) continue;
      Posicion q = p;
      q.jugar(c);
      if (const auto v = rival::resultadoSinBuscar(q)) mejor = std::max(mejor, -*v);
      else todas = false;
    }
    if (mejor == 1 || todas) {
      EXPECT_EQ(a.resultado, mejor) << std::hex << a.clave;
      ++comprobadas;
    } else {
      EXPECT_GE(a.resultado, mejor) << std::hex << a.clave;
    }
  }
  EXPECT_GT(comprobadas, 0);
}

// A seeded sample of the eighth move's entries proven again by an engine of the program's size.
TEST(RivalResultados, ASampleOfTheLastMovesEntriesProvenAgain) {
  std::vector<Apertura> t = entradasDeLaJugada(rival::kJugadasDeLaTabla);
  ASSERT_GE(t.size(), 6u);
  std::mt19937_64 azar(20261218);
  std::shuffle(t.begin(), t.end(), azar);
  t.resize(6);
  rival::Motor motor;
  for (const Apertura& a : t)
    EXPECT_EQ(motor.resultado(*Posicion::desdeClave(a.clave), 600s), a.resultado) << std::hex << a.clave;
}

// Published results: the first player wins only by opening in the middle column, draws from the
// two beside it and loses from the others.
TEST(RivalResultados, TheKnownResultsOfTheFirstMove) {
  struct Caso {
    std::string jugadas;
    int resultado;  // for the side to move
  };
  const Caso casos[] = {{"", 1},  {"4", -1}, {"3", 0}, {"5", 0}, {"1", 1},
                        {"2", 1}, {"6", 1},  {"7", 1}};
  for (const Caso& c : casos)
    EXPECT_EQ(rival::resultadoSinBuscar(*Posicion::desdeJugadas(c.jugadas)), c.resultado) << c.jugadas;
}

// A table that is not whole, in order and of its digest tells nothing at all.
TEST(RivalResultados, ADamagedTableIsNoTable) {
  const std::span<const unsigned char> carga = rival::bytesDeResultados();
  const std::vector<unsigned char> buena(carga.begin(), carga.end());
  ASSERT_EQ(rival::leerTablaDeResultados(buena).size(), rival::resultadosEnTabla());
  ASSERT_GE(rival::resultadosEnTabla(), 2u);
  const Apertura primera = rival::resultadoEnTabla(0);
  constexpr std::size_t kPrimera = 8, kSegunda = 16;
  struct Caso {
    const char* que;
    std::function<void(std::vector<unsigned char>&)> danar;
  };
  const Caso casos[] = {
      {"cut by a word", [](auto& b) { b.resize(b.size() - 8); }},
      {"cut inside a word", [](auto& b) { b.resize(b.size() - 3); }},
      {"the digest alone", [](auto& b) { b.resize(8); }},
      {"another header", [](auto& b) { b[7] = '1'; }},
      {"a bit changed", [](auto& b) { b[kSegunda + 2] ^= 0x10; }},
      {"a digest changed", [](auto& b) { b[b.size() - 1] ^= 0x01; }},
      {"out of order",
       [](auto& b) {
         const std::uint64_t a = palabra(b, kPrimera);
         ponerPalabra(b, kPrimera, palabra(b, kSegunda));
         ponerPalabra(b, kSegunda, a);
         resumirDeNuevo(b);
       }},
      {"a result that is none",
       [primera](auto& b) {
         ponerPalabra(b, kPrimera, primera.clave | (std::uint64_t{3} << 52));
         resumirDeNuevo(b);
       }},
      {"a column",
       [primera](auto& b) {
         ponerPalabra(b, kPrimera, rival::codificarApertura({primera.clave, 4, primera.resultado}));
         resumirDeNuevo(b);
       }},
  };
  const Posicion p = *Posicion::desdeClave(primera.clave);
  for (const Caso& c : casos) {
    std::vector<unsigned char> b = buena;
    c.danar(b);
    const rival::PalabrasIncrustadas t = rival::leerTablaDeResultados(b);
    EXPECT_EQ(t.size(), 0u) << c.que;
    EXPECT_FALSE(t.buscar(p)) << c.que;
  }
}

// Positions only the table knows: the review tells their result, where its bounded search alone
// would not.
TEST(RivalResultados, TheReviewKnowsThePositionsOfTheTable) {
  constexpr std::uint64_t kNodos = 1'000;
  rival::Revisor revisor(kNodos, 20);
  int desconocidasParaLaBusqueda = 0;
  for (const Apertura& a : entradasDeLaJugada(rival::kJugadasDeLaTabla)) {
    const Posicion p = *Posicion::desdeClave(a.clave);
    if (rival::Motor(0, 20, 14).resultado(p, 600s, kNodos)) continue;
    EXPECT_EQ(revisor.resultado(p), desdeSigno(a.resultado)) << std::hex << a.clave;
    EXPECT_EQ(revisor.resultado(*Posicion::desdeClave(p.claveReflejada())), desdeSigno(a.resultado));
    if (++desconocidasParaLaBusqueda == 5) break;
  }
  EXPECT_EQ(desconocidasParaLaBusqueda, 5);
}

// Off the book in the first moves, level 5 plays a move the table says keeps a won or drawn game
// so, at once, in either orientation.
TEST(RivalResultados, LevelFivePlaysFromTheTable) {
  int jugadas = 0;
  rival::Motor motor;
  motor.setTiempo(60s);
  for (const Apertura& a : entradas()) {
    for (const std::uint64_t clave : {a.clave, Posicion::desdeClave(a.clave)->claveReflejada()}) {
      const Posicion p = *Posicion::desdeClave(clave);
      // A single move that does not lose at once is played before any table is read.
      const bool forzada = rival::bits::contar(p.posiblesSinPerder()) < 2;
      if (p.jugadas() >= rival::kJugadasDeLaTabla || a.resultado < 0 || forzada || !rival::columnaDeLaTabla(p))
        continue;
      const int c = motor.elegirColumna(p, rival::kNivelMaximo);
      Posicion q = p;
      q.jugar(c);
      EXPECT_EQ(rival::resultadoSinBuscar(q), -a.resultado) << std::hex << clave << " column " << c;
      EXPECT_EQ(motor.informe().resultado, a.resultado);
      EXPECT_EQ(motor.informe().nodos, 0u) << std::hex << clave;
      ++jugadas;
    }
    if (jugadas >= 20) break;
  }
  EXPECT_GT(jugadas, 0);
}
