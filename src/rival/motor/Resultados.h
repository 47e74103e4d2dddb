// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Posicion.h"

namespace rival {

// Who wins the early positions a game can reach that neither the opening book holds nor the
// review's bounded search proves: tools/tabla writes it from the engine's own proofs, and the
// program carries the file Resultados.bin inside itself.
//
// The file has the book's layout (Aperturas.h) under the header "ZFRESUL1", every column 0:
// a result only.
inline constexpr std::array<char, 8> kCabeceraDeResultados{'Z', 'F', 'R', 'E', 'S', 'U', 'L', '1'};

// 1 the side to move wins, 0 a draw, -1 it loses; none when the table does not hold it.
std::optional<int> buscarResultado(const Posicion& posicion);

// The table as stored, for its checks.
std::size_t resultadosEnTabla();
Apertura resultadoEnTabla(std::size_t i);

}  // namespace rival
