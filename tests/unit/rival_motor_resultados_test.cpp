// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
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

Resultado desdeSigno(int r) { return r > 0 ? Resultado::Gana : r < 0 ? Resultado::Pierde : Resultado::Tablas; }

}  // namespace

// Every entry is a position a game reaches without a four, stored once under the smaller of
// its key and its mirror's, in order, with a result only; both orientations find it. The
// review settles the book's positions and a four to make by itself, so the table has none.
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
    EXPECT_EQ(p->clave(), a.clave);
    EXPECT_LE(a.clave, p->claveReflejada()) << std::hex << a.clave;
    EXPECT_EQ(a.columna, 0) << std::hex << a.clave;
    EXPECT_GE(a.resultado, -1);
    EXPECT_LE(a.resultado, 1);
    EXPECT_FALSE(p->puedeGanarYa()) << std::hex << a.clave;
    EXPECT_FALSE(rival::buscarApertura(*p)) << std::hex << a.clave;
    const auto espejo = Posicion::desdeClave(p->claveReflejada());
    ASSERT_TRUE(espejo);
    EXPECT_EQ(rival::buscarResultado(*p), a.resultado);
    EXPECT_EQ(rival::buscarResultado(*espejo), a.resultado) << std::hex << a.clave;
  }
}

// The entries with the most stones, whose proofs are the shortest, proven again by an engine
// of the program's size.
TEST(RivalResultados, ASampleProvenAgain) {
  std::vector<Apertura> t = entradas();
  std::stable_sort(t.begin(), t.end(), [](const Apertura& a, const Apertura& b) {
    return Posicion::desdeClave(a.clave)->jugadas() > Posicion::desdeClave(b.clave)->jugadas();
  });
  t.resize(std::min<std::size_t>(t.size(), 3));
  rival::Motor motor;
  for (const Apertura& a : t)
    EXPECT_EQ(motor.resultado(*Posicion::desdeClave(a.clave), 600s), a.resultado) << std::hex << a.clave;
}

// A position only the table knows: the review tells its result, where its bounded search alone
// would not.
TEST(RivalResultados, TheReviewKnowsThePositionsOfTheTable) {
  const std::vector<Apertura> t = entradas();
  ASSERT_FALSE(t.empty());
  constexpr std::uint64_t kNodos = 1'000;
  const Posicion p = *Posicion::desdeClave(t.front().clave);
  ASSERT_FALSE(rival::Motor(0, 20, 14).resultado(p, 600s, kNodos)) << std::hex << t.front().clave;
  rival::Revisor revisor(kNodos, 20);
  EXPECT_EQ(revisor.resultado(p), desdeSigno(t.front().resultado));
  EXPECT_EQ(revisor.resultado(*Posicion::desdeClave(p.claveReflejada())), desdeSigno(t.front().resultado));
}
