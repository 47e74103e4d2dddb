// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"

namespace vista {

// Board geometry: the layout of the board and the pointer's column.

namespace {
struct Zone {
  double above, below;
};
// Neighbouring zones overlap between two integers; the later (higher) column wins there.
constexpr Zone kZones[8] = {{0, 0}, {104, 826}, {825, 1561}, {1560, 2281}, {2280, 2986},
                            {2985, 3706}, {3705, 4426}, {4425, 5161}};
}  // namespace

void Zafrena::Preparar_Tablero() {
  Trans->Move(1, 1, 5292, 4572);
  picTablero->Move(1, 1, 5292, 4572);
  for (int i = 1; i <= 42; ++i) {
    Pieza[i]->setWidth(492);
    Pieza[i]->setHeight(492);
  }
  Trans->widget()->raise();
}

void Zafrena::Trans_MouseMove(double x, double y) {
  for (int k = 1; k <= 7; ++k) {
    if (x > kZones[k].above && x < kZones[k].below && y > 104 && y < 4441) Columna = k;
  }
  Orizontal->setCaption(QString::number(x));
  Vertical->setCaption(QString::number(y));
}

void Zafrena::Trans_Click() { m_sesion.pulsarTablero(Columna); }

}  // namespace vista
