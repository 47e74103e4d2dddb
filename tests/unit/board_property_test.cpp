#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "BoardPlay.h"

using namespace testing_support;

// Random games between two windows through the real handlers: own moves clicked on one
// side, whatever that side sends received on the other, with take-backs, lost moves fetched
// again with "Lag" and "Lag" repeats of moves that had arrived. A bit-mask model of the
// board follows along and judges every position.

namespace {

const QString kWin = QStringLiteral("Ud. gana.");
const QString kDraw = QStringLiteral("Empate.");

bool isCode(const QString& t) {
  return t.size() == 2 && t.at(0) >= QLatin1Char('1') && t.at(0) <= QLatin1Char('7') && t.at(1) >= QLatin1Char('1') &&
         t.at(1) <= QLatin1Char('6');
}

// A message the peer holds back for a while; messages of one sender keep their order.
struct Pending {
  Side* from;
  Side* to;
  QString text;
};

class Match {
 public:
  explicit Match(unsigned seed) : rng(seed) { scratch->Partida->setCaption(QStringLiteral("Amistoso")); }

  void playGames(int games) {
    for (int n = 0; n < games && !::testing::Test::HasFailure(); ++n) playGame(n);
  }

  int moves = 0, wins = 0, draws = 0, takeBacks = 0, lagFetches = 0, repeats = 0, fullClicks = 0, restarts = 0;

 private:
  std::mt19937 rng;
  Side a, b, scratch;
  BitBoard model;
  std::optional<Pending> held;
  int lastColumn = 0;  // the column of the last move on the board, 0 once taken back

  int roll(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }

  void deliver(Side& to, const QString& text) {
    if (isCode(text)) receiveMove(to.w(), text);
    else receiveResult(to.w(), text);
  }

  // Anything held back from this sender arrives before its next message.
  void flushFrom(Side& from) {
    if (held && held->from == &from) {
      const Pending p = *held;
      held.reset();
      deliver(*p.to, p.text);
      ++repeats;
    }
  }

  // Comprobar_Cuatro on a copy of the model's position, for both colours.
  void judge() {
    for (const QString& letter : {kYellow, kRed}) {
      for (int c = 1; c <= 7; ++c)
        for (int r = 1; r <= 6; ++r) scratch->Casillas[c][r] = model.at(c, r);
      const int before = scratch.boxes.count(kWin);
      scratch->Color = letter;
      scratch->Comprobar_Cuatro();
      ASSERT_EQ(scratch.boxes.count(kWin) - before, model.four(letter) ? 1 : 0)
          << "\"" << letter.toStdString() << "\"\n" << describe(viewOf(scratch.w()));
    }
  }

  void checkBoth(const char* after) {
    SCOPED_TRACE(after);
    ASSERT_TRUE(viewOf(a.w()) == viewOf(b.w())) << describe(viewOf(a.w())) << describe(viewOf(b.w()));
    ASSERT_TRUE(boardConsistent(a.w()));
    ASSERT_TRUE(boardConsistent(b.w()));
    ASSERT_TRUE(sameCells(a.w(), model));
  }

  void playGame(int n) {
    Side& yellow = n % 2 == 0 ? a : b;
    Side& red = n % 2 == 0 ? b : a;
    const bool challenge = roll(3) == 0;
    // Careful players avoid completing a line, so that boards also fill up.
    const bool careful = roll(3) == 0;
    setUpGame(yellow.w(), red.w(), challenge);
    model = BitBoard{};
    lastColumn = 0;
    for (int step = 0; step < 200; ++step) {
      ASSERT_NE(yellow->Trans->Enabled(), red->Trans->Enabled()) << "game " << n << " step " << step;
      Side& mover = yellow->Trans->Enabled() ? yellow : red;
      Side& waiter = &mover == &yellow ? red : yellow;
      const QString& letter = &mover == &yellow ? kYellow : kRed;
      const int action = roll(1000);
      if (action < 100 && !challenge && lastColumn != 0) {
        takeBack(mover, waiter);
      } else if (action < 160) {
        clickOutOfTurn(waiter);
      } else if (action < 165) {
        // A restart agreed by both players.
        flushFrom(waiter);
        flushFrom(mover);
        mover->Reiniciar_Partida();
        waiter->Reiniciar_Partida();
        model = BitBoard{};
        ++restarts;
        checkBoth("restart");
        return;
      } else {
        if (ownMove(mover, waiter, letter, challenge, careful)) return;
      }
      if (::testing::Test::HasFatalFailure()) return;
    }
    FAIL() << "game " << n << " did not end";
  }

