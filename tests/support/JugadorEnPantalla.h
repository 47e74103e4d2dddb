// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A player at the keyboard and mouse of one running copy of the real program, through xdotool
// on a private X server: menu access keys, typing, clicks at the layout's positions, window
// titles and screen pixels read back. There is no window manager, so the driver gives the
// keyboard focus to a window itself before it types into it.

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "Casillas.h"
#include "ProgramaReal.h"

namespace testing_support {

class JugadorEnPantalla {
 public:
  JugadorEnPantalla(const Xvfb& x, ProgramaEnMarcha& program) : m_x(x), m_program(program) {}

  // Finds the main window (the first visible window of the process whose title starts with
  // "Zafrena"); false when none shows in time.
  bool findMainWindow(int timeoutMs = 20000);
  const QString& mainWindow() const { return m_main; }
  QString title() const;
  // Notes the main window's title into titlesSeen when it differs from the last noted one.
  void noteTitle();
  bool waitTitle(const QString& title, int timeoutMs = 15000);
  QStringList titlesSeen;

  // The visible windows of this process other than the main window, newest last.
  QStringList otherWindows(const QString& titleRegex = QString()) const;
  // Waits for another window of this process with a title matching the regex.
  QString waitWindow(const QString& titleRegex, int timeoutMs = 15000) const;
  bool waitNoWindow(const QString& titleRegex, int timeoutMs = 15000) const;

  // Moves the main window so that two copies side by side do not cover each other.
  void place(int xPixels, int yPixels) const;
  void focus(const QString& windowId) const;
  void focusMain() const { focus(m_main); }
  // Keys in xdotool's names ("alt+c", "Return"), to the focused window.
  void key(const QString& keys) const;
  void type(const QString& text) const;
  // Opens a menu of the bar by its access key, then chooses an item by its access key.
  void menu(const QString& menuKey, const QString& itemKey) const;
  // A click in a window at a point given in twips from the top-left of its client area.
  void click(const QString& windowId, int xTwips, int yTwips, int clientTopPixels = 0) const;
  void clickClient(int xTwips, int yTwips) const;
  // A click on the board over column k (1..7).
  void clickColumn(int k) const;
  // Answers the newest other window matching the regex with keys; false when none came.
  bool answer(const QString& titleRegex, const QString& keys, int timeoutMs = 15000) const;

  // The colour of the main window's client area at a point in twips.
  QColor pixel(int xTwips, int yTwips) const;
  // The colour at the centre of a board cell (column 1..7, row 1..6).
  QColor cellColour(int column, int row) const;
  // Whether any pixel in a rectangle of the client area (twips) is dark: text drawn there.
  bool inkIn(int leftTwips, int topTwips, int widthTwips, int heightTwips) const;
  // Whether the chat transcript shows text on its line n (0 the first).
  bool transcriptShowsLine(int n) const;

  // A window's size in pixels.
  QSize windowSize(const QString& windowId) const;
  // Where a window's client area lies on the screen, in pixels.
  QRect windowRect(const QString& windowId) const;

  // Height in pixels of what lies above the client area (the menu bar).
  int clientTop() const;
  qint64 pid() const { return m_program.pid(); }

 private:
  const Xvfb& m_x;
  ProgramaEnMarcha& m_program;
  QString m_main;
  mutable int m_clientTop = -1;
};

// A piece's colour as the built-in pictures draw it, judged from one pixel.
enum class Shown { Empty, Yellow, Red };
Shown judge(const QColor& c, const QColor& empty);

}  // namespace testing_support
