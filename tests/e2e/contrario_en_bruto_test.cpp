// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program against a peer made of plain sockets: the exact greeting bytes in both roles,
// a game played by sending cell codes, every message of the vocabulary with the state it leaves,
// messages joined in one write, and a peer that goes away without a leaving message.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "SesionDelContrario.h"

using namespace testing_support;

namespace {

class RawPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.ready) << s.problem.toStdString();
  }
  SesionDelContrario s;
};

TEST_F(RawPeerTest, GreetingAsHostIsTheRankingThenTheVersionLineAnsweringThePeers) {
  ASSERT_TRUE(s.hostAndGreet());
  EXPECT_EQ(s.player->title(), titles::Connected);
  // A second ranking message is answered again, with the same line.
  s.peer.send("R12/5/6/1");
  EXPECT_EQ(s.peer.read(int(versionBytes().size())), versionBytes());
  EXPECT_TRUE(s.player->otherWindows(titles::Box).isEmpty());
}

TEST_F(RawPeerTest, GreetingAsClientComesFromPort1501AndAnswersTheHostsRanking) {
  ASSERT_TRUE(s.connectAndGreet());
  EXPECT_EQ(s.peer.remotePort(), 1501);
  EXPECT_EQ(s.player->title(), titles::Connected);
  // Later arrivals find the opponent's figures filled and send no ranking again.
  s.peer.send("R1/1/1/1");
  EXPECT_EQ(s.peer.read(int(versionBytes().size())), versionBytes());
}

TEST_F(RawPeerTest, AChallengeGameByCellCodesThatTheProgramWins) {
  ASSERT_TRUE(s.hostAndGreet());
  // The peer plays yellow in a challenge; each set-up message in a write of its own.
  s.peer.send("EAmarillas");
  ASSERT_TRUE(waitFor([&] { return judge(s.player->pixel(kMarkX, kMarkY), s.empty) == Shown::Red; }, 15000));
  s.peer.send("EReto");
  const int peerColumns[4] = {1, 3, 5, 7};
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(s.peerDrops(peerColumns[k], 1, Shown::Yellow));
    if (k < 3) {
      ASSERT_TRUE(s.programDrops(2, k + 1, Shown::Red));
    }
  }
  // The fourth red piece in column 2 wins: its cell code, then the loss message for the peer.
  s.player->clickColumn(2);
  EXPECT_EQ(s.peer.read(10), QByteArray("24PierdesR"));
  EXPECT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return"))) << "no \"Ud. gana.\" box";
  EXPECT_EQ(s.counts(), (Counts{1, 1, 0, 0}));
  EXPECT_TRUE(s.shows(2, 1, Shown::Empty)) << "the board was not reset";
  EXPECT_EQ(s.player->title(), titles::Connected);
}

// ---------------------------------------------------------------- the vocabulary

enum class Before {
  Greeted,      // connected, greeted, no game
  ProgramMoved, // the program plays yellow and has dropped into column 4 ("41")
  BothMoved,    // ... and the peer has answered in column 4 ("42")
};

struct Cell {
  int column, row;
  Shown shown;
};

struct MessageCase {
  const char* name;
  bool programHosts;
  bool challenge;
  Before before;
  QByteArray message;
  const char* boxKeys;  // the keys that answer the box it brings up; nullptr: no box
  QByteArray reply;     // what the program sends back
  Counts counts;
  QString title;
  std::vector<Cell> cells;
  bool closes;  // the program closes the connection
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.name; }

const Counts kZero{0, 0, 0, 0};
const QString kConnected = titles::Connected;
const QString kClosed = titles::Closed;

