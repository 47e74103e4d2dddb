// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/SenalTerminar.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plataforma {

namespace {

// One handler per process: the pipe is the process's too.
int tuberia[2] = {-1, -1};

void alRecibir(int) {
  const int guardado = errno;
  const char c = 1;
  // A full pipe already holds a signal not yet seen.
  [[maybe_unused]] const ssize_t n = ::write(tuberia[1], &c, 1);
  errno = guardado;
}

void terminarComoAntes() {
  std::signal(SIGTERM, SIG_DFL);
  ::raise(SIGTERM);
}

}  // namespace

SenalTerminar::SenalTerminar(std::function<void()> antes) : m_antes(std::move(antes)) {
  if (tuberia[0] < 0 && ::pipe2(tuberia, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_aviso = std::make_unique<QSocketNotifier>(tuberia[0], QSocketNotifier::Read);
  connect(m_aviso.get(), &QSocketNotifier::activated, this, [this] {
    char c = 0;
    while (::read(tuberia[0], &c, 1) > 0) {
    }
    if (m_antes) m_antes();
    terminarComoAntes();
  });
  struct sigaction sa {};
  sa.sa_handler = alRecibir;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &sa, nullptr);
}

SenalTerminar::~SenalTerminar() { std::signal(SIGTERM, SIG_DFL); }

}  // namespace plataforma
