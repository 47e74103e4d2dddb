// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FuzzSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <cstdlib>

#include "ModeloDobles.h"
#include "modelo/Tablero.h"

namespace fuzzing {

// Qt reads QT_QPA_PLATFORM while QApplication is being built, so the environment is set first. A
// later call sets the same variables again but builds nothing.
void startApplication() {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these must
  // outlive the call.
  static int argc = 1;
  static char name[] = "zafrena-fuzz";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  // Program folders in memory: every save reaches the disk with fsync, which a fuzzer repeats
  // thousands of times.
  if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) qputenv("TMPDIR", "/dev/shm");
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

void fail(const char* what, const QString& detail) {
  std::fprintf(stderr, "\n*** %s\n%s\n", what, detail.toLocal8Bit().constData());
  std::fflush(stderr);
  std::abort();
}

namespace {

// Draws row 6 first so the text stands the way the board does, a dot for an empty cell, then adds
// the column counts and the cells shown for each colour.
QString board(const modelo::Tablero& b, const testing_support::PantallaGrabada& shown) {
  QString s;
  for (int r = 6; r >= 1; --r) {
    for (int c = 1; c <= 7; ++c) s += b.en(c, r) == modelo::Ficha::Ninguna ? QStringLiteral(".") : b.letra(c, r);
    s += QLatin1Char('\n');
  }
  s += QStringLiteral("counts");
  for (int c = 1; c <= 7; ++c) s += QLatin1Char(' ') + QString::number(b.altura(c));
  for (modelo::Ficha f : {modelo::Ficha::Roja, modelo::Ficha::Amarilla}) {
    s += QStringLiteral("\nshown ") + modelo::letra(f);
    for (const modelo::Casilla& k : shown.mostradas(f)) s += QLatin1Char(' ') + k.codigo();
  }
  return s;
}

}  // namespace

// Equal numbers plus distinct cells of the right colour leave no cell of that colour without its
// piece, so no second loop over the board is needed.
QString boardFault(const modelo::Tablero& b, const testing_support::PantallaGrabada& shown) {
  for (int c = 1; c <= 7; ++c)
    if (b.altura(c) < 0 || b.altura(c) > 6)
      return QStringLiteral("count of column %1 is %2\n").arg(c).arg(b.altura(c)) + board(b, shown);
  for (modelo::Ficha f : {modelo::Ficha::Roja, modelo::Ficha::Amarilla}) {
    const std::vector<modelo::Casilla>& pieces = shown.mostradas(f);
    const int cells = b.fichas(f);
    if (int(pieces.size()) != cells)
      return QStringLiteral("\"%1\" shows %2 pieces for %3 cells\n").arg(modelo::letra(f)).arg(pieces.size()).arg(cells) +
             board(b, shown);
    // Keys are column * 10 + row: column 4, row 2 gives 42. With rows 1 to 6, two cells cannot
    // share a key.
    QSet<int> places;
    for (const modelo::Casilla& k : pieces) {
      if (b.en(k.columna, k.fila) != f || places.contains(k.columna * 10 + k.fila))
        return QStringLiteral("a piece shown at %1 is not alone on a cell of its colour\n").arg(k.codigo()) + board(b, shown);
      places.insert(k.columna * 10 + k.fila);
    }
  }
  return {};
}

// Clamping to what is left keeps m_p from passing m_end. The bytes are copied, so the result does
// not depend on the input buffer.
QByteArray Reader::take(std::size_t n) {
  n = std::min(n, left());
  QByteArray b(reinterpret_cast<const char*>(m_p), static_cast<qsizetype>(n));
  m_p += n;
  return b;
}

}  // namespace fuzzing
