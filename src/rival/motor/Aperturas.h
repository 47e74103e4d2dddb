#pragma once

#include "rival/motor/Posicion.h"

namespace rival {

// Yellow's moves in the first positions of a game, where proving who wins takes the exact
// search far longer than a move may. The table is written by tools/aperturas from the engine's
// own proofs: each move keeps a won game won against every reply, down to positions the
// search proves within its time.
//
// The column (1 to 7) for the position, 0 when the table does not hold it.
int columnaDeApertura(const Posicion& posicion);

}  // namespace rival
