// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "ZafrenaDePrueba.h"
#include "ParDeVentanas.h"
#include "Resultados.h"

using namespace testing_support;

namespace {

// Common ground for the game tests: a connected pair of windows and the ranking figures each one
// showed before any game, against which the end of a game is measured.
class GamePlay : public ::testing::Test {
 protected:
  // The figures are read once the pair is connected, so they include what connecting put in the
  // labels. The boxes are cleared last, so a test sees just those of its own steps. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(p.net.connect());
    for (ZafrenaDePrueba* z : {&p.host(), &p.client()}) {
      ownBefore[z] = ownLabels(*z);
      oppBefore[z] = opponentLabels(*z);
      p.boxes(*z).clear();
    }
  }
  // What a counted or uncounted end leaves in the rankings of one side.
  void expectRanking(ZafrenaDePrueba& z, Figures own, Figures opp) {
    // A window's own figures must agree in three places: the labels, the totals in memory and the
    // stored file. The opponent's are checked in the labels alone.
    EXPECT_EQ(ownLabels(z), own);
    EXPECT_EQ(totals(z), own);
    EXPECT_EQ(stored(p.windowOf(z)), own);
    EXPECT_EQ(opponentLabels(z), opp);
  }
  void expectUncounted(ZafrenaDePrueba& z) { expectRanking(z, ownBefore[&z], oppBefore[&z]); }

  ParDeVentanas p;
  // Keyed by window address, which holds because p owns the windows for the whole test. SetUp()
  // fills both keys; operator[] would quietly give default figures for an unknown one.
  std::map<const ZafrenaDePrueba*, Figures> ownBefore, oppBefore;
};

}  // namespace

// ---------------------------------------------------------------- whole games to a win

