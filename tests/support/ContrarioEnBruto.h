// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A peer written with plain POSIX sockets, none of the program's code: it talks to a running
// copy of the game over loopback and sees the exact bytes on the wire. Every wait has a deadline.

#include <QByteArray>
#include <functional>

namespace testing_support {

class ContrarioEnBruto {
 public:
  ContrarioEnBruto() = default;
  ~ContrarioEnBruto();
  ContrarioEnBruto(const ContrarioEnBruto&) = delete;
  ContrarioEnBruto& operator=(const ContrarioEnBruto&) = delete;

  // Connects to 127.0.0.1:port (the program waiting as host), retrying until the deadline.
  bool connectTo(int port, int timeoutMs = 10000);
  // Listens on 127.0.0.1:port, for the program to connect to it (once; later calls keep it).
  bool listenOn(int port);
  bool accept(int timeoutMs = 10000);
  // The port the other end connects from.
  int remotePort() const;

  // Sends all bytes in one write (the kernel may still split or join them on the way).
  bool send(const QByteArray& bytes);
  // Reads until the received bytes, from the start of the buffer, hold n bytes; returns them
  // and keeps the rest. Returns what there is when the deadline passes or the peer closes.
  QByteArray read(int n, int timeoutMs = 10000);
  // Reads until pred(received) holds; the received bytes stay in the buffer.
  bool readUntil(const std::function<bool(const QByteArray&)>& pred, int timeoutMs = 10000);
  QByteArray& received() { return m_in; }
  // Waits until the program closes the connection (a read sees its end).
  bool waitClosed(int timeoutMs = 10000);
  bool closedByPeer() const { return m_eof; }

  // A small receive buffer, set before connecting: a peer that stops reading then fills quickly.
  void setReceiveBuffer(int bytes) { m_rcvbuf = bytes; }
  void close();
  // Goes away without a word: the connection is reset, as when the peer's machine dies.
  void vanish();
  int fd() const { return m_fd; }

 private:
  bool pump(int timeoutMs);
  int m_fd = -1;
  int m_listen = -1;
  int m_rcvbuf = 0;
  bool m_eof = false;
  QByteArray m_in;
};

}  // namespace testing_support
