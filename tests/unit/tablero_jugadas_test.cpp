// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cctype>

#include "vista/Celdas.h"
#include "JuegoEnTablero.h"

using namespace testing_support;
using modelo::Ficha;

namespace {

// Drives the game with clicks and received texts, then checks what the board records, what is sent
// and what is shown. Many groups come in two forms over the same table: one on Anfitrion, which
// reads logged events, sounds and boxes, and one on Ventana, which reads the window's controls. A
// test usually starts a game, plays a short script, empties the logs, does one thing and compares.
// The logs have to be emptied after the script, because its moves write to them too. The take-back
// tests join two sides in a Pareja and deliver the texts between them.
const Ficha kAmarilla = Ficha::Amarilla;
const Ficha kRoja = Ficha::Roja;

// Turns a case's text into a name GoogleTest accepts, which rules out spaces and punctuation: "no
// column yet" becomes "no_column_yet". Texts that differ only in such characters would give the
// same name, and names must be unique within a suite. The cast matters because isalnum is
// undefined for negative char values.
std::string nameOf(const char* what) {
  std::string n = what;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// The cells and counts of a board with its two last-move records.
std::string recordOf(const modelo::Tablero& t) {
  // One string holds everything a refused action must leave alone, so a single comparison covers
  // it and a failure prints both states.
  return describe(t) + "last " + t.ultimaJugada().toStdString() + ", lag " + t.jugadaLag().toStdString();
}

}  // namespace

// ---------------------------------------------------------------- own moves

struct OwnMove {
  bool yellow;
  // Steps separated by spaces: "c" and a digit is a click over that column on this side, two
  // digits are a received column and row. "c1 12" puts yellow at the bottom of column 1 and red on
  // top of it, so yellow's next piece there lands in row 3.
  const char* before;  // the game so far, on this side
  int column;
  int row;             // where the piece lands
  // Yellow's pictures are counted from 22 and red's from 1, whichever side is local.
  int expectedPiece;   // the picture that shows
};
void PrintTo(const OwnMove& m, std::ostream* os) {
  *os << (m.yellow ? "yellow" : "red") << " into column " << m.column << " after \"" << m.before << "\"";
}

// In the fifth case yellow has used pictures 22, 23 and 24 in rows 1, 3 and 5 of column 7, with
// red in rows 2 and 4. Red's last move goes to column 1, so yellow's next piece takes row 6 with
// picture 25.
const OwnMove kOwnMoves[] = {
    {true, "", 4, 1, 22},                   // the opening move
    {false, "41", 4, 2, 1},                 // red's answer on top
    {true, "c1 12", 1, 3, 23},              // yellow's second picture
    {false, "71 c7 73 c7 75", 7, 6, 3},     // the top right cell
    {true, "c7 72 c7 74 c7 11", 7, 6, 25},  // red answered elsewhere
    {false, "21", 1, 1, 1},
};

class OwnMoves : public ::testing::TestWithParam<OwnMove> {};

TEST_P(OwnMoves, PlaceSendAndPassTheTurn) {
  const OwnMove m = GetParam();
  Anfitrion me;
  empezar(me, m.yellow ? kAmarilla : kRoja, false);
  seguir(me, m.before);
  // The script's own moves were logged as well; without this the one-entry comparisons below would
  // fail for every case with a longer game before it.
  me.vista.eventos.clear();
  me.vista.sonidos.clear();
  // A script that ended on the other side's turn would make the click do nothing, so this stops
  // the test early with a clear cause.
  ASSERT_TRUE(me->partida().turno());

  pulsar(me, m.column);

  const modelo::Tablero& t = me->tablero();
  const QString code = cellCode(m.column, m.row);
  const QString letter = m.yellow ? kYellow : kRed;
  EXPECT_EQ(t.letra(m.column, m.row), letter);
  EXPECT_EQ(t.altura(m.column), m.row);
  // Comparing the whole list also proves that nothing else was placed or removed.
  EXPECT_EQ(me.vista.eventos, QStringList{QStringLiteral("puesta %1 %2").arg(letter, code)});
  EXPECT_FALSE(me->partida().turno());
  EXPECT_EQ(t.ultimaJugada(), code);
  // An own move fills both records. A received one fills only the last move and leaves this one
  // empty, which ReceivedMoves checks.
  EXPECT_EQ(t.jugadaLag(), code);
  EXPECT_EQ(me.red.textos(), QStringList{code});
  EXPECT_EQ(me.vista.sonidos, std::vector<modelo::Sonido>{modelo::Sonido::Poner});
  EXPECT_TRUE(me.cajas.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, OwnMoves, ::testing::ValuesIn(kOwnMoves));

class OwnMovesShown : public ::testing::TestWithParam<OwnMove> {};

TEST_P(OwnMovesShown, TakeTheNextPictureOfTheOwnPool) {
  const OwnMove m = GetParam();
  Ventana me;
  empezar(me, m.yellow ? kAmarilla : kRoja, false);
  seguir(me, m.before);
  // In the window the enabled click area stands for having the turn, so it must be on before the
  // click and off after it.
  ASSERT_TRUE(me->zona(QStringLiteral("Trans"))->Enabled());
  const int shownBefore = shownPieces(me.w());
  me.g.h.sound.played.clear();

  me.pulsar(m.column);

  EXPECT_TRUE(me->imagen(QStringLiteral("Pieza"), m.expectedPiece)->Visible());
  EXPECT_EQ(me->imagen(QStringLiteral("Pieza"), m.expectedPiece)->Left(), cellLeft(m.column));
  EXPECT_EQ(me->imagen(QStringLiteral("Pieza"), m.expectedPiece)->Top(), cellTop(m.row));
  // Together with the checks on the expected picture, this shows that exactly one more piece is
  // visible.
  EXPECT_EQ(shownPieces(me.w()), shownBefore + 1);
  EXPECT_FALSE(me->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_EQ(me.red.textos(), QStringList{cellCode(m.column, m.row)});
  EXPECT_EQ(me.g.h.sound.played.size(), 1u);
  EXPECT_TRUE(boardConsistent(me.w()));
}

INSTANTIATE_TEST_SUITE_P(Table, OwnMovesShown, ::testing::ValuesIn(kOwnMoves));

// Clicks that place nothing leave the board and the last-move records alone, whatever was
// sent last.
struct NoPlace {
  const char* what;
  // With 0 no game is started at all, so neither colour's mark is up when the click comes.
  int mark;  // 0 none, 1 yellow, 2 red
  const char* before;
  int column;  // 0: the pointer never over a column
  // Sent just before the click. Some of these texts look like move codes, "36" and "44", and must
  // still not pass for a move.
  const char* sentBefore;
};
void PrintTo(const NoPlace& p, std::ostream* os) { *os << p.what; }

// In the first case yellow holds rows 1, 3 and 5 of column 3 and red rows 2, 4 and 6, which leaves
// yellow to move. In the second red fills row 6 itself, so yellow's "11" is needed to bring the
// turn back to red.
const NoPlace kNoPlace[] = {
    {"full column, yellow", 1, "c3 32 c3 34 c3 36", 3, "36"},
    {"full column, red", 2, "31 c3 33 c3 35 c3 11", 3, "Rehacer"},
    {"no column yet", 1, "", 0, "Chat*** a es ahora conocido como b"},
    {"no mark shown", 0, "", 3, "44"},
};

// A template, so that the logged side and the real window are set up by the same steps.
template <class L>
void arrange(L& me, const NoPlace& p) {
  if (p.mark != 0) empezar(me, p.mark == 1 ? kAmarilla : kRoja, false);
  seguir(me, p.before);
}

class ClicksThatPlaceNothing : public ::testing::TestWithParam<NoPlace> {};

TEST_P(ClicksThatPlaceNothing, KeepTheTurnAndTheRecords) {
  const NoPlace p = GetParam();
  Anfitrion me;
  arrange(me, p);
  me->enviar(QString::fromUtf8(p.sentBefore));
  // The text sent above is dropped from the log here, so whatever is found later can only come
  // from the click.
  me.red.olvidar();
  me.vista.sonidos.clear();
  me.vista.eventos.clear();
  const std::string before = recordOf(me->tablero());
  // This holds for all the cases, even the one without a mark, so the refusal can't be put down to
  // the turn.
  ASSERT_TRUE(me->partida().turno());

  pulsar(me, p.column);

  EXPECT_EQ(recordOf(me->tablero()), before);
  EXPECT_TRUE(me->partida().turno());
  EXPECT_TRUE(me.red.envios.empty());
  EXPECT_TRUE(me.cajas.shown.empty());
  EXPECT_TRUE(me.vista.eventos.isEmpty());
  // The drop sound comes before the landing cell is known.
  EXPECT_EQ(me.vista.sonidos.size(), p.mark == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, ClicksThatPlaceNothing, ::testing::ValuesIn(kNoPlace),
                         [](const auto& info) { return nameOf(info.param.what); });

class ClicksThatShowNothing : public ::testing::TestWithParam<NoPlace> {};

TEST_P(ClicksThatShowNothing, KeepTheBoardAsItIs) {
  const NoPlace p = GetParam();
  Ventana me;
  arrange(me, p);
  me->enviar(QString::fromUtf8(p.sentBefore));
  me.red.olvidar();
  me.g.h.sound.played.clear();
  const TableroMostrado before = viewOf(me.w());

  // Moving the pointer would choose a column, so the case without one clicks where the pointer
  // already is.
  if (p.column == 0) clickInPlace(me.w());
  else me.pulsar(p.column);

  EXPECT_TRUE(viewOf(me.w()) == before) << describe(viewOf(me.w()));
  EXPECT_TRUE(me->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_TRUE(me.red.envios.empty());
  EXPECT_TRUE(me.cajas().shown.empty());
  // A click in a started game makes its sound even though no piece lands; without a mark it stays
  // silent.
  EXPECT_EQ(me.g.h.sound.played.size(), p.mark == 0 ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, ClicksThatShowNothing, ::testing::ValuesIn(kNoPlace),
                         [](const auto& info) { return nameOf(info.param.what); });

// Sharing the fixture's name causes no clash: the parameterised tests run under Table/OwnMoves,
// this one under plain OwnMoves.
TEST(OwnMoves, OutOfTurnPlaceNothing) {
  Anfitrion red;
  empezar(red, kRoja, false);
  red.vista.sonidos.clear();
  const std::string before = recordOf(red->tablero());
  pulsar(red, 2);
  EXPECT_EQ(recordOf(red->tablero()), before);
  EXPECT_TRUE(red.red.envios.empty());
  // Unlike a click on a full column, a click out of turn makes no sound: it is turned away before
  // that point.
  EXPECT_TRUE(red.vista.sonidos.empty());
}

TEST(OwnMovesShown, DisabledBoardTakesNoClick) {
  Ventana red;
  empezar(red, kRoja, false);
  const TableroMostrado before = viewOf(red.w());
  red.pulsar(2);
  EXPECT_TRUE(viewOf(red.w()) == before);
  // The disabled area ignores the pointer's move as well as the click, so no column is left chosen
  // for later.
  EXPECT_EQ(red->sesion().apuntada(), 0);
  EXPECT_TRUE(red.sesion().tablero().ultimaJugada().isEmpty());
  EXPECT_FALSE(red->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_TRUE(red.red.envios.empty());
}

// ---------------------------------------------------------------- received moves

struct Received {
  bool localYellow;
  const char* before;
  const char* code;
  // Asserted before the code arrives, so a wrong script is told apart from a wrong landing.
  int countBefore;    // the local count of the code's column before it arrives
  int expectedPiece;  // the picture that shows
};
void PrintTo(const Received& m, std::ostream* os) {
  *os << (m.localYellow ? "yellow" : "red") << " receives " << m.code << " after \"" << m.before << "\"";
}

// In the third case yellow's "45" sets the count of column 4 to 5 and red answers in column 1.
// "43" then fills row 3, the count stays at max(3, 5) = 5, and yellow's second picture, 23, is
// used.
const Received kReceived[] = {
    {false, "", "41", 0, 22},       // red receives the opening
    {false, "", "43", 0, 22},       // the row counts, not the count
    {false, "45 c1", "43", 5, 23},  // below a higher count, which stays
    {true, "c1", "76", 0, 1},
    {true, "c2", "11", 0, 1},
};

class ReceivedMoves : public ::testing::TestWithParam<Received> {};

TEST_P(ReceivedMoves, LandOnTheNamedCell) {
  const Received m = GetParam();
  Anfitrion me;
  empezar(me, m.localYellow ? kAmarilla : kRoja, false);
  seguir(me, m.before);
  const QString code = QString::fromLatin1(m.code);
  // The first digit is the column and the second the row, so "43" gives c = 4 and r = 3.
  const int c = code.at(0).unicode() - '0', r = code.at(1).unicode() - '0';
  ASSERT_EQ(me->tablero().altura(c), m.countBefore);
  me.vista.sonidos.clear();
  me.vista.eventos.clear();

  me.recibir(code);

  const modelo::Tablero& t = me->tablero();
  // A received piece has the opponent's colour, the opposite of the local one.
  const QString letter = m.localYellow ? kRed : kYellow;
  EXPECT_EQ(t.letra(c, r), letter);
  // The column's count is its highest piece: a code below it never lowers it.
  EXPECT_EQ(t.altura(c), std::max(r, m.countBefore));
  EXPECT_EQ(me.vista.eventos, QStringList{QStringLiteral("puesta %1 %2").arg(letter, code)});
  EXPECT_TRUE(me->partida().turno());
  EXPECT_EQ(t.ultimaJugada(), code);
  // In the cases whose script holds an own click, that click had filled this record, so the
  // arriving move must have emptied it.
  EXPECT_TRUE(t.jugadaLag().isEmpty());
  // Receiving a move sends nothing back.
  EXPECT_TRUE(me.red.envios.empty());
  EXPECT_EQ(me.vista.sonidos, std::vector<modelo::Sonido>{modelo::Sonido::Poner});
  EXPECT_TRUE(me.cajas.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ReceivedMoves, ::testing::ValuesIn(kReceived));

class ReceivedMovesShown : public ::testing::TestWithParam<Received> {};

TEST_P(ReceivedMovesShown, TakeTheNextPictureOfTheOpponentsPool) {
  const Received m = GetParam();
  Ventana me;
  empezar(me, m.localYellow ? kAmarilla : kRoja, false);
  seguir(me, m.before);
  const QString code = QString::fromLatin1(m.code);
  const int c = code.at(0).unicode() - '0', r = code.at(1).unicode() - '0';
  me.g.h.sound.played.clear();

  me.recibir(code);

  EXPECT_TRUE(me->imagen(QStringLiteral("Pieza"), m.expectedPiece)->Visible());
  EXPECT_EQ(me->imagen(QStringLiteral("Pieza"), m.expectedPiece)->Left(), cellLeft(c));
  EXPECT_EQ(me->imagen(QStringLiteral("Pieza"), m.expectedPiece)->Top(), cellTop(r));
  // The opponent's move hands the turn over, so the area must be on even where it was off before.
  EXPECT_TRUE(me->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_EQ(me.g.h.sound.played.size(), 1u);
  EXPECT_TRUE(boardConsistent(me.w()));
}

INSTANTIATE_TEST_SUITE_P(Table, ReceivedMovesShown, ::testing::ValuesIn(kReceived));

// A code naming a taken cell (a repeat after "Lag") changes nothing at all.
struct Repeat {
  const char* code;
  // Decides whose turn it is when the repeat arrives: red's if it has not answered yet, yellow's
  // if it has.
  bool replyMadeFirst;  // the receiver already answered the first copy
};
void PrintTo(const Repeat& p, std::ostream* os) { *os << p.code << (p.replyMadeFirst ? " after the reply" : ""); }

// "51" repeats yellow's latest move and "41" an older one that already has a red piece above it.
// Both name cells that are taken.
const Repeat kRepeats[] = {{"51", false}, {"51", true}, {"41", false}, {"41", true}};

// Red's side of yellow 4, red 4, yellow 5 and maybe red's answer in column 2.
const char* repeatGame(const Repeat& p) { return p.replyMadeFirst ? "41 c4 51 c2" : "41 c4 51"; }

class RepeatedMoves : public ::testing::TestWithParam<Repeat> {};

TEST_P(RepeatedMoves, AreDropped) {
  const Repeat p = GetParam();
  Anfitrion red;
  empezar(red, kRoja, false);
  seguir(red, repeatGame(p));
  const std::string before = recordOf(red->tablero());
  // Kept and compared later, because a dropped repeat must neither give the turn to red nor take
  // it away.
  const bool turn = red->partida().turno();
  red.vista.sonidos.clear();
  red.vista.eventos.clear();

  red.recibir(QString::fromLatin1(p.code));

  EXPECT_EQ(recordOf(red->tablero()), before);
  EXPECT_EQ(red->partida().turno(), turn);
  EXPECT_TRUE(red.vista.sonidos.empty());
  EXPECT_TRUE(red.vista.eventos.isEmpty());
  EXPECT_TRUE(red.red.envios.empty());
  EXPECT_TRUE(red.cajas.shown.empty());

  // The next own piece in that column still lands on top of what is there.
  const int c = p.code[0] - '0';
  // For "41" column 4 already holds two pieces, so red's next one must go out as "43"; for "51" it
  // is "52". Had the repeat been counted, the row would be one too high.
  const int count = red->tablero().altura(c);
  // Where red has already replied it has no turn, and a click would place nothing, so those cases
  // end here.
  if (red->partida().turno()) {
    pulsar(red, c);
    EXPECT_EQ(red->tablero().altura(c), count + 1);
    EXPECT_EQ(red.red.textos(), QStringList{cellCode(c, count + 1)});
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatedMoves, ::testing::ValuesIn(kRepeats));

class RepeatedMovesShown : public ::testing::TestWithParam<Repeat> {};

TEST_P(RepeatedMovesShown, ShowNothingNew) {
  const Repeat p = GetParam();
  Ventana red;
  empezar(red, kRoja, false);
  seguir(red, repeatGame(p));
  const TableroMostrado before = viewOf(red.w());
  const bool turn = red->zona(QStringLiteral("Trans"))->Enabled();
  red.g.h.sound.played.clear();

  red.recibir(QString::fromLatin1(p.code));

  EXPECT_TRUE(viewOf(red.w()) == before) << describe(viewOf(red.w()));
  EXPECT_EQ(red->zona(QStringLiteral("Trans"))->Enabled(), turn);
  EXPECT_TRUE(red.g.h.sound.played.empty());
  EXPECT_TRUE(boardConsistent(red.w()));

  const int c = p.code[0] - '0';
  if (red->zona(QStringLiteral("Trans"))->Enabled()) {
    red.pulsar(c);
    // The snapshot was taken before the repeat, so a count raised by the repeat would show up here
    // as a difference of 2.
    EXPECT_EQ(red.sesion().tablero().altura(c), before.altura[c] + 1);
    EXPECT_TRUE(boardConsistent(red.w()));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatedMovesShown, ::testing::ValuesIn(kRepeats));

// A late repeat that arrives once the game is over (neither mark shown) has no colour and
// would stay on the next game's board on this side only: it is dropped.
TEST(RepeatedMoves, AfterTheEndOfTheGameAreDropped) {
  Ventana red;
  empezar(red, kRoja, false);
  seguir(red, "41 Pierdes");
  const TableroMostrado before = viewOf(red.w());
  // Confirms that "Pierdes" really ended the game; with red's mark still up this would only be
  // another repeat within a game.
  ASSERT_FALSE(red->imagen(QStringLiteral("FR"))->Visible());
  red.g.h.sound.played.clear();

  red.recibir(QStringLiteral("41"));

  EXPECT_TRUE(viewOf(red.w()) == before) << describe(viewOf(red.w()));
  // The end of the game emptied the board, so cell 4,1 is free again. The rule about taken cells
  // can't reject this code; only the missing marks can.
  EXPECT_EQ(red.sesion().tablero().altura(4), 0);
  EXPECT_TRUE(red.sesion().tablero().letra(4, 1).isEmpty());
  EXPECT_TRUE(red.sesion().tablero().ultimaJugada().isEmpty());
  EXPECT_TRUE(red.g.h.sound.played.empty());
  EXPECT_EQ(shownPieces(red.w()), 0);
}

// ---------------------------------------------------------------- take-backs

struct TakeBack {
  bool yellowAsks;
  int column;
};
void PrintTo(const TakeBack& t, std::ostream* os) {
  *os << (t.yellowAsks ? "yellow" : "red") << " asks, column " << t.column;
}

// Both colours ask in column 5, then the outermost columns 1 and 7 are tried as well.
const TakeBack kTakeBacks[] = {{true, 5}, {false, 5}, {true, 1}, {false, 7}};

// The asker's last move into t.column, then the request, granted and answered.
template <class L>
struct TakeBackGame {
  // Leaves the asker as the last to have moved: yellow after a single move, red after answering in
  // the same column. The "Lag" record is read before the request because granting it empties that
  // record. The delivery carries the request over and the answer back, so both sides are finished
  // when the constructor returns.
  explicit TakeBackGame(const TakeBack& t) : t(t) {
    game.jugar(t.yellowAsks ? std::vector<int>{t.column} : std::vector<int>{t.column, t.column});
    lagBefore = sesionDe(asker()).tablero().jugadaLag();
    pedirAnular(asker());
    game.entregar();
  }
  L& asker() { return t.yellowAsks ? game.amarilla : game.roja; }
  L& granter() { return t.yellowAsks ? game.roja : game.amarilla; }
  // Yellow opens in the empty column and lands in row 1; red answers on top of it in row 2.
  int row() const { return t.yellowAsks ? 1 : 2; }
  // The asker moves again into the freed cell.
  void moveAgain() {
    // The click alone changes the asker's side only; the delivery after it brings the other board
    // level.
    pulsar(asker(), t.column);
    game.entregar();
  }
  TakeBack t;
  Pareja<L> game{false};
  QString lagBefore;
};

class TakeBacks : public ::testing::TestWithParam<TakeBack> {};

TEST_P(TakeBacks, ClearTheSameCellOnBothSides) {
  const TakeBack t = GetParam();
  TakeBackGame<Anfitrion> g(t);
  Anfitrion& asker = g.asker();
  Anfitrion& granter = g.granter();

  EXPECT_EQ(asker.red.textos(), (QStringList{cellCode(t.column, g.row()), QStringLiteral("Anular")}));
  EXPECT_EQ(granter.cajas.texts(), std::vector<QString>{QStringLiteral("El contrincate pide anular la jugada.\r\n¿Admite la petición?")});
  // Only the last text is compared, since a yellow granter has its own opening move in the log
  // too.
  EXPECT_EQ(granter.red.textos().last(), QStringLiteral("AnularOK"));
  EXPECT_EQ(asker.cajas.texts(), std::vector<QString>{QStringLiteral("Ya puede hacer el nuevo movimiento.")});
  const QString piece = QStringLiteral("quitada ") + (t.yellowAsks ? kYellow : kRed);
  for (Anfitrion* s : {&asker, &granter}) {
    const modelo::Tablero& b = (*s)->tablero();
    EXPECT_TRUE(b.letra(t.column, g.row()).isEmpty());
    // The freed cell was the column's highest, so the count falls by one: to 0 when yellow asked,
    // to 1 when red did.
    EXPECT_EQ(b.altura(t.column), g.row() - 1);
    EXPECT_TRUE(b.ultimaJugada().isEmpty());
    // The log also holds the pieces placed during set-up, so it is filtered down to the removals.
    // There must be exactly one on each side.
    EXPECT_EQ(s->vista.eventos.filter(QStringLiteral("quitada")), QStringList{piece});
  }
  EXPECT_EQ(recordOf(asker->tablero()), recordOf(granter->tablero()));
  // The move taken back is no longer the one a "Lag" sends again.
  EXPECT_FALSE(g.lagBefore.isEmpty());
  EXPECT_TRUE(asker->tablero().jugadaLag().isEmpty());
  EXPECT_TRUE(asker->partida().turno());
  EXPECT_FALSE(granter->partida().turno());

  // One take-back per move: a second request finds nothing to take back.
  const std::size_t sent = granter.red.envios.size();
  const std::string before = recordOf(granter->tablero());
  granter.recibir(QStringLiteral("Anular"));
  EXPECT_EQ(granter.red.envios.size(), sent);
  // Still the one box from the first request: the second is ignored without asking the player.
  EXPECT_EQ(granter.cajas.shown.size(), 1u);
  EXPECT_EQ(recordOf(granter->tablero()), before);

  g.moveAgain();
  // Only cells and counts are compared here. After a new move the full records differ, because the
  // mover keeps its code for "Lag" and the receiver's record is empty.
  EXPECT_EQ(describe(asker->tablero()), describe(granter->tablero()));
  EXPECT_EQ(asker->tablero().letra(t.column, g.row()), t.yellowAsks ? kYellow : kRed);
  EXPECT_EQ(granter->tablero().letra(t.column, g.row()), t.yellowAsks ? kYellow : kRed);
}

INSTANTIATE_TEST_SUITE_P(Table, TakeBacks, ::testing::ValuesIn(kTakeBacks));

class TakeBacksShown : public ::testing::TestWithParam<TakeBack> {};

TEST_P(TakeBacksShown, ParkTheSamePictureOnBothSides) {
  const TakeBack t = GetParam();
  TakeBackGame<Ventana> g(t);
  // The first picture of the asker's colour, since each colour has made at most one move.
  const int lastPiece = t.yellowAsks ? 22 : 1;
  for (Ventana* s : {&g.asker(), &g.granter()}) {
    EXPECT_FALSE((*s)->imagen(QStringLiteral("Pieza"), lastPiece)->Visible());
    // This is the place where unused pictures wait from the start, so a picture taken back can't
    // be told from one never used.
    EXPECT_EQ((*s)->imagen(QStringLiteral("Pieza"), lastPiece)->Left(), 360);
    EXPECT_EQ((*s)->imagen(QStringLiteral("Pieza"), lastPiece)->Top(), 5160);
    EXPECT_TRUE(boardConsistent(s->w()));
  }
  EXPECT_TRUE(viewOf(g.asker().w()) == viewOf(g.granter().w()));
  EXPECT_TRUE(g.asker()->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_FALSE(g.granter()->zona(QStringLiteral("Trans"))->Enabled());

  g.moveAgain();
  EXPECT_TRUE(viewOf(g.asker().w()) == viewOf(g.granter().w()));
  // The same picture comes back instead of the next one, so the take-back returned it to its pool.
  // If it did not, each take-back would use up a picture.
  EXPECT_TRUE(g.asker()->imagen(QStringLiteral("Pieza"), lastPiece)->Visible());
  EXPECT_TRUE(g.granter()->imagen(QStringLiteral("Pieza"), lastPiece)->Visible());
}

INSTANTIATE_TEST_SUITE_P(Table, TakeBacksShown, ::testing::ValuesIn(kTakeBacks));

// With no last move on the board (none yet, or already taken back) neither a request nor an
// answer takes anything back.
TEST(TakeBackWithoutAMove, ChangesNothing) {
  Pareja<Anfitrion> game(false);
  for (Anfitrion* s : {&game.amarilla, &game.roja}) {
    ASSERT_TRUE((*s)->tablero().ultimaJugada().isEmpty());
    // Given directly to each side on an empty board: no question appears and no answer is sent.
    s->recibir(QStringLiteral("Anular"));
    EXPECT_TRUE(s->cajas.shown.empty());
    EXPECT_TRUE(s->red.envios.empty());
  }
  // Now there is a move, and red's is taken back with consent. That empties the last-move record
  // on both sides again, this time with yellow's piece still in column 3.
  game.jugar({3, 3});
  pedirAnular(game.roja);
  game.entregar();
  ASSERT_TRUE(game.roja->tablero().ultimaJugada().isEmpty());
  for (Anfitrion* s : {&game.amarilla, &game.roja}) {
    const std::string before = recordOf((*s)->tablero());
    // A second consent must not go on to remove the piece underneath, yellow's at 3,1.
    s->recibir(QStringLiteral("AnularOK"));
    EXPECT_EQ(recordOf((*s)->tablero()), before);
  }
}

// An "AnularOK" nobody asked for, or an "Anular" granted out of turn, names the other
// colour's piece: neither take-back may remove it with its own pool's picture. Both sides
// after yellow 3, red 4.
template <class L>
void takeBackOfTheOtherColour(Pareja<L>& game) {
  // Both sides name the same last move, so the record alone does not say whose piece it is; the
  // colour has to be checked as well.
  ASSERT_EQ(sesionDe(game.amarilla).tablero().ultimaJugada(), QStringLiteral("41"));  // red's piece
  ASSERT_EQ(sesionDe(game.roja).tablero().ultimaJugada(), QStringLiteral("41"));      // its own
  // Yellow never asked, and the last piece is red's. Acting on this would remove the opponent's
  // move from yellow's board only.
  game.amarilla.recibir(QStringLiteral("AnularOK"));
  // Here yellow asks although the last move is red's own, so red must not treat it as yellow's
  // piece.
  game.roja.recibir(QStringLiteral("Anular"));
}

TEST(TakeBackOfTheOtherColour, ChangesNothing) {
  Pareja<Anfitrion> game(false);
  game.jugar({3, 4});
  takeBackOfTheOtherColour(game);
  for (Anfitrion* s : {&game.amarilla, &game.roja}) {
    const modelo::Tablero& b = (*s)->tablero();
    EXPECT_EQ(b.letra(3, 1), kYellow);
    EXPECT_EQ(b.letra(4, 1), kRed);
    EXPECT_EQ(b.altura(3), 1);
    EXPECT_EQ(b.altura(4), 1);
    EXPECT_EQ(b.ultimaJugada(), QStringLiteral("41"));
    // The board checks above could pass if a piece were removed and put back; the empty list of
    // removals rules that out.
    EXPECT_TRUE(s->vista.eventos.filter(QStringLiteral("quitada")).isEmpty());
  }
}

TEST(TakeBackOfTheOtherColour, ShowsNoChange) {
  Pareja<Ventana> game(false);
  game.jugar({3, 4});
  // Taken separately for each side, as each is compared only with its own earlier view.
  const TableroMostrado yellowBefore = viewOf(game.amarilla.w()), redBefore = viewOf(game.roja.w());
  takeBackOfTheOtherColour(game);
  EXPECT_TRUE(viewOf(game.amarilla.w()) == yellowBefore) << describe(viewOf(game.amarilla.w()));
  EXPECT_TRUE(viewOf(game.roja.w()) == redBefore) << describe(viewOf(game.roja.w()));
  // Equal views show that nothing changed; this also checks that the pictures and the board still
  // agree with each other.
  EXPECT_TRUE(boardConsistent(game.amarilla.w()));
  EXPECT_TRUE(boardConsistent(game.roja.w()));
}
