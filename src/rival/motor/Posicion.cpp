// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Posicion.h"

namespace rival {

// Builds positions from a move list, a board or a key, and turns the callers' columns and rows,
// counted from 1, into bits counted from 0. The three builders refuse bad input with an empty
// optional instead of repairing it. Each leaves the mover's stones, the occupied cells and the
// move count in agreement, because whose turn it is comes from the count alone.
std::optional<Posicion> Posicion::desdeJugadas(std::string_view columnas) {
  Posicion p;
  for (const char ch : columnas) {
    const int c = ch - '0';
    // The four is looked for before the drop, so a list may end with a winning move but not go on
    // after it.
    if (c < 1 || c > kColumnas || !p.puedeJugar(c) || (p.m_jugadas > 0 && p.ganoElUltimo())) return std::nullopt;
    p.jugar(c);
  }
  return p;
}

std::optional<Posicion> Posicion::desdeCasillas(const Casillas& casillas) {
  std::uint64_t amarillas = 0, rojas = 0;
  for (int c = 0; c < kColumnas; ++c) {
    bool hueco = false;
    for (int f = 0; f < kFilas; ++f) {
      const Ficha ficha = casillas[static_cast<std::size_t>(c * kFilas + f)];
      if (ficha == Ficha::Vacia) {
        hueco = true;
        continue;
      }
      if (hueco) return std::nullopt;
      (ficha == Ficha::Amarilla ? amarillas : rojas) |= bits::fondo(c) << f;
    }
  }
  const int a = bits::contar(amarillas), r = bits::contar(rojas);
  if ((a != r && a != r + 1) || bits::tieneCuatro(amarillas) || bits::tieneCuatro(rojas)) return std::nullopt;
  Posicion p;
  p.m_ocupadas = amarillas | rojas;
  p.m_jugadas = a + r;
  // turnoAmarillo() reads m_jugadas, so the count is set first: 4 yellow and 3 red make 7, and red
  // is to move.
  p.m_propias = p.turnoAmarillo() ? amarillas : rojas;
  return p;
}

std::optional<Posicion> Posicion::desdeClave(std::uint64_t clave) {
  Posicion p;
  for (int c = 0; c < kColumnas; ++c) {
    // Each column holds its side-to-move stones under a marker bit just above its top stone.
    const std::uint64_t trozo = (clave >> (c * bits::kAlto)) & 0x7F;
    if (!trozo) return std::nullopt;
    // An empty column is the marker alone, 1, which gives height 0. With two stones, the lower one
    // the mover's, trozo is binary 101: alto is 2, marca 100, the occupied cells 11 and the
    // mover's 01.
    const int alto = 63 - __builtin_clzll(trozo);
    if (alto > kFilas) return std::nullopt;
    const std::uint64_t marca = std::uint64_t{1} << alto;
    p.m_ocupadas |= (marca - 1) << (c * bits::kAlto);
    p.m_propias |= (trozo - marca) << (c * bits::kAlto);
    p.m_jugadas += alto;
  }
  if (clave >> (kColumnas * bits::kAlto)) return std::nullopt;
  // After an odd count the mover has the smaller half, 2 stones of 5.
  if (bits::contar(p.m_propias) != p.m_jugadas / 2 || bits::tieneCuatro(p.m_propias) ||
      bits::tieneCuatro(p.m_propias ^ p.m_ocupadas))
    return std::nullopt;
  return p;
}

bool Posicion::puedeJugar(int columna) const {
  return columna >= 1 && columna <= kColumnas && (m_ocupadas & bits::cima(columna - 1)) == 0;
}

int Posicion::filaLibre(int columna) const {
  if (!puedeJugar(columna)) return 0;
  return bits::contar(m_ocupadas & bits::columna(columna - 1)) + 1;
}

bool Posicion::esGanadora(int columna) const {
  return (ganadorasPropias() & posibles() & bits::columna(columna - 1)) != 0;
}

// In a full column the mask is empty: the turn would pass and the count grow with no stone placed.
void Posicion::jugar(int columna) { jugarCasilla(posibles() & bits::columna(columna - 1)); }

Posicion::Ficha Posicion::ficha(int columna, int fila) const {
  const std::uint64_t b = bits::fondo(columna - 1) << (fila - 1);
  if (!(m_ocupadas & b)) return Ficha::Vacia;
  // The side to move is yellow after an even number of moves.
  const bool delQueMueve = (m_propias & b) != 0;
  return delQueMueve == turnoAmarillo() ? Ficha::Amarilla : Ficha::Roja;
}

}  // namespace rival
