/*
 * Checks the board's geometry through a GameWindow: which column a pointer position selects, where
 * the board and its pieces sit after preparation, and where a piece lands. The tests write inputs
 * such as Columna, Color and Altura straight into the window, call the method concerned, and read
 * the results back from the same object. Columns run from 1 to 7 and rows from 1 to 6 counted from
 * the bottom, so a higher row has a smaller top coordinate.
 */
#include <gtest/gtest.h>

#include "WindowFixture.h"

using testing_support::GameWindow;

struct ZoneCase {
  double x, y;
  // Column set before the pointer moves; a non-zero value shows that a position outside the zones
  // keeps it.
  int before;
  int expected;
};

class HitZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(HitZones, ColumnUnderThePointer) {
  GameWindow g(false, false);
  const ZoneCase c = GetParam();
  g->Columna = c.before;
  g->Trans_MouseMove(c.x, c.y);
  EXPECT_EQ(g->Columna, c.expected) << "x=" << c.x << " y=" << c.y;
  EXPECT_EQ(g->Orizontal->Caption(), QString::number(c.x));
  EXPECT_EQ(g->Vertical->Caption(), QString::number(c.y));
}

// The pairs sit on both sides of each column limit. 825 is still column 1 while 825.5 is already
// column 2, so a column's upper limit is inclusive and fractions past it belong to the next
// column.
INSTANTIATE_TEST_SUITE_P(Table, HitZones,
                         ::testing::Values(ZoneCase{105, 105, 0, 1}, ZoneCase{825, 2000, 0, 1},
                                           ZoneCase{826, 2000, 0, 2}, ZoneCase{825.5, 2000, 0, 2},
                                           ZoneCase{1560, 2000, 0, 2}, ZoneCase{1561, 2000, 0, 3},
                                           ZoneCase{2280, 2000, 0, 3}, ZoneCase{2281, 2000, 0, 4},
                                           ZoneCase{2985, 2000, 0, 4}, ZoneCase{2986, 2000, 0, 5},
                                           ZoneCase{3705, 2000, 0, 5}, ZoneCase{3706, 2000, 0, 6},
                                           ZoneCase{4425, 2000, 0, 6}, ZoneCase{4426, 2000, 0, 7},
                                           ZoneCase{5160, 105, 0, 7}, ZoneCase{5160, 4440, 0, 7},
                                           // Outside every zone the last column stays.
                                           ZoneCase{104, 2000, 3, 3}, ZoneCase{5161, 2000, 3, 3},
                                           ZoneCase{2000, 104, 5, 5}, ZoneCase{2000, 4441, 5, 5},
                                           ZoneCase{50, 2000, 5, 5}, ZoneCase{104, 2000, 0, 0}));

TEST(BoardLayout, PreparedSizesAndPlaces) {
  GameWindow g(false, false);
  g->Preparar_Tablero();
  for (auto* c : {static_cast<platform::Control*>(g->Trans.get()), static_cast<platform::Control*>(g->Tablero.get())}) {
    EXPECT_EQ(c->Left(), 1);
    EXPECT_EQ(c->Top(), 1);
    EXPECT_EQ(c->Width(), 5292);
    EXPECT_EQ(c->Height(), 4572);
  }
  // Indices start at 1, one picture for each of the 7 x 6 cells. They wait hidden at top 5160,
  // below the board's height of 4572.
  for (int i = 1; i <= 42; ++i) {
    EXPECT_EQ(g->Pieza[i]->Width(), 492);
    EXPECT_EQ(g->Pieza[i]->Height(), 492);
    EXPECT_EQ(g->Pieza[i]->Left(), 360);
    EXPECT_EQ(g->Pieza[i]->Top(), 5160);
    EXPECT_FALSE(g->Pieza[i]->Visible());
  }
}

TEST(LandingCell, SevenDropsIntoOneColumn) {
  GameWindow g(false, false);
  g->Columna = 4;
  g->Color = QStringLiteral("a");
  // Rows are 720 apart: row r has top 3840 - 720 * (r - 1), so row 6 gives 240.
  const int tops[] = {3840, 3120, 2400, 1680, 960, 240};
  for (int r = 1; r <= 6; ++r) {
    // Reset on every pass, so the value checked below must come from this call.
    g->Top_Destino = 0;
    g->Calcular_Casilla();
    EXPECT_EQ(g->Top_Destino, tops[r - 1]);
    EXPECT_EQ(g->Left_Destino, 2400);
    EXPECT_EQ(g->Envio, QStringLiteral("4%1").arg(r));
    EXPECT_EQ(g->Casillas[4][r], QStringLiteral("a"));
    EXPECT_EQ(g->Altura[4], r);
  }
  // A seventh piece finds the column full: the 0 and "keep" must survive, and the count must stay
  // at 6.
  g->Top_Destino = 0;
  g->Envio = QStringLiteral("keep");
  g->Calcular_Casilla();
  EXPECT_EQ(g->Top_Destino, 0);
  EXPECT_EQ(g->Altura[4], 6);
  EXPECT_EQ(g->Envio, QStringLiteral("keep"));
}

TEST(LandingCell, NoColumnChangesNothing) {
  GameWindow g(false, false);
  g->Columna = 0;
  g->Color = QStringLiteral("r");
  g->Top_Destino = 0;
  g->Left_Destino = 77;
  g->Calcular_Casilla();
  EXPECT_EQ(g->Top_Destino, 0);
  EXPECT_EQ(g->Left_Destino, 77);
  EXPECT_TRUE(g->Envio.isEmpty());
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(g->Altura[c], 0);
  EXPECT_EQ(g->Filas_Top[1], 3840);
  EXPECT_EQ(g->Filas_Top[6], 240);
}

TEST(LandingCell, TopOfColumnSeven) {
  GameWindow g(false, false);
  g->Columna = 7;
  // Only the count is set and the cells below stay empty, so row 6 has to come from Altura, as 5 +
  // 1. The left edge follows the same 720 step: 240 + 6 * 720 = 4560.
  g->Altura[7] = 5;
  g->Color = QStringLiteral("r");
  g->Top_Destino = 0;
  g->Calcular_Casilla();
  EXPECT_EQ(g->Left_Destino, 4560);
  EXPECT_EQ(g->Top_Destino, 240);
  EXPECT_EQ(g->Envio, QStringLiteral("76"));
  EXPECT_EQ(g->Casillas[7][6], QStringLiteral("r"));
}
