// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Resultados.h"

// As the book (Aperturas.cpp): the bytes as they are, the digest for the compiler cache.
__asm__(".section .rodata\n"
        ".balign 8\n"
        "zafrena_resultados_inicio:\n"
        ".incbin \"" ZAFRENA_RESULTADOS "\"\n"
        "zafrena_resultados_fin:\n"
        "# " ZAFRENA_RESULTADOS_SHA256 "\n"
        ".global zafrena_resultados_inicio\n"
        ".global zafrena_resultados_fin\n"
        ".previous\n");
extern "C" const unsigned char zafrena_resultados_inicio[];
extern "C" const unsigned char zafrena_resultados_fin[];

namespace rival {

namespace {

const PalabrasIncrustadas& tabla() {
  static const PalabrasIncrustadas t(zafrena_resultados_inicio, zafrena_resultados_fin, kCabeceraDeResultados);
  return t;
}

}  // namespace

std::optional<int> buscarResultado(const Posicion& posicion) {
  if (const auto e = tabla().buscar(posicion)) return e->resultado;
  return std::nullopt;
}

std::size_t resultadosEnTabla() { return tabla().size(); }

Apertura resultadoEnTabla(std::size_t i) { return tabla().entrada(i); }

}  // namespace rival
