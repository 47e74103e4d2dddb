// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program and a raw peer in a network namespace of their own. A peer that stays silent
// but whose machine answers keeps its connection past the time a vanished one is given; when the
// loopback link goes down under a challenge game, so that the peer's packets stop with no close,
// the program ends the connection as a socket error within that time, counting nothing.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdio>

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "SesionDelContrario.h"
#include "RedPrivada.h"
#include "plataforma/Winsock.h"

using namespace testing_support;
using plataforma::Winsock;

namespace {

// Segments that reached the peer's socket: while nobody sends, only the program's probes.
quint32 segmentsIn(int fd) {
  tcp_info info{};
  socklen_t len = sizeof info;
  if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &len) != 0) return 0;
  return info.tcpi_segs_in;
}

class VanishedPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString why = enterPrivateNetwork();
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    s = std::make_unique<SesionDelContrario>();
    ASSERT_TRUE(s->ready) << s->problem.toStdString();
  }
  std::unique_ptr<SesionDelContrario> s;
};

TEST_F(VanishedPeer, ASilentLivePeerStaysAndAVanishedOneEndsInAnErrorThatCountsNothing) {
  ASSERT_TRUE(s->hostAndGreet());
  ASSERT_TRUE(s->programPlaysYellow(true));
  ASSERT_TRUE(s->programDrops(4, 1, Shown::Yellow));
  ASSERT_TRUE(s->peerDrops(3, 1, Shown::Red));
  const QString rankingFile = s->copy.file(QStringLiteral("Ranking.dat"));
  const QByteArray ranking = readBytes(rankingFile);

  // Silent for longer than a vanished peer is given: the peer's kernel answers each probe.
  const int answeredProbes = Winsock::kPeerGoneSeconds / Winsock::kKeepAliveIdle;
  const quint32 before = segmentsIn(s->peer.fd());
  EXPECT_TRUE(waitFor([&] { return segmentsIn(s->peer.fd()) >= before + answeredProbes; },
                      (Winsock::kPeerGoneSeconds + 2 * Winsock::kKeepAliveIdle) * 1000))
      << "the program did not probe the silent connection";
  EXPECT_EQ(s->player->title(), titles::Connected);
  ASSERT_TRUE(s->answersRanking()) << "the live connection was dropped";

  // The peer's packets stop.
  ASSERT_TRUE(setLoopback(false));
  QElapsedTimer gone;
  gone.start();
  constexpr int kMarginSeconds = 30;
  EXPECT_TRUE(s->player->waitTitle(titles::Idle, (Winsock::kPeerGoneSeconds + kMarginSeconds) * 1000)) << s->title();
  const qint64 noticedMs = gone.elapsed();
  RecordProperty("noticed_after_ms", static_cast<int>(noticedMs));
  std::printf("the vanished peer was noticed after %lld ms\n", static_cast<long long>(noticedMs));
  EXPECT_TRUE(s->player->answer(QStringLiteral("^Error$"), QStringLiteral("Return"))) << "no error box";
  EXPECT_EQ(s->player->title(), titles::Idle);
  EXPECT_TRUE(s->shows(4, 1, Shown::Empty)) << "the game was not reset";
  EXPECT_EQ(readBytes(rankingFile), ranking);
  EXPECT_EQ(s->counts(), (Counts{0, 0, 0, 0}));
}

}  // namespace