const MessageCase kMessages[] = {
    {"AnularGranted", true, false, Before::BothMoved, "Anular", "Return", "AnularOK", kZero, kConnected,
     {{4, 1, Shown::Yellow}, {4, 2, Shown::Empty}}, false},
    {"AnularRefused", true, false, Before::BothMoved, "Anular", "alt+n", "AnularC", kZero, kConnected,
     {{4, 1, Shown::Yellow}, {4, 2, Shown::Red}}, false},
    {"AnularOK", true, false, Before::ProgramMoved, "AnularOK", "Return", "", kZero, kConnected,
     {{4, 1, Shown::Empty}}, false},
    {"AnularC", true, false, Before::ProgramMoved, "AnularC", "Return", "", kZero, kConnected,
     {{4, 1, Shown::Yellow}}, false},
    {"Lag", true, false, Before::ProgramMoved, "Lag", nullptr, "41", kZero, kConnected, {{4, 1, Shown::Yellow}}, false},
    {"RehacerGranted", true, true, Before::ProgramMoved, "Rehacer", "Return", "RehacerOK", kZero, kConnected,
     {{4, 1, Shown::Empty}}, false},
    {"RehacerRefused", true, true, Before::ProgramMoved, "Rehacer", "alt+n", "RehacerC", kZero, kConnected,
     {{4, 1, Shown::Yellow}}, false},
    {"RehacerOK", true, false, Before::ProgramMoved, "RehacerOK", "Return", "", kZero, kConnected,
     {{4, 1, Shown::Empty}}, false},
    {"RehacerC", true, false, Before::ProgramMoved, "RehacerC", "Return", "", kZero, kConnected,
     {{4, 1, Shown::Yellow}}, false},
    {"Pierdes", true, false, Before::ProgramMoved, "Pierdes", "Return", "", kZero, kConnected,
     {{4, 1, Shown::Empty}}, false},
    {"PierdesR", true, true, Before::ProgramMoved, "PierdesR", "Return", "", {1, 0, 1, 0}, kConnected,
     {{4, 1, Shown::Empty}}, false},
    {"Empate", true, false, Before::ProgramMoved, "Empate", "Return", "", kZero, kConnected, {{4, 1, Shown::Empty}},
     false},
    {"EmpateR", true, true, Before::ProgramMoved, "EmpateR", "Return", "", {1, 0, 0, 1}, kConnected,
     {{4, 1, Shown::Empty}}, false},
    {"CloseR", true, true, Before::ProgramMoved, "CloseR", "Return", "", {1, 1, 0, 0}, kClosed,
     {{4, 1, Shown::Empty}}, true},
    {"Close", true, false, Before::ProgramMoved, "Close", nullptr, "", kZero, kClosed, {{4, 1, Shown::Empty}}, true},
    {"SCloseRToTheConnectingSide", false, true, Before::ProgramMoved, "SCloseR", "Return", "", {1, 1, 0, 0},
     kConnected, {{4, 1, Shown::Empty}}, false},
    {"CellCodeLandsInItsRow", true, false, Before::ProgramMoved, "43", nullptr, "", kZero, kConnected,
     {{4, 1, Shown::Yellow}, {4, 2, Shown::Empty}, {4, 3, Shown::Red}}, false},
    {"LowerCaseIsNoMessage", true, false, Before::ProgramMoved, "anular", nullptr, "", kZero, kConnected,
     {{4, 1, Shown::Yellow}}, false},
    {"CellCodeWithATrailingBlankIsNoMove", true, false, Before::ProgramMoved, "42 ", nullptr, "", kZero, kConnected,
     {{4, 1, Shown::Yellow}, {4, 2, Shown::Empty}}, false},
};

class Vocabulary : public RawPeerTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(Vocabulary, EachMessageLeavesTheStateItsRowGives) {
  const MessageCase& c = GetParam();
  ASSERT_TRUE(c.programHosts ? s.hostAndGreet() : s.connectAndGreet());
  ASSERT_TRUE(s.programPlaysYellow(c.challenge));
  ASSERT_TRUE(s.programDrops(4, 1, Shown::Yellow));
  if (c.before == Before::BothMoved) {
    ASSERT_TRUE(s.peerDrops(4, 2, Shown::Red));
  }

