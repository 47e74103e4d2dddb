// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Aperturas.h"

#include <algorithm>
#include <cstring>

// The book's bytes, put into the program as they are. The file's digest is in the text so a
// compiler cache sees a changed book.
__asm__(".section .rodata\n"
        ".balign 8\n"
        "zafrena_aperturas_inicio:\n"
        ".incbin \"" ZAFRENA_APERTURAS "\"\n"
        "zafrena_aperturas_fin:\n"
        "# " ZAFRENA_APERTURAS_SHA256 "\n"
        ".global zafrena_aperturas_inicio\n"
        ".global zafrena_aperturas_fin\n"
        ".previous\n");
extern "C" const unsigned char zafrena_aperturas_inicio[];
extern "C" const unsigned char zafrena_aperturas_fin[];

namespace rival {

namespace {

struct Libro {
  const unsigned char* palabras = nullptr;
  std::size_t n = 0;

  Libro() {
    const auto bytes = static_cast<std::size_t>(zafrena_aperturas_fin - zafrena_aperturas_inicio);
    if (bytes < kCabeceraDeAperturas.size() || (bytes - kCabeceraDeAperturas.size()) % 8 != 0 ||
        std::memcmp(zafrena_aperturas_inicio, kCabeceraDeAperturas.data(), kCabeceraDeAperturas.size()) != 0)
      return;
    palabras = zafrena_aperturas_inicio + kCabeceraDeAperturas.size();
    n = (bytes - kCabeceraDeAperturas.size()) / 8;
  }

  std::uint64_t palabra(std::size_t i) const {
    std::uint64_t w = 0;
    for (int b = 7; b >= 0; --b) w = (w << 8) | palabras[i * 8 + static_cast<std::size_t>(b)];
    return w;
  }
};

const Libro& libro() {
  static const Libro l;
  return l;
}

}  // namespace

std::optional<Apertura> buscarApertura(const Posicion& posicion) {
  const Libro& l = libro();
  const std::uint64_t clave = posicion.clave();
  const std::uint64_t buscada = std::min(clave, posicion.claveReflejada());
  std::size_t a = 0, b = l.n;
  while (a < b) {
    const std::size_t m = a + (b - a) / 2;
    if (decodificarApertura(l.palabra(m)).clave < buscada) a = m + 1;
    else b = m;
  }
  if (a == l.n) return std::nullopt;
  Apertura e = decodificarApertura(l.palabra(a));
  if (e.clave != buscada) return std::nullopt;
  e.clave = clave;
  if (buscada != clave) e.columna = Posicion::kColumnas + 1 - e.columna;
  return e;
}

std::size_t aperturasEnLibro() { return libro().n; }

Apertura aperturaEnLibro(std::size_t i) { return decodificarApertura(libro().palabra(i)); }

}  // namespace rival