struct WinCase {
  const char* name;
  // Who sets up the game, whether that side takes red, and whether it is a challenge game, whose
  // result counts in the rankings.
  bool hostChooses, chooserRed, challenge;
  std::vector<int> columns;  // from yellow's first move; the last one wins
  bool yellowWins;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

// GamePlay is already a test fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second fixture base.
class WholeGame : public GamePlay, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WholeGame, ToAWin) {
  const WinCase c = GetParam();
  ZafrenaDePrueba& chooser = c.hostChooses ? p.host() : p.client();
  ASSERT_TRUE(p.setUp(chooser, c.chooserRed, c.challenge));
  // Colour and connection role are independent. In friendly_red_client_chose_red the chooser is
  // the client and takes red, so yellow, who opens, is the host.
  ZafrenaDePrueba& yellow = c.chooserRed ? p.other(chooser) : chooser;
  ZafrenaDePrueba& red = p.other(yellow);
  EXPECT_TRUE(yellow.imagen(QStringLiteral("FA"))->Visible());
  EXPECT_TRUE(red.imagen(QStringLiteral("FR"))->Visible());
  // Yellow has the first move, so its drop zone alone is open.
  EXPECT_TRUE(yellow.zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_FALSE(red.zona(QStringLiteral("Trans"))->Enabled());
  for (ZafrenaDePrueba* z : {&yellow, &red}) {
    // Taking back a move is offered in friendly games only; the LAG request is there in both
    // kinds.
    EXPECT_EQ(z->menu(QStringLiteral("mnuAJugada"))->Enabled(), !c.challenge);
    EXPECT_TRUE(z->menu(QStringLiteral("mnuRecargar"))->Enabled());
  }

  ASSERT_TRUE(p.play(yellow, c.columns));
  ZafrenaDePrueba& winner = c.yellowWins ? yellow : red;
  ZafrenaDePrueba& loser = p.other(winner);
  // The winner makes the last move and knows the result first; the loser learns it when that move
  // arrives. Waiting for the loser's box therefore covers both sides.
  ASSERT_TRUE(waitFor([&] { return p.boxes(loser).saw(kPierde); }));
  // Comparing the whole list also proves that no other box came up during the game.
  EXPECT_EQ(p.boxes(winner).texts(), std::vector<QString>{kGana});
  EXPECT_EQ(p.boxes(loser).texts(), std::vector<QString>{kPierde});
  EXPECT_TRUE(noGame(winner));
  EXPECT_TRUE(noGame(loser));
  if (c.challenge) {
    // Each window keeps both players' figures, so one game changes four sets: the winner adds a
    // win to its own and a loss to the opponent's, and the loser does the reverse.
    expectRanking(winner, plus(ownBefore[&winner], Won), plus(oppBefore[&winner], Lost));
    expectRanking(loser, plus(ownBefore[&loser], Lost), plus(oppBefore[&loser], Won));
  } else {
    expectUncounted(winner);
    expectUncounted(loser);
  }
  // The connection stays for the next game.
  EXPECT_TRUE(p.host().sesion().conectado());
  EXPECT_TRUE(p.client().sesion().conectado());
}

// Yellow plays the odd places of each list, so an odd length ends with yellow's win and an even
// one with red's. {1, 2, 1, 2, 1, 2, 1} stacks four yellow pieces in column 1; {1, 7, 2, 6, 1, 5,
// 2, 4} gives red 7, 6, 5 and 4 on the bottom row.
INSTANTIATE_TEST_SUITE_P(
    Games, WholeGame,
    ::testing::Values(WinCase{"friendly_yellow_host", true, false, false, {1, 2, 1, 2, 1, 2, 1}, true},
                      WinCase{"friendly_red_client_chose_red", false, true, false, {1, 2, 1, 2, 3, 2, 3, 2}, false},
                      WinCase{"challenge_yellow_client", false, false, true, {4, 4, 5, 5, 6, 6, 7}, true},
                      WinCase{"challenge_red_host_chose_red", true, true, true, {1, 7, 2, 6, 1, 5, 2, 4}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The 42 moves fill seven columns of six. Columns 1 to 3 begin with yellow; the single 5 then
// passes the turn, so column 4 begins with red. The bottom row thus reads three yellow, one red,
// three yellow, with no four together.
TEST_F(GamePlay, ChallengeToAFullBoardDraw) {
  ASSERT_TRUE(p.setUp(p.host(), false, true));
  // Filled without four in a row; red's 21st piece is the last.
  const std::vector<int> columns = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 5, 4, 4,
                                    4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7};
  ASSERT_TRUE(p.play(p.host(), columns));
  // The client, as red, drops the last piece, so the host is the second to learn of the draw.
  ASSERT_TRUE(waitFor([&] { return p.boxes(p.host()).saw(kEmpate); }));
  for (ZafrenaDePrueba* z : {&p.host(), &p.client()}) {
    EXPECT_EQ(p.boxes(*z).texts(), std::vector<QString>{kEmpate});
    EXPECT_TRUE(noGame(*z));
    expectRanking(*z, plus(ownBefore[z], Drawn), plus(oppBefore[z], Drawn));
  }
}

// ---------------------------------------------------------------- take-back

class TakeBack : public GamePlay, public ::testing::WithParamInterface<bool> {};

TEST_P(TakeBack, AskedAfterAnOwnMove) {
  const bool granted = GetParam();
  ZafrenaDePrueba& yellow = p.client();
  ZafrenaDePrueba& red = p.host();
  ASSERT_TRUE(p.setUp(yellow, false, false));
  // After 4, 4 and 5 there are three pieces and red has the move, so yellow is the side that waits
  // and may ask.
  ASSERT_TRUE(p.play(yellow, {4, 4}));
  ASSERT_TRUE(waitFor([&] { return yellow.zona(QStringLiteral("Trans"))->Enabled(); }));
  ASSERT_TRUE(p.drop(yellow, 5));
  // Only the side that waits may ask: all yellow reads from now on is red's answer.
  Tap tap;
  tap.on(yellow);
  // Red has the move, so its own click must send nothing. The exact comparison of the tap further
  // down, one answer and no more, would show a request.
  red.menu(QStringLiteral("mnuAJugada"))->click();

  // The answer is queued before the click, because red's box takes it as soon as it opens.
  p.boxes(red).answer(granted ? plataforma::mb::Yes : plataforma::mb::No);
  yellow.menu(QStringLiteral("mnuAJugada"))->click();
  const QString answerBox = granted ? QStringLiteral("Ya puede hacer el nuevo movimiento.")
                                    : QStringLiteral("No a sido aceptado el retroceso de la jugada.");
  ASSERT_TRUE(waitFor([&] { return p.boxes(yellow).saw(answerBox); }));
  ASSERT_EQ(p.boxes(red).shown.size(), 1u);
  EXPECT_EQ(p.boxes(red).shown[0].text, QStringLiteral("El contrincate pide anular la jugada.\r\n¿Admite la petición?"));
  EXPECT_EQ(p.boxes(red).shown[0].flags, plataforma::mb::QuestionYesNo);
  EXPECT_EQ(p.boxes(red).shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_TRUE(sameBoard(yellow, red));
  EXPECT_EQ(piecesOn(yellow), granted ? 2 : 3);
  // Yellow's last piece lies in column 5, row 1. Granted, the cell is empty again and two pieces
  // are left; refused, it keeps its "a" and all three stay.
  EXPECT_EQ(yellow.sesion().tablero().letra(5, 1), granted ? QString() : QStringLiteral("a"));
  EXPECT_EQ(tap.all(), granted ? QStringLiteral("AnularOK") : QStringLiteral("AnularC"));
  // Granted, yellow moves again; refused, red still has the move.
  EXPECT_EQ(yellow.zona(QStringLiteral("Trans"))->Enabled(), granted);
  EXPECT_EQ(red.zona(QStringLiteral("Trans"))->Enabled(), !granted);

  ZafrenaDePrueba& next = granted ? yellow : red;
  // A real move proves whose turn it is. Column 6 gets yellow's "a" as third piece after a yes, or
  // red's "r" as fourth after a no.
  ASSERT_TRUE(p.drop(next, 6));
  EXPECT_EQ(piecesOn(red), granted ? 3 : 4);
  EXPECT_EQ(red.sesion().tablero().letra(6, 1), granted ? QStringLiteral("a") : QStringLiteral("r"));
  expectUncounted(yellow);
  expectUncounted(red);
}

INSTANTIATE_TEST_SUITE_P(Answers, TakeBack, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "granted" : "refused"); });

TEST_F(GamePlay, NoTakeBackInAChallengeGame) {
  ASSERT_TRUE(p.setUp(p.host(), false, true));
  ASSERT_TRUE(p.drop(p.host(), 4));
  EXPECT_FALSE(p.host().menu(QStringLiteral("mnuAJugada"))->Enabled());
  EXPECT_FALSE(p.client().menu(QStringLiteral("mnuAJugada"))->Enabled());
  // Even called directly, the command asks nothing in a challenge game.
  Tap tap;
  tap.on(p.client());
  p.host().menu(QStringLiteral("mnuAJugada"))->click();
  ASSERT_TRUE(p.drop(p.client(), 4));
  EXPECT_TRUE(p.boxes(p.client()).shown.empty());
  EXPECT_EQ(piecesOn(p.client()), 2);
  // The next thing the client reads from the host is its move.
  ASSERT_TRUE(p.drop(p.host(), 5));
  // A move is read as column and row, so "51" is column 5, row 1. Any request sent by the earlier
  // click would stand in front of it.
  EXPECT_EQ(tap.all(), QStringLiteral("51"));
}

// ---------------------------------------------------------------- restart

class Restart : public GamePlay, public ::testing::WithParamInterface<bool> {};

TEST_P(Restart, AskedInAChallengeGameCountsNothing) {
  const bool granted = GetParam();
  ASSERT_TRUE(p.setUp(p.host(), false, true));
  // Leaves two pieces on the board and the move with the host, while the client is the one that
  // asks: a restart does not depend on the turn.
  ASSERT_TRUE(p.play(p.host(), {1, 2}));
  ASSERT_TRUE(waitFor([&] { return p.host().zona(QStringLiteral("Trans"))->Enabled(); }));

  p.boxes(p.host()).answer(granted ? plataforma::mb::Yes : plataforma::mb::No);
  p.client().menu(QStringLiteral("mnuRehacer"))->click();
  const QString answerBox = granted ? QStringLiteral("Ya puede poner juego nuevo.") : QStringLiteral("Rehacer rechazado.");
  ASSERT_TRUE(waitFor([&] { return p.boxes(p.client()).saw(answerBox); }));
  ASSERT_EQ(p.boxes(p.host()).shown.size(), 1u);
  EXPECT_EQ(p.boxes(p.host()).shown[0].text,
            QStringLiteral("El contrincante pide Rehacer el juego\r\n¿Desea Rehacer el juego?"));
  EXPECT_EQ(p.boxes(p.host()).shown[0].flags, plataforma::mb::QuestionYesNo);
  for (ZafrenaDePrueba* z : {&p.host(), &p.client()}) {
    if (granted) EXPECT_TRUE(noGame(*z));
    else EXPECT_EQ(piecesOn(*z), 2);
    // Even a granted restart of a challenge game leaves the figures of both players as they were
    // before it.
    expectUncounted(*z);
  }
  if (!granted) {
    // The game goes on.
    ASSERT_TRUE(p.drop(p.host(), 3));
    return;
  }
  // A new game may be set up at once, from either side, and the LAG request is back.
  ASSERT_TRUE(p.setUp(p.client(), true, false));
  EXPECT_TRUE(p.host().imagen(QStringLiteral("FA"))->Visible());
  EXPECT_TRUE(p.host().zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_TRUE(p.host().menu(QStringLiteral("mnuRecargar"))->Enabled());
  EXPECT_TRUE(p.client().menu(QStringLiteral("mnuRecargar"))->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Answers, Restart, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "granted" : "refused"); });

// Setting the game up is enough for the refusal, no move has to be made. Both sides get the
// message, and neither gets the dialog.
TEST_F(GamePlay, NewGameRefusedWhileOneIsSetUp) {
  ASSERT_TRUE(p.setUp(p.host(), false, false));
  for (ZafrenaDePrueba* z : {&p.host(), &p.client()}) {
    z->menu(QStringLiteral("mnuNJuego"))->click();
    EXPECT_TRUE(z->dialogo(QStringLiteral("Nuevo")) == nullptr);
    EXPECT_TRUE(p.boxes(*z).saw(
        QStringLiteral("No a terminado el juego, si quiere empezar\r\nun juego nuevo, presione Rehacer.")));
  }
}

// ---------------------------------------------------------------- a lost move and "Lag"

TEST_F(GamePlay, LostMoveRecoveredWithLagInTheSecondGame) {
  // A first game ends; the second game of the same connection still has the LAG request.
  ASSERT_TRUE(p.setUp(p.host(), false, false));
  ASSERT_TRUE(p.play(p.host(), {1, 2, 1, 2, 1, 2, 1}));
  ASSERT_TRUE(waitFor([&] { return p.boxes(p.client()).saw(kPierde); }));
  // Between two games the LAG request is off, so its return in the second one is the work of the
  // new setup.
  EXPECT_FALSE(p.host().menu(QStringLiteral("mnuRecargar"))->Enabled());
  p.boxes(p.host()).clear();
  p.boxes(p.client()).clear();
  // The host takes red this time, so the client is yellow and opens.
  ASSERT_TRUE(p.setUp(p.host(), true, false));
  ZafrenaDePrueba& yellow = p.client();
  ZafrenaDePrueba& red = p.host();
  ASSERT_TRUE(p.drop(yellow, 4));

  // Red's answer never reaches yellow: its read is lost on the way.
  plataforma::Winsock* socket = yellow.enchufe(QStringLiteral("Cliente"));
  // The session's own handler is put aside and replaced by one that takes the data out of the
  // socket and keeps it from the session. It has to be put back before the request, or yellow
  // would never handle the reply.
  const auto handler = socket->onDataArrival;
  QString lost;
  socket->onDataArrival = [&](long) { lost += socket->GetData(); };
  clickOver(red, 4);
  // "42" is red's move, column 4, row 2, on top of yellow's piece. Waiting for it makes sure the
  // move has been swallowed before the handler returns.
  ASSERT_TRUE(waitFor([&] { return lost == QStringLiteral("42"); }));
  socket->onDataArrival = handler;
  // Red keeps its last move so that it can send it again. Until then neither side has the turn,
  // and the game cannot go on.
  EXPECT_EQ(red.sesion().tablero().jugadaLag(), QStringLiteral("42"));
  EXPECT_FALSE(red.zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_FALSE(yellow.zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_EQ(piecesOn(yellow), 1);

  // Red, who waits, has no lost move of the opponent to ask for: only yellow's request counts.
  ASSERT_TRUE(yellow.menu(QStringLiteral("mnuRecargar"))->Enabled());
  yellow.menu(QStringLiteral("mnuRecargar"))->click();
  // The recovered move has to do all that the lost one would have done: place the piece and give
  // yellow the turn.
  ASSERT_TRUE(waitFor([&] { return yellow.zona(QStringLiteral("Trans"))->Enabled() && sameBoard(yellow, red); }));
  EXPECT_EQ(yellow.sesion().tablero().letra(4, 2), QStringLiteral("r"));
  ASSERT_TRUE(p.drop(yellow, 5));
  EXPECT_TRUE(p.boxes(yellow).shown.empty());
  EXPECT_TRUE(p.boxes(red).shown.empty());
}

TEST_F(GamePlay, LagOnlyWhileWaiting) {
  ASSERT_TRUE(p.setUp(p.host(), false, false));
  // Yellow to move: nothing to ask for, so the client reads the move first.
  Tap tap;
  tap.on(p.client());
  p.host().menu(QStringLiteral("mnuRecargar"))->click();
  ASSERT_TRUE(p.drop(p.host(), 4));
  p.host().menu(QStringLiteral("mnuRecargar"))->click();
  // Expected stream: the move "41", then "Lag" from the second click. Had the first click, made
  // with the move still in hand, sent a request, the text would begin with "Lag".
  ASSERT_TRUE(waitFor([&] { return tap.all() == QStringLiteral("41Lag"); })) << tap.all().toStdString();
  // The client has no move of its own waiting for an answer: no reply, and the game goes on.
  ASSERT_TRUE(p.drop(p.client(), 4));
  EXPECT_EQ(piecesOn(p.host()), 2);
  EXPECT_TRUE(sameBoard(p.host(), p.client()));
}

// ---------------------------------------------------------------- the main window's activation

TEST_F(GamePlay, SetUpGoesOutWhenTheMainWindowIsActivatedAgain) {
  // The client chooses through the real dialog, with the challenge option and the colour left at
  // yellow. Its window is shown first, since this test is about the window becoming active again
  // after the dialog.
  ZafrenaDePrueba& chooser = p.client();
  chooser.show();
  chooser.menu(QStringLiteral("mnuNJuego"))->click();
  auto* dialog = chooser.dialogo<vista::dialogos::Nuevo>(QStringLiteral("Nuevo"));
  ASSERT_NE(dialog, nullptr);
  dialog->EReto->radio()->click();
  dialog->Command1->click();
  // Both signs are waited for together, so that colour and kind of game have arrived before the
  // first move.
  ASSERT_TRUE(waitFor([&] { return p.host().imagen(QStringLiteral("FR"))->Visible() && p.host().etiqueta(QStringLiteral("Partida"))->Caption() == QStringLiteral("Reto"); }));
  EXPECT_TRUE(chooser.imagen(QStringLiteral("FA"))->Visible());
  ASSERT_TRUE(p.drop(chooser, 3));
  // Activated again in the middle of the game, the window does not give yellow the move back.
  chooser.onActivate();
  // The chooser has moved and must wait; were its zone opened here, yellow could move twice in a
  // row.
  EXPECT_FALSE(chooser.zona(QStringLiteral("Trans"))->Enabled());
  ASSERT_TRUE(p.drop(p.host(), 3));
  EXPECT_EQ(piecesOn(chooser), 2);
}
