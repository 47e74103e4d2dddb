// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "ZafrenaDePrueba.h"
#include "ParEnRed.h"
#include "vista/dialogos/Informacion.h"

using testing_support::ParEnRed;
using testing_support::waitFor;

namespace {

// Two connected windows with known nicknames and the greeting over; each side's transcript is
// then compared as what it held after the greeting plus the lines of the test.
struct ChatPair {
  // The nicknames go in before connect(), so the greeting already runs with them, and the
  // baselines are read after it, so that they hold whatever the greeting wrote. A constructor
  // cannot use the ASSERT macros, which return from the function, so a failed connection is left
  // in connected with both baselines empty; a test must assert it first.
  ChatPair() {
    for (ZafrenaDePrueba* w : {pair.host.w.get(), pair.client.w.get()}) {
      // The live tick would clear the counter at an unknown moment; the tests tick by hand.
      w->reloj(QStringLiteral("TSendas"))->setEnabled(false);
    }
    setNick(*pair.host.w, QStringLiteral("Ana"));
    setNick(*pair.client.w, QStringLiteral("Pepe"));
    connected = pair.connect();
    if (!connected) return;
    hostBase = host()->texto(QStringLiteral("LChat"))->Text();
    clientBase = client()->texto(QStringLiteral("LChat"))->Text();
  }
  // Passes through the box's click handler after setting the text, so the name is taken over by
  // the window's own code and not written into the session.
  static void setNick(ZafrenaDePrueba& w, const QString& nick) {
    w.texto(QStringLiteral("NChat"))->setText(nick);
    w.texto(QStringLiteral("NChat"))->onClick();
  }
  ZafrenaDePrueba* host() const { return pair.host.w.get(); }
  ZafrenaDePrueba* client() const { return pair.client.w.get(); }
  // Waits, because a line from the peer arrives over the connection some time after enter()
  // returns. The comparison is with the whole transcript, so lines must hold everything since the
  // greeting, not just the newest line: after "hola" and "bien" both have to be passed, in order.
  // An unexpected line in between makes the wait fail.
  bool hostShows(const QString& lines) const {
    return waitFor([&] { return host()->texto(QStringLiteral("LChat"))->Text() == hostBase + lines; });
  }
  bool clientShows(const QString& lines) const {
    return waitFor([&] { return client()->texto(QStringLiteral("LChat"))->Text() == clientBase + lines; });
  }
  // The text is set in one piece and only the Enter (13) goes in as a key, which is what sends it.
  static void enter(ZafrenaDePrueba& w, const QString& line) {
    w.texto(QStringLiteral("Chat"))->setText(line);
    w.texto(QStringLiteral("Chat"))->typeKey(13);
  }

