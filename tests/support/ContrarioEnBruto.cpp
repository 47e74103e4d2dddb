// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ContrarioEnBruto.h"

#include "Dobles.h"

#include <QDeadlineTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

namespace {

// The port is cut to 16 bits, so it must lie in 0..65535: 65536 would become 0.
sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Kept from going below zero because poll takes a negative timeout as no limit at all.
int remaining(const QDeadlineTimer& d) { return static_cast<int>(std::max<qint64>(0, d.remainingTime())); }

}  // namespace

ContrarioEnBruto::~ContrarioEnBruto() {
  close();
  if (m_listen >= 0) ::close(m_listen);
}

bool ContrarioEnBruto::connectTo(int port, int timeoutMs) {
  // Refused while the program is not listening yet: tried again until the deadline (once
  // when there is no time to wait).
  auto attempt = [&] {
    // Each attempt starts from a new socket, with the end mark of the earlier connection cleared.
    close();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Set before connect, since the handshake fixes how far the receive window can scale. With 0
    // the kernel's own size stays.
    if (m_rcvbuf > 0) ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &m_rcvbuf, sizeof m_rcvbuf);
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const sockaddr_in a = loopback(port);
    return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  };
  // Between attempts waitFor runs this process's event loop; the single attempt does not.
  const bool ok = timeoutMs <= 0 ? attempt() : waitFor(attempt, timeoutMs);
  if (!ok) close();
  return ok;
}

bool ContrarioEnBruto::listenOn(int port) {
  if (m_listen >= 0) return true;
  m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Lets the port be bound again while connections of an earlier run linger in TIME_WAIT.
  const int one = 1;
  ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  const sockaddr_in a = loopback(port);
  return ::bind(m_listen, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 && ::listen(m_listen, 4) == 0;
}

bool ContrarioEnBruto::accept(int timeoutMs) {
  pollfd p{m_listen, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) != 1) return false;
  // The old connection and its unread bytes go only once a new one is waiting; a timeout leaves
  // both as they were.
  close();
  m_in.clear();
  m_fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
  const int one = 1;
  if (m_fd >= 0) ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return m_fd >= 0;
}

int ContrarioEnBruto::remotePort() const {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  if (m_fd < 0 || ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return -1;
  return ntohs(a.sin_port);
}

bool ContrarioEnBruto::send(const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    // With MSG_NOSIGNAL a closed connection gives an error here instead of a SIGPIPE that would
    // end the test process.
    const ssize_t n = ::send(m_fd, p, static_cast<size_t>(left), MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The kernel may take only part of the bytes; the next round sends the rest.
    p += n;
    left -= n;
  }
  return true;
}

// Does one read at most and returns true only when bytes came. False may mean timeout,
// interruption or end, so the callers' loops check m_eof and the deadline themselves.
bool ContrarioEnBruto::pump(int timeoutMs) {
  if (m_fd < 0 || m_eof) return false;
  pollfd p{m_fd, POLLIN, 0};
  if (::poll(&p, 1, timeoutMs) != 1) return false;
  char buf[65536];
  const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
  if (n > 0) {
    m_in.append(buf, n);
    return true;
  }
  // An orderly end (0) and a reset (an error) both count as closed; an interrupted read can be
  // tried again.
  if (n == 0 || (errno != EINTR && errno != EAGAIN)) m_eof = true;
  return false;
}

QByteArray ContrarioEnBruto::read(int n, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (m_in.size() < n && !m_eof && !deadline.hasExpired()) pump(remaining(deadline));
  // One recv may bring more than was asked: with 10 bytes held and n = 4, 4 are returned and 6
  // wait for the next call.
  const QByteArray out = m_in.left(n);
  m_in.remove(0, out.size());
  return out;
}

bool ContrarioEnBruto::readUntil(const std::function<bool(const QByteArray&)>& pred, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!pred(m_in) && !m_eof && !deadline.hasExpired()) pump(remaining(deadline));
  return pred(m_in);
}

bool ContrarioEnBruto::waitClosed(int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!m_eof && !deadline.hasExpired()) pump(remaining(deadline));
  return m_eof;
}

// Leaves the listening socket open and m_in untouched, so bytes already received can still be
// read.
void ContrarioEnBruto::close() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  m_eof = false;
}

void ContrarioEnBruto::vanish() {
  if (m_fd < 0) return;
  // Lingering on with zero seconds makes close drop unsent data and send a reset instead of the
  // normal end.
  const linger l{1, 0};
  ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
  ::close(m_fd);
  m_fd = -1;
}

}  // namespace testing_support
