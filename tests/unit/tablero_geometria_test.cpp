// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "vista/Celdas.h"
#include "JuegoEnTablero.h"

using namespace testing_support;

// Checks the game window's geometry: which column a pointer position selects, where the prepared
// controls lie, and where each piece dropped into a column shows. The zone suite moves the pointer
// twice, so that a position outside the zones can be seen to keep the earlier column. The layout
// test reads a newly built window before any move. The last suite fills one column with own and
// received moves in turn, then clicks once more to see the full column refuse.
struct ZoneCase {
  double x, y;
  // The column the first move points at; 0 stands for none, as the last case shows by still
  // expecting 0 after a second move outside the zones.
  int before;
  int expected;
};

class HitZones : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(HitZones, ColumnUnderThePointer) {
  VentanaDeJuego g(false, false);
  const ZoneCase c = GetParam();
  // Half of a piece's width of 492 is 246, so this lands in the middle of the earlier column and
  // gives the second move something to keep or replace.
  g->zona(QStringLiteral("Trans"))->onMouseMove(vista::leftDe(c.before) + 246, 2000);
  g->zona(QStringLiteral("Trans"))->onMouseMove(c.x, c.y);
  EXPECT_EQ(g->sesion().apuntada(), c.expected) << "x=" << c.x << " y=" << c.y;
  // Both labels show the raw position even where no zone is hit, so the cases outside the board
  // run these checks too.
  EXPECT_EQ(g->etiqueta(QStringLiteral("Orizontal"))->Caption(), QString::number(c.x));
  EXPECT_EQ(g->etiqueta(QStringLiteral("Vertical"))->Caption(), QString::number(c.y));
}

// The cases sit on both sides of each limit. A limit belongs to the column on its left: 825 is
// still column 1, while 825.5 and 826 are column 2. The outer edges 105, 5160 and 4440 count as
// inside; one unit further out is outside.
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
  VentanaDeJuego g;
  ASSERT_TRUE(g.loaded);
  // The casts give both pointers one common type, which the braced list needs.
  for (auto* c : {static_cast<plataforma::Control*>(g->zona(QStringLiteral("Trans"))), static_cast<plataforma::Control*>(g->imagen(QStringLiteral("Tablero")))}) {
    EXPECT_EQ(c->Left(), 1);
    EXPECT_EQ(c->Top(), 1);
    EXPECT_EQ(c->Width(), 5292);
    EXPECT_EQ(c->Height(), 4572);
  }
  // One picture for each of the 7 by 6 cells. They wait hidden at one shared place below the
  // board, whose lower edge is at 1 + 4572 = 4573.
  for (int i = 1; i <= 42; ++i) {
    EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), i)->Width(), 492);
    EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), i)->Height(), 492);
    EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), i)->Left(), 360);
    EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), i)->Top(), 5160);
    EXPECT_FALSE(g->imagen(QStringLiteral("Pieza"), i)->Visible());
  }
}

// Seven drops into one column, yellow's and red's in turn as the game goes: the first six
// show at the column's Left and at the Tops of rows 1 to 6, the seventh shows nothing.
struct Drops {
  int column;
  int left;
};
void PrintTo(const Drops& d, std::ostream* os) { *os << "column " << d.column; }

class LandingCell : public ::testing::TestWithParam<Drops> {};

TEST_P(LandingCell, SevenDropsIntoOneColumn) {
  const Drops d = GetParam();
  Ventana yellow;
  empezar(yellow, modelo::Ficha::Amarilla, false);
  // Indexed by row less one: row 1 is the lowest, and each row above it lies 720 higher.
  const int tops[] = {3840, 3120, 2400, 1680, 960, 240};
  const int pictures[] = {22, 1, 23, 2, 24, 3};  // own on odd rows, received on even ones
  for (int r = 1; r <= 6; ++r) {
    const QString code = QStringLiteral("%1%2").arg(d.column).arg(r);
    // Yellow opens, so its own pieces take rows 1, 3 and 5.
    if (r % 2 == 1) {
      yellow.pulsar(d.column);
      EXPECT_EQ(yellow.red.textos(), QStringList{code});
      // Emptied after each own move, so that the next comparison sees one code and the final check
      // sees only what the seventh click sent.
      yellow.red.olvidar();
    } else {
      yellow.recibir(code);
    }
    const plataforma::Image* pieza = yellow->imagen(QStringLiteral("Pieza"), pictures[r - 1]);
    EXPECT_TRUE(pieza->Visible()) << "row " << r;
    EXPECT_EQ(pieza->Left(), d.left) << "row " << r;
    EXPECT_EQ(pieza->Top(), tops[r - 1]) << "row " << r;
    EXPECT_EQ(yellow.sesion().tablero().altura(d.column), r);
  }
  // Row 6 was red's, so it is yellow's turn and the zone is enabled. The next click can therefore
  // fail only because the column is full.
  ASSERT_TRUE(yellow->zona(QStringLiteral("Trans"))->Enabled());
  const TableroMostrado full = viewOf(yellow.w());
  yellow.pulsar(d.column);
  EXPECT_TRUE(viewOf(yellow.w()) == full) << describe(viewOf(yellow.w()));
  EXPECT_TRUE(yellow.red.envios.empty());
  EXPECT_EQ(yellow.sesion().tablero().altura(d.column), 6);
  EXPECT_TRUE(yellow->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_TRUE(boardConsistent(yellow.w()));
}

// Each Left is 240 + 720 * (column - 1), so column 4 gives 240 + 2160 = 2400.
INSTANTIATE_TEST_SUITE_P(Table, LandingCell, ::testing::Values(Drops{4, 2400}, Drops{7, 4560}, Drops{1, 240}));
