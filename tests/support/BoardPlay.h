#pragma once

// Helpers for playing on the board: rules on sessions over recording doubles, what the board
// shows on windows over a recording transport. The other side of a game is a second one of
// the same kind, or texts received as it would send them.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Eleccion.h"
#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDoubles.h"
#include "WindowFixture.h"
#include "plataforma/ClickArea.h"

namespace testing_support {

inline const QString kYellow = QStringLiteral("a");
inline const QString kRed = QStringLiteral("r");

inline int cellLeft(int c) { return 240 + 720 * (c - 1); }
inline int cellTop(int r) { return 3840 - 720 * (r - 1); }
inline QString cellCode(int c, int r) { return QString::number(c) + QString::number(r); }

// A click on the board over column c, as the pointer would give it: a disabled click area
// sees neither the move nor the click.
inline void clickColumn(ZafrenaDePrueba& z, int c) {
  z.Trans->area()->moved(cellLeft(c) + 246, 2000);
  z.Trans->area()->clicked();
}

// A click with no pointer move before it.
inline void clickInPlace(ZafrenaDePrueba& z) { z.Trans->area()->clicked(); }

// A window whose session is a connected host sending through a recording transport. Sounds
// are on and their files present.
struct Ventana {
  Ventana() {
    alojarCon(Acceso::sesion(w()), red);
    g.h.boxes.clear();
    g.h.sound.played.clear();
  }
  TransporteGrabado red;
  GameWindow g{true, true, &red};

  ZafrenaDePrueba& w() { return *g.w; }
  ZafrenaDePrueba* operator->() { return g.w.get(); }
  const modelo::Sesion& sesion() const { return g.w->sesion(); }
  ScriptedMessageBoxes& cajas() { return g.h.boxes; }
  // The New Game dialog accepted with a colour and a kind, then the window active again.
  void elegir(const QString& color, const QString& tipo) {
    w().nuevoAbierto();
    w().nuevoAceptado(testing_support::colorDe(color), testing_support::tipoDe(tipo));
    w().Form_Activate();
  }
  void recibir(const QString& texto) { Acceso::sesion(w()).recibir(texto, modelo::Lado::Servidor); }
  void pulsar(int columna) { clickColumn(w(), columna); }
};

// A session without a window, a connected host.
struct Anfitrion : SesionDePrueba {
  Anfitrion() { alojar(); }
};

// The same few things of a session under test, for code that plays on either kind.
inline const modelo::Sesion& sesionDe(SesionDePrueba& s) { return s.s; }
inline const modelo::Sesion& sesionDe(Ventana& v) { return v.sesion(); }
inline ScriptedMessageBoxes& cajasDe(SesionDePrueba& s) { return s.cajas; }
inline ScriptedMessageBoxes& cajasDe(Ventana& v) { return v.cajas(); }
inline void pulsar(SesionDePrueba& s, int columna) { s->pulsarTablero(columna); }
inline void pulsar(Ventana& v, int columna) { v.pulsar(columna); }
// "Anular jugada" asked for.
inline void pedirAnular(SesionDePrueba& s) { s->pedirAnular(); }
inline void pedirAnular(Ventana& v) { v->mnuAJugada_Click(); }
// How many sounds have played.
inline std::size_t sonidos(SesionDePrueba& s) { return s.vista.sonidos.size(); }
inline std::size_t sonidos(Ventana& v) { return v.g.h.sound.played.size(); }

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

// The board as the player sees it: cells, counts and every shown picture with its place.
struct BoardView {
  QString cells[8][7];
  int altura[8] = {};
  std::array<bool, 43> shown = {};
  std::array<int, 43> left = {}, top = {};
  bool operator==(const BoardView& o) const {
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

inline BoardView viewOf(const ZafrenaDePrueba& z) {
  BoardView v;
  const modelo::Tablero& t = z.sesion().tablero();
  for (int c = 1; c <= 7; ++c) {
    v.altura[c] = t.altura(c);
    for (int r = 1; r <= 6; ++r) v.cells[c][r] = t.letra(c, r);
  }
  for (int i = 1; i <= 42; ++i) {
    v.shown[i] = z.Pieza[i]->Visible();
    v.left[i] = z.Pieza[i]->Left();
    v.top[i] = z.Pieza[i]->Top();
  }
  return v;
}

inline std::string describe(const BoardView& v) {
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
  for (int i = 1; i <= 42; ++i) n += z.Pieza[i]->Visible() ? 1 : 0;
  return n;
}

// Counts 0..6; each pool shows a run from its first picture as long as its colour has
// cells, each shown picture on a distinct cell of its colour.
inline ::testing::AssertionResult boardConsistent(const ZafrenaDePrueba& z) {
  const BoardView v = viewOf(z);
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
      const int c = (v.left[i] - 240) / 720 + 1, r = (3840 - v.top[i]) / 720 + 1;
      const bool onCell = c >= 1 && c <= 7 && r >= 1 && r <= 6 && cellLeft(c) == v.left[i] && cellTop(r) == v.top[i];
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
