// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Load and faults against the running program: a peer that pours 100 MB of chat or digits into
// the connection as fast as it can, one that connects and disconnects a thousand times, one that
// stops reading what the program sends. The program must stay responsive (it answers a ranking
// message, takes a new connection), keep its memory bounded and its stored files whole, and show
// the captions the connection states give. The figures go to the test's output.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include "SesionDelContrario.h"
#include "InfoProceso.h"

using namespace testing_support;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// What a program may hold beyond its resting size while a peer floods it: far less than the
// flood itself.
constexpr long kMaxGrowthKb = 64 * 1024;
// What it may keep for a peer that does not read: the socket's own buffers are the place for
// that, not the process's memory, which would otherwise grow for as long as the peer asks.
constexpr long kMaxPendingKb = 4 * 1024;

void figure(const char* what, double value, const char* unit) {
  std::printf("[ FIGURE   ] %s: %.1f %s\n", what, value, unit);
  std::fflush(stdout);
}

// Message boxes of the game and of its failures.
const QString kAnyBox = QStringLiteral("^(Zafrena|Error)$");

// Closes whatever box the program shows (Escape: "No" for a question, the only button otherwise).
int closeBoxes(SesionDelContrario& s) {
  int n = 0;
  for (const QString& box : s.player->otherWindows(kAnyBox)) {
    s.player->focus(box);
    s.player->key(QStringLiteral("Escape"));
    ++n;
  }
  return n;
}

// Asks with a ranking message, again every second, until the version line comes back; what
// else the program sent meanwhile is dropped. Boxes that come up are closed.
bool answersWithin(SesionDelContrario& s, int timeoutMs) {
  const QByteArray line = versionBytes();
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < timeoutMs) {
    s.peer.send("R0/0/0/0");
    if (s.peer.readUntil([&](const QByteArray& b) { return b.contains(line); }, 1000)) {
      s.peer.received().clear();
      return true;
    }
    s.peer.received().clear();
    closeBoxes(s);
  }
  return false;
}

struct Flood {
  qint64 sent = 0;
  double seconds = 0;
  int boxes = 0;
  long peakGrowthKb = 0;
};

// Writes total bytes, produced by next(), as fast as the program takes them, for at most
// timeoutMs. Every so often the program's boxes are closed and its memory read; unless
// keepUnread, what the program sends back is read and dropped.
Flood pour(SesionDelContrario& s, qint64 total, const std::function<QByteArray()>& next, int timeoutMs,
           bool keepUnread = false) {
  Flood f;
  const int fd = s.peer.fd();
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  const long base = statusKb(s.program->pid(), "VmRSS");
  QElapsedTimer t, look;
  t.start();
  look.start();
  QByteArray chunk;
  qsizetype at = 0;
  while (f.sent < total && t.elapsed() < timeoutMs) {
    if (at == chunk.size()) {
      chunk = next();
      at = 0;
    }
    pollfd p{fd, short(POLLOUT | (keepUnread ? 0 : POLLIN)), 0};
    if (::poll(&p, 1, 50) > 0) {
      if (p.revents & POLLIN) {
        char sink[65536];
        (void)::recv(fd, sink, sizeof sink, 0);
      }
      if (p.revents & POLLOUT) {
        const ssize_t n = ::send(fd, chunk.constData() + at, size_t(std::min<qint64>(chunk.size() - at, total - f.sent)),
                                 MSG_NOSIGNAL);
        if (n > 0) {
          at += n;
          f.sent += n;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
          break;
        }
      }
    }
    if (look.elapsed() > 500) {
      f.boxes += closeBoxes(s);
      f.peakGrowthKb = std::max(f.peakGrowthKb, statusKb(s.program->pid(), "VmHWM") - base);
      look.restart();
    }
  }
  f.seconds = double(t.elapsed()) / 1000.0;
  f.peakGrowthKb = std::max(f.peakGrowthKb, statusKb(s.program->pid(), "VmHWM") - base);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return f;
}

