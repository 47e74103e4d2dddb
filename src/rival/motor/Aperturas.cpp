// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Aperturas.h"

#include <algorithm>
#include <cstring>

#include "rival/motor/Incrustado.h"

// Carries the opening book inside the program and answers lookups by binary search over its sorted
// words. The words are decoded from the embedded bytes as they are needed, with no copy made. A
// lookup reduces the position to the smaller of its two mirrored keys, then turns the move found
// back to the caller's side.
ZAFRENA_INCRUSTAR(zafrena_aperturas);

namespace rival {

PalabrasIncrustadas::PalabrasIncrustadas(const unsigned char* inicio, const unsigned char* fin,
                                         const std::array<char, 8>& cabecera) {
  const auto bytes = static_cast<std::size_t>(fin - inicio);
  // The length is checked first, as the unsigned subtraction would wrap on a short file. On a
  // mismatch the count stays 0, so a search ends before reading a word.
  if (bytes < cabecera.size() || (bytes - cabecera.size()) % 8 != 0 ||
      std::memcmp(inicio, cabecera.data(), cabecera.size()) != 0)
    return;
  m_palabras = inicio + cabecera.size();
  m_n = (bytes - cabecera.size()) / 8;
}

std::uint64_t PalabrasIncrustadas::palabra(std::size_t i) const {
  std::uint64_t w = 0;
  // Highest byte first, so the result is the same whatever the machine's byte order.
  for (int b = 7; b >= 0; --b) w = (w << 8) | m_palabras[i * 8 + static_cast<std::size_t>(b)];
  return w;
}

std::optional<Apertura> PalabrasIncrustadas::buscar(const Posicion& posicion) const {
  const std::uint64_t clave = posicion.clave();
  const std::uint64_t buscada = std::min(clave, posicion.claveReflejada());
  std::size_t a = 0, b = m_n;
  while (a < b) {
    const std::size_t m = a + (b - a) / 2;
    if (entrada(m).clave < buscada) a = m + 1;
    else b = m;
  }
  // Every stored key is smaller, or there are none.
  if (a == m_n) return std::nullopt;
  Apertura e = entrada(a);
  if (e.clave != buscada) return std::nullopt;
  e.clave = clave;
  // Mirrored, column 2 becomes 7 + 1 - 2 = 6.
  if (buscada != clave && e.columna != 0) e.columna = Posicion::kColumnas + 1 - e.columna;
  return e;
}

namespace {

const PalabrasIncrustadas& libro() {
  static const PalabrasIncrustadas l(zafrena_aperturas_inicio, zafrena_aperturas_fin, kCabeceraDeAperturas);
  return l;
}

}  // namespace

std::optional<Apertura> buscarApertura(const Posicion& posicion) { return libro().buscar(posicion); }

std::size_t aperturasEnLibro() { return libro().size(); }

// The index is not checked: it must be below aperturasEnLibro().
Apertura aperturaEnLibro(std::size_t i) { return libro().entrada(i); }

}  // namespace rival