  // Owns both windows; the pointers from host() and client() are valid as long as this object
  // lives.
  ParEnRed pair;
  bool connected = false;
  // Transcripts as they stood after the greeting, prefixed to each expected text in hostShows()
  // and clientShows().
  QString hostBase, clientBase;
};

TEST(ChatLoopback, LinesReachThePeerBothWays) {
  ChatPair p;
  ASSERT_TRUE(p.connected);
  ChatPair::enter(*p.client(), QStringLiteral("hola, ¿qué tal?"));
  // The nickname stands in angle brackets with no space after it, and the line ends in CR LF;
  // sender and receiver show the same text.
  EXPECT_TRUE(p.hostShows(QStringLiteral("<Pepe>hola, ¿qué tal?\r\n")));
  EXPECT_TRUE(p.clientShows(QStringLiteral("<Pepe>hola, ¿qué tal?\r\n")));
  // Sending empties the input box. This is checked after the waits, when the line has already been
  // handled on both sides.
  EXPECT_TRUE(p.client()->texto(QStringLiteral("Chat"))->Text().isEmpty());

  ChatPair::enter(*p.host(), QStringLiteral("bien"));
  EXPECT_TRUE(p.clientShows(QStringLiteral("<Pepe>hola, ¿qué tal?\r\n<Ana>bien\r\n")));
  EXPECT_TRUE(p.hostShows(QStringLiteral("<Pepe>hola, ¿qué tal?\r\n<Ana>bien\r\n")));
  EXPECT_TRUE(p.pair.host.h.boxes.shown.empty());
  EXPECT_TRUE(p.pair.client.h.boxes.shown.empty());
}

// One way of making a typed nickname take effect. commit is a plain function pointer, so the
// lambdas in the table cannot capture anything and get the window as their argument.
struct ChangeCase {
  const char* name;
  void (*commit)(ZafrenaDePrueba&);
  // What the peer shows after the announcement.
  const char* peerTail;
  // Value of envios() expected right after the announcement: 1 when Enter in the nickname box made
  // it, 0 for the other ways.
  int counted;
};
// Lets GoogleTest print the case's name in place of its raw bytes; it is found through the
// namespace of ChangeCase, so it has to stay beside it.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class NickChangeLoopback : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(NickChangeLoopback, ReachesThePeer) {
  const ChangeCase& c = GetParam();
  ChatPair p;
  ASSERT_TRUE(p.connected);
  // The new name is only typed here; the way under test, c.commit, is what has to announce it.
  p.client()->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Juan"));
  c.commit(*p.client());
  const QString line = QStringLiteral("*** Pepe es ahora conocido como Juan\r\n");
  // The tail is expected on the peer alone: for ClickInInputBox the host holds the announcement
  // plus an empty line, while the client's own transcript ends with the announcement.
  EXPECT_TRUE(p.clientShows(line));
  EXPECT_TRUE(p.hostShows(line + QString::fromLatin1(c.peerTail)));
  EXPECT_EQ(p.client()->sesion().nickAnunciado(), QStringLiteral("Juan"));
  EXPECT_EQ(p.client()->sesion().envios(), c.counted);
  // The next line carries the new nickname.
  ChatPair::enter(*p.client(), QStringLiteral("soy yo"));
  EXPECT_TRUE(p.hostShows(line + QString::fromLatin1(c.peerTail) + QStringLiteral("<Juan>soy yo\r\n")));
  EXPECT_TRUE(p.clientShows(line + QStringLiteral("<Juan>soy yo\r\n")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, NickChangeLoopback,
    ::testing::Values(
        // A click in the input box: the peer shows an empty line after the announcement.
        ChangeCase{"ClickInInputBox", [](ZafrenaDePrueba& w) { w.texto(QStringLiteral("Chat"))->onClick(); }, "\r\n", 0},
        ChangeCase{"KeyInInputBox", [](ZafrenaDePrueba& w) { w.texto(QStringLiteral("Chat"))->typeKey('s'); w.texto(QStringLiteral("Chat"))->setText(QString()); }, "", 0},
        ChangeCase{"ClickInTranscript", [](ZafrenaDePrueba& w) { w.texto(QStringLiteral("LChat"))->onClick(); }, "", 0},
        ChangeCase{"EnterInNickBox", [](ZafrenaDePrueba& w) { w.texto(QStringLiteral("NChat"))->typeKey(13); }, "", 1}),
    [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

// Silence cannot be waited for, so a chat line follows the Enter: had the unchanged name been
// announced, the announcement would stand before "<Pepe>solo esto" and the exact comparisons would
// fail.
TEST(ChatLoopback, UnchangedNickEnterSendsNothing) {
  ChatPair p;
  ASSERT_TRUE(p.connected);
  p.client()->texto(QStringLiteral("NChat"))->typeKey(13);
  ChatPair::enter(*p.client(), QStringLiteral("solo esto"));
  EXPECT_TRUE(p.hostShows(QStringLiteral("<Pepe>solo esto\r\n")));
  EXPECT_TRUE(p.clientShows(QStringLiteral("<Pepe>solo esto\r\n")));
}

TEST(ChatLoopback, ThreeLinesInOneTickShowTheWarningAndTheTickClearsTheCount) {
  ChatPair p;
  ASSERT_TRUE(p.connected);
  // Grows with each line sent, since hostShows() compares everything after the greeting.
  QString lines;
  for (const char* text : {"uno", "dos"}) {
    lines += QStringLiteral("<Pepe>") + QString::fromLatin1(text) + QStringLiteral("\r\n");
    ChatPair::enter(*p.client(), QString::fromLatin1(text));
    // Each line is read on its own before the next goes.
    ASSERT_TRUE(p.hostShows(lines));
  }
  // Two lines are still within the limit: the count stands at 2 and no dialog exists. The
  // constructor of ChatPair stopped TSendas, so no tick can have lowered it.
  EXPECT_EQ(p.client()->sesion().envios(), 2);
  EXPECT_FALSE(p.client()->dialogo(QStringLiteral("Informacion")));
  lines += QStringLiteral("<Pepe>tres\r\n");
  ChatPair::enter(*p.client(), QStringLiteral("tres"));
  // The third line is sent and echoed all the same.
  EXPECT_TRUE(p.hostShows(lines));
  EXPECT_TRUE(p.clientShows(lines));
  auto* info = p.client()->dialogo<vista::dialogos::Informacion>(QStringLiteral("Informacion"));
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->Label1->Caption(), QStringLiteral("No mandes mas de 2 mensajes en menos de 1 segundos,\r\n"
                                                    "puede producir LAG y la desconexión."));
  // The warning also starts the count again, so the next line makes it 1 and not 4.
  EXPECT_EQ(p.client()->sesion().envios(), 0);
  EXPECT_FALSE(p.host()->dialogo(QStringLiteral("Informacion")));

  // The fourth line starts a new count, which the tick clears.
  lines += QStringLiteral("<Pepe>cuatro\r\n");
  ChatPair::enter(*p.client(), QStringLiteral("cuatro"));
  ASSERT_TRUE(p.hostShows(lines));
  EXPECT_EQ(p.client()->sesion().envios(), 1);
  // The timer is on just for this one fire(), with no waiting in between, so the count read
  // afterwards is the work of that single tick.
  p.client()->reloj(QStringLiteral("TSendas"))->setEnabled(true);
  p.client()->reloj(QStringLiteral("TSendas"))->fire();
  p.client()->reloj(QStringLiteral("TSendas"))->setEnabled(false);
  EXPECT_EQ(p.client()->sesion().envios(), 0);
}

TEST(ChatLoopback, BorrarChatEmptiesTheOwnTranscriptOnly) {
  ChatPair p;
  ASSERT_TRUE(p.connected);
  ChatPair::enter(*p.client(), QStringLiteral("hola"));
  ASSERT_TRUE(p.hostShows(QStringLiteral("<Pepe>hola\r\n")));
  p.client()->boton(QStringLiteral("BChat"))->click();
  EXPECT_TRUE(p.client()->texto(QStringLiteral("LChat"))->Text().isEmpty());
  ChatPair::enter(*p.host(), QStringLiteral("sigo aqui"));
  // hostShows() and clientShows() add the greeting, but the client's transcript has just lost it,
  // so the text is compared here without clientBase.
  EXPECT_TRUE(waitFor([&p] { return p.client()->texto(QStringLiteral("LChat"))->Text() == QStringLiteral("<Ana>sigo aqui\r\n"); }));
  EXPECT_TRUE(p.hostShows(QStringLiteral("<Pepe>hola\r\n<Ana>sigo aqui\r\n")));
}

}  // namespace
