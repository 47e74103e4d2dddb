/*
 * Checks how four in a row is found, from the table of lines up to a whole winning move. The table
 * is compared with lines found independently by walking the board, and cuatroEnRaya with boards
 * that hold one line, a broken line or random pieces, where BitBoard gives the second opinion.
 * Those boards are filled cell by cell through boardOf, without gravity. The last tests play real
 * sessions instead: reach brings one to a position by clicks and received moves, and the winning
 * click is then checked for its box, its messages, the counts and the emptied board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Jugadas.h"
#include "modelo/Lineas.h"

using namespace testing_support;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Every straight run of four cells on the board, found by walking each direction from
// every cell; each line once, its cells sorted.
std::vector<Cells> everyLineOfFour() {
  // The set also fixes the order of the result, which EachLine relies on when it picks a line by
  // its index.
  std::set<Cells> lines;
  // Right, up and the two diagonals. The opposite directions would only find the same cells again.
  // On 7 by 6 cells this gives 24 rows, 21 columns and 12 of each diagonal, 69 in all.
  const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r)
      for (const auto& d : dirs) {
        Cells l;
        for (int k = 0; k < 4; ++k) l.emplace_back(c + k * d[0], r + k * d[1]);
        // The walk may leave the board: from column 5 to the right it ends in column 8, and that
        // run is dropped.
        const bool inside = std::all_of(l.begin(), l.end(), [](auto p) {
          return p.first >= 1 && p.first <= 7 && p.second >= 1 && p.second <= 6;
        });
        std::sort(l.begin(), l.end());
        if (inside) lines.insert(l);
      }
  return {lines.begin(), lines.end()};
}

// Keeps the order the table has; a caller that compares sets of cells must sort them first.
Cells cellsOf(const modelo::Linea& l) {
  Cells out;
  for (const auto& k : l.celdas) out.emplace_back(k.columna, k.fila);
  return out;
}

// The board holding exactly the cells of m, placed where they are, gravity or not.
modelo::Tablero boardOf(const BitBoard& m) {
  modelo::Tablero t;
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) {
      const QString l = m.at(c, r);
      // The result can be ignored: the board starts empty and each cell is visited once, so no
      // piece meets a taken cell.
      if (!l.isEmpty()) t.colocarRecibida({c, r}, l == kYellow ? modelo::Ficha::Amarilla : modelo::Ficha::Roja, true);
    }
  return t;
}

// Any text that is not one of the two letters, the empty one included, becomes Ninguna.
modelo::Ficha fichaOf(const QString& letter) {
  if (letter == kYellow) return modelo::Ficha::Amarilla;
  if (letter == kRed) return modelo::Ficha::Roja;
  return modelo::Ficha::Ninguna;
}

// Only for a colour's letter: an empty text would come back as yellow.
QString other(const QString& letter) { return letter == kYellow ? kRed : kYellow; }

// Brings a session playing yellow to the position m: its own pieces through clicks, the red
// ones received at their cells, column by column from the bottom, and more red pieces
// received on top of finished columns (never `keep`) whenever yellow needs the turn back,
// which it has at the end.
::testing::AssertionResult reach(Anfitrion& s, const BitBoard& m, int keep) {
  // The row of the next piece due in each column; index 0 is unused, as columns count from 1.
  int next[8] = {0, 1, 1, 1, 1, 1, 1, 1};
  const auto pending = [&](int c) { return next[c] <= m.height[c]; };
  // A bound for a session that ignores a click or a message. The board has 42 cells, so a run that
  // works ends well before 100 steps.
  for (int step = 0; step < 100; ++step) {
    int yellowColumn = 0, redColumn = 0, spareColumn = 0;
    for (int c = 1; c <= 7; ++c) {
      if (!pending(c)) {
        // A spare column is finished and still has room. `keep` is left out because a red piece
        // there would take the cell the winning click needs.
        if (!spareColumn && c != keep && s->tablero().altura(c) < 6) spareColumn = c;
      } else if (m.at(c, next[c]) == kYellow) {
        if (!yellowColumn) yellowColumn = c;
      } else if (!redColumn) {
        // Any due cell that is not yellow is played as red, so m must have no gaps up to its
        // heights.
        redColumn = c;
      }
    }
    // Being finished is not enough: the caller clicks next, so yellow must also have the turn.
    if (!yellowColumn && !redColumn && s->partida().turno()) break;
    if (yellowColumn && s->partida().turno()) {
      pulsar(s, yellowColumn);
      ++next[yellowColumn];
    } else if (redColumn) {
      // Codes are column then row: with column 4 due at row 2 this sends "42" and leaves row 3 as
      // the next. Red pieces are also received on yellow's turn once yellow has none due, so red
      // may outnumber yellow.
      s.recibir(cellCode(redColumn, next[redColumn]++));
    } else if (spareColumn) {
      s.recibir(cellCode(spareColumn, s->tablero().altura(spareColumn) + 1));
    } else {
      return ::testing::AssertionFailure() << "no cell for a red piece\n" << describe(s->tablero());
    }
  }
  // Looks only up to the wanted heights, so the spare red pieces above them do not count as
  // differences.
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= m.height[c]; ++r)
      if (s->tablero().letra(c, r) != m.at(c, r))
        return ::testing::AssertionFailure() << "cell " << c << r << " not reached\n" << describe(s->tablero());
  if (!s.cajas.shown.empty()) return ::testing::AssertionFailure() << "a box came on the way";
  return ::testing::AssertionSuccess();
}

}  // namespace

// ---------------------------------------------------------------- the table of lines

TEST(LineTable, HoldsEveryLineOfFourOnce) {
  const std::vector<Cells> all = everyLineOfFour();
  // Checks the walk itself before it is used as the measure: 24 + 21 + 12 + 12.
  ASSERT_EQ(all.size(), 69u);
  std::set<Cells> inTable;
  for (const auto& l : modelo::kLineas) {
    Cells c = cellsOf(l);
    std::sort(c.begin(), c.end());
    // insert reports false for cells already there, which catches a line listed twice even if its
    // cells run the other way.
    EXPECT_TRUE(inTable.insert(c).second) << "line from " << c[0].first << c[0].second << " twice";
  }
  EXPECT_EQ(inTable, std::set<Cells>(all.begin(), all.end()));
}

TEST(LineTable, TakesTheLinesInTheirOrder) {
  struct Start {
    int c, r, dc, dr;
  };
  std::vector<Start> order;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 4; ++c) order.push_back({c, r, 1, 0});
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 3; ++r) order.push_back({c, r, 0, 1});
  // Starts are grouped by the diagonal they lie on, from the bottom right one to the top left:
  // (3,1) and (4,2) share one, so they stand together.
  for (auto [c, r] : {std::pair{4, 1}, {3, 1}, {4, 2}, {2, 1}, {3, 2}, {4, 3}, {1, 1}, {2, 2}, {3, 3}, {1, 2}, {2, 3}, {1, 3}})
    order.push_back({c, r, 1, 1});
  // The mirror image of the list above, each column c replaced by 8 - c: (3,1) becomes (5,1).
  for (auto [c, r] : {std::pair{4, 1}, {5, 1}, {4, 2}, {6, 1}, {5, 2}, {4, 3}, {7, 1}, {6, 2}, {5, 3}, {7, 2}, {6, 3}, {7, 3}})
    order.push_back({c, r, -1, 1});
  ASSERT_EQ(order.size(), modelo::kLineas.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Start& s = order[i];
    for (int k = 0; k < 4; ++k) {
      // No sorting here: the order of the cells within a line is checked as well.
      EXPECT_EQ(modelo::kLineas[i].celdas[k].columna, s.c + k * s.dc) << "line " << i << " cell " << k;
      EXPECT_EQ(modelo::kLineas[i].celdas[k].fila, s.r + k * s.dr) << "line " << i << " cell " << k;
    }
  }
}

// ---------------------------------------------------------------- each line wins

class EachLine : public ::testing::TestWithParam<int> {};

TEST_P(EachLine, WinsForItsColourOnly) {
  const Cells line = everyLineOfFour()[static_cast<std::size_t>(GetParam())];
  for (const QString& letter : {kYellow, kRed}) {
    BitBoard m;
    for (auto [c, r] : line) m.put(c, r, letter);
    const modelo::Tablero t = boardOf(m);
    EXPECT_FALSE(t.cuatroEnRaya(fichaOf(other(letter))));
    EXPECT_TRUE(t.cuatroEnRaya(fichaOf(letter)));

    // Three of the colour and one of the other, or one gap, is no line.
    for (std::size_t k = 0; k < 4; ++k) {
      for (const QString& odd : {other(letter), QString()}) {
        BitBoard n;
        for (auto [c, r] : line) n.put(c, r, letter);
        // The bit has to be cleared first, or the cell would hold both colours in the masks.
        n.of(letter) &= ~BitBoard::bit(line[k].first, line[k].second);
        if (!odd.isEmpty()) n.put(line[k].first, line[k].second, odd);
        EXPECT_FALSE(boardOf(n).cuatroEnRaya(fichaOf(letter))) << "cell " << k << " \"" << odd.toStdString() << "\"";
      }
    }
  }
}

// Range leaves out its end, so the indexes are 0 to 68, one for each line of everyLineOfFour.
INSTANTIATE_TEST_SUITE_P(AllSixtyNine, EachLine, ::testing::Range(0, 69));

TEST(FourInARow, EmptyColourMatchesNothing) {
  // An empty board has four equal cells on every line, so comparing cells alone would find a win
  // for Ninguna.
  EXPECT_FALSE(modelo::Tablero{}.cuatroEnRaya(modelo::Ficha::Ninguna));
  BitBoard m;
  for (int c = 1; c <= 4; ++c) m.put(c, 1, kYellow);
  EXPECT_FALSE(boardOf(m).cuatroEnRaya(modelo::Ficha::Ninguna));
}

// Random positions, gravity or not, against the bit-mask test.
TEST(FourInARow, AgreesWithBitMasksOnRandomBoards) {
  // A fixed seed, with plain remainders instead of a standard distribution, gives the same boards
  // with every library, so a board number in a failure can be found again.
  std::mt19937 rng(20240611);
  for (int n = 0; n < 4000; ++n) {
    BitBoard m;
    // The share of cells to fill, 0 to 99 per cent, drawn anew for each board so that sparse and
    // crowded ones both come up.
    const int fill = static_cast<int>(rng() % 100);
    // Each colour has 21 pieces to play.
    int yellow = 0, red = 0;
    for (int c = 1; c <= 7; ++c)
      for (int r = 1; r <= 6; ++r) {
        if (static_cast<int>(rng() % 100) >= fill) continue;
        // An even draw between the colours until one has used its 21; from then on both outcomes
        // give the other. The 42 cells are 21 + 21, so the two never run out before the board
        // ends.
        const bool y = (rng() % 2) ? yellow < 21 : red >= 21;
        (y ? yellow : red) += 1;
        m.put(c, r, y ? kYellow : kRed);
      }
    const modelo::Tablero t = boardOf(m);
    for (const QString& letter : {kYellow, kRed})
      ASSERT_EQ(t.cuatroEnRaya(fichaOf(letter)), m.four(letter)) << "board " << n << "\n" << describe(t);
  }
}

// ---------------------------------------------------------------- wins through a click

struct DoubleLine {
  const char* what;
  std::vector<std::pair<int, int>> yellowBefore;
  int column;   // yellow's click that completes the lines
  int landRow;  // where that piece lands
  bool challenge;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of the raw
// bytes.
void PrintTo(const DoubleLine& d, std::ostream* os) { *os << d.what; }

class OneWinPerMove : public ::testing::TestWithParam<DoubleLine> {};

TEST_P(OneWinPerMove, EvenWhenThePieceCompletesSeveralLines) {
  const DoubleLine d = GetParam();
  Anfitrion yellow;
  empezar(yellow, modelo::Ficha::Amarilla, d.challenge);
  BitBoard m;
  // Red pieces fill what lies under the yellow ones and under the landing cell.
  for (auto [c, r] : d.yellowBefore) m.put(c, r, kYellow);
  for (int c = 1; c <= 7; ++c) {
    // The landing column needs support up to the row below the piece even when no yellow lies
    // there. In "row_and_column" the click lands on row 5 of column 4, so the top is 4 and row 1,
    // the only gap, is filled with red.
    int top = c == d.column ? d.landRow - 1 : 0;
    for (int r = 1; r <= 6; ++r)
      if (!m.at(c, r).isEmpty()) top = std::max(top, r);
    for (int r = 1; r <= top; ++r)
      if (m.at(c, r).isEmpty()) m.put(c, r, kRed);
    // reach and drop work from the heights, so they are set to match the cells just filled.
    m.height[c] = top;
  }
  // The position must not be won yet, and the next piece in the column must land on landRow;
  // otherwise the click would test something else.
  ASSERT_FALSE(m.four(kYellow));
  ASSERT_EQ(m.height[d.column], d.landRow - 1);
  ASSERT_TRUE(reach(yellow, m, d.column));
  ASSERT_TRUE(yellow->partida().turno());
  m.drop(d.column, kYellow);
  ASSERT_TRUE(m.four(kYellow));
  // Drops the messages sent while reaching the position, so that only those of the winning click
  // are compared.
  yellow.red.olvidar();
  const modelo::Cuentas before = yellow->ranking().propias();
  QStringList sentAtTheBox;
  // Copies what had been sent when the box came up: the move and the result must both be out
  // before the player is told.
  yellow.cajas.onShow = [&](const ShownBox&) { sentAtTheBox = yellow.red.textos(); };

  pulsar(yellow, d.column);

  // One box however many lines were completed. It is fatal because the box is read by index below.
  ASSERT_EQ(yellow.cajas.shown.size(), 1u);
  const auto& box = yellow.cajas.shown[0];
  EXPECT_EQ(box.text, QStringLiteral("Ud. gana."));
  EXPECT_EQ(box.flags, 64);
  EXPECT_EQ(box.title, QStringLiteral("Zafrena"));
  const QString result = d.challenge ? QStringLiteral("PierdesR") : QStringLiteral("Pierdes");
  const QStringList sent{cellCode(d.column, d.landRow), result};
  EXPECT_EQ(sentAtTheBox, sent);
  EXPECT_EQ(yellow.red.textos(), sent);
  const modelo::Cuentas after = yellow->ranking().propias();
  // Only a challenge changes the counts, and it adds one win and one game even when several lines
  // are made at once.
  EXPECT_EQ(after.ganadas - before.ganadas, d.challenge ? 1 : 0);
  EXPECT_EQ(after.partidas - before.partidas, d.challenge ? 1 : 0);
  // By the time the click returns the game is over: the last moves and the pieces are cleared and
  // yellow no longer has the turn.
  EXPECT_TRUE(yellow->tablero().ultimaJugada().isEmpty());
  EXPECT_TRUE(yellow->tablero().jugadaLag().isEmpty());
  EXPECT_EQ(yellow->tablero().fichas(modelo::Ficha::Amarilla) + yellow->tablero().fichas(modelo::Ficha::Roja), 0);
  EXPECT_FALSE(yellow->partida().marcaAmarilla());
  EXPECT_FALSE(yellow->partida().turno());
}

// In "four_lines_in_one_row" the piece in column 4 joins columns 1 to 7, which holds the runs
// starting at 1, 2, 3 and 4.
INSTANTIATE_TEST_SUITE_P(
    Table, OneWinPerMove,
    ::testing::Values(
        DoubleLine{"row_and_column", {{4, 2}, {4, 3}, {4, 4}, {1, 5}, {2, 5}, {3, 5}}, 4, 5, false},
        DoubleLine{"row_and_column_challenge", {{4, 2}, {4, 3}, {4, 4}, {1, 5}, {2, 5}, {3, 5}}, 4, 5, true},
        DoubleLine{"four_lines_in_one_row", {{1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}}, 4, 1, false},
        DoubleLine{"both_diagonals", {{1, 1}, {2, 2}, {3, 3}, {7, 1}, {6, 2}, {5, 3}}, 4, 4, true},
        DoubleLine{"row_1_columns_4_to_7", {{4, 1}, {5, 1}, {6, 1}}, 7, 1, false},
        DoubleLine{"column", {{2, 1}, {2, 2}, {2, 3}}, 2, 4, false},
        DoubleLine{"top_left_diagonal", {{1, 3}, {2, 4}, {3, 5}}, 4, 6, false},
        DoubleLine{"top_right_diagonal", {{7, 3}, {6, 4}, {5, 5}}, 4, 6, false}),
    [](const auto& info) { return std::string(info.param.what); });

// The other side does not test the opponent's move; it waits for the message.
TEST(FourInARow, OpponentsLineIsNotSeenLocally) {
  Pareja<Anfitrion> game(false);
  // Columns in turn, yellow first: yellow gets row 1 of columns 1 to 3 and red lies on top in row
  // 2.
  game.jugar({1, 1, 2, 2, 3, 3});
  pulsar(game.amarilla, 4);
  EXPECT_EQ(game.amarilla.cajas.texts(), std::vector<QString>{QStringLiteral("Ud. gana.")});
  EXPECT_EQ(game.amarilla.red.textos().mid(game.amarilla.red.textos().size() - 2),
            (QStringList{QStringLiteral("41"), QStringLiteral("Pierdes")}));

  // Delivers the move alone. Red now has yellow's four on its board, yet shows no box and takes
  // its turn as after any other move.
  ASSERT_TRUE(game.entregarUno(game.amarilla));
  EXPECT_TRUE(game.roja.cajas.shown.empty());
  EXPECT_EQ(game.roja->tablero().letra(4, 1), kYellow);
  EXPECT_TRUE(game.roja->partida().turno());

  // The second message, "Pierdes", is what ends the game for red.
  ASSERT_TRUE(game.entregarUno(game.amarilla));
  EXPECT_EQ(game.roja.cajas.texts(), std::vector<QString>{QStringLiteral("Ud. pierde.")});
}
