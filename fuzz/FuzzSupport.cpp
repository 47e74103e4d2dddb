#include "FuzzSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QSet>
#include <cstdio>
#include <cstdlib>

#include "main/Zafrena.h"

namespace fuzzing {

void startApplication() {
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

QString board(const Zafrena& z) {
  QString s;
  for (int r = 6; r >= 1; --r) {
    for (int c = 1; c <= 7; ++c) s += z.Casillas[c][r].isEmpty() ? QStringLiteral(".") : z.Casillas[c][r].left(1);
    s += QLatin1Char('\n');
  }
  s += QStringLiteral("counts");
  for (int c = 1; c <= 7; ++c) s += QLatin1Char(' ') + QString::number(z.Altura[c]);
  s += QStringLiteral("\nshown");
  for (int i = 1; i <= 42; ++i)
    if (z.Pieza[i]->Visible()) s += QLatin1Char(' ') + QString::number(i);
  return s;
}

}  // namespace

QString boardFault(const Zafrena& z) {
  for (int c = 1; c <= 7; ++c)
    if (z.Altura[c] < 0 || z.Altura[c] > 6)
      return QStringLiteral("count of column %1 is %2\n").arg(c).arg(z.Altura[c]) + board(z);
  struct Pool {
    int first, last;
    QString letter;
  };
  for (const Pool& p : {Pool{1, 21, QStringLiteral("r")}, Pool{22, 42, QStringLiteral("a")}}) {
    int cells = 0;
    for (int c = 1; c <= 7; ++c)
      for (int r = 1; r <= 6; ++r) cells += z.Casillas[c][r] == p.letter ? 1 : 0;
    int run = 0;
    while (p.first + run <= p.last && z.Pieza[p.first + run]->Visible()) ++run;
    for (int i = p.first + run; i <= p.last; ++i)
      if (z.Pieza[i]->Visible()) return QStringLiteral("Pieza(%1) shown after a gap\n").arg(i) + board(z);
    if (run != cells)
      return QStringLiteral("pool \"%1\" shows %2 pictures for %3 cells\n").arg(p.letter).arg(run).arg(cells) + board(z);
    QSet<int> places;
    for (int i = p.first; i < p.first + run; ++i) {
      const int left = z.Pieza[i]->Left(), top = z.Pieza[i]->Top();
      const int c = (left - 240) / 720 + 1, r = (3840 - top) / 720 + 1;
      const bool onCell = c >= 1 && c <= 7 && r >= 1 && r <= 6 && 240 + 720 * (c - 1) == left &&
                          3840 - 720 * (r - 1) == top;
      if (!onCell || z.Casillas[c][r] != p.letter || places.contains(c * 10 + r))
        return QStringLiteral("Pieza(%1) at %2,%3 is not alone on a cell of its colour\n").arg(i).arg(left).arg(top) +
               board(z);
      places.insert(c * 10 + r);
    }
  }
  return {};
}

QByteArray Reader::take(std::size_t n) {
  n = std::min(n, left());
  QByteArray b(reinterpret_cast<const char*>(m_p), static_cast<qsizetype>(n));
  m_p += n;
  return b;
}

}  // namespace fuzzing
