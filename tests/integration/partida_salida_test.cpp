// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "ZafrenaDePrueba.h"
#include "ParDeVentanas.h"
#include "Resultados.h"

using namespace testing_support;
using modelo::Estado;
using modelo::titulo;

namespace {

// Goes by the end of the path, so the folder of the sounds does not matter.
int disconnectSounds(const VentanaDeJuego& g) {
  int n = 0;
  for (const QString& p : g.h.sound.played) n += p.endsWith(QStringLiteral("Desconectado.wav")) ? 1 : 0;
  return n;
}

enum class Game { None, Friendly, Challenge };
enum class Way { Disconnect, Exit, CloseBox };
// Used for the tests that take a bare Way as parameter, so that a failure names it.
void PrintTo(Way w, std::ostream* os) { *os << (w == Way::Disconnect ? "disconnect" : w == Way::Exit ? "exit" : "close_box"); }

struct LeaveCase {
  const char* name;
  bool hostLeaves;
  Game game;
  Way way;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

// Text of the question expected from the leaver. The close box shares the wording of exit, and a
// friendly game that of no game at all: just a challenge game warns of the loss. The spellings
// must stay as the program shows them, since the tests compare them exactly.
QString confirmation(Way way, bool challenge) {
  if (way == Way::Disconnect)
    return challenge ? QStringLiteral("Esta en una partida de Reto si desconecta perderá.\r\n¿Seguro que quiere desconectar?")
                     : QStringLiteral("Esta en una conexión.\r\n¿Seguro que quiere desconectar?");
  return challenge ? QStringLiteral("Esta en una partida de Reto si sale perderá.\r\n¿Seguro que quiere salir?")
                   : QStringLiteral("Esta en una conecxión. \r\n¿Seguro que quiere salir?");
}

// One side of a connected pair leaves, with or without a game under way. SetUp() brings the pair
// to the moment before the command and records what the tests compare afterwards; leave() gives
// the command, and its question must have an answer queued by then.
class Leaving : public ::testing::TestWithParam<LeaveCase> {
 protected:
  void SetUp() override {
    const LeaveCase c = GetParam();
    ASSERT_TRUE(p.net.connect());
    if (c.game != Game::None) {
      ASSERT_TRUE(p.setUp(p.host(), false, c.game == Game::Challenge));
      // The host always plays yellow here. After 4 and 4 it has the move again, and waiting for
      // that makes sure red's move has arrived before anything is recorded.
      ASSERT_TRUE(p.play(p.host(), {4, 4}));
      ASSERT_TRUE(waitFor([&] { return p.host().zona(QStringLiteral("Trans"))->Enabled(); }));
    }
    leaver = c.hostLeaves ? &p.host() : &p.client();
    opponent = &p.other(*leaver);
    for (ZafrenaDePrueba* z : {leaver, opponent}) {
      own[z] = ownLabels(*z);
      p.boxes(*z).clear();
      // The stored nickname is kept as raw bytes, so that an untouched file can be told from one
      // written again with other contents.
      nick[z] = readBytes(p.windowOf(*z).h.file(QStringLiteral("Nick.dat")));
    }
    // The opponent reads through one of its two sockets, depending on its role, so both are
    // tapped. The setup and the first two moves are over by now and do not appear in the tap.
    tap.on(opponent->enchufe(QStringLiteral("Servidor")));
    tap.on(opponent->enchufe(QStringLiteral("Cliente")));
    // Typed but not confirmed, which lets the tests tell whether leaving stores the text of the
    // box.
    leaver->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Me voy"));
  }

  // The command as the player gives it; the close box must keep the window open.
  void leave(Way way) {
    switch (way) {
      case Way::Disconnect: leaver->menu(QStringLiteral("mnuDesconectar"))->click(); break;
      case Way::Exit: leaver->menu(QStringLiteral("mnuSalir"))->click(); break;
      // A false result means the window refused to close by itself; ending is left to the session,
      // which may still have to wait for the host.
      case Way::CloseBox: EXPECT_FALSE(leaver->close()); break;
    }
  }

