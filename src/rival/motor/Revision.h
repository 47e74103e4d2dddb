// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "rival/motor/Motor.h"
#include "rival/motor/Posicion.h"

// A finished game looked at by the engine: who wins each position, what each move did to its
// mover's result, and each side's first move that changed it. Only what is proven is told: a
// position neither the opening book, the table of early results (Resultados.h) nor a search
// within a fixed count of positions settles is not yet known, never guessed.
namespace rival {

// Who wins from a position, for the side to move; ordered from worst to best.
enum class Resultado { Pierde, Tablas, Gana, Desconocido };

// What a move did to the result of the side that made it.
enum class Veredicto {
  Desconocido,      // the result before or after it is not yet known
  MantuvoVictoria,  // a won game stayed won
  MantuvoTablas,    // a drawn game stayed drawn
  TiroVictoria,     // a won game became a draw or a loss
  TiroTablas,       // a drawn game became a loss
  YaPerdida,        // the game was lost already: no move could help
};

inline bool esError(Veredicto v) { return v == Veredicto::TiroVictoria || v == Veredicto::TiroTablas; }

struct JugadaRevisada {
  int columna = 0;
  bool amarilla = true;  // who made it
  Resultado antes = Resultado::Desconocido;    // for the mover, before the move
  Resultado despues = Resultado::Desconocido;  // for the mover, after it
  Veredicto veredicto = Veredicto::Desconocido;
  // The mover's first move that changed the result; for it, the columns that would have kept
  // the result, and whether every other column was proven not to.
  bool primerError = false;
  std::vector<int> mantenian;
  bool mantenianCompletas = false;
};

struct Revision {
  std::vector<JugadaRevisada> jugadas;
  // Per side (0 yellow, 1 red): the index of its first mistake, and whether every move of
  // that side before it (every one, when it made none) has a known verdict: else an earlier
  // one may have been the first.
  std::array<std::optional<std::size_t>, 2> primerError{};
  std::array<bool, 2> primerErrorSeguro{true, true};
};

// The columns that keep the best result of a position, for a hint or a mistake.
struct Mantienen {
  Resultado resultado = Resultado::Desconocido;
  std::vector<int> columnas;
  bool completas = false;  // every column not listed was proven worse
};

class Revisor {
public:
  // Each position gets this many searched positions at most: a count, so every machine tells
  // the same. A 42-move game takes a few seconds at worst.
  static constexpr std::uint64_t kNodosPorPosicion = 2'000'000;
  // 64 MB: the review's table, beside the window.
  static constexpr int kBitsTabla = 23;

  explicit Revisor(std::uint64_t nodosPorPosicion = kNodosPorPosicion, int bitsTabla = kBitsTabla);

  // Who wins from the position: the book's word, else the table's, else a bounded search.
  Resultado resultado(const Posicion& p);
  // The result for the side to move after it plays the column.
  Resultado resultadoTras(const Posicion& p, int columna);
  Mantienen columnasQueMantienen(const Posicion& p);

  // Reports the steps done and the steps at most; returns false to stop the review.
  using Progreso = std::function<bool(int hechos, int total)>;
  // The review of the game the columns give ("4453", yellow first); none when the columns are
  // no game or the review was stopped.
  std::optional<Revision> revisar(std::string_view jugadas, const Progreso& progreso = {});

private:
  Motor m_motor;
  std::uint64_t m_nodos;
};

// The result the other side has, seen from this one.
Resultado delOtro(Resultado r);

}  // namespace rival
