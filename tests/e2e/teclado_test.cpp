// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program played from the keyboard alone against a peer made of plain sockets: with
// the keyboard focus in the chat box, Ctrl and a column's digit drop every piece of a whole
// challenge game, a key on the peer's turn does nothing, and the chat box takes no digit.

#include <gtest/gtest.h>

#include "SesionDelContrario.h"

using namespace testing_support;

namespace {

// Ctrl and the column's digit; the peer reads the cell code and the program shows its piece.
::testing::AssertionResult tecla(SesionDelContrario& s, int column, int row) {
  s.player->key(QStringLiteral("ctrl+%1").arg(column));
  const QByteArray code = QByteArray::number(column) + QByteArray::number(row);
  const QByteArray got = s.peer.read(2);
  if (got != code) return ::testing::AssertionFailure() << "sent " << got.toStdString() << " for " << code.toStdString();
  return s.shows(column, row, Shown::Yellow);
}

}  // namespace

TEST(KeyboardGame, AChallengeWonWithCtrlAndTheColumnsDigit) {
  SesionDelContrario s;
  ASSERT_TRUE(s.ready) << s.problem.toStdString();
  ASSERT_TRUE(s.hostAndGreet());
  ASSERT_TRUE(s.programPlaysYellow(true));
  // The keyboard focus in the chat input box, where a player who talks while playing has it.
  s.player->focusMain();
  s.player->clickClient(5335 + 80 + 300, 4200 + 140);

  for (int row = 1; row <= 3; ++row) {
    ASSERT_TRUE(tecla(s, 1, row));
    if (row == 1) {
      // The peer's turn: the key drops nothing. A chat line typed after it goes out alone and
      // whole, so the key went before it, sent nothing and put no digit in the box.
      s.player->key(QStringLiteral("ctrl+5"));
      s.player->type(QStringLiteral("x"));
      s.player->key(QStringLiteral("Return"));
      const QByteArray line = wire(QStringLiteral("Chat<Nick>x"));
      EXPECT_EQ(s.peer.read(int(line.size())), line);
      EXPECT_TRUE(s.shows(5, 1, Shown::Empty));
    }
    ASSERT_TRUE(s.peerDrops(2, row, Shown::Red));
  }
  // The fourth piece in column 1 wins: its cell code, then the loss message for the peer.
  s.player->key(QStringLiteral("ctrl+1"));
  EXPECT_EQ(s.peer.read(10), QByteArray("14PierdesR"));
  EXPECT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return"))) << "no \"Ud. gana.\" box";
  EXPECT_EQ(s.counts(), (Counts{1, 1, 0, 0}));
  EXPECT_TRUE(s.shows(1, 1, Shown::Empty)) << "the board was not reset";
  EXPECT_EQ(s.peer.received(), QByteArray()) << "unexpected bytes from the program";
}
