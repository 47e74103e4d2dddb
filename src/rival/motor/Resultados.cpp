// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Resultados.h"

#include <array>

#include "rival/motor/Incrustado.h"

// Carries the table of results inside the program and answers who wins a position without
// searching. The bytes are checked on the first lookup, and any failed check leaves an empty
// table, so callers get no answer instead of a wrong one. Lookups go from the rules to the opening
// book and then to the table, and the choice of a column applies that chain to the position and to
// its children.
ZAFRENA_INCRUSTAR(zafrena_resultados);

namespace rival {

namespace {

const PalabrasIncrustadas& tabla() {
  // A local static is built once even when several threads ask first together, so the whole-file
  // check is not repeated.
  static const PalabrasIncrustadas t = leerTablaDeResultados(bytesDeResultados());
  return t;
}

std::uint64_t palabraEn(const unsigned char* b) {
  std::uint64_t w = 0;
  for (int i = 7; i >= 0; --i) w = (w << 8) | b[i];
  return w;
}

}  // namespace

std::uint64_t resumenFnv(std::span<const unsigned char> bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const unsigned char b : bytes) {
    h ^= b;
    h *= 0x100000001b3ULL;
  }
  return h;
}

PalabrasIncrustadas leerTablaDeResultados(std::span<const unsigned char> bytes) {
  const PalabrasIncrustadas vacia(nullptr, nullptr, kCabeceraDeResultados);
  constexpr std::size_t kCabecera = kCabeceraDeResultados.size();
  // Header and digest take 16 bytes at least, which also keeps the subtractions below from
  // wrapping; three entries make 40.
  if (bytes.size() < kCabecera + 8 || (bytes.size() - kCabecera) % 8 != 0) return vacia;
  const std::span<const unsigned char> cuerpo = bytes.first(bytes.size() - 8);
  if (resumenFnv(cuerpo) != palabraEn(bytes.data() + cuerpo.size())) return vacia;
  PalabrasIncrustadas t(cuerpo.data(), cuerpo.data() + cuerpo.size(), kCabeceraDeResultados);
  for (std::size_t i = 0; i < t.size(); ++i) {
    const Apertura a = t.entrada(i);
    // Strictly ascending keys rule out duplicates as well as disorder.
    if (a.columna != 0 || a.resultado < -1 || a.resultado > 1 || (i > 0 && a.clave <= t.entrada(i - 1).clave))
      return vacia;
  }
  return t;
}

std::optional<int> buscarResultado(const Posicion& posicion) {
  if (const auto e = tabla().buscar(posicion)) return e->resultado;
  return std::nullopt;
}

std::optional<int> resultadoPorReglas(const Posicion& p) {
  // The order matters: posiblesSinPerder() assumes the mover has no four to make, and on a full
  // board it is also 0, which would turn a draw into a loss.
  if (p.puedeGanarYa()) return 1;
  if (p.llena()) return 0;
  if (p.posiblesSinPerder() == 0) return -1;
  if (const auto a = buscarApertura(p)) return a->resultado;
  return std::nullopt;
}

std::optional<int> resultadoSinBuscar(const Posicion& p) {
  if (const auto r = resultadoPorReglas(p)) return r;
  return buscarResultado(p);
}

std::optional<int> columnaDeLaTabla(const Posicion& p) {
  if (p.jugadas() >= kJugadasDeLaTabla) return std::nullopt;
  const auto r = resultadoSinBuscar(p);
  if (!r || *r < 0) return std::nullopt;
  for (const int c : {4, 3, 5, 2, 6, 1, 7}) {
    if (!p.puedeJugar(c)) continue;
    // Taken before any lookup, since the rules do not recognise a four already on the board.
    if (p.esGanadora(c)) return c;
    Posicion q = p;
    q.jugar(c);
    // The child is seen from the opponent's side, so a win (1) needs a child of -1 and a draw a
    // child of 0. An unknown child equals neither and is passed over.
    if (resultadoSinBuscar(q) == -*r) return c;
  }
  return std::nullopt;
}

std::span<const unsigned char> bytesDeResultados() {
  return {zafrena_resultados_inicio, static_cast<std::size_t>(zafrena_resultados_fin - zafrena_resultados_inicio)};
}

std::size_t resultadosEnTabla() { return tabla().size(); }

Apertura resultadoEnTabla(std::size_t i) { return tabla().entrada(i); }

}  // namespace rival
