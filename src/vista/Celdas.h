// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace vista {

// Where a piece's picture stands in a cell of the board, in twips; columns and rows from 1,
// rows from the bottom.
constexpr int leftDe(int columna) { return 240 + 720 * (columna - 1); }
constexpr int topDe(int fila) { return 3840 - 720 * (fila - 1); }
// The side of a piece's picture on the board.
constexpr int kLadoFicha = 492;

}  // namespace vista
