// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

// SIGTERM, taken back to the event loop: the handler only writes to a pipe, whose reading end
// runs `antes` on the window thread; then the program ends by the signal, as it did without it.
namespace plataforma {

class SenalTerminar : public QObject {
  Q_OBJECT
 public:
  explicit SenalTerminar(std::function<void()> antes);
  ~SenalTerminar() override;

 private:
  std::function<void()> m_antes;
  std::unique_ptr<QSocketNotifier> m_aviso;
};

}  // namespace plataforma
