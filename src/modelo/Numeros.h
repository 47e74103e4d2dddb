// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The arithmetic of the ranking labels, which hold their counts as decimal text.
namespace modelo {

// The number of a caption: its leading decimal number (blanks before it allowed), 0 when
// it is blank or does not begin with one. Kept within the 32-bit range of a count.
double numeroDe(const QString& caption);

// A number as the labels show it: whole numbers without a point, a minus sign when negative.
QString textoDe(double numero);

// Rounded to a whole number, halves to the even neighbour, then one more; a result past
// the largest 32-bit count stays there.
double masUno(double numero);

// One more count; the largest 32-bit signed value stays as it is.
qint32 masUno(qint32 cuenta);

}  // namespace modelo