  s.peer.send(c.message);
  if (c.boxKeys) {
    ASSERT_TRUE(s.player->answer(titles::Box, QString::fromLatin1(c.boxKeys))) << "no box came up";
  }
  if (!c.reply.isEmpty()) {
    EXPECT_EQ(s.peer.read(int(c.reply.size())), c.reply);
  }
  if (c.closes) {
    EXPECT_TRUE(s.peer.waitClosed()) << "the program kept the connection open";
  } else if (c.message != "SCloseR") {
    EXPECT_TRUE(s.answersRanking());
  }
  EXPECT_TRUE(s.player->waitTitle(c.title)) << s.title();
  for (const Cell& cell : c.cells) EXPECT_TRUE(s.shows(cell.column, cell.row, cell.shown));
  EXPECT_EQ(s.counts(), c.counts);
  EXPECT_TRUE(s.player->otherWindows(titles::Box).isEmpty()) << "a box is still open";
  EXPECT_EQ(s.peer.received(), QByteArray()) << "unexpected bytes from the program";
}

INSTANTIATE_TEST_SUITE_P(Messages, Vocabulary, ::testing::ValuesIn(kMessages),
                         [](const auto& info) { return std::string(info.param.name); });

// After a take-back granted, the program moves again into the freed cell.
TEST_F(RawPeerTest, AfterAnularOKTheProgramMovesAgain) {
  ASSERT_TRUE(s.hostAndGreet());
  ASSERT_TRUE(s.programPlaysYellow(false));
  ASSERT_TRUE(s.programDrops(4, 1, Shown::Yellow));
  s.peer.send("AnularOK");
  ASSERT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return")));
  ASSERT_TRUE(s.shows(4, 1, Shown::Empty));
  EXPECT_TRUE(s.programDrops(4, 1, Shown::Yellow));
}

// ---------------------------------------------------------------- joined messages

TEST_F(RawPeerTest, MessagesJoinedInOneWriteEachTakeEffect) {
  ASSERT_TRUE(s.hostAndGreet());
  // Set-up in one write: the peer plays yellow in a challenge.
  s.peer.send("EAmarillasEReto");
  ASSERT_TRUE(waitFor([&] { return judge(s.player->pixel(kMarkX, kMarkY), s.empty) == Shown::Yellow ||
                                   judge(s.player->pixel(kMarkX, kMarkY), s.empty) == Shown::Red; }, 15000));
  EXPECT_EQ(judge(s.player->pixel(kMarkX, kMarkY), s.empty), Shown::Red);
  for (int row = 1; row <= 3; ++row) {
    ASSERT_TRUE(s.peerDrops(1, row, Shown::Yellow));
    ASSERT_TRUE(s.programDrops(2, row, Shown::Red));
  }
  // The winning move and the loss message in one write: the piece shows, the loss counts.
  s.peer.send("14PierdesR");
  EXPECT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return"))) << "no \"Ud. pierde.\" box";
  EXPECT_EQ(s.counts(), (Counts{1, 0, 1, 0}));
  EXPECT_TRUE(s.shows(1, 1, Shown::Empty));
  // A ranking message followed by a chat message: both answered or shown.
  s.peer.send("R9/9/9/9" + wire(QStringLiteral("ChatPeer esta usando Zafrena Versión 1.9")));
  EXPECT_EQ(s.peer.read(int(versionBytes().size())), versionBytes());
}

