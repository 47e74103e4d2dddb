// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Numeros.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace modelo {
namespace {

// Reads numbers from captions, writes them back as text and adds one to a count. The double
// results of numeroDe and masUno stay between these two limits, which a double holds exactly.
constexpr double kMinimo = std::numeric_limits<qint32>::min();
constexpr double kMaximo = std::numeric_limits<qint32>::max();

double acotar(double v) { return std::clamp(v, kMinimo, kMaximo) + 0.0; }  // + 0.0 turns -0 into 0

// The remainder is never negative, as floor goes down for negatives too: 2.5 stays at 2, 3.5 rises
// to 4, and -2.5 goes from -3 up to -2.
double redondearPar(double v) {
  double r = std::floor(v);
  const double resto = v - r;
  if (resto > 0.5 || (resto == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return r;
}

bool cifra(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

double numeroDe(const QString& caption) {
  const qsizetype n = caption.size();
  qsizetype i = 0;
  while (i < n && (caption.at(i) == QLatin1Char(' ') || caption.at(i) == QLatin1Char('\t'))) ++i;
  const qsizetype inicio = i;
  if (i < n && (caption.at(i) == QLatin1Char('-') || caption.at(i) == QLatin1Char('+'))) ++i;
  qsizetype cifras = 0;
  for (; i < n && cifra(caption.at(i)); ++i) ++cifras;
  if (i < n && caption.at(i) == QLatin1Char('.')) {
    ++i;
    for (; i < n && cifra(caption.at(i)); ++i) ++cifras;
  }
  // A lone sign or point holds no digit and counts as 0.
  if (cifras == 0) return 0.0;
  bool bien = false;
  const double v = caption.mid(inicio, i - inicio).toDouble(&bien);
  // Only an overflow makes a well-formed number fail; it lies past every count.
  if (!bien) return caption.at(inicio) == QLatin1Char('-') ? kMinimo : kMaximo;
  return acotar(v);
}

QString textoDe(double numero) {
  // The cast needs a value within 64 bits, which every result of acotar is.
  if (numero == std::trunc(numero)) return QString::number(static_cast<qint64>(numero));
  return QString::number(numero, 'g', 15);
}

// Rounding comes first, so 2.5 gives 3 and 3.5 gives 5.
double masUno(double numero) { return acotar(redondearPar(numero) + 1.0); }

// Tested before adding, because signed overflow is undefined.
qint32 masUno(qint32 cuenta) { return cuenta == std::numeric_limits<qint32>::max() ? cuenta : cuenta + 1; }

}  // namespace modelo
