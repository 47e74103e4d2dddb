#pragma once

#include <QtGlobal>

namespace modelo {

// The game's ports: the host listens on the first, the connecting side connects from the
// second.
inline constexpr quint16 kPuertoAnfitrion = 1500;
inline constexpr quint16 kPuertoInvitado = 1501;

}  // namespace modelo
