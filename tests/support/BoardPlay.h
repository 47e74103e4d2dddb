#pragma once

// Helpers for playing on the board of one or two windows through the real handlers, with
// the peer's side of each message done here the way the receiving window does it.

#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "WindowFixture.h"
#include "platform/ClickArea.h"

namespace testing_support {

inline const QString kYellow = QStringLiteral("a");
inline const QString kRed = QStringLiteral("r");

inline int cellLeft(int c) { return 240 + 720 * (c - 1); }
inline int cellTop(int r) { return 3840 - 720 * (r - 1); }
inline QString cellCode(int c, int r) { return QString::number(c) + QString::number(r); }

// Message boxes that also note what the window's outgoing text held when each box came up:
// the result boxes follow the send of the result message.
class BoxesWithEnvio : public platform::MessageBoxes {
 public:
  struct Shown {
    QString text;
    int flags;
    QString title;
    QString envio;
  };
  BoxesWithEnvio(const Zafrena& w, platform::MessageBoxes& inner) : m_w(w), m_inner(inner) {}
  int show(const QString& text, int flags, const QString& title) override {
    shown.push_back({text, flags, title, m_w.Envio});
    return m_inner.show(text, flags, title);
  }
  int count(const QString& text) const {
    int n = 0;
    for (const auto& b : shown) n += b.text == text ? 1 : 0;
    return n;
  }
  std::vector<Shown> shown;

 private:
  const Zafrena& m_w;
  platform::MessageBoxes& m_inner;
};

// Every message the window sends: the send routine yields once before each send, with
// its own copy of the text in Dato_Envio.
class SendLog : public platform::Process {
 public:
  SendLog(const Zafrena& w, platform::Process& inner) : m_w(w), m_inner(inner) {}
  void yield() override {
    sent.push_back(m_w.Dato_Envio);
    m_inner.yield();
  }
  void endNow() override { m_inner.endNow(); }
  QDateTime now() override { return m_inner.now(); }
  std::vector<QString> sent;

 private:
  const Zafrena& m_w;
  platform::Process& m_inner;
};

// One window of a game, with its boxes and sends watched. Sounds are on and their files present.
struct Side {
  Side() : g(true), boxes(*g.w, g.h.boxes), sends(*g.w, g.h.process) {
    g->svc.messages = &boxes;
    g->svc.process = &sends;
    g.h.boxes.clear();
  }
  GameWindow g;
  BoxesWithEnvio boxes;
  SendLog sends;
  Zafrena& w() { return *g.w; }
  Zafrena* operator->() { return g.w.get(); }
};

// What the set-up leaves on the two sides of a new game.
inline void setUpGame(Zafrena& yellow, Zafrena& red, bool challenge) {
  for (Zafrena* z : {&yellow, &red}) {
    z->Partida->setCaption(challenge ? QStringLiteral("Reto") : QStringLiteral("Amistoso"));
    z->Partida->setVisible(true);
    z->Partida_Activa = true;
    z->Partida_En_Curso = true;
    z->mnuAJugada->setEnabled(!challenge);
    z->mnuRecargar->setEnabled(true);
  }
  yellow.FA->setVisible(true);
  yellow.Trans->setEnabled(true);
  red.FR->setVisible(true);
  red.Trans->setEnabled(false);
}

// A click on the board over column c, as the pointer would give it: a disabled click area
// sees neither the move nor the click.
inline void clickColumn(Zafrena& z, int c) {
  z.Trans->area()->moved(cellLeft(c) + 246, 2000);
  z.Trans->area()->clicked();
}

// A click with no pointer move before it.
inline void clickInPlace(Zafrena& z) { z.Trans->area()->clicked(); }

// A received text that the receiving window hands to the board: the opponent's colour from
// the shown mark, then, for a cell code, its column and the column's count from its row.
inline void receiveMove(Zafrena& z, const QString& text) {
  z.Recibido = text;
  if (z.FA->Visible()) z.Color = kRed;
  if (z.FR->Visible()) z.Color = kYellow;
  if (text.size() != 2) return;
  const int c = text.at(0).unicode() - '0';
  const int r = text.at(1).unicode() - '0';
  if (c < 1 || c > 7 || r < 1 || r > 6) return;
  z.Columna = c;
  z.Altura[c] = r - 1;
  z.Poner_Ficha_Contrario();
}

// A received loss or draw.
inline void receiveResult(Zafrena& z, const QString& text) {
  z.Recibido = text;
  if (text == QStringLiteral("PierdesR")) {
    z.Nombre_Fichero = QStringLiteral("Ranking.dat");
    z.Ranking_Perder();
  }
  if (text == QStringLiteral("EmpateR")) {
    z.Nombre_Fichero = QStringLiteral("Ranking.dat");
    z.Ranking_Empate();
  }
  const bool loss = text.startsWith(QStringLiteral("Pierdes"));
  z.MsgBox(loss ? QStringLiteral("Ud. pierde.") : QStringLiteral("Empate."), platform::mb::Information,
           QStringLiteral("Zafrena"));
  z.Reiniciar_Partida();
}

// "Anular" granted: false when this side has no last move and leaves the request unanswered.
inline bool grantTakeBack(Zafrena& z) {
  if (z.Ultima_Jugada.isEmpty()) return false;
  z.Deshacer_Contrario();
  z.Trans->setEnabled(false);
  return true;
}

// "AnularOK" received.
inline void takeBackAccepted(Zafrena& z) {
  z.Deshacer_Propia();
  z.Trans->setEnabled(true);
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

inline BoardView viewOf(const Zafrena& z) {
  BoardView v;
  for (int c = 1; c <= 7; ++c) {
    v.altura[c] = z.Altura[c];
    for (int r = 1; r <= 6; ++r) v.cells[c][r] = z.Casillas[c][r];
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

// Counts 0..6; each pool shows a run from its first picture as long as its colour has
// cells, each shown picture on a distinct cell of its colour.
inline ::testing::AssertionResult boardConsistent(const Zafrena& z) {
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

inline ::testing::AssertionResult sameCells(const Zafrena& z, const BitBoard& m) {
  for (int c = 1; c <= 7; ++c) {
    if (z.Altura[c] != m.height[c])
      return ::testing::AssertionFailure() << "count of column " << c << ": " << z.Altura[c] << " vs " << m.height[c]
                                           << "\n" << describe(viewOf(z));
    for (int r = 1; r <= 6; ++r)
      if (z.Casillas[c][r] != m.at(c, r))
        return ::testing::AssertionFailure() << "cell " << c << r << "\n" << describe(viewOf(z));
  }
  return ::testing::AssertionSuccess();
}

}  // namespace testing_support
