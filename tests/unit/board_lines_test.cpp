/*
 * Checks the detection of four in a row: the table of lines against an independent enumeration,
 * Comprobar_Cuatro against single lines and random boards, and the messages that follow a winning
 * click. A win shows up as a "Ud. gana." box, so the tests count boxes rather than read a return
 * value. A handled win also empties the board, so a position has to be written again before the
 * next check. In the click tests the two sides are not connected: a move reaches the other window
 * only when the test passes it to receiveMove.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "BoardPlay.h"
#include "modelo/Lineas.h"

using namespace testing_support;

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Every straight run of four cells on the board, found by walking each direction from
// every cell; each line once, its cells sorted.
std::vector<Cells> everyLineOfFour() {
  std::set<Cells> lines;
  // Four directions are enough, because the opposite ones would find the same cells again.
  const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r)
      for (const auto& d : dirs) {
        Cells l;
        for (int k = 0; k < 4; ++k) l.emplace_back(c + k * d[0], r + k * d[1]);
        // A run may leave the board, for example from column 5 to column 8, so it counts only if
        // all its cells are inside.
        const bool inside = std::all_of(l.begin(), l.end(), [](auto p) {
          return p.first >= 1 && p.first <= 7 && p.second >= 1 && p.second <= 6;
        });
        // Sorting gives a line one form whichever way it runs; the table's lines that go towards
        // lower columns are sorted the same way before comparing.
        std::sort(l.begin(), l.end());
        if (inside) lines.insert(l);
      }
  return {lines.begin(), lines.end()};
}

Cells cellsOf(const tablero::Linea& l) {
  Cells out;
  for (const auto& k : l.celdas) out.emplace_back(k.columna, k.fila);
  return out;
}

// Empties the cells only; Altura and the pictures stay as they were.
void clearBoard(Zafrena& z) {
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) z.Casillas[c][r].clear();
}

// Runs the test for `letter` on the board as it is; how many wins it handled.
int winsHandled(Side& s, const QString& letter) {
  // The boxes add up over the life of a Side, so the result is the difference, not the total.
  const int before = s.boxes.count(QStringLiteral("Ud. gana."));
  s->Color = letter;
  s->Comprobar_Cuatro();
  return s.boxes.count(QStringLiteral("Ud. gana.")) - before;
}

QString other(const QString& letter) { return letter == kYellow ? kRed : kYellow; }

}  // namespace

// ---------------------------------------------------------------- the table of lines

TEST(LineTable, HoldsEveryLineOfFourOnce) {
  const std::vector<Cells> all = everyLineOfFour();
  // 24 horizontal, 21 vertical and 12 on each diagonal make 69.
  ASSERT_EQ(all.size(), 69u);
  std::set<Cells> inTable;
  for (const auto& l : tablero::kLineas) {
    Cells c = cellsOf(l);
    std::sort(c.begin(), c.end());
    // insert reports false for a line already seen, which catches duplicates that the set
    // comparison below would hide.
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
  for (auto [c, r] : {std::pair{4, 1}, {3, 1}, {4, 2}, {2, 1}, {3, 2}, {4, 3}, {1, 1}, {2, 2}, {3, 3}, {1, 2}, {2, 3}, {1, 3}})
    order.push_back({c, r, 1, 1});
  for (auto [c, r] : {std::pair{4, 1}, {5, 1}, {4, 2}, {6, 1}, {5, 2}, {4, 3}, {7, 1}, {6, 2}, {5, 3}, {7, 2}, {6, 3}, {7, 3}})
    order.push_back({c, r, -1, 1});
  // Stops the test on a size mismatch, since the loop uses the same index for both lists.
  ASSERT_EQ(order.size(), tablero::kLineas.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Start& s = order[i];
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(tablero::kLineas[i].celdas[k].columna, s.c + k * s.dc) << "line " << i << " cell " << k;
      EXPECT_EQ(tablero::kLineas[i].celdas[k].fila, s.r + k * s.dr) << "line " << i << " cell " << k;
    }
  }
}

// ---------------------------------------------------------------- each line wins

class EachLine : public ::testing::TestWithParam<int> {};

TEST_P(EachLine, WinsForItsColourOnly) {
  // The parameter is an index into the sorted enumeration, not into kLineas.
  const Cells line = everyLineOfFour()[static_cast<std::size_t>(GetParam())];
  Side s;
  for (const QString& letter : {kYellow, kRed}) {
    for (auto [c, r] : line) s->Casillas[c][r] = letter;
    // The other colour goes first because it must leave the line in place; the win that follows
    // clears the board.
    EXPECT_EQ(winsHandled(s, other(letter)), 0);
    EXPECT_EQ(winsHandled(s, letter), 1);
    for (int c = 1; c <= 7; ++c)
      for (int r = 1; r <= 6; ++r) EXPECT_TRUE(s->Casillas[c][r].isEmpty());

    // Three of the colour and one of the other, or one gap, is no line.
    for (std::size_t k = 0; k < 4; ++k) {
      for (const QString& odd : {other(letter), QString()}) {
        clearBoard(s.w());
        for (auto [c, r] : line) s->Casillas[c][r] = letter;
        s->Casillas[line[k].first][line[k].second] = odd;
        EXPECT_EQ(winsHandled(s, letter), 0) << "cell " << k << " \"" << odd.toStdString() << "\"";
      }
    }
    clearBoard(s.w());
  }
}

INSTANTIATE_TEST_SUITE_P(AllSixtyNine, EachLine, ::testing::Range(0, 69));

// Empty cells equal an empty colour, so plain comparison would find a line everywhere; the
// expected count is still 0.
TEST(FourInARow, EmptyColourMatchesNothing) {
  Side s;
  EXPECT_EQ(winsHandled(s, QString()), 0);
}

// Random positions, gravity or not, against the bit-mask test.
TEST(FourInARow, AgreesWithBitMasksOnRandomBoards) {
  Side s;
  // The fixed seed yields the same boards on every run, so a reported board number can be
  // reproduced.
  std::mt19937 rng(20240611);
  for (int n = 0; n < 4000; ++n) {
    BitBoard m;
    // Drawn per board, so positions range from empty (0) to almost full (99).
    const int fill = static_cast<int>(rng() % 100);
    clearBoard(s.w());
    for (int c = 1; c <= 7; ++c)
      for (int r = 1; r <= 6; ++r) {
        if (static_cast<int>(rng() % 100) >= fill) continue;
        const QString letter = (rng() % 2) ? kYellow : kRed;
        s->Casillas[c][r] = letter;
        m.put(c, r, letter);
      }
    for (const QString& letter : {kYellow, kRed}) {
      // Written again from the model for each colour, because a win for yellow has emptied the
      // window's cells.
      for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r) s->Casillas[c][r] = m.at(c, r);
      ASSERT_EQ(winsHandled(s, letter), m.four(letter) ? 1 : 0) << "board " << n << "\n" << describe(viewOf(s.w()));
    }
  }
}

// ---------------------------------------------------------------- wins through a click

struct DoubleLine {
  // Also becomes the test's name, so it may hold only letters, digits and underscores.
  const char* what;
  std::vector<std::pair<int, int>> yellowBefore;
  int column;   // yellow's click that completes the lines
  int landRow;  // where that piece lands
  bool challenge;
};
void PrintTo(const DoubleLine& d, std::ostream* os) { *os << d.what; }

class OneWinPerMove : public ::testing::TestWithParam<DoubleLine> {};

TEST_P(OneWinPerMove, EvenWhenThePieceCompletesSeveralLines) {
  const DoubleLine d = GetParam();
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), d.challenge);
  BitBoard m;
  // Red pieces fill what lies under the yellow ones and under the landing cell.
  for (auto [c, r] : d.yellowBefore) m.put(c, r, kYellow);
  for (int c = 1; c <= 7; ++c) {
    // The clicked column must reach at least the row below the landing cell. With landRow 5 in
    // column 4, top starts at 4.
    int top = c == d.column ? d.landRow - 1 : 0;
    for (int r = 1; r <= 6; ++r)
      if (!m.at(c, r).isEmpty()) top = std::max(top, r);
    // Red may get four in a row here, as in columns 1 to 3 of "row_and_column"; only yellow's
    // lines are tested.
    for (int r = 1; r <= top; ++r)
      if (m.at(c, r).isEmpty()) m.put(c, r, kRed);
    m.height[c] = top;
  }
  for (int c = 1; c <= 7; ++c) {
    for (int r = 1; r <= 6; ++r) yellow->Casillas[c][r] = m.at(c, r);
    yellow->Altura[c] = m.height[c];
  }
  // These checks prove the table entry itself: no yellow line before the click, the right landing
  // row, and a line afterwards.
  ASSERT_FALSE(m.four(kYellow));
  ASSERT_EQ(m.height[d.column], d.landRow - 1);
  m.drop(d.column, kYellow);
  ASSERT_TRUE(m.four(kYellow));

  clickColumn(yellow.w(), d.column);

  ASSERT_EQ(yellow.boxes.shown.size(), 1u);
  const auto& box = yellow.boxes.shown[0];
  EXPECT_EQ(box.text, QStringLiteral("Ud. gana."));
  EXPECT_EQ(box.flags, 64);
  EXPECT_EQ(box.title, QStringLiteral("Zafrena"));
  const QString result = d.challenge ? QStringLiteral("PierdesR") : QStringLiteral("Pierdes");
  EXPECT_EQ(box.envio, result);
  // The move goes out before the result, for example "45" and then "Pierdes".
  EXPECT_EQ(yellow.sends.sent, (std::vector<QString>{cellCode(d.column, d.landRow), result}));
  EXPECT_TRUE(yellow->Ultima_Jugada.isEmpty());
  EXPECT_TRUE(yellow->Jugada_Lag.isEmpty());
  EXPECT_FALSE(yellow->FA->Visible());
  EXPECT_FALSE(yellow->Trans->Enabled());
}

// In "four_lines_in_one_row" the piece in column 4 completes the runs starting at columns 1, 2, 3
// and 4 at once, yet one box is expected. The last four entries complete a single line at an edge
// of the board.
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
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  // Each round puts yellow in row 1 and red above it in row 2, so yellow holds columns 1 to 3 and
  // needs column 4.
  for (int c : {1, 2, 3}) {
    clickColumn(yellow.w(), c);
    receiveMove(red.w(), cellCode(c, 1));
    clickColumn(red.w(), c);
    receiveMove(yellow.w(), cellCode(c, 2));
  }
  clickColumn(yellow.w(), 4);
  EXPECT_EQ(yellow.boxes.count(QStringLiteral("Ud. gana.")), 1);

  // Only the move is passed on, not yellow's result message, so red carries on as if it had the
  // turn.
  receiveMove(red.w(), QStringLiteral("41"));
  EXPECT_TRUE(red.boxes.shown.empty());
  EXPECT_EQ(red->Casillas[4][1], kYellow);
  EXPECT_TRUE(red->Trans->Enabled());
}