// The program, left by its peer, waits again and greets a new one with its ranking.
::testing::AssertionResult takesANewConnection(SesionDelContrario& s) {
  s.player->menu(QStringLiteral("c"), QStringLiteral("e"));
  if (!s.player->waitTitle(titles::Waiting)) return ::testing::AssertionFailure() << "not waiting again: " << s.title();
  ContrarioEnBruto next;
  if (!next.connectTo(1500)) return ::testing::AssertionFailure() << "no new connection";
  const QByteArray greeting = next.read(8);
  if (greeting != "R0/0/0/0") return ::testing::AssertionFailure() << "new peer greeted with " << greeting.toStdString();
  if (!s.player->waitTitle(titles::Connected)) return ::testing::AssertionFailure() << s.title();
  return ::testing::AssertionSuccess();
}

class Load : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.ready) << s.problem.toStdString();
    ranking = readBytes(s.copy.file(QStringLiteral("Ranking.dat")));
    nick = readBytes(s.copy.file(QStringLiteral("Nick.dat")));
  }
  void expectStoredFilesWhole() {
    EXPECT_EQ(readBytes(s.copy.file(QStringLiteral("Ranking.dat"))), ranking);
    EXPECT_EQ(readBytes(s.copy.file(QStringLiteral("Nick.dat"))), nick);
  }
  SesionDelContrario s;
  QByteArray ranking, nick;
};

