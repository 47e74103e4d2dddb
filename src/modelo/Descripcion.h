// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Partida.h"
#include "modelo/Tablero.h"

namespace modelo {

// The board as a screen reader tells it, in Spanish: the own colour, whose turn it is, the kind
// of game, the last move of each side and the full columns.
QString describirTablero(const Partida& p, const Tablero& t);

}  // namespace modelo
