// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Dobles.h"
#include "Inundacion.h"
#include "modelo/Cp1252.h"
#include "plataforma/CompuertaEventos.h"
#include "plataforma/Winsock.h"

using plataforma::Winsock;
using testing_support::waitFor;

namespace {

// Events of one control, in the order they were delivered.
struct Recorder {
  explicit Recorder(Winsock& s) : socket(s) {
    s.onConnectionRequest = [this](long id) {
      events.push_back(QStringLiteral("request"));
      if (accept) {
        // The game closes the listening control first, then accepts.
        socket.Close();
        socket.Accept(id);
      }
    };
    s.onConnect = [this] { events.push_back(QStringLiteral("connect")); };
    s.onDataArrival = [this](long) {
      const QString text = socket.GetData();
      received += text;
      events.push_back(QStringLiteral("data:") + text);
    };
    s.onClose = [this] { events.push_back(QStringLiteral("close")); };
    s.onError = [this](int n, const QString& d) {
      events.push_back(QStringLiteral("error:%1").arg(n));
      description = d;
    };
  }
  bool saw(const QString& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
  Winsock& socket;
  bool accept = true;
  std::vector<QString> events;
  QString received;
  QString description;
};

// A host control waiting on 1500 and a client control connected to it from 1501.
struct Pair {
  Pair() : host(std::make_unique<Winsock>()), client(std::make_unique<Winsock>()), h(*host), c(*client) {}
  bool connect(const QString& address = QStringLiteral("127.0.0.1")) {
    host->LocalPort = 1500;
    host->Bind(1500);
    host->Listen();
    client->LocalPort = 1501;
    client->Connect(address, 1500);
    return waitFor([this] { return c.saw(QStringLiteral("connect")) && host->isConnected(); });
  }
  std::unique_ptr<Winsock> host, client;
  Recorder h, c;
};

TEST(Winsock, ListenAcceptConnectAndTalkBothWays) {
  Pair p;
  ASSERT_TRUE(p.connect());
  EXPECT_EQ(p.h.events, std::vector<QString>{QStringLiteral("request")});
  EXPECT_EQ(p.host->StateValue(), Winsock::Connected);
  EXPECT_EQ(p.client->StateValue(), Winsock::Connected);
  EXPECT_EQ(p.client->socket()->localPort(), 1501);
  EXPECT_EQ(p.host->socket()->localPort(), 1500);
  EXPECT_EQ(p.host->socket()->peerPort(), 1501);
  // Each message goes out as soon as it is handed over.
  EXPECT_EQ(p.host->socket()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
  EXPECT_EQ(p.client->socket()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);

  const QString version = QStringLiteral("Zafrena Versión 1.9");
  p.host->SendData(version);
  ASSERT_TRUE(waitFor([&] { return p.c.received == version; }));
  p.client->SendData(QStringLiteral("Chat<ñandú>¿sí?"));
  ASSERT_TRUE(waitFor([&] { return p.h.received == QStringLiteral("Chat<ñandú>¿sí?"); }));
  // The listener stopped when it accepted: nobody else gets in.
  QTcpSocket other;
  other.connectToHost(QStringLiteral("127.0.0.1"), 1500);
  EXPECT_FALSE(other.waitForConnected(2000));
}

TEST(Winsock, Ipv6AndHostNames) {
  for (const char* address : {"::1", "localhost"}) {
    SCOPED_TRACE(address);
    Pair p;
    ASSERT_TRUE(p.connect(QString::fromLatin1(address)));
    p.client->SendData(QStringLiteral("41"));
    EXPECT_TRUE(waitFor([&] { return p.h.received == QStringLiteral("41"); }));
  }
}

TEST(Winsock, PeerCloseIsReportedAfterTheDataSentBeforeIt) {
  for (bool hostCloses : {false, true}) {
    SCOPED_TRACE(hostCloses ? "host closes" : "client closes");
    Pair p;
    ASSERT_TRUE(p.connect());
    Winsock& closer = hostCloses ? *p.host : *p.client;
    Recorder& other = hostCloses ? p.c : p.h;
    const size_t before = other.events.size();
    closer.SendData(QStringLiteral("Close"));
    closer.Close();
    EXPECT_EQ(closer.StateValue(), Winsock::Closed);
    ASSERT_TRUE(waitFor([&] { return other.saw(QStringLiteral("close")); }));
    const std::vector<QString> after(other.events.begin() + static_cast<long>(before), other.events.end());
    EXPECT_EQ(after, (std::vector<QString>{QStringLiteral("data:Close"), QStringLiteral("close")}));
    // Closing again is harmless, and a send on a closed control raises an error.
    closer.Close();
    EXPECT_THROW(closer.SendData(QStringLiteral("x")), plataforma::ErrorDeSocket);
  }
}

// A peer that vanishes sends no close: both ends of a connection have the kernel probe a silent
// peer and give up unacknowledged data, so that it becomes an error (the vanished peer's own
// test shows the whole way, from the link going down to the error state).
TEST(Winsock, BothEndsOfAConnectionProbeASilentPeer) {
  Pair p;
  ASSERT_TRUE(p.connect());
  for (Winsock* s : {p.host.get(), p.client.get()}) {
    SCOPED_TRACE(s == p.host.get() ? "accepted" : "connecting");
    ASSERT_NE(s->socket(), nullptr);
    const int fd = static_cast<int>(s->socket()->socketDescriptor());
    const auto option = [fd](int level, int name) {
      int v = -1;
      socklen_t len = sizeof v;
      return ::getsockopt(fd, level, name, &v, &len) == 0 ? v : -1;
    };
    EXPECT_EQ(option(SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPIDLE), Winsock::kKeepAliveIdle);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPINTVL), Winsock::kKeepAliveInterval);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_KEEPCNT), Winsock::kKeepAliveProbes);
    EXPECT_EQ(option(IPPROTO_TCP, TCP_USER_TIMEOUT), Winsock::kPeerGoneSeconds * 1000);
  }
}

