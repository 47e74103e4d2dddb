// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Inundacion.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

Inundacion::Inundacion(int port, QByteArray block, qint64 total, bool esperarCierre) {
  // The thread owns its copy of the block but uses this object's flag, so the destructor joins it
  // before the members go.
  m_hilo = std::thread([this, port, block = std::move(block), total, esperarCierre] {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
      // Counts whole blocks, so the last may pass total: a total of 10 with blocks of 4 sends 12.
      // An empty block would never end the loop.
      for (qint64 n = 0; n < total; n += block.size()) {
        if (::send(fd, block.constData(), static_cast<size_t>(block.size()), MSG_NOSIGNAL) < 0) break;
      }
      if (esperarCierre) {
        ::shutdown(fd, SHUT_WR);
        char sink[4096];
        while (::recv(fd, sink, sizeof sink, 0) > 0) {
        }
      }
    }
    ::close(fd);
    m_enviada = true;
  });
}

void Inundacion::terminar() {
  // The check lets a test call this before the destructor calls it again.
  if (m_hilo.joinable()) m_hilo.join();
}

Intercalado::Intercalado() {
  QObject::connect(&m_tick, &QTimer::timeout, [this] { m_orden.push_back('t'); });
  // With interval 0 the timer fires on each pass of the event loop, so ticks need a running loop.
  m_tick.start(0);
}

long Intercalado::lecturas() const {
  const auto primera = std::find(m_orden.begin(), m_orden.end(), 'd');
  const auto ultima = std::find(m_orden.rbegin(), m_orden.rend(), 'd').base();
  // For "tdtddt" the range is "dtdd", which gives 3. With no 'd', primera is the end and ultima
  // the beginning: 0.
  return primera < ultima ? std::count(primera, ultima, 'd') : 0;
}

bool Intercalado::otrosEventosEntreLecturas() const {
  const auto primera = std::find(m_orden.begin(), m_orden.end(), 'd');
  const auto ultima = std::find(m_orden.rbegin(), m_orden.rend(), 'd').base();
  // Ticks outside the range do not count: "tddt" gives false, "dtd" true.
  return primera < ultima && std::find(primera, ultima, 't') != ultima;
}

}  // namespace testing_support