// Chat lines from the peer, markup and a line that ran into the next included, reach the
// transcript as plain text; the transcript is saved through the Save As dialog to read it.
TEST_F(RawPeerTest, ChatTextFromThePeerIsShownAsItCame) {
  ASSERT_TRUE(s.hostAndGreet());
  // Each line shows under the two greeting lines before the next is sent, so that the two
  // writes cannot join into one.
  s.peer.send(wire(QStringLiteral("Chat<Pepe><b>negrita</b> & <i>¿sí?</i>")));
  ASSERT_TRUE(waitFor([&] { return s.player->transcriptShowsLine(2); }, 15000));
  s.peer.send(wire(QStringLiteral("Chat<Pepe>unoChat<Pepe>dos")));
  ASSERT_TRUE(waitFor([&] { return s.player->transcriptShowsLine(3); }, 15000));

  QTemporaryDir out;
  const QString log = QDir(out.path()).filePath(QStringLiteral("peer.txt"));
  s.player->menu(QStringLiteral("a"), QStringLiteral("g"));
  const QString save = s.player->waitWindow(QStringLiteral("^Guardar archivo$"));
  ASSERT_FALSE(save.isEmpty()) << "no Save As dialog";
  s.player->focus(save);
  s.player->type(log);
  s.player->key(QStringLiteral("Return"));
  ASSERT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return"))) << "no box after saving";
  const QStringList lines = modelo::cp1252::decode(readBytes(log)).split(QStringLiteral("\r\n"));
  EXPECT_TRUE(lines.contains(QStringLiteral("<Pepe><b>negrita</b> & <i>¿sí?</i>"))) << lines.join(u'|').toStdString();
  // Joined chat lines stay one line: a chat message runs to the end of the text.
  EXPECT_TRUE(lines.contains(QStringLiteral("<Pepe>unoChat<Pepe>dos"))) << lines.join(u'|').toStdString();
}

// ---------------------------------------------------------------- going away without a word

struct Gone {
  const char* name;
  bool programHosts;
  bool reset;  // the connection is reset, as when the peer's machine dies; else closed
};

void PrintTo(const Gone& g, std::ostream* os) { *os << g.name; }

class GoneWithoutLeaving : public RawPeerTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(GoneWithoutLeaving, InAChallengeCountsNothingAndTheProgramPlaysAgain) {
  const Gone& g = GetParam();
  ASSERT_TRUE(g.programHosts ? s.hostAndGreet() : s.connectAndGreet());
  ASSERT_TRUE(s.programPlaysYellow(true));
  ASSERT_TRUE(s.programDrops(4, 1, Shown::Yellow));
  ASSERT_TRUE(s.peerDrops(3, 1, Shown::Red));
  if (g.reset) s.peer.vanish();
  else s.peer.close();
  EXPECT_TRUE(s.player->waitTitle(titles::Closed)) << s.title();
  EXPECT_TRUE(s.shows(4, 1, Shown::Empty));
  EXPECT_TRUE(s.shows(3, 1, Shown::Empty));
  EXPECT_EQ(s.counts(), kZero);
  EXPECT_TRUE(s.player->otherWindows(QStringLiteral("^(Zafrena|Error)$")).isEmpty()) << "a box came up";
  // A new connection in the same role, greeted with blank opponent figures.
  if (g.programHosts) {
    ContrarioEnBruto next;
    s.player->menu(QStringLiteral("c"), QStringLiteral("e"));
    ASSERT_TRUE(s.player->waitTitle(titles::Waiting));
    ASSERT_TRUE(next.connectTo(1500));
    EXPECT_EQ(next.read(8), QByteArray("R0/0/0/0"));
    next.send("R1/0/1/0");
    EXPECT_EQ(next.read(int(versionBytes().size())), versionBytes());
    EXPECT_TRUE(s.player->waitTitle(titles::Connected));
  } else {
    EXPECT_TRUE(s.connectAndGreet());
  }
}

const Gone kGone[] = {
    {"ConnectingPeerCloses", true, false},
    {"ConnectingPeerResets", true, true},
    {"HostingPeerCloses", false, false},
    {"HostingPeerResets", false, true},
};

INSTANTIATE_TEST_SUITE_P(Peer, GoneWithoutLeaving, ::testing::ValuesIn(kGone),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
