// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Playing on the board with sessions over recording doubles: the other side of a game is a
// second one of the same kind, or texts received as it would send them. The window's kind of
// player (JuegoEnTablero.h) plays the same scripts.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Casillas.h"
#include "ModeloDobles.h"

namespace testing_support {

inline const QString kYellow = QStringLiteral("a");
inline const QString kRed = QStringLiteral("r");

inline QString cellCode(int c, int r) { return QString::number(c) + QString::number(r); }

// A session without a window, a connected host.
struct Anfitrion : SesionDePrueba {
  Anfitrion() { alojar(); }
};

// The same few things of a session under test, for code that plays on either kind.
inline const modelo::Sesion& sesionDe(SesionDePrueba& s) { return s.s; }
inline CajasConGuion& cajasDe(SesionDePrueba& s) { return s.cajas; }
inline void pulsar(SesionDePrueba& s, int columna) { s->pulsarTablero(columna); }
// "Anular jugada" asked for.
inline void pedirAnular(SesionDePrueba& s) { s->pedirAnular(); }
// How many sounds have played.
inline std::size_t sonidos(SesionDePrueba& s) { return s.vista.sonidos.size(); }

// Plays a script on one side: "c4" is an own click over column 4, "43" the opponent's move
// to that cell arriving. Nothing sent or shown on the way is kept.
template <class L>
void seguir(L& l, const QString& guion) {
  for (const QString& paso : guion.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (paso.startsWith(QLatin1Char('c'))) pulsar(l, paso.mid(1).toInt());
    else l.recibir(paso);
  }
  l.red.olvidar();
  cajasDe(l).clear();
}
template <class L>
void seguir(L& l, const char* guion) {
  seguir(l, QString::fromLatin1(guion));
}

// The script of a game given as the columns played, yellow first, on the side playing `propia`.
inline QString guionDe(const std::vector<int>& columnas, modelo::Ficha propia) {
  int altura[8] = {};
  QStringList pasos;
  for (std::size_t n = 0; n < columnas.size(); ++n) {
    const int c = columnas[n];
    const bool amarilla = n % 2 == 0;
    ++altura[c];
    if (amarilla == (propia == modelo::Ficha::Amarilla)) pasos << QStringLiteral("c%1").arg(c);
    else pasos << cellCode(c, altura[c]);
  }
  return pasos.join(QLatin1Char(' '));
}

// A connected host with a game set up. Own yellow chose its colour and kind; own red
// received the opponent's choice, as the other side sends it. Nothing sent or shown so far
// is kept.
template <class L>
void empezar(L& l, modelo::Ficha propia, bool reto) {
  const QString tipo = reto ? QStringLiteral("R") : QStringLiteral("A");
  if (propia == modelo::Ficha::Amarilla) {
    l.elegir(QStringLiteral("A"), tipo);
  } else {
    l.recibir(QStringLiteral("EAmarillas"));
    l.recibir(reto ? QStringLiteral("EReto") : QStringLiteral("EAmistoso"));
  }
  l.red.olvidar();
  cajasDe(l).clear();
}

// Two sides of one game, yellow and red, each a connected host; every text one side sends
// reaches the other when it is delivered.
template <class L>
struct Pareja {
  // Yellow chose its colour and the kind; red took the choice.
  explicit Pareja(bool reto) {
    amarilla.elegir(QStringLiteral("A"), reto ? QStringLiteral("R") : QStringLiteral("A"));
    entregar();
    for (L* l : {&amarilla, &roja}) {
      l->red.olvidar();
      cajasDe(*l).clear();
    }
    hechos = {};
  }
  L amarilla;
  L roja;
  std::array<std::size_t, 2> hechos{};

  L& otro(L& l) { return &l == &amarilla ? roja : amarilla; }
  std::size_t& hecho(L& de) { return hechos[&de == &amarilla ? 0 : 1]; }
  // The next text `de` sent and the other side has not had yet; false when there is none.
  bool entregarUno(L& de) {
    if (hecho(de) >= de.red.envios.size()) return false;
    const QString texto = de.red.envios[hecho(de)++].texto;
    otro(de).recibir(texto);
    return true;
  }
  // Every text not yet delivered, until neither side has any.
  void entregar() {
    for (bool mas = true; mas;) {
      mas = false;
      while (entregarUno(amarilla)) mas = true;
      while (entregarUno(roja)) mas = true;
    }
  }
  // The side whose turn it is drops its piece into each column in turn; each move and
  // whatever it brought about reaches the other side before the next.
  void jugar(const std::vector<int>& columnas) {
    for (std::size_t n = 0; n < columnas.size(); ++n) {
      L& mueve = sesionDe(roja).partida().turno() ? roja : amarilla;
      const std::size_t antes = mueve.red.envios.size();
      pulsar(mueve, columnas[n]);
      EXPECT_GT(mueve.red.envios.size(), antes) << "move " << n << " into column " << columnas[n] << " sent nothing";
      entregar();
    }
  }
};

// An independent model of the board: one bit per cell, seven bits per column (the seventh
// stays clear so that lines cannot wrap from one column into the next).
struct BitBoard {
  std::uint64_t yellow = 0, red = 0;
  int height[8] = {};
  static std::uint64_t bit(int c, int r) { return std::uint64_t{1} << ((c - 1) * 7 + (r - 1)); }
  std::uint64_t& of(const QString& letter) { return letter == kYellow ? yellow : red; }
  void put(int c, int r, const QString& letter) { of(letter) |= bit(c, r); }
  void drop(int c, const QString& letter) { put(c, ++height[c], letter); }
  void lift(int c) {
    yellow &= ~bit(c, height[c]);
    red &= ~bit(c, height[c]);
    --height[c];
  }
  bool full() const {
    for (int c = 1; c <= 7; ++c)
      if (height[c] < 6) return false;
    return true;
  }
  static bool four(std::uint64_t b) {
    for (int step : {1, 7, 6, 8}) {
      const std::uint64_t pairs = b & (b >> step);
      if (pairs & (pairs >> (2 * step))) return true;
    }
    return false;
  }
  bool four(const QString& letter) const { return four(letter == kYellow ? yellow : red); }
  QString at(int c, int r) const {
    if (yellow & bit(c, r)) return kYellow;
    if (red & bit(c, r)) return kRed;
    return {};
  }
};

// The cells, top row first, and the counts.
inline std::string describe(const modelo::Tablero& t) {
  std::string s;
  for (int r = 6; r >= 1; --r) {
    for (int c = 1; c <= 7; ++c) s += t.letra(c, r).isEmpty() ? '.' : t.letra(c, r).toStdString()[0];
    s += '\n';
  }
  s += "counts";
  for (int c = 1; c <= 7; ++c) s += ' ' + std::to_string(t.altura(c));
  return s + '\n';
}

inline ::testing::AssertionResult sameCells(const modelo::Tablero& t, const BitBoard& m) {
  for (int c = 1; c <= 7; ++c) {
    if (t.altura(c) != m.height[c])
      return ::testing::AssertionFailure() << "count of column " << c << ": " << t.altura(c) << " vs " << m.height[c]
                                           << "\n" << describe(t);
    for (int r = 1; r <= 6; ++r)
      if (t.letra(c, r) != m.at(c, r)) return ::testing::AssertionFailure() << "cell " << c << r << "\n" << describe(t);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
