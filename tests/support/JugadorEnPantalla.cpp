// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JugadorEnPantalla.h"

#include <QRegularExpression>

#include "Dobles.h"

namespace testing_support {

namespace {

// Runs xdotool and import as commands against the X server and reads their text output back into
// window ids, geometry and colours. findMainWindow has to succeed first, because title reads,
// client clicks and pixel captures all address the id it stores in m_main. Positions come in as
// twips; px turns them into pixels, and clientTop shifts them below the menu bar. Effects that
// appear later are awaited by repeating a window search or title read under waitFor.
const QString kXdotool = QStringLiteral("xdotool");

// The client area of the main window is 6195 twips high (413 pixels); the menu bar lies above it.
constexpr int kClientHeightPixels = 413;

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// Parses the KEY=value lines that --shell prints and ignores other keys. A key missing from the
// output leaves its field at 0, so a failed query reads as a 0 by 0 window at the origin.
Geometry geometryOf(const Xvfb& x, const QString& id) {
  Geometry g;
  const QString out = x.run(kXdotool, {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id});
  for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString key = line.section(QLatin1Char('='), 0, 0);
    const int v = line.section(QLatin1Char('='), 1).toInt();
    if (key == QLatin1String("X")) g.x = v;
    if (key == QLatin1String("Y")) g.y = v;
    if (key == QLatin1String("WIDTH")) g.width = v;
    if (key == QLatin1String("HEIGHT")) g.height = v;
  }
  return g;
}

// At 15 twips to the pixel, adding 7 rounds non-negative values to the nearest pixel: 22 gives 29
// / 15 = 1, 23 gives 30 / 15 = 2.
int px(int twips) { return (twips + 7) / 15; }

}  // namespace

