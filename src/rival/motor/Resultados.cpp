// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Resultados.h"

#include "rival/motor/Incrustado.h"

ZAFRENA_INCRUSTAR(zafrena_resultados);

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
