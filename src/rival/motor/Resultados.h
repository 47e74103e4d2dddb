// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Posicion.h"

namespace rival {

// Who wins every position a game reaches in its first eight moves (a position and its mirror
// image once) that neither the rules nor the opening book settle: tools/tabla proves the
// eighth move's positions with the engine and settles the earlier ones from their children;
// the program carries the file Resultados.bin inside itself.
//
// The file: the header "ZFRESUL2", the book's 8-byte words (Aperturas.h) with column 0 (a
// result only) in ascending order of key, then the FNV-1a 64-bit digest of everything before
// it, little-endian. A file that is not whole, in order and of its digest is no table at all:
// a damaged table must never tell a wrong result.
inline constexpr std::array<char, 8> kCabeceraDeResultados{'Z', 'F', 'R', 'E', 'S', 'U', 'L', '2'};
inline constexpr int kJugadasDeLaTabla = 8;

std::uint64_t resumenFnv(std::span<const unsigned char> bytes);

// The table those bytes hold; empty when they are not a whole one.
PalabrasIncrustadas leerTablaDeResultados(std::span<const unsigned char> bytes);

// 1 the side to move wins, 0 a draw, -1 it loses; none when the table does not hold it.
std::optional<int> buscarResultado(const Posicion& posicion);

// Who wins where no search is needed: the side to move makes four, the board is full, or the
// side to move cannot stop the opponent's four; else the book's word. None when neither tells.
std::optional<int> resultadoPorReglas(const Posicion& posicion);
// The same, else the table's word.
std::optional<int> resultadoSinBuscar(const Posicion& posicion);
// In a position won or drawn by the table's word (or the rules', or the book's), a column whose
// position the table settles as keeping that result, centre first; none elsewhere.
std::optional<int> columnaDeLaTabla(const Posicion& posicion);

// The table as carried, for its checks.
std::span<const unsigned char> bytesDeResultados();
std::size_t resultadosEnTabla();
Apertura resultadoEnTabla(std::size_t i);

}  // namespace rival