bool JugadorEnPantalla::findMainWindow(int timeoutMs) {
  const QString pid = QString::number(m_program.pid());
  waitFor(
      [&] {
        // xdotool joins its conditions with "or" unless --all is given, which would let in windows
        // of other processes with a matching title.
        const QStringList ids = m_x.run(kXdotool, {QStringLiteral("search"), QStringLiteral("--all"),
                                                   QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                                                   QStringLiteral("--name"), QStringLiteral("^Zafrena")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (!ids.isEmpty()) m_main = ids.first();
        return !m_main.isEmpty();
      },
      timeoutMs);
  if (!m_main.isEmpty()) noteTitle();
  return !m_main.isEmpty();
}

QSize JugadorEnPantalla::windowSize(const QString& windowId) const {
  const Geometry g = geometryOf(m_x, windowId);
  return {g.width, g.height};
}

QRect JugadorEnPantalla::windowRect(const QString& windowId) const {
  const Geometry g = geometryOf(m_x, windowId);
  return {g.x, g.y, g.width, g.height};
}

QString JugadorEnPantalla::title() const { return m_main.isEmpty() ? QString() : m_x.title(m_main); }

void JugadorEnPantalla::noteTitle() {
  const QString t = title();
  // Only consecutive repeats collapse: titles A, A, B, A are kept as A, B, A. An empty title is
  // not recorded.
  if (!t.isEmpty() && (titlesSeen.isEmpty() || titlesSeen.last() != t)) titlesSeen << t;
}

bool JugadorEnPantalla::waitTitle(const QString& t, int timeoutMs) {
  return waitFor(
      [&] {
        // Noting on each poll also records titles that pass by before the awaited one.
        noteTitle();
        return !titlesSeen.isEmpty() && titlesSeen.last() == t;
      },
      timeoutMs);
}

QStringList JugadorEnPantalla::otherWindows(const QString& titleRegex) const {
  QStringList ids = m_x.run(kXdotool, {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                                       QStringLiteral("--pid"), QString::number(m_program.pid()),
                                       QStringLiteral("--name"), titleRegex})
                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  // The main window's own title can match the regex too.
  ids.removeAll(m_main);
  return ids;
}

QString JugadorEnPantalla::waitWindow(const QString& titleRegex, int timeoutMs) const {
  QString found;
  waitFor(
      [&] {
        const QStringList ids = otherWindows(titleRegex);
        if (!ids.isEmpty()) found = ids.last();
        return !found.isEmpty();
      },
      timeoutMs);
  return found;
}

bool JugadorEnPantalla::waitNoWindow(const QString& titleRegex, int timeoutMs) const {
  // True at once when no such window is open, so it shows that a window closed only if the caller
  // saw it open before.
  return waitFor([&] { return otherWindows(titleRegex).isEmpty(); }, timeoutMs);
}

void JugadorEnPantalla::place(int xPixels, int yPixels) const {
  m_x.run(kXdotool, {QStringLiteral("windowmove"), QStringLiteral("--sync"), m_main, QString::number(xPixels),
                     QString::number(yPixels)});
}

void JugadorEnPantalla::focus(const QString& windowId) const {
  // With --sync the command returns once the focus has moved, so keys sent next reach this window.
  m_x.run(kXdotool, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId}, 5000);
}

void JugadorEnPantalla::key(const QString& keys) const {
  QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")};
  // Each space-separated name becomes its own key press, so "Down Return" is two presses while
  // "alt+c" stays one chord.
  args << keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  m_x.run(kXdotool, args);
}

void JugadorEnPantalla::type(const QString& text) const {
  m_x.run(kXdotool, {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text}, 30000);
}

void JugadorEnPantalla::menu(const QString& menuKey, const QString& itemKey) const {
  focusMain();
  // Taken before the menu opens, so that windows already there are not mistaken for the popup:
  // with A before and A, P after, only P remains.
  const QStringList before = otherWindows();
  key(QStringLiteral("alt+") + menuKey);
  // The item's key goes to the popup once it shows; the popup is gone again before anything
  // the item opens is looked for (it bears the program's title too).
  QStringList popups;
  waitFor([&] {
    popups = otherWindows();
    for (const QString& id : before) popups.removeAll(id);
    return !popups.isEmpty();
  }, 3000);
  key(itemKey);
  waitFor([&] {
    const QStringList now = otherWindows();
    // Compared by id, so a dialog the item opens does not prolong the wait.
    for (const QString& id : popups)
      if (now.contains(id)) return false;
    return true;
  }, 3000);
}

void JugadorEnPantalla::click(const QString& windowId, int xTwips, int yTwips, int clientTopPixels) const {
  // The offset is already in pixels and is added after the conversion: 2201 twips with a top of 20
  // gives 147 + 20 = 167.
  const QString xs = QString::number(px(xTwips)), ys = QString::number(px(yTwips) + clientTopPixels);
  m_x.run(kXdotool, {QStringLiteral("mousemove"), QStringLiteral("--window"), windowId, xs, ys});
  // A second small move makes sure the window saw the pointer over the spot before the click.
  m_x.run(kXdotool, {QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("1"), QStringLiteral("0")});
  m_x.run(kXdotool, {QStringLiteral("click"), QStringLiteral("1")});
}

int JugadorEnPantalla::clientTop() const {
  // Measured once and kept; a window 433 pixels high gives 20. A failed query gives 0 - 413, which
  // is still negative, so the next call measures again.
  if (m_clientTop < 0) m_clientTop = geometryOf(m_x, m_main).height - kClientHeightPixels;
  return m_clientTop;
}

void JugadorEnPantalla::clickClient(int xTwips, int yTwips) const { click(m_main, xTwips, yTwips, clientTop()); }

// The click area begins 1 twip into the client area; any height between the hit zone's
// limits serves, the middle of the board is taken.
void JugadorEnPantalla::clickColumn(int k) const { clickClient(1 + cellCentreX(k), 1 + 2200); }

bool JugadorEnPantalla::answer(const QString& titleRegex, const QString& keys, int timeoutMs) const {
  const QString box = waitWindow(titleRegex, timeoutMs);
  if (box.isEmpty()) return false;
  focus(box);
  key(keys);
  // Waits for this very window to go, even if another with the same title follows. The timeout
  // applies separately to each of the two waits.
  return waitFor([&] { return !otherWindows(titleRegex).contains(box); }, timeoutMs);
}

QColor JugadorEnPantalla::pixel(int xTwips, int yTwips) const {
  // Depth 8 makes import print six hex digits per pixel, the form the pattern below expects.
  // Output without a match yields an invalid colour, which judge counts as Empty.
  const QString out = m_x.run(QStringLiteral("import"),
                              {QStringLiteral("-window"), m_main, QStringLiteral("-crop"),
                               QStringLiteral("1x1+%1+%2").arg(px(xTwips)).arg(px(yTwips) + clientTop()),
                               QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")},
                              20000);
  const QRegularExpression re(QStringLiteral("#([0-9A-Fa-f]{6})"));
  const auto m = re.match(out);
  return m.hasMatch() ? QColor(QLatin1Char('#') + m.captured(1)) : QColor();
}

bool JugadorEnPantalla::inkIn(int leftTwips, int topTwips, int widthTwips, int heightTwips) const {
  // A side needs at least 8 twips to round to one pixel; 3000 by 75 twips becomes 200 by 5 pixels.
  const QString out = m_x.run(QStringLiteral("import"),
                              {QStringLiteral("-window"), m_main, QStringLiteral("-crop"),
                               QStringLiteral("%1x%2+%3+%4")
                                   .arg(px(widthTwips))
                                   .arg(px(heightTwips))
                                   .arg(px(leftTwips))
                                   .arg(px(topTwips) + clientTop()),
                               QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("txt:-")},
                              20000);
  const QRegularExpression re(QStringLiteral("#([0-9A-Fa-f]{6})"));
  for (auto it = re.globalMatch(out); it.hasNext();) {
    const QColor c(QLatin1Char('#') + it.next().captured(1));
    // Lightness is the mean of the strongest and weakest channel, so black text gives 0 while pure
    // red, at about 127, does not count as ink.
    if (c.lightness() < 100) return true;
  }
  return false;
}

// A band inside line n of the transcript box, as the layout's font draws its lines.
bool JugadorEnPantalla::transcriptShowsLine(int n) const { return inkIn(5335 + 80 + 75, 600 + 195 * n, 3000, 75); }

QColor JugadorEnPantalla::cellColour(int column, int row) const { return pixel(cellCentreX(column), cellCentreY(row)); }

Shown judge(const QColor& c, const QColor& empty) {
  // The comparison with the background is exact and comes first, so a background inside one of the
  // ranges below still counts as Empty.
  if (!c.isValid() || c == empty) return Shown::Empty;
  if (c.red() > 150 && c.green() > 130 && c.blue() < 120) return Shown::Yellow;
  // Green separates the two pieces, above 130 for yellow and below 110 for red; a value between,
  // as in (200, 120, 50), falls through to Empty.
  if (c.red() > 130 && c.green() < 110 && c.blue() < 110) return Shown::Red;
  return Shown::Empty;
}

}  // namespace testing_support
