// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rival {

// Cells as bits: each column takes seven bits, bottom row first, and its seventh bit stays
// empty, so adding a column's bottom bit to the occupied cells finds where a stone lands.
namespace bits {

inline constexpr int kFilas = 6;
inline constexpr int kColumnas = 7;
inline constexpr int kAlto = kFilas + 1;

constexpr std::uint64_t fondo(int c) { return std::uint64_t{1} << (c * kAlto); }
constexpr std::uint64_t columna(int c) { return std::uint64_t{0x3F} << (c * kAlto); }
constexpr std::uint64_t cima(int c) { return std::uint64_t{1} << (kFilas - 1 + c * kAlto); }

inline constexpr std::uint64_t kFondo = fondo(0) | fondo(1) | fondo(2) | fondo(3) | fondo(4) | fondo(5) | fondo(6);
inline constexpr std::uint64_t kTablero = kFondo * 0x3F;

// The empty cells where the given stones would complete four.
constexpr std::uint64_t casillasGanadoras(std::uint64_t piedras, std::uint64_t ocupadas) {
  // Three stones right below.
  std::uint64_t r = (piedras << 1) & (piedras << 2) & (piedras << 3);
  // Along a row (shift kAlto) and both diagonals (kAlto - 1, kAlto + 1): three stones on one
  // side, or two on one side and one on the other.
  for (const int s : {kAlto, kAlto - 1, kAlto + 1}) {
    std::uint64_t p = (piedras << s) & (piedras << 2 * s);
    r |= p & (piedras << 3 * s);
    r |= p & (piedras >> s);
    p = (piedras >> s) & (piedras >> 2 * s);
    r |= p & (piedras << s);
    r |= p & (piedras >> 3 * s);
  }
  return r & (kTablero ^ ocupadas);
}

constexpr bool tieneCuatro(std::uint64_t piedras) {
  for (const int s : {1, kAlto, kAlto - 1, kAlto + 1}) {
    const std::uint64_t m = piedras & (piedras >> s);
    if (m & (m >> 2 * s)) return true;
  }
  return false;
}

constexpr int contar(std::uint64_t b) { return __builtin_popcountll(b); }

}  // namespace bits

// A four-in-a-row position: the stones of the side to move and every stone. Columns and rows
// are numbered from 1 at this interface, as in the game's cell codes ("11" to "76"); yellow
// moves first.
class Posicion {
public:
  static constexpr int kColumnas = bits::kColumnas;
  static constexpr int kFilas = bits::kFilas;
  static constexpr int kCasillas = kColumnas * kFilas;

  enum class Ficha { Vacia, Amarilla, Roja };

  // The position after the given columns ("4453"), yellow first. None when a character is no
  // column, a column is full or a move follows a four.
  static std::optional<Posicion> desdeJugadas(std::string_view columnas);
  // The position a board shows, cell (c, f) at index (c - 1) * kFilas + (f - 1): the order of
  // the moves does not matter to the search. None when a stone floats, yellow is not even with
  // red or one ahead, or a four is on the board (the game is over).
  using Casillas = std::array<Ficha, kCasillas>;
  static std::optional<Posicion> desdeCasillas(const Casillas& casillas);
  // The position with that key (see clave()); none when no game reaches it, a four included.
  static std::optional<Posicion> desdeClave(std::uint64_t clave);

  bool puedeJugar(int columna) const;
  // The row (1 to 6) the next stone in the column lands on; 0 when the column is full.
  int filaLibre(int columna) const;
  // Whether a stone of the side to move in that (playable) column makes four.
  bool esGanadora(int columna) const;
  // Drops a stone of the side to move; the column must be playable.
  void jugar(int columna);

  int jugadas() const { return m_jugadas; }
  bool turnoAmarillo() const { return m_jugadas % 2 == 0; }
  bool llena() const { return m_jugadas == kCasillas; }
  // Whether the stone just played made four.
  bool ganoElUltimo() const { return bits::tieneCuatro(m_propias ^ m_ocupadas); }
  Ficha ficha(int columna, int fila) const;

  // Different for every position: the side to move's stones, the occupied cells and the
  // bottom row, which carries into the first empty bit of each column.
  std::uint64_t clave() const { return m_propias + m_ocupadas + bits::kFondo; }
  // The key of the mirror image, columns 1 to 7 read from 7 to 1; a position and its mirror
  // have the same value, and their best moves mirror each other.
  std::uint64_t claveReflejada() const {
    const std::uint64_t k = clave();
    std::uint64_t espejo = 0;
    for (int c = 0; c < kColumnas; ++c)
      espejo |= ((k >> (c * bits::kAlto)) & 0x7F) << ((kColumnas - 1 - c) * bits::kAlto);
    return espejo;
  }

  // The search's view.
  std::uint64_t propias() const { return m_propias; }
  std::uint64_t ocupadas() const { return m_ocupadas; }
  // The landing cell of every column that is not full.
  std::uint64_t posibles() const { return (m_ocupadas + bits::kFondo) & bits::kTablero; }
  std::uint64_t ganadorasPropias() const { return bits::casillasGanadoras(m_propias, m_ocupadas); }
  std::uint64_t ganadorasRivales() const { return bits::casillasGanadoras(m_propias ^ m_ocupadas, m_ocupadas); }
  bool puedeGanarYa() const { return (ganadorasPropias() & posibles()) != 0; }
  // Landing cells that neither leave an opponent's four open nor let one in on top; assumes
  // the side to move cannot make four itself. Empty when every move loses.
  std::uint64_t posiblesSinPerder() const {
    std::uint64_t posibles = this->posibles();
    const std::uint64_t rivales = ganadorasRivales();
    const std::uint64_t forzadas = posibles & rivales;
    if (forzadas) {
      if (forzadas & (forzadas - 1)) return 0;  // two open fours: one stone blocks only one
      posibles = forzadas;
    }
    return posibles & ~(rivales >> 1);
  }
  // Drops a stone of the side to move on a landing cell taken from posibles().
  void jugarCasilla(std::uint64_t casilla) {
    m_propias ^= m_ocupadas;
    m_ocupadas |= casilla;
    ++m_jugadas;
  }

private:
  std::uint64_t m_propias = 0;
  std::uint64_t m_ocupadas = 0;
  int m_jugadas = 0;
};

}  // namespace rival