  // True when the move ended the game.
  bool ownMove(Side& mover, Side& waiter, const QString& letter, bool challenge, bool careful) {
    int col = 1 + roll(7);
    if (careful && roll(10) != 0) {
      std::vector<int> safe;
      for (int c = 1; c <= 7; ++c) {
        BitBoard next = model;
        if (next.height[c] == 6) continue;
        next.drop(c, letter);
        if (!next.four(letter)) safe.push_back(c);
      }
      if (!safe.empty()) col = safe[static_cast<std::size_t>(roll(static_cast<int>(safe.size())))];
    }
    if (model.height[col] < 6) {
      BitBoard next = model;
      next.drop(col, letter);
      // A repeat still on its way when the game ends would land on the next game's board.
      if (next.four(letter) || next.full()) flushFrom(waiter);
    }
    const BoardView before = viewOf(mover.w());
    const QString ultima = mover->Ultima_Jugada, lag = mover->Jugada_Lag;
    const std::size_t sent = mover.sends.sent.size();
    const int winsBefore = mover.boxes.count(kWin), drawsBefore = mover.boxes.count(kDraw);

    clickColumn(mover.w(), col);

    if (model.height[col] == 6) {
      ++fullClicks;
      EXPECT_TRUE(viewOf(mover.w()) == before);
      EXPECT_TRUE(mover->Trans->Enabled());
      EXPECT_EQ(mover->Ultima_Jugada, ultima);
      EXPECT_EQ(mover->Jugada_Lag, lag);
      EXPECT_EQ(mover.sends.sent.size(), sent);
      return false;
    }
    model.drop(col, letter);
    ++moves;
    const QString code = cellCode(col, model.height[col]);
    judge();
    const bool win = model.four(letter);
    const bool draw = !win && model.full();
    std::vector<QString> expected{code};
    if (win) expected.push_back(challenge ? QStringLiteral("PierdesR") : QStringLiteral("Pierdes"));
    if (draw) expected.push_back(challenge ? QStringLiteral("EmpateR") : QStringLiteral("Empate"));
    const std::vector<QString> out(mover.sends.sent.begin() + static_cast<long>(sent), mover.sends.sent.end());
    EXPECT_EQ(out, expected);
    EXPECT_EQ(mover.boxes.count(kWin) - winsBefore, win ? 1 : 0);
    EXPECT_EQ(mover.boxes.count(kDraw) - drawsBefore, draw ? 1 : 0);
    EXPECT_FALSE(mover->Trans->Enabled());
    if (!win && !draw) {
      EXPECT_EQ(mover->Ultima_Jugada, code);
      EXPECT_EQ(mover->Jugada_Lag, code);
    }

    flushFrom(mover);
    const bool lost = !win && !draw && roll(6) == 0;
    if (lost) {
      // The waiting side asks for the move again; the mover still has it to send.
      EXPECT_FALSE(waiter->Trans->Enabled());
      deliver(waiter, mover->Jugada_Lag);
      ++lagFetches;
    } else {
      for (const QString& t : out) deliver(waiter, t);
    }
    if (win || draw) {
      (win ? wins : draws) += 1;
      model = BitBoard{};
      lastColumn = 0;
      checkBoth("end of game");
      for (Side* s : {&mover, &waiter}) {
        EXPECT_FALSE((*s)->FA->Visible() || (*s)->FR->Visible());
        EXPECT_FALSE((*s)->Trans->Enabled());
      }
      return true;
    }
    lastColumn = col;
    EXPECT_TRUE(waiter->Trans->Enabled());
    EXPECT_EQ(waiter->Ultima_Jugada, code);
    // A "Lag" that crossed the move: the copy comes now or later, but before anything
    // else the mover sends.
    if (roll(4) == 0) {
      if (roll(2) == 0) {
        deliver(waiter, mover->Jugada_Lag);
        ++repeats;
      } else {
        held = Pending{&mover, &waiter, mover->Jugada_Lag};
      }
    }
    checkBoth("move");
    return false;
  }

  // The side that moved last asks to take the move back.
  void takeBack(Side& granter, Side& asker) {
    flushFrom(asker);  // its "Anular" comes after anything it sent before
    if (roll(4) == 0) return;  // refused: nothing changes
    ASSERT_TRUE(grantTakeBack(granter.w()));
    flushFrom(granter);  // then its "AnularOK"
    takeBackAccepted(asker.w());
    model.lift(lastColumn);
    lastColumn = 0;
    ++takeBacks;
    judge();
    checkBoth("take-back");
    // Only one move can be taken back.
    EXPECT_FALSE(grantTakeBack(asker.w()));
    EXPECT_FALSE(grantTakeBack(granter.w()));
  }

  void clickOutOfTurn(Side& waiter) {
    const BoardView before = viewOf(waiter.w());
    const std::size_t sent = waiter.sends.sent.size();
    const int columna = waiter->Columna;
    clickColumn(waiter.w(), 1 + roll(7));
    EXPECT_TRUE(viewOf(waiter.w()) == before);
    EXPECT_EQ(waiter.sends.sent.size(), sent);
    EXPECT_EQ(waiter->Columna, columna);
  }
};

}  // namespace

class RandomGames : public ::testing::TestWithParam<unsigned> {};

TEST_P(RandomGames, KeepBothBoardsEqual) {
  Match m(GetParam());
  m.playGames(200);
  for (auto [name, count] : {std::pair{"wins", m.wins}, {"draws", m.draws}, {"takeBacks", m.takeBacks},
                              {"lagFetches", m.lagFetches}, {"repeats", m.repeats}, {"fullClicks", m.fullClicks},
                              {"restarts", m.restarts}, {"moves", m.moves}})
    RecordProperty(name, count);
  // The mix reached every kind of step.
  EXPECT_GT(m.wins, 0);
  EXPECT_GT(m.draws, 0);
  EXPECT_GT(m.takeBacks, 0);
  EXPECT_GT(m.lagFetches, 0);
  EXPECT_GT(m.repeats, 0);
  EXPECT_GT(m.fullClicks, 0);
  EXPECT_GT(m.restarts, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGames, ::testing::Values(11u, 2024u, 90210u));
