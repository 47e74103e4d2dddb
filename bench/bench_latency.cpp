// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Move latency: two main windows in one process, connected over loopback on the real ports
// through their own handlers, sound off. One sample: the connecting side's click over a column,
// the host showing the piece, the host's answering click, and the connecting side showing that
// piece. The yardstick, in the same run: a plain blocking-socket ping-pong of the same two-byte
// cell codes between two threads.

#include <QApplication>
#include <QElapsedTimer>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "Dobles.h"
#include "ZafrenaDePrueba.h"
#include "vista/Zafrena.h"
#include "vista/dialogos/Nuevo.h"
#include "vista/dialogos/TablaC.h"
#include "plataforma/ZonaDeClic.h"

using vista::Zafrena;

namespace {

// Runs the event loop flat out until pred holds; false when ms pass first.
bool spin(const std::function<bool()>& pred, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!pred()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

void click(ZafrenaDePrueba& z, int column) {
  z.zona(QStringLiteral("Trans"))->area()->moved(240 + 720 * (column - 1) + 246, 2000);
  z.zona(QStringLiteral("Trans"))->area()->clicked();
}

// A drawn game: 42 columns, yellow first, that never make four in a row for either colour.
struct Search {
  std::uint64_t mine[2] = {0, 0};
  int height[7] = {};
  std::vector<int> moves;
  static bool four(std::uint64_t b) {
    for (int s : {1, 7, 6, 8}) {
      const std::uint64_t p = b & (b >> s);
      if (p & (p >> (2 * s))) return true;
    }
    return false;
  }
  bool run() {
    if (moves.size() == 42) return true;
    const int who = int(moves.size() % 2);
    // Columns tried from a rotating start, which finds a draw at once.
    for (int k = 0; k < 7; ++k) {
      const int c = int((k + moves.size() * 3) % 7);
      if (height[c] == 6) continue;
      const std::uint64_t bit = std::uint64_t{1} << (c * 7 + height[c]);
      mine[who] |= bit;
      if (!four(mine[who])) {
        ++height[c];
        moves.push_back(c + 1);
        if (run()) return true;
        moves.pop_back();
        --height[c];
      }
      mine[who] &= ~bit;
    }
    return false;
  }
};

int pieces(const ZafrenaDePrueba& z) {
  int n = 0;
  for (int c = 1; c <= 7; ++c) n += z.sesion().tablero().altura(c);
  return n;
}

// The yardstick: a blocking ping-pong of two bytes over loopback, the echo in a thread. Its
// rounds are taken between the games, so both figures see the machine in the same state.
class PingPong {
 public:
  PingPong() {
    m_server = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_server, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(m_server, reinterpret_cast<sockaddr*>(&a), &len);
    ::listen(m_server, 1);
    m_echo = std::thread([this] {
      const int s = ::accept(m_server, nullptr, nullptr);
      const int one = 1;
      ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      char b[2];
      while (::recv(s, b, 2, MSG_WAITALL) == 2) {
        const char reply[2] = {b[0], char(b[1] + 1)};
        ::send(s, reply, 2, 0);
      }
      ::close(s);
    });
    m_client = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(m_client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::connect(m_client, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  ~PingPong() {
    ::shutdown(m_client, SHUT_RDWR);
    ::close(m_client);
    m_echo.join();
    ::close(m_server);
  }
  // One round in microseconds, or a negative number when the echo failed.
  double round(int column) {
    const char code[2] = {char('0' + column), '1'};
    char b[2];
    QElapsedTimer t;
    t.start();
    ::send(m_client, code, 2, 0);
    if (::recv(m_client, b, 2, MSG_WAITALL) != 2) return -1;
    return double(t.nsecsElapsed()) / 1000.0;
  }

 private:
  int m_server = -1, m_client = -1;
  std::thread m_echo;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("SDL_AUDIODRIVER", "dummy");
  QApplication app(argc, argv);
  const int wanted = argc > 1 ? std::atoi(argv[1]) : 1000;

  Search draw;
  if (!draw.run()) {
    std::fprintf(stderr, "no drawn game found\n");
    return 1;
  }

  testing_support::JuegoDeDobles hh, hc;
  hh.layOut(true);
  hc.layOut(true);
  ZafrenaDePrueba host(hh.services(), hh.folder()), guest(hc.services(), hc.folder());
  if (!host.Form_Load() || !guest.Form_Load()) return 1;
  for (ZafrenaDePrueba* z : {&host, &guest}) {
    z->menu(QStringLiteral("mnuSonido"))->click();
    if (z->menu(QStringLiteral("mnuSonido"))->Checked()) {
      std::fprintf(stderr, "the sound did not switch off\n");
      return 1;
    }
  }
  host.menu(QStringLiteral("mnuEhost"))->click();
  guest.menu(QStringLiteral("mnuChost"))->click();
  auto* dialog = guest.dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
  if (!dialog) return 1;
  dialog->Ip->setText(QStringLiteral("127.0.0.1"));
  dialog->Command1->click();
  if (!spin([&] { return host.sesion().conectado() && guest.sesion().conectado() && !host.etiqueta(QStringLiteral("Partidas3"))->Caption().isEmpty() &&
                         !guest.etiqueta(QStringLiteral("Partidas3"))->Caption().isEmpty(); })) {
    std::fprintf(stderr, "the two windows did not connect (ports 1500/1501 busy?)\n");
    return 1;
  }

  std::vector<double> game, plain;
  PingPong yardstick;
  QElapsedTimer t;
  while (int(game.size()) < wanted) {
    // The guest proposes yellow and friendly; the host shows red.
    guest.menu(QStringLiteral("mnuNJuego"))->click();
    auto* nuevo = guest.dialogo<vista::dialogos::Nuevo>(QStringLiteral("Nuevo"));
    if (!nuevo) return 1;
    nuevo->Command1->click();
    guest.onActivate();
    if (!spin([&] { return host.imagen(QStringLiteral("FR"))->Visible() && host.etiqueta(QStringLiteral("Partida"))->Visible() && guest.zona(QStringLiteral("Trans"))->Enabled(); })) return 1;
    for (size_t m = 0; m + 1 < draw.moves.size(); m += 2) {
      const bool last = m + 2 == draw.moves.size();
      const int before = pieces(guest);
      t.start();
      click(guest, draw.moves[m]);
      if (!spin([&] { return host.zona(QStringLiteral("Trans"))->Enabled() && pieces(host) == before + 1; })) return 1;
      click(host, draw.moves[m + 1]);
      // The 42nd piece ends the game in a draw, which resets both boards: not timed.
      if (last) break;
      if (!spin([&] { return guest.zona(QStringLiteral("Trans"))->Enabled() && pieces(guest) == before + 2; })) return 1;
      game.push_back(double(t.nsecsElapsed()) / 1000.0);
    }
    if (!spin([&] {
          return pieces(host) == 0 && pieces(guest) == 0 && !host.sesion().partida().enCurso() &&
                 !guest.sesion().partida().enCurso();
        }))
      return 1;
    // As many plain rounds, with the same cell codes, right after the game.
    while (plain.size() < game.size()) {
      const double us = yardstick.round(draw.moves[plain.size() % draw.moves.size()]);
      if (us < 0) return 1;
      plain.push_back(us);
    }
  }

  bench::row(QStringLiteral("move round trip, median of %1").arg(game.size()), bench::median(game),
             bench::median(plain), QStringLiteral("us"), 3.0);
  bench::row(QStringLiteral("move round trip, 99th percentile"), bench::percentile(game, 99),
             bench::percentile(plain, 99), QStringLiteral("us"), 5.0);
  // The host closes first, so the guest's port 1501 is free again at once.
  host.enchufe(QStringLiteral("Servidor"))->Close();
  spin([&] { return !guest.enchufe(QStringLiteral("Cliente"))->isConnected(); }, 2000);
  return 0;
}
