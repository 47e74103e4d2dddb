// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

// The 69 lines of four cells on the 7 x 6 board, in the order the win test takes them.
namespace modelo {

struct Celda {
  int columna;
  int fila;
};

struct Linea {
  std::array<Celda, 4> celdas;
};

inline constexpr int kNumLineas = 69;

namespace detail {

constexpr Linea desde(int c, int r, int dc, int dr) {
  return Linea{{Celda{c, r}, Celda{c + dc, r + dr}, Celda{c + 2 * dc, r + 2 * dr}, Celda{c + 3 * dc, r + 3 * dr}}};
}

constexpr std::array<Linea, kNumLineas> construir() {
  std::array<Linea, kNumLineas> t{};
  int n = 0;
  // Rows bottom to top, each from its leftmost start.
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 4; ++c) t[n++] = desde(c, r, 1, 0);
  // Columns left to right, each from its lowest start.
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 3; ++r) t[n++] = desde(c, r, 0, 1);
  // Rising diagonals from the bottom-right one to the top-left one, each bottom up.
  for (int d = 3; d >= -2; --d)
    for (int r = 1; r <= 3; ++r) {
      const int c = r + d;
      if (c >= 1 && c <= 4) t[n++] = desde(c, r, 1, 1);
    }
  // Falling diagonals from the bottom-left one to the top-right one, each bottom up
  // from its lower, right-hand end.
  for (int s = 5; s <= 10; ++s)
    for (int r = 1; r <= 3; ++r) {
      const int c = s - r;
      if (c >= 4 && c <= 7) t[n++] = desde(c, r, -1, 1);
    }
  return t;
}

constexpr int contar() {
  int n = 0;
  for (int r = 1; r <= 6; ++r) n += 4;
  for (int c = 1; c <= 7; ++c) n += 3;
  for (int d = 3; d >= -2; --d)
    for (int r = 1; r <= 3; ++r) n += (r + d >= 1 && r + d <= 4) ? 1 : 0;
  for (int s = 5; s <= 10; ++s)
    for (int r = 1; r <= 3; ++r) n += (s - r >= 4 && s - r <= 7) ? 1 : 0;
  return n;
}
static_assert(contar() == kNumLineas);

}  // namespace detail

inline constexpr std::array<Linea, kNumLineas> kLineas = detail::construir();

}  // namespace modelo
