// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program and the real computer opponent on a private X server: the player waits for
// the rival ("Conectar > Esperar el Host"), sets up a challenge through the New Game dialog and
// clicks pieces until a result box comes, checking each of the rival's moves on the board.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QFileInfo>
#include <csignal>
#include <random>

#include "ContraElRival.h"
#include "InfoProceso.h"

using namespace testing_support;
using rival::Posicion;

namespace {

// The program on its own X server (a raw peer stands by unused); the rival is started later.
class RivalContraJugador : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.ready) << s.problem.toStdString(); }
  void TearDown() override {
    if (rival.state() != QProcess::NotRunning) {
      rival.kill();
      rival.waitForFinished(5000);
    }
  }

  void apartarCajas() { testing_support::apartarCajas(s); }
  Shown at(int column, int row) { return shownAt(s, column, row); }
  int rivalDrop(const Posicion& p) { return testing_support::rivalDrop(s, p); }

  SesionDelContrario s;
  JugadorEnPantalla& player() { return *s.player; }
  QProcess rival;
};

}  // namespace

TEST_F(RivalContraJugador, APlayerSetsUpAChallengeAndPlaysItToTheEnd) {
  player().menu(QStringLiteral("c"), QStringLiteral("e"));
  ASSERT_TRUE(player().waitTitle(titles::Waiting)) << "port 1500 in use?";
  rival.setProcessChannelMode(QProcess::ForwardedChannels);
  rival.start(QStringLiteral(ZAFRENA_PROGRAM_DIR "/zafrena-rival"), {QStringLiteral("--nivel"), QStringLiteral("1")});
  ASSERT_TRUE(rival.waitForStarted(10000));
  // It tries once a second; the ports of the last connection may still be held for a minute.
  ASSERT_TRUE(player().waitTitle(titles::Connected, 90000));
  // The greeting lines and the rival's version line.
  ASSERT_TRUE(waitFor([&] { return player().transcriptShowsLine(2); }, 15000));

  // A challenge with yellow, the dialog's colour.
  player().menu(QStringLiteral("c"), QStringLiteral("n"));
  const QString nuevo = player().waitWindow(QStringLiteral("^Nuevo Juego$"));
  ASSERT_FALSE(nuevo.isEmpty()) << "no New Game dialog";
  player().click(nuevo, 1440 + 120 + 200, 120 + 600 + 97);  // "Reto"
  player().click(nuevo, 240 + 487, 1200 + 187);             // "Aceptar"
  ASSERT_TRUE(player().waitNoWindow(QStringLiteral("^Nuevo Juego$")));
  ASSERT_TRUE(waitFor([&] { return judge(player().pixel(kMarkX, kMarkY), s.empty) == Shown::Yellow; }, 15000));

  // The player's moves and the rival's as the board shows them, kept as a position: the box
  // must come exactly when that position ends the game.
  Posicion p;
  std::mt19937_64 azar(19);
  bool box = false;
  while (!box) {
    std::vector<int> libres;
    for (int c = 1; c <= Posicion::kColumnas; ++c)
      if (p.puedeJugar(c)) libres.push_back(c);
    ASSERT_FALSE(libres.empty());
    const int c = libres[azar() % libres.size()];
    const int row = p.filaLibre(c);
    player().clickColumn(c);
    ASSERT_TRUE(waitFor([&] {
      apartarCajas();
      return at(c, row) == Shown::Yellow;
    }, 15000)) << "the click in column " << c << " placed nothing";
    p.jugar(c);
    if (p.ganoElUltimo() || p.llena()) break;
    const int r = rivalDrop(p);
    ASSERT_NE(r, 0) << "the rival's move did not show after " << p.jugadas() << " moves";
    p.jugar(r);
    box = p.ganoElUltimo() || p.llena();
    if (!box) {
      EXPECT_TRUE(player().otherWindows(titles::Box).isEmpty()) << "a box came in the middle of the game";
    }
  }
  ASSERT_TRUE(player().answer(titles::Box, QStringLiteral("Return"))) << "no result box";
  // The board is cleared for the next game.
  EXPECT_TRUE(waitFor([&] {
    for (int c = 1; c <= Posicion::kColumnas; ++c)
      if (at(c, 1) != Shown::Empty) return false;
    return true;
  }));

  // Counted at once: one challenge, won, lost or drawn as the board said.
  const bool playerWon = p.ganoElUltimo() && p.jugadas() % 2 == 1;
  const bool rivalWon = p.ganoElUltimo() && p.jugadas() % 2 == 0;
  const Counts expected{1, playerWon ? 1 : 0, rivalWon ? 1 : 0, p.ganoElUltimo() ? 0 : 1};
  EXPECT_TRUE(waitFor([&] { return storedCounts(s.copy.file(QStringLiteral("Ranking.dat"))) == expected; }));

  // The player leaves; the rival ends with the connection, and well.
  player().menu(QStringLiteral("a"), QStringLiteral("s"));
  ASSERT_TRUE(player().answer(titles::Box, QStringLiteral("alt+s"))) << "no confirmation for leaving a connection";
  EXPECT_TRUE(s.program->finished(20000));
  ASSERT_TRUE(rival.waitForFinished(20000));
  EXPECT_EQ(rival.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(rival.exitCode(), 0);
}

namespace {

// The rivals this test's games started, found among its descendants only: a game that ends
// leaves its orphans to this process, and another test's rival is none of its business.
struct SinRivales {
  QString rival;
  qint64 raiz = adoptarHuerfanos();
  QList<Proceso> todos() const { return descendientesQueEjecutan(raiz, rival); }
  // A rival left behind would go on trying to reach whatever game waits on this machine.
  void matar() const {
    for (const Proceso& p : todos()) ::kill(static_cast<pid_t>(p.pid), SIGKILL);
    waitFor([&] { return todos().isEmpty(); });
  }
  ~SinRivales() { matar(); }
};

// The level dialog's controls, in twips of its client area.
constexpr int kNivelX = 120 + 240 + 300, kNivelY = 120 + 300 + 127;  // level 1; each next one 300 lower
constexpr int kAceptarX = 360 + 607, kAceptarY = 2040 + 187;
const QString kDialogo = QStringLiteral("^Jugar contra el ordenador$");

}  // namespace

// "Conectar > Jugar contra el ordenador" at level 1: the game waits, the real rival joins, the
// game starts by itself (yellow and friendly, the dialog's own choice) and the rival answers the
// player's move; the rival ends with the connection when the player leaves.
TEST_F(RivalContraJugador, TheMenuItemStartsAGameAgainstTheRival) {
  const SinRivales rivales{QFileInfo(s.copy.file(QStringLiteral("zafrena-rival"))).canonicalFilePath()};
  ASSERT_FALSE(rivales.rival.isEmpty());
  player().menu(QStringLiteral("c"), QStringLiteral("j"));
  const QString dialogo = player().waitWindow(kDialogo);
  ASSERT_FALSE(dialogo.isEmpty()) << "no level dialog";
  player().click(dialogo, kNivelX, kNivelY);
  player().click(dialogo, kAceptarX, kAceptarY);
  ASSERT_TRUE(player().waitNoWindow(kDialogo));
  EXPECT_TRUE(waitFor([&] { return rivales.todos().size() == 1; })) << "no rival started";
  // It tries once a second; the ports of the last connection may still be held for a minute.
  ASSERT_TRUE(player().waitTitle(titles::Connected, 90000)) << player().title().toStdString();
  ASSERT_TRUE(waitFor([&] { return player().transcriptShowsLine(2); }, 15000));

  // No other step: the player has yellow and moves first.
  ASSERT_TRUE(waitFor([&] { return judge(player().pixel(kMarkX, kMarkY), s.empty) == Shown::Yellow; }, 15000));
  EXPECT_TRUE(player().otherWindows(QStringLiteral("^Nuevo Juego$")).isEmpty());
  Posicion p;
  player().clickColumn(4);
  ASSERT_TRUE(waitFor([&] { return at(4, 1) == Shown::Yellow; }, 15000));
  p.jugar(4);
  ASSERT_NE(rivalDrop(p), 0) << "the rival did not answer";

  player().menu(QStringLiteral("a"), QStringLiteral("s"));
  ASSERT_TRUE(player().answer(titles::Box, QStringLiteral("alt+s"))) << "no confirmation for leaving a connection";
  EXPECT_TRUE(s.program->finished(20000));
  EXPECT_TRUE(waitFor([&] { return rivales.todos().isEmpty(); }, 20000)) << "the rival outlived the game";
}

// The desktop action's program becomes the game, which asks for the level, waits and starts the
// rival. A game killed outright while the rival is still trying to join leaves no rival behind.
TEST(RivalLanzador, TheDesktopActionWaitsAndStartsTheRivalInOneStep) {
  CopiaDelPrograma copy;
  const SinRivales rivales{QFileInfo(copy.file(QStringLiteral("zafrena-rival"))).canonicalFilePath()};
  ASSERT_FALSE(rivales.rival.isEmpty());
  // The rival's own port held here: it keeps trying, so it is still waiting when the game dies.
  QTcpServer puerto;
  ASSERT_TRUE(puerto.listen(QHostAddress::AnyIPv4, 1501)) << "port 1501 in use";

  std::unique_ptr<Xvfb> x;
  std::unique_ptr<ProgramaEnMarcha> program;
  std::unique_ptr<JugadorEnPantalla> player;
  for (int attempt = 0; attempt < 3; ++attempt) {
    rivales.matar();
    player.reset();
    program.reset();
    x = std::make_unique<Xvfb>();
    if (!x->ok()) continue;
    program = std::make_unique<ProgramaEnMarcha>(*x, copy.file(QStringLiteral("zafrena-contra-ordenador")),
                                               [&] { rivales.matar(); });
    player = std::make_unique<JugadorEnPantalla>(*x, *program);
    if (player->findMainWindow()) break;
    ASSERT_NE(program->process().state(), QProcess::Running) << "the game runs but shows no window";
    player.reset();
  }
  ASSERT_TRUE(player) << "the game did not show its window";
  const QString dialogo = player->waitWindow(kDialogo);
  ASSERT_FALSE(dialogo.isEmpty()) << "the game did not ask for the level";
  EXPECT_TRUE(rivales.todos().isEmpty()) << "a rival before the level was chosen";
  player->click(dialogo, kAceptarX, kAceptarY);
  ASSERT_TRUE(player->waitTitle(titles::Waiting)) << "port 1500 in use?";
  ASSERT_TRUE(waitFor([&] { return rivales.todos().size() == 1; })) << "no rival beside the game";

  // Killed outright, the game runs nothing of its own: the system ends the rival.
  program.reset();
  EXPECT_TRUE(waitFor([&] { return rivales.todos().isEmpty(); }, 20000)) << "the rival outlived the game";
}
