// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real program against the real computer opponent: what the player sees of the rival's
// moves on the board.

#include "SesionDelContrario.h"
#include "rival/motor/Posicion.h"

namespace testing_support {

// A result box (or any box of the game) may come up over the last piece: it goes beside the
// window.
inline void apartarCajas(SesionDelContrario& s) {
  for (const QString& box : s.player->otherWindows(titles::Box))
    s.x->run(QStringLiteral("xdotool"),
             {QStringLiteral("windowmove"), QStringLiteral("--sync"), box, QStringLiteral("700"), QStringLiteral("500")});
}

inline Shown shownAt(SesionDelContrario& s, int column, int row) { return judge(s.player->cellColour(column, row), s.empty); }

// Waits for the rival's piece on one of the cells where a piece can land; its column, or 0
// when none came.
inline int rivalDrop(SesionDelContrario& s, const rival::Posicion& p) {
  int column = 0;
  waitFor([&] {
    apartarCajas(s);
    for (int c = 1; c <= rival::Posicion::kColumnas && !column; ++c)
      if (p.puedeJugar(c) && shownAt(s, c, p.filaLibre(c)) == Shown::Red) column = c;
    return column != 0;
  }, 30000);
  return column;
}

}  // namespace testing_support
