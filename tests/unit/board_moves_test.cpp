#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "BoardPlay.h"

using namespace testing_support;

namespace {

// Fills column c of both boards up to `pieces` with alternating colours, as received moves
// and own moves would have left them, keeping the pools in step.
void preFill(Zafrena& z, int c, int pieces, const QString& first) {
  for (int r = 1; r <= pieces; ++r) {
    const QString letter = (r % 2 == 1) ? first : (first == kYellow ? kRed : kYellow);
    z.Casillas[c][r] = letter;
    const int from = letter == kRed ? 1 : 22;
    for (int i = from; i < from + 21; ++i) {
      if (z.Pieza[i]->Visible()) continue;
      z.Pieza[i]->Move(cellLeft(c), cellTop(r), 492, 492);
      z.Pieza[i]->setVisible(true);
      break;
    }
  }
  z.Altura[c] = pieces;
}

}  // namespace

// ---------------------------------------------------------------- own moves

struct OwnMove {
  bool yellow;
  int column;
  int already;        // pieces in that column before the click
  int expectedPiece;  // the picture that shows
};
void PrintTo(const OwnMove& m, std::ostream* os) {
  *os << (m.yellow ? "yellow" : "red") << " into column " << m.column << " over " << m.already;
}

class OwnMoves : public ::testing::TestWithParam<OwnMove> {};

TEST_P(OwnMoves, PlacesSendsAndPassesTheTurn) {
  const OwnMove m = GetParam();
  Side me, other;
  if (m.yellow) setUpGame(me.w(), other.w(), false);
  else setUpGame(other.w(), me.w(), false);
  me->Trans->setEnabled(true);
  preFill(me.w(), m.column, m.already, kYellow);
  const int shownBefore = static_cast<int>(std::count_if(me->Pieza.begin() + 1, me->Pieza.end(),
                                                         [](const auto& p) { return p->Visible(); }));

  clickColumn(me.w(), m.column);

  const int row = m.already + 1;
  const QString code = cellCode(m.column, row);
  const QString letter = m.yellow ? kYellow : kRed;
  EXPECT_EQ(me->Color, letter);
  EXPECT_EQ(me->Casillas[m.column][row], letter);
  EXPECT_EQ(me->Altura[m.column], row);
  EXPECT_TRUE(me->Pieza[m.expectedPiece]->Visible());
  EXPECT_EQ(me->Pieza[m.expectedPiece]->Left(), cellLeft(m.column));
  EXPECT_EQ(me->Pieza[m.expectedPiece]->Top(), cellTop(row));
  EXPECT_EQ(std::count_if(me->Pieza.begin() + 1, me->Pieza.end(), [](const auto& p) { return p->Visible(); }),
            shownBefore + 1);
  EXPECT_FALSE(me->Trans->Enabled());
  EXPECT_EQ(me->Ultima_Jugada, code);
  EXPECT_EQ(me->Jugada_Lag, code);
  EXPECT_TRUE(me->Envio.isEmpty());
  EXPECT_EQ(me.sends.sent, std::vector<QString>{code});
  EXPECT_EQ(me.g.h.sound.played.size(), 1u);
  EXPECT_TRUE(me.boxes.shown.empty());
  EXPECT_TRUE(boardConsistent(me.w()));
}

INSTANTIATE_TEST_SUITE_P(Table, OwnMoves,
                         ::testing::Values(OwnMove{true, 4, 0, 22},   // the opening move
                                           OwnMove{false, 4, 1, 1},   // red's answer on top
                                           OwnMove{true, 1, 2, 23},   // yellow's second picture
                                           OwnMove{false, 7, 5, 3},   // the top right cell
                                           OwnMove{true, 7, 5, 25}, OwnMove{false, 1, 0, 1}));

// Clicks that place nothing leave the last-move records alone, whatever Envio held.
struct NoPlace {
  const char* what;
  int mark;  // 0 none, 1 yellow, 2 red
  bool full;
  bool noColumn;
  const char* envioBefore;
};
void PrintTo(const NoPlace& p, std::ostream* os) { *os << p.what; }

class ClicksThatPlaceNothing : public ::testing::TestWithParam<NoPlace> {};

