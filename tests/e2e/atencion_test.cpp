// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program under a window manager: while another program's window has the focus, the
// opponent's move makes the game's window demand attention, and coming back to it clears the
// mark; while the game's window is the active one, the opponent's doings mark nothing.

#include <gtest/gtest.h>

#include <cstdio>

#include "SesionDelContrario.h"

using namespace testing_support;

namespace {

const QString kDemandsAttention = QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION");

class Attention : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(s.ready) << s.problem.toStdString(); }

  bool marked() const { return s.x->wmState(s.player->mainWindow()).contains(kDemandsAttention); }
  // The window manager makes the window the active one, as a click on its task bar entry does.
  bool activate(const QString& id) const {
    s.x->run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), id}, 10000);
    return waitFor([&] { return s.x->activeWindow() == id; }, 15000);
  }

  SesionDelContrario s{true};
};

TEST_F(Attention, AMoveWhileThePlayerLooksAwayMarksTheWindowUntilThePlayerComesBack) {
  ASSERT_TRUE(s.hostAndGreet());
  const QString main = s.player->mainWindow();
  ASSERT_TRUE(activate(main));
  // The peer plays yellow in a friendly game and moves first; the set-up is handled before the
  // version line answers the ranking message after it.
  s.peer.send("EAmarillas");
  ASSERT_TRUE(s.answersRanking());
  s.peer.send("EAmistoso");
  ASSERT_TRUE(s.answersRanking());
  EXPECT_FALSE(marked()) << "marked while the window was the active one";

  const QString other = s.x->startClient(QStringLiteral("xmessage"),
                                         {QStringLiteral("-title"), QStringLiteral("Otra ventana"),
                                          QStringLiteral("Otra ventana")},
                                         QStringLiteral("^Otra ventana$"));
  ASSERT_FALSE(other.isEmpty()) << "the other window did not show";
  ASSERT_TRUE(activate(other));
  EXPECT_FALSE(marked()) << "marked with nothing from the opponent";

  // Qt counts its window active for a tenth of a second after the focus has left it, in case the
  // focus comes back to another of its windows, and a move that arrives then marks nothing; the
  // peer's next move, placed out of turn as any received move is, comes well after that.
  s.peer.send("41");
  bool markedByMove = waitFor([&] { return marked(); }, 3000);
  if (!markedByMove) {
    std::printf("the first move came while the window still counted as active\n");
    s.peer.send("51");
    markedByMove = waitFor([&] { return marked(); }, 15000);
  }
  EXPECT_TRUE(markedByMove) << "the move did not mark the window";

  ASSERT_TRUE(activate(main));
  EXPECT_TRUE(waitFor([&] { return !marked(); }, 15000)) << "the mark stayed after the player came back";
  // The move was handled, and nothing else was sent.
  EXPECT_TRUE(s.answersRanking());

  // The window active: a chat line marks nothing.
  s.peer.send(wire(QStringLiteral("ChatPeer hola")));
  EXPECT_TRUE(s.answersRanking());
  EXPECT_EQ(s.x->activeWindow(), main);
  EXPECT_FALSE(marked()) << "marked while the window was the active one";
}

}  // namespace
