// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QTcpSocket>

#include "modelo/Sesion.h"

// The session's wire over the connector's socket: the connecting side only, texts as
// Windows-1252 bytes as the game writes them.
namespace rival {

class TransporteSocket : public modelo::Transporte {
public:
  void usar(QTcpSocket* socket) { m_socket = socket; }

  // Nothing runs inside a send: the session queues what arrives meanwhile anyway.
  void ceder() override {}
  bool enviar(modelo::Lado lado, const QString& texto) override;
  bool abierto(modelo::Lado lado) const override;
  void cerrar(modelo::Lado lado) override;

  // What has arrived, decoded.
  QString leer();

private:
  QPointer<QTcpSocket> m_socket;
};

}  // namespace rival