TEST_P(ClicksThatPlaceNothing, KeepTheTurnAndTheRecords) {
  const NoPlace p = GetParam();
  Side me;
  if (p.mark == 1) me->FA->setVisible(true);
  if (p.mark == 2) me->FR->setVisible(true);
  me->Trans->setEnabled(true);
  me->Partida->setCaption(QStringLiteral("Amistoso"));
  if (p.full) preFill(me.w(), 3, 6, kYellow);
  me->Ultima_Jugada = QStringLiteral("36");
  me->Jugada_Lag = QStringLiteral("25");
  me->Envio = QString::fromUtf8(p.envioBefore);
  const BoardView before = viewOf(me.w());

  if (p.noColumn) {
    clickInPlace(me.w());
  } else {
    clickColumn(me.w(), 3);
  }

  EXPECT_TRUE(viewOf(me.w()) == before) << describe(viewOf(me.w()));
  EXPECT_TRUE(me->Trans->Enabled());
  EXPECT_EQ(me->Ultima_Jugada, QStringLiteral("36"));
  EXPECT_EQ(me->Jugada_Lag, QStringLiteral("25"));
  EXPECT_TRUE(me->Envio.isEmpty());
  EXPECT_TRUE(me.sends.sent.empty());
  EXPECT_TRUE(me.boxes.shown.empty());
  // The drop sound comes before the landing cell is known.
  EXPECT_EQ(me.g.h.sound.played.size(), p.mark == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClicksThatPlaceNothing,
    ::testing::Values(NoPlace{"full column, yellow", 1, true, false, "36"},
                      NoPlace{"full column, red", 2, true, false, "Rehacer"},
                      NoPlace{"no column yet", 1, false, true, "Chat*** a es ahora conocido como b"},
                      NoPlace{"no mark shown", 0, false, false, "44"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(OwnMoves, DisabledBoardTakesNoClick) {
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  const BoardView before = viewOf(red.w());
  clickColumn(red.w(), 2);
  EXPECT_TRUE(viewOf(red.w()) == before);
  EXPECT_EQ(red->Columna, 0);
  EXPECT_TRUE(red->Ultima_Jugada.isEmpty());
  EXPECT_FALSE(red->Trans->Enabled());
}

// ---------------------------------------------------------------- received moves

struct Received {
  bool localYellow;
  const char* code;
  int countBefore;    // the local count of the code's column before it arrives
  int expectedPiece;  // the picture that shows
};
void PrintTo(const Received& m, std::ostream* os) {
  *os << (m.localYellow ? "yellow" : "red") << " receives " << m.code << " over count " << m.countBefore;
}

class ReceivedMoves : public ::testing::TestWithParam<Received> {};

TEST_P(ReceivedMoves, LandOnTheNamedCell) {
  const Received m = GetParam();
  Side me, other;
  if (m.localYellow) setUpGame(me.w(), other.w(), false);
  else setUpGame(other.w(), me.w(), false);
  me->Trans->setEnabled(false);
  const QString code = QString::fromLatin1(m.code);
  const int c = code.at(0).unicode() - '0', r = code.at(1).unicode() - '0';
  me->Altura[c] = m.countBefore;
  me->Jugada_Lag = QStringLiteral("11");

  receiveMove(me.w(), code);

  const QString letter = m.localYellow ? kRed : kYellow;
  EXPECT_EQ(me->Casillas[c][r], letter);
  EXPECT_EQ(me->Altura[c], r);
  EXPECT_TRUE(me->Pieza[m.expectedPiece]->Visible());
  EXPECT_EQ(me->Pieza[m.expectedPiece]->Left(), cellLeft(c));
  EXPECT_EQ(me->Pieza[m.expectedPiece]->Top(), cellTop(r));
  EXPECT_TRUE(me->Trans->Enabled());
  EXPECT_EQ(me->Ultima_Jugada, code);
  EXPECT_TRUE(me->Jugada_Lag.isEmpty());
  EXPECT_EQ(me->Envio, code);
  EXPECT_TRUE(me.sends.sent.empty());
  EXPECT_EQ(me.g.h.sound.played.size(), 1u);
  EXPECT_TRUE(me.boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ReceivedMoves,
                         ::testing::Values(Received{false, "41", 0, 22},  // red receives the opening
                                           Received{false, "43", 0, 22},  // the row counts, not the count
                                           Received{false, "43", 5, 22},  // even above a stale count
                                           Received{true, "76", 0, 1}, Received{true, "11", 0, 1}));

// A code naming a taken cell (a repeat after "Lag") changes nothing at all.
struct Repeat {
  const char* code;
  bool replyMadeFirst;  // the receiver already answered the first copy
};
void PrintTo(const Repeat& p, std::ostream* os) { *os << p.code << (p.replyMadeFirst ? " after the reply" : ""); }

class RepeatedMoves : public ::testing::TestWithParam<Repeat> {};

TEST_P(RepeatedMoves, AreDropped) {
  const Repeat p = GetParam();
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  clickColumn(yellow.w(), 4);
  receiveMove(red.w(), QStringLiteral("41"));
  clickColumn(red.w(), 4);
  receiveMove(yellow.w(), QStringLiteral("42"));
  clickColumn(yellow.w(), 5);
  receiveMove(red.w(), QStringLiteral("51"));
  if (p.replyMadeFirst) clickColumn(red.w(), 2);

  const BoardView before = viewOf(red.w());
  const bool turn = red->Trans->Enabled();
  const QString ultima = red->Ultima_Jugada, lag = red->Jugada_Lag, envio = red->Envio;
  red.g.h.sound.played.clear();
  const std::size_t sent = red.sends.sent.size();

  receiveMove(red.w(), QString::fromLatin1(p.code));

  EXPECT_TRUE(viewOf(red.w()) == before) << describe(viewOf(red.w()));
  EXPECT_EQ(red->Trans->Enabled(), turn);
  EXPECT_EQ(red->Ultima_Jugada, ultima);
  EXPECT_EQ(red->Jugada_Lag, lag);
  EXPECT_EQ(red->Envio, envio);
  EXPECT_TRUE(red.g.h.sound.played.empty());
  EXPECT_EQ(red.sends.sent.size(), sent);
  EXPECT_TRUE(boardConsistent(red.w()));

  // The next own piece in that column still lands on top of what is there.
  const int c = p.code[0] - '0';
  if (red->Trans->Enabled()) {
    clickColumn(red.w(), c);
    EXPECT_EQ(red->Altura[c], before.altura[c] + 1);
    EXPECT_TRUE(boardConsistent(red.w()));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatedMoves,
                         ::testing::Values(Repeat{"51", false}, Repeat{"51", true}, Repeat{"41", false},
                                           Repeat{"41", true}));

// A late repeat that arrives once the game is over (neither mark shown) has no colour and
// would stay on the next game's board on this side only: it is dropped.
TEST(RepeatedMoves, AfterTheEndOfTheGameAreDropped) {
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  clickColumn(yellow.w(), 4);
  receiveMove(red.w(), QStringLiteral("41"));
  red->Reiniciar_Partida();
  const BoardView before = viewOf(red.w());
  red.g.h.sound.played.clear();

  receiveMove(red.w(), QStringLiteral("41"));

  EXPECT_TRUE(viewOf(red.w()) == before) << describe(viewOf(red.w()));
  EXPECT_EQ(red->Altura[4], 0);
  EXPECT_TRUE(red->Ultima_Jugada.isEmpty());
  EXPECT_TRUE(red.g.h.sound.played.empty());
}

// ---------------------------------------------------------------- take-backs

struct TakeBack {
  bool yellowAsks;
  int column;
};
void PrintTo(const TakeBack& t, std::ostream* os) {
  *os << (t.yellowAsks ? "yellow" : "red") << " asks, column " << t.column;
}

class TakeBacks : public ::testing::TestWithParam<TakeBack> {};

TEST_P(TakeBacks, ClearTheSameCellOnBothSides) {
  const TakeBack t = GetParam();
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  clickColumn(yellow.w(), t.column);
  receiveMove(red.w(), cellCode(t.column, 1));
  if (!t.yellowAsks) {
    clickColumn(red.w(), t.column);
    receiveMove(yellow.w(), cellCode(t.column, 2));
  }
  Side& asker = t.yellowAsks ? yellow : red;
  Side& granter = t.yellowAsks ? red : yellow;
  const int row = t.yellowAsks ? 1 : 2;
  const int lastPiece = t.yellowAsks ? 22 : 1;
  const QString lagBefore = asker->Jugada_Lag;

  ASSERT_TRUE(grantTakeBack(granter.w()));
  takeBackAccepted(asker.w());

  for (Side* s : {&asker, &granter}) {
    EXPECT_TRUE((*s)->Casillas[t.column][row].isEmpty());
    EXPECT_EQ((*s)->Altura[t.column], row - 1);
    EXPECT_TRUE((*s)->Ultima_Jugada.isEmpty());
    EXPECT_FALSE((*s)->Pieza[lastPiece]->Visible());
    EXPECT_EQ((*s)->Pieza[lastPiece]->Left(), 360);
    EXPECT_EQ((*s)->Pieza[lastPiece]->Top(), 5160);
    EXPECT_TRUE(boardConsistent(s->w()));
  }
  EXPECT_TRUE(viewOf(asker.w()) == viewOf(granter.w()));
  // The move taken back is no longer the one a "Lag" sends again.
  EXPECT_FALSE(lagBefore.isEmpty());
  EXPECT_TRUE(asker->Jugada_Lag.isEmpty());
  EXPECT_TRUE(asker->Trans->Enabled());
  EXPECT_FALSE(granter->Trans->Enabled());

  // One take-back per move: a second request finds nothing to take back.
  EXPECT_FALSE(grantTakeBack(granter.w()));

  // The asker moves again into the freed cell.
  clickColumn(asker.w(), t.column);
  receiveMove(granter.w(), cellCode(t.column, row));
  EXPECT_TRUE(viewOf(asker.w()) == viewOf(granter.w()));
  EXPECT_TRUE(asker->Pieza[lastPiece]->Visible());
}

INSTANTIATE_TEST_SUITE_P(Table, TakeBacks,
                         ::testing::Values(TakeBack{true, 5}, TakeBack{false, 5}, TakeBack{true, 1},
                                           TakeBack{false, 7}));

// Without a cell code in Ultima_Jugada neither take-back touches anything.
class TakeBackWithoutAMove : public ::testing::TestWithParam<const char*> {};

TEST_P(TakeBackWithoutAMove, ChangesNothing) {
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  clickColumn(yellow.w(), 3);
  receiveMove(red.w(), QStringLiteral("31"));
  for (Side* s : {&yellow, &red}) {
    (*s)->Ultima_Jugada = QString::fromLatin1(GetParam());
    const BoardView before = viewOf(s->w());
    (*s)->Deshacer_Propia();
    (*s)->Deshacer_Contrario();
    EXPECT_TRUE(viewOf(s->w()) == before);
    EXPECT_EQ((*s)->Ultima_Jugada, QString::fromLatin1(GetParam()));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TakeBackWithoutAMove,
                         ::testing::Values("", "81", "01", "30", "37", "3", "311", "a1", "Rehacer"));

// An "AnularOK" nobody asked for, or an "Anular" granted out of turn, names the other
// colour's piece: neither take-back may remove it with its own pool's picture.
TEST(TakeBackOfTheOtherColour, ChangesNothing) {
  Side yellow, red;
  setUpGame(yellow.w(), red.w(), false);
  clickColumn(yellow.w(), 3);
  receiveMove(red.w(), QStringLiteral("31"));
  clickColumn(red.w(), 4);
  receiveMove(yellow.w(), QStringLiteral("41"));
  ASSERT_EQ(yellow->Ultima_Jugada, QStringLiteral("41"));  // red's piece
  ASSERT_EQ(red->Ultima_Jugada, QStringLiteral("41"));     // its own

  const BoardView yellowBefore = viewOf(yellow.w());
  yellow->Deshacer_Propia();
  EXPECT_TRUE(viewOf(yellow.w()) == yellowBefore) << describe(viewOf(yellow.w()));

  const BoardView redBefore = viewOf(red.w());
  red->Deshacer_Contrario();
  EXPECT_TRUE(viewOf(red.w()) == redBefore) << describe(viewOf(red.w()));
  EXPECT_TRUE(boardConsistent(yellow.w()));
  EXPECT_TRUE(boardConsistent(red.w()));
}
