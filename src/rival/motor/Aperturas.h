// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "rival/motor/Posicion.h"

namespace rival {

// Level 5's opening book, for either colour: the positions of the first moves it can meet
// where proving who wins takes the exact search far longer than a move may, each with a move
// proven to keep that result. tools/aperturas writes it from the engine's own proofs; the
// program carries the file Aperturas.bin inside itself.
//
// The file: the eight bytes "ZFAPERT1", then one 64-bit little-endian word per position in
// ascending order of key: bits 0 to 48 the smaller of the position's key and its mirror's,
// 49 to 51 the column (1 to 7) for that one of the two, 52 and 53 the result for the side to
// move plus one (0 lost, 1 drawn, 2 won).
struct Apertura {
  std::uint64_t clave = 0;
  int columna = 0;
  int resultado = 0;
};

inline constexpr std::array<char, 8> kCabeceraDeAperturas{'Z', 'F', 'A', 'P', 'E', 'R', 'T', '1'};

// Where the book's lines leave it, a new engine with the program's table proves the position
// within this many searched positions: about a quarter of what level 5's exact search gets
// through in a move on a busy two-core machine, as its move also spends time on the
// depth-limited search. A count, so every machine agrees. Twice this let through a position
// level 5 then lost.
inline constexpr std::uint64_t kNodosFueraDelLibro = 1'000'000;

constexpr std::uint64_t codificarApertura(const Apertura& a) {
  return a.clave | (static_cast<std::uint64_t>(a.columna) << 49) | (static_cast<std::uint64_t>(a.resultado + 1) << 52);
}
constexpr Apertura decodificarApertura(std::uint64_t w) {
  return {w & ((std::uint64_t{1} << 49) - 1), static_cast<int>((w >> 49) & 7), static_cast<int>((w >> 52) & 3) - 1};
}

// A file of such words the program carries, searched by key; empty when the bytes are not one
// with that header.
class PalabrasIncrustadas {
public:
  PalabrasIncrustadas(const unsigned char* inicio, const unsigned char* fin, const std::array<char, 8>& cabecera);
  std::size_t size() const { return m_n; }
  Apertura entrada(std::size_t i) const { return decodificarApertura(palabra(i)); }
  // The entry of the position or of its mirror image, turned to the position's own orientation.
  std::optional<Apertura> buscar(const Posicion& posicion) const;

private:
  std::uint64_t palabra(std::size_t i) const;

  const unsigned char* m_palabras = nullptr;
  std::size_t m_n = 0;
};

// The book's move and result for the position, in its own orientation; none when the book
// does not hold it.
std::optional<Apertura> buscarApertura(const Posicion& posicion);

// The book as stored, for its checks: empty when the file is not one.
std::size_t aperturasEnLibro();
Apertura aperturaEnLibro(std::size_t i);

}  // namespace rival
