/*
 * Exercises the board on its own, without a window or a connection. Cell codes pair a column from
 * 1 to 7 with a row from 1 to 6, counted from the bottom, and pieces enter either by dropping or
 * by a received cell. Each accepted move becomes the last move, which a take-back of the same
 * colour may remove once. Refused operations are checked by comparing a description of the board
 * before and after.
 */
#include <gtest/gtest.h>

#include "Jugadas.h"
#include "modelo/Tablero.h"

using namespace testing_support;
using modelo::Casilla;
using modelo::Ficha;
using modelo::Tablero;

// ---------------------------------------------------------------- cell codes

TEST(CellCodes, EveryCellHasItsTwoDigits) {
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) {
      // Column 4, row 1 gives 4 * 10 + 1 = 41; the code is then read back to show that both
      // directions agree.
      const QString code = QString::number(c * 10 + r);
      EXPECT_EQ((Casilla{c, r}.codigo()), code);
      const std::optional<Casilla> k = Casilla::leer(code);
      ASSERT_TRUE(k.has_value()) << code.toStdString();
      EXPECT_EQ(*k, (Casilla{c, r}));
    }
}

class NotACellCode : public ::testing::TestWithParam<const char*> {};

TEST_P(NotACellCode, NamesNoCell) { EXPECT_FALSE(Casilla::leer(QString::fromLatin1(GetParam())).has_value()); }

// Covers columns 0 and 8, rows 0 and 7, wrong lengths, letters and stray spaces; reading does not
// trim.
INSTANTIATE_TEST_SUITE_P(Table, NotACellCode,
                         ::testing::Values("", "81", "01", "30", "37", "3", "311", "a1", "Rehacer", " 31", "3 "));

// ---------------------------------------------------------------- the landing cell

TEST(LandingCell, SevenDropsIntoOneColumn) {
  Tablero t;
  for (int r = 1; r <= 6; ++r) {
    const std::optional<Casilla> k = t.soltar(4, Ficha::Amarilla);
    ASSERT_TRUE(k.has_value()) << "drop " << r;
    EXPECT_EQ(*k, (Casilla{4, r}));
    EXPECT_EQ(k->codigo(), QStringLiteral("4%1").arg(r));
    EXPECT_EQ(t.letra(4, r), kYellow);
    EXPECT_EQ(t.altura(4), r);
  }
  // Six pieces fill the column, so the seventh drop must be refused and leave the board as it is.
  const std::string full = describe(t);
  EXPECT_FALSE(t.soltar(4, Ficha::Roja).has_value());
  EXPECT_EQ(t.altura(4), 6);
  EXPECT_EQ(describe(t), full);
}

TEST(LandingCell, NoColumnChangesNothing) {
  Tablero t;
  for (int columna : {0, 8, -1}) {
    EXPECT_FALSE(t.soltar(columna, Ficha::Roja).has_value()) << columna;
    for (int c = 1; c <= 7; ++c) EXPECT_EQ(t.altura(c), 0);
    EXPECT_EQ(t.fichas(Ficha::Roja), 0);
  }
}

TEST(LandingCell, TopOfColumnSeven) {
  Tablero t;
  // Colours alternate from yellow in row 1 to yellow in row 5, so the red piece on top makes no
  // line of its own.
  for (int r = 1; r <= 5; ++r) t.soltar(7, r % 2 ? Ficha::Amarilla : Ficha::Roja);
  const std::optional<Casilla> k = t.soltar(7, Ficha::Roja);
  ASSERT_TRUE(k.has_value());
  EXPECT_EQ(k->codigo(), QStringLiteral("76"));
  EXPECT_EQ(t.letra(7, 6), kRed);
}

// ---------------------------------------------------------------- received pieces

TEST(ReceivedPiece, OnATakenCellOrWithoutAGameChangesNothing) {
  Tablero t;
  ASSERT_TRUE(t.colocarRecibida({4, 1}, Ficha::Amarilla, true));
  // A drop alone does not make a last move; noting it does. The piece now lies on 42.
  t.anotarPropia(*t.soltar(4, Ficha::Roja));
  const std::string before = describe(t);
  const QString ultima = t.ultimaJugada(), lag = t.jugadaLag();

  EXPECT_FALSE(t.colocarRecibida({4, 1}, Ficha::Amarilla, true));
  EXPECT_FALSE(t.colocarRecibida({4, 2}, Ficha::Amarilla, true));
  // Cell 51 is free, so only the flag for a running game causes this refusal.
  EXPECT_FALSE(t.colocarRecibida({5, 1}, Ficha::Amarilla, false));

  EXPECT_EQ(describe(t), before);
  EXPECT_EQ(t.ultimaJugada(), ultima);
  EXPECT_EQ(t.jugadaLag(), lag);
}

// ---------------------------------------------------------------- take-backs

// With no last move, or a last move of the other colour, neither take-back changes anything.
TEST(TakeBack, OnlyTheLastMoveOfItsColour) {
  Tablero t;
  for (Ficha f : {Ficha::Amarilla, Ficha::Roja}) {
    EXPECT_FALSE(t.deshacerPropia(f));
    EXPECT_FALSE(t.deshacerContrario(f));
  }
  t.anotarPropia(*t.soltar(3, Ficha::Amarilla));
  ASSERT_TRUE(t.colocarRecibida({4, 1}, Ficha::Roja, true));
  const std::string before = describe(t);
  // Yellow's move on 31 is no longer the last one, so it cannot be taken back.
  EXPECT_FALSE(t.deshacerPropia(Ficha::Amarilla));
  EXPECT_FALSE(t.deshacerContrario(Ficha::Amarilla));
  EXPECT_EQ(describe(t), before);
  EXPECT_EQ(t.ultimaJugada(), QStringLiteral("41"));

  EXPECT_TRUE(t.deshacerContrario(Ficha::Roja));
  EXPECT_TRUE(t.letra(4, 1).isEmpty());
  EXPECT_EQ(t.altura(4), 0);
  EXPECT_TRUE(t.ultimaJugada().isEmpty());
  // One take-back per move.
  const std::string after = describe(t);
  for (Ficha f : {Ficha::Amarilla, Ficha::Roja}) {
    EXPECT_FALSE(t.deshacerPropia(f));
    EXPECT_FALSE(t.deshacerContrario(f));
  }
  EXPECT_EQ(describe(t), after);
  // Yellow's earlier piece survives: removing the last move does not make the one before it
  // removable.
  EXPECT_EQ(t.letra(3, 1), kYellow);
}
