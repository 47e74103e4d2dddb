// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

#include "plataforma/Descubrimiento.h"

// Discovery through the Avahi daemon's interface on the system bus. Every call is sent without
// waiting; without a bus or a daemon the answers are errors, which are dropped.
namespace plataforma {

class Avahi : public QObject, public Descubrimiento {
  Q_OBJECT
 public:
  Avahi();
  ~Avahi() override;
  void anunciar(const QString& nick) override;
  void retirar() override;
  std::unique_ptr<Explorador> explorar() override;

 private:
  // Counts announcements, so an answer for one withdrawn since is undone.
  quint64 m_vez = 0;
  QString m_grupo;
};

}  // namespace plataforma
