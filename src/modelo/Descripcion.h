// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Partida.h"
#include "modelo/Ranking.h"
#include "modelo/Tablero.h"

namespace modelo {

// The board as a screen reader tells it, in Spanish: whose turn it is and the move that made it
// so first, then the own colour, the kind of game, the other last move and the full columns;
// only what there is.
QString describirTablero(const Partida& p, const Tablero& t);

// Whose turn it is, as the window shows it and the board's description starts: empty with no game.
QString textoTurno(Toca t);

// One column as the player chooses it on the board: how many pieces it holds and their colours
// from the bottom up ("Columna 4, 2 fichas, desde abajo: roja, amarilla.").
QString describirColumna(const Tablero& t, int columna);

// What the board says the moment a game ends, before the box that tells it.
QString anuncioResultado(Resultado r);

// The keys of the board, as its help, with the one explanation of how rows and columns count.
inline const QString kAyudaTablero = QStringLiteral(
    "Flechas izquierda y derecha: elegir columna. Inicio y Fin: primera y última columna. "
    "Intro o Espacio: echar la ficha en la columna elegida. Control y un número del 1 al 7: echar la ficha en esa "
    "columna desde cualquier parte de la ventana. Las columnas se cuentan de izquierda a derecha, del 1 al 7, "
    "y las filas de abajo arriba, del 1 al 6.");

// What the board says when something other than a move changed it.
inline const QString kAnuncioPropiaAnulada = QStringLiteral("Tu última jugada se ha anulado.");
inline const QString kAnuncioContrariaAnulada = QStringLiteral("La última jugada del adversario se ha anulado.");
inline const QString kAnuncioReiniciada = QStringLiteral("La partida se ha reiniciado.");
inline const QString kAnuncioCerrada = QStringLiteral("Se ha cerrado la conexión.");

}  // namespace modelo