  ParDeVentanas p;
  ZafrenaDePrueba* leaver = nullptr;
  ZafrenaDePrueba* opponent = nullptr;
  Tap tap;
  // Own figures and bytes of Nick.dat before leaving, by window.
  std::map<const ZafrenaDePrueba*, Figures> own;
  std::map<const ZafrenaDePrueba*, QByteArray> nick;
};

}  // namespace

TEST_P(Leaving, AnsweredYes) {
  const LeaveCase c = GetParam();
  const bool challenge = c.game == Game::Challenge;
  const bool exits = c.way != Way::Disconnect;
  VentanaDeJuego& lw = p.windowOf(*leaver);
  VentanaDeJuego& ow = p.windowOf(*opponent);

  p.boxes(*leaver).answer(plataforma::mb::Yes);
  leave(c.way);

  // At once, on the leaver's side.
  std::vector<QString> leaverBoxes{confirmation(c.way, challenge)};
  if (challenge) leaverBoxes.push_back(kPierde);
  EXPECT_EQ(p.boxes(*leaver).texts(), leaverBoxes);
  // No is the default button, so a hasty Enter does not leave the game.
  EXPECT_EQ(p.boxes(*leaver).shown[0].flags, plataforma::mb::QuestionYesNoDefaultNo);
  EXPECT_EQ(p.boxes(*leaver).shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(disconnectSounds(lw), 1);
  // Disconnecting drops the role at once; a connecting side that exits keeps it until the
  // host's close.
  const bool roleKept = exits && !c.hostLeaves;
  EXPECT_FALSE(leaver->sesion().servidorConectado());
  EXPECT_EQ(leaver->sesion().clienteConectado(), roleKept);
  EXPECT_FALSE(leaver->menu(QStringLiteral("mnuEhost"))->Checked());
  EXPECT_EQ(leaver->menu(QStringLiteral("mnuChost"))->Checked(), roleKept);
  // Leaving a challenge game costs a loss, counted at once and not after the connection has
  // closed. Otherwise the figures stay.
  const Figures leaverOwn = challenge ? plus(own[leaver], Lost) : own[leaver];
  EXPECT_EQ(ownLabels(*leaver), leaverOwn);
  EXPECT_EQ(totals(*leaver), leaverOwn);
  EXPECT_EQ(stored(lw), leaverOwn);
  // Exiting stores the nickname found in the box; disconnecting leaves the file byte for byte as
  // it was.
  if (exits) EXPECT_EQ(storedNick(lw), QStringLiteral("Me voy"));
  else EXPECT_EQ(readBytes(lw.h.file(QStringLiteral("Nick.dat"))), nick[leaver]);

  if (c.hostLeaves) {
    // The host closes the connection itself; exiting, it ends at once.
    EXPECT_FALSE(leaver->enchufe(QStringLiteral("Servidor"))->isConnected());
    // For a leaving host everything is over within the command itself, so none of these checks has
    // to wait.
    EXPECT_EQ(leaver->Caption(), titulo(Estado::Cerrado));
    EXPECT_EQ(leaver->terminado(), exits);
    EXPECT_FALSE(leaver->reloj(QStringLiteral("Timer"))->Enabled());
  } else {
    // The connecting side waits for the host to close it, its timer watching.
    EXPECT_TRUE(leaver->enchufe(QStringLiteral("Cliente"))->isConnected());
    EXPECT_FALSE(leaver->terminado());
    EXPECT_TRUE(leaver->reloj(QStringLiteral("Timer"))->Enabled());
    EXPECT_EQ(leaver->sesion().salirAlCerrar(), exits);
    // A disconnect from a challenge game shows the closed caption at once; otherwise the
    // caption waits for the host's close.
    EXPECT_EQ(leaver->Caption(), challenge && !exits ? titulo(Estado::Cerrado) : titulo(Estado::Conectado));
    // The connection is still open at this tick, so the timer must not end the program yet, not
    // even for an exit.
    leaver->reloj(QStringLiteral("Timer"))->fire();
    EXPECT_FALSE(leaver->terminado());
  }

  // The opponent learns it, and the host side closes the connection.
  ASSERT_TRUE(waitFor([&] {
    // Both sockets and both captions are waited for, because the two windows learn of the close at
    // different moments.
    return !p.host().enchufe(QStringLiteral("Servidor"))->isConnected() && !p.client().enchufe(QStringLiteral("Cliente"))->isConnected() &&
           p.host().Caption() == titulo(Estado::Cerrado) && p.client().Caption() == titulo(Estado::Cerrado);
  }));
  // A connecting side has to tell the host with "Close", while a host just closes, so its opponent
  // reads nothing. In a challenge game the message also carries the result: "SCloseR" from the
  // host, "CloseR" from the client.
  const QString sent = !challenge ? (c.hostLeaves ? QString() : QStringLiteral("Close"))
                                  : (c.hostLeaves ? QStringLiteral("SCloseR") : QStringLiteral("CloseR"));
  EXPECT_EQ(tap.all(), sent);
  EXPECT_EQ(p.boxes(*opponent).texts(), challenge ? std::vector<QString>{kGana} : std::vector<QString>{});
  const Figures opponentOwn = challenge ? plus(own[opponent], Won) : own[opponent];
  EXPECT_EQ(ownLabels(*opponent), opponentOwn);
  EXPECT_EQ(stored(ow), opponentOwn);
  // The sound belongs to the side that gave the command; the opponent hears none.
  EXPECT_EQ(disconnectSounds(ow), 0);
  EXPECT_FALSE(opponent->terminado());
  for (ZafrenaDePrueba* z : {leaver, opponent}) {
    EXPECT_TRUE(noGame(*z));
    EXPECT_TRUE(opponentBlank(*z));
    EXPECT_EQ(z->sesion().papel(), modelo::Papel::Ninguno);
  }

  // The connecting leaver's timer: an exit ends now, a disconnect only stops the timer.
  if (!c.hostLeaves) {
    // The same tick as before, now with the connection closed. It ends the program after an exit,
    // and after a disconnect it switches itself off.
    leaver->reloj(QStringLiteral("Timer"))->fire();
    EXPECT_EQ(leaver->terminado(), exits);
    EXPECT_EQ(leaver->reloj(QStringLiteral("Timer"))->Enabled(), exits);
  }
  // An exit ends the process exactly once, whether directly, as for the host, or through the
  // timer.
  EXPECT_EQ(p.windowOf(*leaver).h.process.endCalls, exits ? 1 : 0);
}

TEST_P(Leaving, AnsweredNoLeavesEverythingAsItWas) {
  const LeaveCase c = GetParam();
  VentanaDeJuego& lw = p.windowOf(*leaver);
  // The whole file is compared, so even a rewrite with different bytes and equal totals would
  // show.
  const QByteArray ranking = readBytes(lw.h.file(QStringLiteral("Ranking.dat")));
  const Figures opp = opponentLabels(*leaver);

  p.boxes(*leaver).answer(plataforma::mb::No);
  leave(c.way);

  EXPECT_EQ(p.boxes(*leaver).texts(), std::vector<QString>{confirmation(c.way, c.game == Game::Challenge)});
  EXPECT_EQ(leaver->Caption(), titulo(Estado::Conectado));
  // The role, with its menu mark and its flag in the session, is that of the leaver, so host and
  // client are looked up in different places.
  EXPECT_TRUE(c.hostLeaves ? leaver->menu(QStringLiteral("mnuEhost"))->Checked() : leaver->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_TRUE(c.hostLeaves ? leaver->sesion().servidorConectado() : leaver->sesion().clienteConectado());
  EXPECT_EQ(opponentLabels(*leaver), opp);
  EXPECT_EQ(totals(*leaver), own[leaver]);
  EXPECT_EQ(readBytes(lw.h.file(QStringLiteral("Ranking.dat"))), ranking);
  EXPECT_EQ(readBytes(lw.h.file(QStringLiteral("Nick.dat"))), nick[leaver]);
  EXPECT_EQ(disconnectSounds(lw), 0);
  // The timer that watches for the host's close must not have been started by a refused question.
  EXPECT_FALSE(leaver->reloj(QStringLiteral("Timer"))->Enabled());
  EXPECT_FALSE(leaver->terminado());
  EXPECT_EQ(leaver->sesion().partida().activa(), c.game != Game::None);

  // Nothing went to the opponent: the next thing it reads from the leaver is a move.
  if (c.game == Game::None) {
    // With no game there is no move to wait for, so one is set up now, bringing this case to the
    // same position as the others.
    ASSERT_TRUE(p.setUp(p.host(), false, false));
    ASSERT_TRUE(p.play(p.host(), {4, 4}));
    ASSERT_TRUE(waitFor([&] { return p.host().zona(QStringLiteral("Trans"))->Enabled(); }));
  }
  ASSERT_TRUE(p.drop(p.host(), 5));
  ASSERT_TRUE(p.drop(p.client(), 5));
  if (c.game == Game::None) {
    // Without a game the tap has seen the whole setup: the client reads colour, kind and the
    // host's moves 41 and 51, and the host reads the client's 42 and 52. With a game from SetUp()
    // only the last move is left, 51 or 52. A message from the refused command would come before
    // these.
    EXPECT_EQ(tap.all(), c.hostLeaves ? QStringLiteral("EAmarillasEAmistoso4151") : QStringLiteral("4252"));
  } else {
    EXPECT_EQ(tap.all(), c.hostLeaves ? QStringLiteral("51") : QStringLiteral("52"));
  }
  // Two pieces in column 4 and two in column 5: both sides could still move.
  EXPECT_EQ(piecesOn(p.client()), 4);
  EXPECT_TRUE(p.boxes(*opponent).shown.empty());
  EXPECT_TRUE(p.host().sesion().conectado() && p.client().sesion().conectado());
}

// Disconnect and exit are taken through each role and kind of game. The close box, which shares
// its text with exit, is tried in four combinations.
INSTANTIATE_TEST_SUITE_P(
    Table, Leaving,
    ::testing::Values(LeaveCase{"host_disconnects_no_game", true, Game::None, Way::Disconnect},
                      LeaveCase{"host_disconnects_friendly", true, Game::Friendly, Way::Disconnect},
                      LeaveCase{"host_disconnects_challenge", true, Game::Challenge, Way::Disconnect},
                      LeaveCase{"client_disconnects_no_game", false, Game::None, Way::Disconnect},
                      LeaveCase{"client_disconnects_friendly", false, Game::Friendly, Way::Disconnect},
                      LeaveCase{"client_disconnects_challenge", false, Game::Challenge, Way::Disconnect},
                      LeaveCase{"host_exits_no_game", true, Game::None, Way::Exit},
                      LeaveCase{"host_exits_friendly", true, Game::Friendly, Way::Exit},
                      LeaveCase{"host_exits_challenge", true, Game::Challenge, Way::Exit},
                      LeaveCase{"client_exits_no_game", false, Game::None, Way::Exit},
                      LeaveCase{"client_exits_friendly", false, Game::Friendly, Way::Exit},
                      LeaveCase{"client_exits_challenge", false, Game::Challenge, Way::Exit},
                      LeaveCase{"host_close_box_friendly", true, Game::Friendly, Way::CloseBox},
                      LeaveCase{"host_close_box_challenge", true, Game::Challenge, Way::CloseBox},
                      LeaveCase{"client_close_box_no_game", false, Game::None, Way::CloseBox},
                      LeaveCase{"client_close_box_challenge", false, Game::Challenge, Way::CloseBox}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- leaving while waiting as host

class LeavingWhileWaiting : public ::testing::TestWithParam<Way> {};

// A host that nobody has joined yet has no opponent and no game to lose, so leaving needs no
// confirmation, and the socket is closed within the command, without any waiting.
TEST_P(LeavingWhileWaiting, StopsListeningWithoutAQuestion) {
  ParEnRed net;
  ZafrenaDePrueba& host = *net.host.w;
  host.menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(host.Caption(), titulo(Estado::Esperando));
  ASSERT_EQ(host.enchufe(QStringLiteral("Servidor"))->StateValue(), plataforma::Winsock::Listening);
  net.host.h.boxes.clear();
  // Again typed without confirming; the exit below has to store it.
  host.texto(QStringLiteral("NChat"))->setText(QStringLiteral("Espero"));

  if (GetParam() == Way::Disconnect) host.menu(QStringLiteral("mnuDesconectar"))->click();
  else host.menu(QStringLiteral("mnuSalir"))->click();

  EXPECT_TRUE(net.host.h.boxes.shown.empty());
  EXPECT_EQ(host.enchufe(QStringLiteral("Servidor"))->StateValue(), plataforma::Winsock::Closed);
  if (GetParam() == Way::Disconnect) {
    EXPECT_FALSE(host.menu(QStringLiteral("mnuEhost"))->Checked());
    // Stopping the wait gives the caption for disconnected, not the one for closed that ends a
    // real connection.
    EXPECT_EQ(host.Caption(), titulo(Estado::Desconectado));
    EXPECT_FALSE(host.terminado());
    // The port is free again: the same window can wait anew.
    host.menu(QStringLiteral("mnuEhost"))->click();
    EXPECT_EQ(host.Caption(), titulo(Estado::Esperando));
    EXPECT_TRUE(net.host.h.boxes.shown.empty());
    // The second wait is ended by hand, so that the port does not stay taken.
    host.enchufe(QStringLiteral("Servidor"))->Close();
  } else {
    EXPECT_TRUE(host.terminado());
    EXPECT_EQ(storedNick(net.host), QStringLiteral("Espero"));
    // An exit stores the ranking too, even though no game was played.
    EXPECT_EQ(stored(net.host), totals(host));
  }
}

// The close box is left out: the test knows two ways, and anything but Disconnect would be treated
// as the exit menu.
INSTANTIATE_TEST_SUITE_P(Ways, LeavingWhileWaiting, ::testing::Values(Way::Disconnect, Way::Exit),
                         [](const auto& info) { return std::string(info.param == Way::Disconnect ? "disconnect" : "exit"); });