TEST(Winsock, RefusedConnectArrivesAsAnError) {
  Winsock client;
  Recorder c(client);
  client.LocalPort = 1501;
  client.Connect(QStringLiteral("127.0.0.1"), 1500);
  ASSERT_TRUE(waitFor([&] { return !c.events.empty(); }));
  EXPECT_EQ(c.events, std::vector<QString>{QStringLiteral("error:10061")});
  EXPECT_FALSE(c.description.isEmpty());
}

TEST(Winsock, PortInUseIs10048) {
  Winsock first;
  first.Bind(1500);
  first.Listen();
  Winsock second;
  try {
    second.Bind(1500);
    ADD_FAILURE() << "a second listener on 1500";
  } catch (const plataforma::ErrorDeSocket& e) {
    EXPECT_EQ(e.number(), Winsock::kAddressInUse);
  }

  QTcpServer holder;
  ASSERT_TRUE(holder.listen(QHostAddress::Any, 1501));
  Winsock client;
  client.LocalPort = 1501;
  try {
    client.Connect(QStringLiteral("127.0.0.1"), 1500);
    ADD_FAILURE() << "connected from a local port in use";
  } catch (const plataforma::ErrorDeSocket& e) {
    EXPECT_EQ(e.number(), Winsock::kAddressInUse);
  }
}

TEST(Winsock, ASecondConnectionFromALivePortIsAddressInUseAtOnce) {
  Pair p;
  ASSERT_TRUE(p.connect());
  QTcpServer other;
  ASSERT_TRUE(other.listen(QHostAddress::LocalHost));
  // To the same host or another one: the port is held by a live connection.
  for (const quint16 port : {quint16(1500), other.serverPort()}) {
    Winsock second;
    Recorder r(second);
    second.LocalPort = 1501;
    try {
      second.Connect(QStringLiteral("127.0.0.1"), port);
      ADD_FAILURE() << "connected from a port in use, to " << port;
    } catch (const plataforma::ErrorDeSocket& e) {
      EXPECT_EQ(e.number(), Winsock::kAddressInUse);
    }
    EXPECT_EQ(second.StateValue(), Winsock::Closed);
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.events.empty());
  }
  EXPECT_TRUE(p.client->isConnected());
}

