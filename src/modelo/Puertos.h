// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace modelo {

// The game's ports: the host listens on the first, the connecting side connects from the
// second.
inline constexpr quint16 kPuertoAnfitrion = 1500;
inline constexpr quint16 kPuertoInvitado = 1501;
// Where the computer opponent reaches the game on the same machine.
inline constexpr char kDireccionBucle[] = "127.0.0.1";

}  // namespace modelo