struct FloodCase {
  const char* name;
  QByteArray start;   // the first bytes
  QByteArray repeat;  // then this, again and again
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

const FloodCase kFloods[] = {
    {"Chat", "Chat<flood>", "All work and no play makes Jack a dull boy. "},
    {"Digits", "", "1234567890"},
    {"RankingDigits", "R", "9876543210"},
};

class HundredMegabytes : public Load, public ::testing::WithParamInterface<FloodCase> {};

TEST_P(HundredMegabytes, ThePeersFloodLeavesTheProgramAnsweringWithBoundedMemory) {
  const FloodCase& c = GetParam();
  ASSERT_TRUE(s.hostAndGreet());
  QByteArray block;
  while (block.size() < 256 * 1024) block += c.repeat;
  bool first = true;
  const Flood f = pour(s, 100 * kMiB, [&] {
    if (!first) return block;
    first = false;
    return c.start + block;
  }, 240000);
  figure("megabytes taken", double(f.sent) / double(kMiB), "MiB");
  figure("seconds", f.seconds, "s");
  figure("throughput", double(f.sent) / double(kMiB) / std::max(f.seconds, 0.001), "MiB/s");
  figure("boxes closed on the way", f.boxes, "");
  figure("peak memory above the resting size", double(f.peakGrowthKb) / 1024.0, "MiB");
  EXPECT_EQ(f.sent, 100 * kMiB) << "the program stopped taking the flood";
  EXPECT_LT(f.peakGrowthKb, kMaxGrowthKb);
  EXPECT_TRUE(answersWithin(s, 60000)) << "no answer to a ranking message after the flood";
  EXPECT_EQ(s.player->title(), titles::Connected);
  s.peer.close();
  EXPECT_TRUE(s.player->waitTitle(titles::Closed)) << s.title();
  closeBoxes(s);
  EXPECT_TRUE(takesANewConnection(s));
  expectStoredFilesWhole();
}

INSTANTIATE_TEST_SUITE_P(Floods, HundredMegabytes, ::testing::ValuesIn(kFloods),
                         [](const auto& info) { return std::string(info.param.name); });

// A thousand connections opened and dropped at once, in rounds of a hundred, the program waiting
// again before each round: the first of a round is greeted, the rest find nobody listening.
TEST_F(Load, AThousandConnectsAndDisconnects) {
  const qint64 pid = s.program->pid();
  const int descriptors = ownDescriptors(pid);
  const long base = statusKb(pid, "VmRSS");
  int greeted = 0, refused = 0;
  QElapsedTimer t;
  t.start();
  for (int round = 0; round < 10; ++round) {
    s.player->menu(QStringLiteral("c"), QStringLiteral("e"));
    ASSERT_TRUE(s.player->waitTitle(titles::Waiting)) << "round " << round << ": " << s.title();
    for (int i = 0; i < 100; ++i) {
      ContrarioEnBruto p;
      if (!p.connectTo(1500, 0)) {
        ++refused;
        continue;
      }
      if (i == 0) greeted += p.read(8, 5000) == "R0/0/0/0" ? 1 : 0;
      if (i % 2) p.vanish();
      else p.close();
    }
    ASSERT_TRUE(s.player->waitTitle(titles::Closed)) << "round " << round << ": " << s.title();
    closeBoxes(s);
  }
  figure("seconds for 1000 connects", double(t.elapsed()) / 1000.0, "s");
  figure("refused while not waiting", refused, "");
  figure("memory above the resting size", double(statusKb(pid, "VmRSS") - base) / 1024.0, "MiB");
  EXPECT_EQ(greeted, 10);
  // Closed connections leave no descriptor behind.
  EXPECT_TRUE(waitFor([&] { return ownDescriptors(pid) <= descriptors; }, 10000))
      << ownDescriptors(pid) << " descriptors open, " << descriptors << " at the start";
  EXPECT_LT(statusKb(pid, "VmHWM") - base, kMaxGrowthKb);
  EXPECT_TRUE(takesANewConnection(s));
  expectStoredFilesWhole();
}

// A peer that asks and asks (ranking messages, each answered with a version line five times its
// size) and never reads: the answers fill the connection, then whatever the program keeps for
// it, which must stay bounded; the window goes on working. The questions go out in small writes
// at a steady pace, so that the program reads them a few at a time and answers every one.
TEST_F(Load, APeerThatStopsReading) {
  s.peer.setReceiveBuffer(4096);
  ASSERT_TRUE(s.hostAndGreet());
  const qint64 pid = s.program->pid();
  const long base = statusKb(pid, "VmRSS");
  QByteArray asks;
  for (int i = 0; i < 16; ++i) asks += "R0/0/0/0";
  qint64 sent = 0;
  long peak = 0;
  QElapsedTimer t, look;
  t.start();
  look.start();
  while (t.elapsed() < 20000) {
    pollfd p{s.peer.fd(), POLLOUT, 0};
    // The pace: one write of 16 questions every millisecond or so, when the program takes it.
    if (::poll(&p, 1, 1) > 0 && ::poll(nullptr, 0, 1) == 0) {
      const ssize_t n = ::send(s.peer.fd(), asks.constData(), size_t(asks.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) sent += n;
    }
    if (look.elapsed() > 500) {
      peak = std::max(peak, statusKb(pid, "VmHWM") - base);
      look.restart();
    }
  }
  peak = std::max(peak, statusKb(pid, "VmHWM") - base);
  figure("questions sent", double(sent) / 8.0, "");
  figure("answers that would be due", double(sent) / 8.0 * double(versionBytes().size()) / double(kMiB), "MiB");
  figure("peak memory above the resting size", double(peak) / 1024.0, "MiB");
  EXPECT_LT(peak, kMaxPendingKb) << "the program keeps what it cannot send, without a bound";
  EXPECT_EQ(s.player->title(), titles::Connected);
  // The window still works: a box asked for from the menu comes up ("Poner Ranking a 0"
  // while connected is refused with an error box).
  s.player->menu(QStringLiteral("a"), QStringLiteral("p"));
  EXPECT_FALSE(s.player->waitWindow(QStringLiteral("^Error$")).isEmpty()) << "the window did not answer its menu";
  closeBoxes(s);
  s.peer.vanish();
  EXPECT_TRUE(s.player->waitTitle(titles::Closed)) << s.title();
  EXPECT_TRUE(takesANewConnection(s));
  expectStoredFilesWhole();
}

}  // namespace
