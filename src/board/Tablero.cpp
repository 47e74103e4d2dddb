#include "main/Zafrena.h"

// Board geometry: the layout of the board, the pointer's column and the landing cell.

namespace {
constexpr int kColumnLeft[8] = {0, 240, 960, 1680, 2400, 3120, 3840, 4560};

struct Zone {
  double above, below;
};
// Neighbouring zones overlap between two integers; the later (higher) column wins there.
constexpr Zone kZones[8] = {{0, 0}, {104, 826}, {825, 1561}, {1560, 2281}, {2280, 2986},
                            {2985, 3706}, {3705, 4426}, {4425, 5161}};
}  // namespace

void Zafrena::Preparar_Tablero() {
  Trans->Move(1, 1, 5292, 4572);
  Tablero->Move(1, 1, 5292, 4572);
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

void Zafrena::Calcular_Casilla() {
  Filas_Top = {0, 3840, 3120, 2400, 1680, 960, 240};
  if (Columna < 1 || Columna > 7) return;
  const int c = Columna;
  const int n = Altura[c];
  if (n >= 6) return;
  Altura[c] = n + 1;
  Left_Destino = kColumnLeft[c];
  const int r = n + 1;
  Top_Destino = Filas_Top[r];
  Casillas[c][r] = Color;
  Envio = QString::number(c) + QString::number(r);
}