// The connecting side that closed first leaves its port in TIME_WAIT: it connects from it again
// at once.
TEST(Winsock, APortInTimeWaitIsTakenAgain) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Pair p;
    ASSERT_TRUE(p.connect());
    p.client->Close();
    ASSERT_TRUE(waitFor([&] { return p.h.saw(QStringLiteral("close")); }));
    p.host->Close();
  }
}

TEST(Winsock, RequestNotAcceptedIsRefused) {
  Winsock host;
  Recorder h(host);
  h.accept = false;
  host.Bind(1500);
  host.Listen();
  QTcpSocket peer;
  peer.connectToHost(QStringLiteral("127.0.0.1"), 1500);
  ASSERT_TRUE(waitFor([&] { return h.saw(QStringLiteral("request")); }));
  EXPECT_TRUE(waitFor([&] { return peer.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_THROW(host.Accept(12345), plataforma::ErrorDeSocket);
}

TEST(Winsock, NoEventWhileABoxWaits) {
  Pair p;
  ASSERT_TRUE(p.connect());
  {
    const plataforma::CompuertaEventos::Retencion box;
    p.client->SendData(QStringLiteral("41"));
    p.client->SendData(QStringLiteral("Pierdes"));
    p.client->Close();
    // The bytes and the end of the connection are here; their events wait.
    ASSERT_TRUE(waitFor([&] {
      return p.host->socket()->bytesAvailable() == 9 && p.host->socket()->state() == QAbstractSocket::UnconnectedState;
    }));
    EXPECT_EQ(p.h.events, std::vector<QString>{QStringLiteral("request")});
  }
  ASSERT_TRUE(waitFor([&] { return p.h.saw(QStringLiteral("close")); }));
  // Both messages were read as one text, then the close came.
  EXPECT_EQ(p.h.events, (std::vector<QString>{QStringLiteral("request"), QStringLiteral("data:41Pierdes"),
                                             QStringLiteral("close")}));
}

TEST(Winsock, TextsAreWindows1252Bytes) {
  Winsock host;
  Recorder h(host);
  host.Bind(1500);
  host.Listen();
  QTcpSocket peer;
  peer.connectToHost(QStringLiteral("127.0.0.1"), 1500);
  ASSERT_TRUE(waitFor([&] { return host.isConnected(); }));
  host.SendData(QStringLiteral("Zafrena Versión 1.9"));
  QByteArray got;
  ASSERT_TRUE(waitFor([&] {
    got += peer.readAll();
    return got.size() >= 19;
  }));
  EXPECT_EQ(got, QByteArray("Zafrena Versi\xF3n 1.9"));
  peer.write(QByteArray("Chat\xF1\xE1\xBF\x80"));
  ASSERT_TRUE(waitFor([&] { return h.received.size() == 8; }));
  EXPECT_EQ(h.received, QStringLiteral("Chatñá¿€"));
}

// A peer that sends megabytes: unread data held per connection stays within kMaxUnread,
// nothing is lost, and the window keeps running other events while the data comes.
TEST(Winsock, AFloodingPeerIsHeldBackNotBuffered) {
  Winsock host;
  host.Bind(1500);
  host.Listen();
  Recorder h(host);
  qint64 total = 0;
  qint64 largestUnread = 0;
  testing_support::Intercalado lecturas;
  host.onDataArrival = [&](long) {
    largestUnread = std::max<qint64>(largestUnread, host.socket()->bytesAvailable());
    total += modelo::cp1252::encode(host.GetData()).size();
    lecturas.leido();
  };

  constexpr qint64 kSent = 8 * 1024 * 1024;
  testing_support::Inundacion peer(1500, QByteArray(64 * 1024, '9'), kSent, false);
  const bool done = waitFor([&] { return peer.enviada() && total == kSent; }, 60000);
  peer.terminar();
  ASSERT_TRUE(done) << total;
  EXPECT_EQ(host.socket() ? host.socket()->readBufferSize() : Winsock::kMaxUnread, Winsock::kMaxUnread);
  EXPECT_LE(largestUnread, Winsock::kMaxUnread);
  // Other events ran between two reads of the flood.
  EXPECT_TRUE(lecturas.otrosEventosEntreLecturas());
}

}  // namespace
