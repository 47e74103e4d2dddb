// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchSupport.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace bench {

namespace {
// Formats benchmark figures as table rows on stdout and reads process memory and CPU time from
// /proc. The row functions turn their numbers into text and a verdict, then pass six ready strings
// to one printer, with "-" for a column that does not apply. Nothing escapes a | inside a string,
// so one would shift the columns. A verdict is only printed, not returned, so a caller that needs
// it for its exit status must compare again.
void print(const QString& what, const QString& value, const QString& yard, const QString& ratio, const QString& target,
           const QString& verdict) {
  // scripts/bench collects the lines that start with ROW| into its table.
  std::printf("ROW|%s|%s|%s|%s|%s|%s\n", qPrintable(what), qPrintable(value), qPrintable(yard), qPrintable(ratio),
              qPrintable(target), qPrintable(verdict));
  // A piped stdout is fully buffered, so without this a crash later in a long run would lose rows
  // already measured.
  std::fflush(stdout);
}
QString fmt(double v, const QString& unit) { return QString::number(v, 'f', v < 10 ? 3 : 1) + QLatin1Char(' ') + unit; }
}  // namespace

void row(const QString& what, double value, double yardstick, const QString& unit, double targetRatio) {
  const double r = yardstick > 0 ? value / yardstick : 0;
  // The verdict uses the unrounded ratio: 3.004 against a target of 3 prints as 3.00x yet is
  // MISSED.
  print(what, fmt(value, unit), fmt(yardstick, unit), QString::number(r, 'f', 2) + QLatin1Char('x'),
        QStringLiteral("<= %1x").arg(targetRatio), r <= targetRatio ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

void rowAbsolute(const QString& what, double value, const QString& unit, double target) {
  print(what, fmt(value, unit), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("<= ") + fmt(target, unit),
        value <= target ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

void rowInfo(const QString& what, double value, const QString& unit) {
  print(what, fmt(value, unit), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("info"));
}

void rowText(const QString& what, const QString& value, const QString& target, bool met) {
  print(what, value, QStringLiteral("-"), QStringLiteral("-"), target, met ? QStringLiteral("met") : QStringLiteral("MISSED"));
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // For four values and p = 50 the rank is 2, so the result is the second smallest, not an average
  // of the middle two.
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * double(v.size())));
  // The clamp keeps p = 0, whose rank is 0, from indexing before the first element.
  return v[std::clamp<size_t>(rank, 1, v.size()) - 1];
}

double median(std::vector<double> v) { return percentile(std::move(v), 50); }

long statusKb(pid_t pid, const char* field) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QString prefix = QLatin1String(field) + QLatin1Char(':');
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QString l = QString::fromLatin1(line);
    // From "VmRSS:   1234 kB" this keeps 1234. The colon in the prefix stops a longer field name
    // from matching.
    if (l.startsWith(prefix)) return l.mid(prefix.size()).trimmed().section(QLatin1Char(' '), 0, 0).toLong();
  }
  return -1;
}

long long cpuTicks(pid_t pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray s = f.readAll();
  // The command name may hold blanks; the fields after it are counted from its closing parenthesis.
  const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return -1;
  // The list starts at field 3, so field n sits at index n - 3.
  return fields[11].toLongLong() + fields[12].toLongLong();  // utime, stime (fields 14 and 15)
}

}  // namespace bench
