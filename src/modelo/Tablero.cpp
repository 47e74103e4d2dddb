// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Tablero.h"

#include <algorithm>

#include "modelo/Lineas.h"

namespace modelo {

QString letra(Ficha f) {
  switch (f) {
    case Ficha::Amarilla:
      return QStringLiteral("a");
    case Ficha::Roja:
      return QStringLiteral("r");
    case Ficha::Ninguna:
      break;
  }
  return {};
}

Ficha otra(Ficha f) {
  if (f == Ficha::Amarilla) return Ficha::Roja;
  if (f == Ficha::Roja) return Ficha::Amarilla;
  return Ficha::Ninguna;
}

QString Casilla::codigo() const { return QString::number(columna) + QString::number(fila); }

std::optional<Casilla> Casilla::leer(QStringView texto) {
  if (texto.size() != 2) return std::nullopt;
  const QChar c = texto[0], f = texto[1];
  if (c < QLatin1Char('1') || c > QLatin1Char('7') || f < QLatin1Char('1') || f > QLatin1Char('6')) return std::nullopt;
  return Casilla{c.unicode() - '0', f.unicode() - '0'};
}

Ficha Tablero::en(int columna, int fila) const {
  if (columna < 1 || columna > kColumnas || fila < 1 || fila > kFilas) return Ficha::Ninguna;
  return m_celdas[columna - 1][fila - 1];
}

int Tablero::altura(int columna) const {
  return columna < 1 || columna > kColumnas ? 0 : m_altura[columna - 1];
}

std::vector<Jugada> Tablero::jugadas() const {
  std::vector<Jugada> v;
  v.reserve(m_orden.size());
  for (const Casilla& k : m_orden) v.push_back({k, en(k.columna, k.fila)});
  return v;
}

std::optional<Casilla> Tablero::ultimaDe(Ficha f) const {
  for (auto k = m_orden.rbegin(); k != m_orden.rend(); ++k)
    if (en(k->columna, k->fila) == f) return *k;
  return std::nullopt;
}

int Tablero::fichas(Ficha f) const {
  int n = 0;
  for (const auto& columna : m_celdas)
    for (Ficha k : columna) n += k == f ? 1 : 0;
  return n;
}

bool Tablero::cuatroEnRaya(Ficha f) const {
  // Empty cells never belong to a line.
  if (f == Ficha::Ninguna) return false;
  for (const modelo::Linea& l : modelo::kLineas) {
    bool completa = true;
    for (const modelo::Celda& k : l.celdas) completa = completa && en(k.columna, k.fila) == f;
    if (completa) return true;
  }
  return false;
}

std::optional<Casilla> Tablero::soltar(int columna, Ficha f) {
  if (columna < 1 || columna > kColumnas) return std::nullopt;
  int& alto = m_altura[columna - 1];
  if (alto >= kFilas) return std::nullopt;
  ++alto;
  celda(columna, alto) = f;
  m_orden.push_back(Casilla{columna, alto});
  return Casilla{columna, alto};
}

void Tablero::anotarPropia(Casilla k) {
  const std::optional<Casilla> queda = en(k.columna, k.fila) == Ficha::Ninguna ? std::nullopt : std::optional<Casilla>(k);
  m_lag = queda;
  m_ultima = queda;
}

bool Tablero::colocarRecibida(Casilla k, Ficha f, bool hayPartida) {
  // A move sent again after "Lag" whose first copy already arrived names a taken cell, and a
  // late repeat after the end of a game has no colour: either would part the two boards.
  // A colour whose pieces are all on the board has none left to play.
  if (!hayPartida || en(k.columna, k.fila) != Ficha::Ninguna || fichas(f) >= kFichasPorColor) {
    m_altura[k.columna - 1] = filaMasAlta(k.columna);
    return false;
  }
  celda(k.columna, k.fila) = f;
  m_orden.push_back(k);
  // A code below an earlier one in the same column must not let the next own piece land
  // inside the column.
  m_altura[k.columna - 1] = filaMasAlta(k.columna);
  m_lag.reset();
  m_ultima = k;
  return true;
}

bool Tablero::quitarUltima(Ficha f) {
  const std::optional<Casilla> k = m_ultima;
  // A take-back the peer asks out of turn (or an answer nobody asked for) names a piece of
  // the other colour: removing it would part board and pictures.
  if (!k || en(k->columna, k->fila) != f) return false;
  celda(k->columna, k->fila) = Ficha::Ninguna;
  std::erase(m_orden, *k);
  m_ultima.reset();
  int& alto = m_altura[k->columna - 1];
  // Down by one, but never below a piece the column still holds.
  alto = std::max(alto - 1, filaMasAlta(k->columna));
  return true;
}

bool Tablero::deshacerContrario(Ficha f) { return quitarUltima(f); }

bool Tablero::deshacerPropia(Ficha f) {
  // The move taken back must not come back through a later "Lag": it would land on the
  // freed cell on the other side only.
  if (!quitarUltima(f)) return false;
  m_lag.reset();
  return true;
}

void Tablero::vaciar() {
  m_celdas = {};
  m_altura = {};
  m_orden.clear();
  m_ultima.reset();
  m_lag.reset();
}

int Tablero::filaMasAlta(int columna) const {
  int alto = 0;
  for (int f = 1; f <= kFilas; ++f)
    if (en(columna, f) != Ficha::Ninguna) alto = f;
  return alto;
}

}  // namespace modelo
