// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Revision.h"

#include <chrono>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Resultados.h"

namespace rival {

namespace {

// The count ends every search; the clock never does, so the answer is the same anywhere.
constexpr std::chrono::hours kSinReloj{24};

Resultado desdeSigno(int r) { return r > 0 ? Resultado::Gana : r < 0 ? Resultado::Pierde : Resultado::Tablas; }

Veredicto veredicto(Resultado antes, Resultado despues) {
  if (antes == Resultado::Pierde) return Veredicto::YaPerdida;
  if (despues == Resultado::Gana) return Veredicto::MantuvoVictoria;
  if (antes == Resultado::Desconocido || despues == Resultado::Desconocido) return Veredicto::Desconocido;
  if (antes == Resultado::Gana) return Veredicto::TiroVictoria;
  return despues == Resultado::Tablas ? Veredicto::MantuvoTablas : Veredicto::TiroTablas;
}

}  // namespace

Resultado delOtro(Resultado r) {
  switch (r) {
    case Resultado::Gana:
      return Resultado::Pierde;
    case Resultado::Pierde:
      return Resultado::Gana;
    case Resultado::Tablas:
    case Resultado::Desconocido:
      break;
  }
  return r;
}

Revisor::Revisor(std::uint64_t nodosPorPosicion, int bitsTabla)
    : m_motor(0, bitsTabla, Motor::kBitsTablaHeuristica), m_nodos(nodosPorPosicion) {}

Resultado Revisor::resultado(const Posicion& p) {
  if (p.puedeGanarYa()) return Resultado::Gana;
  if (p.llena()) return Resultado::Tablas;
  if (const auto a = buscarApertura(p)) return desdeSigno(a->resultado);
  if (const auto t = buscarResultado(p)) return desdeSigno(*t);
  const auto r = m_motor.resultado(p, kSinReloj, m_nodos);
  return r ? desdeSigno(*r) : Resultado::Desconocido;
}

Resultado Revisor::resultadoTras(const Posicion& p, int columna) {
  if (p.esGanadora(columna)) return Resultado::Gana;
  // The book's move keeps the book's result.
  if (const auto a = buscarApertura(p); a && a->columna == columna) return desdeSigno(a->resultado);
  Posicion q = p;
  q.jugar(columna);
  return delOtro(resultado(q));
}

Mantienen Revisor::columnasQueMantienen(const Posicion& p) {
  Mantienen m;
  m.resultado = resultado(p);
  std::array<Resultado, Posicion::kColumnas + 1> tras{};
  bool todas = true;
  bool algunaGana = false;
  Resultado mejor = Resultado::Pierde;
  for (int c = 1; c <= Posicion::kColumnas; ++c) {
    if (!p.puedeJugar(c)) continue;
    tras[static_cast<std::size_t>(c)] = resultadoTras(p, c);
    const Resultado r = tras[static_cast<std::size_t>(c)];
    if (r == Resultado::Desconocido) todas = false;
    else if (r > mejor) mejor = r;
    algunaGana = algunaGana || r == Resultado::Gana;
  }
  if (m.resultado == Resultado::Desconocido && (todas || algunaGana)) m.resultado = todas ? mejor : Resultado::Gana;
  if (m.resultado == Resultado::Desconocido) return m;
  for (int c = 1; c <= Posicion::kColumnas; ++c)
    if (p.puedeJugar(c) && tras[static_cast<std::size_t>(c)] == m.resultado) m.columnas.push_back(c);
  m.completas = todas;
  return m;
}

std::optional<Revision> Revisor::revisar(std::string_view jugadas, const Progreso& progreso) {
  if (!Posicion::desdeJugadas(jugadas)) return std::nullopt;
  const int n = static_cast<int>(jugadas.size());
  std::vector<Posicion> posiciones(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i < n; ++i) {
    posiciones[static_cast<std::size_t>(i) + 1] = posiciones[static_cast<std::size_t>(i)];
    posiciones[static_cast<std::size_t>(i) + 1].jugar(jugadas[static_cast<std::size_t>(i)] - '0');
  }
  // Every position, then each side's first mistake's columns at most.
  const int total = n + 1 + 2 * Posicion::kColumnas;
  int hechos = 0;
  const auto avanzar = [&] { return !progreso || progreso(++hechos, total); };
  if (progreso && !progreso(0, total)) return std::nullopt;

  // From the end backwards: the late positions are quick, and what their searches leave in the
  // table helps the earlier ones.
  std::vector<Resultado> r(static_cast<std::size_t>(n) + 1);
  for (int i = n; i >= 0; --i) {
    const Posicion& p = posiciones[static_cast<std::size_t>(i)];
    Resultado& ri = r[static_cast<std::size_t>(i)];
    if (i > 0 && p.ganoElUltimo()) ri = Resultado::Pierde;
    else if (i < n && r[static_cast<std::size_t>(i) + 1] == Resultado::Pierde) ri = Resultado::Gana;
    else ri = resultado(p);
    if (!avanzar()) return std::nullopt;
  }

  Revision revision;
  for (int i = 0; i < n; ++i) {
    JugadaRevisada j;
    j.columna = jugadas[static_cast<std::size_t>(i)] - '0';
    j.amarilla = i % 2 == 0;
    j.antes = r[static_cast<std::size_t>(i)];
    j.despues = delOtro(r[static_cast<std::size_t>(i) + 1]);
    j.veredicto = veredicto(j.antes, j.despues);
    const std::size_t lado = j.amarilla ? 0 : 1;
    if (!revision.primerError[lado]) {
      if (esError(j.veredicto)) {
        revision.primerError[lado] = static_cast<std::size_t>(i);
        j.primerError = true;
      } else if (j.veredicto == Veredicto::Desconocido) {
        revision.primerErrorSeguro[lado] = false;
      }
    }
    revision.jugadas.push_back(std::move(j));
  }

  for (const auto& indice : revision.primerError) {
    if (!indice) continue;
    JugadaRevisada& j = revision.jugadas[*indice];
    const Posicion& p = posiciones[*indice];
    j.mantenianCompletas = true;
    for (int c = 1; c <= Posicion::kColumnas; ++c) {
      if (!p.puedeJugar(c)) continue;
      const Resultado t = c == j.columna ? j.despues : resultadoTras(p, c);
      if (t == j.antes) j.mantenian.push_back(c);
      else if (t == Resultado::Desconocido) j.mantenianCompletas = false;
      if (!avanzar()) return std::nullopt;
    }
  }
  if (progreso && !progreso(total, total)) return std::nullopt;
  return revision;
}

}  // namespace rival
