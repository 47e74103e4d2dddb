// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the board shows on windows over a recording transport; the scripts of Jugadas.h play on
// them as on sessions.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <array>
#include <string>

#include "Eleccion.h"
#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "Jugadas.h"
#include "VentanaDePrueba.h"
#include "plataforma/ZonaDeClic.h"

namespace testing_support {

// A click on the board over column c, as the pointer would give it: a disabled click area
// sees neither the move nor the click.
inline void clickColumn(ZafrenaDePrueba& z, int c) {
  z.zona(QStringLiteral("Trans"))->area()->moved(cellCentreX(c), 2000);
  z.zona(QStringLiteral("Trans"))->area()->clicked();
}

// A click with no pointer move before it.
inline void clickInPlace(ZafrenaDePrueba& z) { z.zona(QStringLiteral("Trans"))->area()->clicked(); }

// A window whose session is a connected host sending through a recording transport. Sounds
// are on and their files present.
struct Ventana {
  Ventana() {
    alojarCon(Acceso::sesion(w()), red);
    g.h.boxes.clear();
    g.h.sound.played.clear();
  }
  TransporteGrabado red;
  VentanaDeJuego g{true, true, &red};

  ZafrenaDePrueba& w() { return *g.w; }
  ZafrenaDePrueba* operator->() { return g.w.get(); }
  const modelo::Sesion& sesion() const { return g.w->sesion(); }
  CajasConGuion& cajas() { return g.h.boxes; }
  // The New Game dialog accepted with a colour and a kind, then the window active again.
  void elegir(const QString& color, const QString& tipo) {
    w().nuevoAbierto();
    w().nuevoAceptado(testing_support::colorDe(color), testing_support::tipoDe(tipo));
    w().onActivate();
  }
  void recibir(const QString& texto) { Acceso::sesion(w()).recibir(texto, modelo::Lado::Servidor); }
  void pulsar(int columna) { clickColumn(w(), columna); }
};

inline const modelo::Sesion& sesionDe(Ventana& v) { return v.sesion(); }
inline CajasConGuion& cajasDe(Ventana& v) { return v.cajas(); }
inline void pulsar(Ventana& v, int columna) { v.pulsar(columna); }
inline void pedirAnular(Ventana& v) { v->menu(QStringLiteral("mnuAJugada"))->click(); }
inline std::size_t sonidos(Ventana& v) { return v.g.h.sound.played.size(); }

// The board as the player sees it: cells, counts and every shown picture with its place.
struct TableroMostrado {
  QString cells[8][7];
  int altura[8] = {};
  std::array<bool, 43> shown = {};
  std::array<int, 43> left = {}, top = {};
  bool operator==(const TableroMostrado& o) const {
    for (int c = 1; c <= 7; ++c) {
      if (altura[c] != o.altura[c]) return false;
      for (int r = 1; r <= 6; ++r)
        if (cells[c][r] != o.cells[c][r]) return false;
    }
    for (int i = 1; i <= 42; ++i) {
      if (shown[i] != o.shown[i]) return false;
      if (shown[i] && (left[i] != o.left[i] || top[i] != o.top[i])) return false;
    }
    return true;
  }
};

inline TableroMostrado viewOf(const ZafrenaDePrueba& z) {
  TableroMostrado v;
  const modelo::Tablero& t = z.sesion().tablero();
  for (int c = 1; c <= 7; ++c) {
    v.altura[c] = t.altura(c);
    for (int r = 1; r <= 6; ++r) v.cells[c][r] = t.letra(c, r);
  }
  for (int i = 1; i <= 42; ++i) {
    v.shown[i] = z.imagen(QStringLiteral("Pieza"), i)->Visible();
    v.left[i] = z.imagen(QStringLiteral("Pieza"), i)->Left();
    v.top[i] = z.imagen(QStringLiteral("Pieza"), i)->Top();
  }
  return v;
}

inline std::string describe(const TableroMostrado& v) {
  std::string s;
  for (int r = 6; r >= 1; --r) {
    for (int c = 1; c <= 7; ++c) s += v.cells[c][r].isEmpty() ? '.' : v.cells[c][r].toStdString()[0];
    s += '\n';
  }
  s += "counts";
  for (int c = 1; c <= 7; ++c) s += ' ' + std::to_string(v.altura[c]);
  s += "\nshown";
  for (int i = 1; i <= 42; ++i)
    if (v.shown[i]) s += ' ' + std::to_string(i);
  return s + '\n';
}

inline int shownPieces(const ZafrenaDePrueba& z) {
  int n = 0;
  for (int i = 1; i <= 42; ++i) n += z.imagen(QStringLiteral("Pieza"), i)->Visible() ? 1 : 0;
  return n;
}

// Counts 0..6; each pool shows a run from its first picture as long as its colour has
// cells, each shown picture on a distinct cell of its colour.
inline ::testing::AssertionResult boardConsistent(const ZafrenaDePrueba& z) {
  const TableroMostrado v = viewOf(z);
  for (int c = 1; c <= 7; ++c)
    if (v.altura[c] < 0 || v.altura[c] > 6)
      return ::testing::AssertionFailure() << "count of column " << c << " is " << v.altura[c] << "\n" << describe(v);
  struct Pool {
    int first, last;
    const QString& letter;
  };
  for (const Pool& p : {Pool{1, 21, kRed}, Pool{22, 42, kYellow}}) {
    int cells = 0;
    for (int c = 1; c <= 7; ++c)
      for (int r = 1; r <= 6; ++r) cells += v.cells[c][r] == p.letter ? 1 : 0;
    int run = 0;
    while (p.first + run <= p.last && v.shown[p.first + run]) ++run;
    for (int i = p.first + run; i <= p.last; ++i)
      if (v.shown[i]) return ::testing::AssertionFailure() << "Pieza(" << i << ") shown after a gap\n" << describe(v);
    if (run != cells)
      return ::testing::AssertionFailure() << "pool of \"" << p.letter.toStdString() << "\" shows " << run << " for "
                                           << cells << " cells\n"
                                           << describe(v);
    QSet<int> places;
    for (int i = p.first; i < p.first + run; ++i) {
      const int c = columnAt(v.left[i]), r = rowAt(v.top[i]);
      const bool onCell = c != 0 && r != 0;
      if (!onCell || v.cells[c][r] != p.letter || places.contains(c * 10 + r))
        return ::testing::AssertionFailure() << "Pieza(" << i << ") at " << v.left[i] << "," << v.top[i]
                                             << " is not alone on a cell of its colour\n"
                                             << describe(v);
      places.insert(c * 10 + r);
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
