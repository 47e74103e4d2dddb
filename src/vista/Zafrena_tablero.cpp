// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"

#include <algorithm>

#include "modelo/Descripcion.h"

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
    if (x > kZones[k].above && x < kZones[k].below && y > 104 && y < 4441) m_sesion.apuntar(k);
  }
  Orizontal->setCaption(QString::number(x));
  Vertical->setCaption(QString::number(y));
}

void Zafrena::Trans_Click() { m_sesion.pulsarTablero(m_sesion.apuntada()); }

bool Zafrena::Trans_KeyDown(int tecla) {
  int columna = m_sesion.apuntada();
  switch (tecla) {
    case Qt::Key_Left:
      columna = columna <= 1 ? 1 : columna - 1;
      break;
    case Qt::Key_Right:
      columna = columna == 0 ? 1 : std::min(columna + 1, modelo::kColumnas);
      break;
    case Qt::Key_Home:
      columna = 1;
      break;
    case Qt::Key_End:
      columna = modelo::kColumnas;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // As a click: a board that takes no click takes no drop, and no column, no drop.
      if (Trans->Enabled() && columna != 0) Trans_Click();
      return true;
    default:
      return false;
  }
  // The pointer goes to the middle of the column, so a click and the keys agree on it.
  if (Trans->Enabled()) Trans_MouseMove((kZones[columna].above + kZones[columna].below) / 2, 2000);
  else m_sesion.apuntar(columna);
  decirDelTablero(modelo::describirColumna(m_sesion.tablero(), columna));
  return true;
}

}  // namespace vista
