// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/programa/Conector.h"

#include <QHostAddress>
#include <QTcpSocket>

namespace rival {

Conector::Conector(Ajustes ajustes, QObject* parent) : QObject(parent), m_ajustes(std::move(ajustes)) {
  m_reintento.setSingleShot(true);
  m_reintento.setInterval(m_ajustes.intervaloMs);
  connect(&m_reintento, &QTimer::timeout, this, &Conector::intentar);
  m_plazo.setSingleShot(true);
  m_plazo.setInterval(m_ajustes.plazoMs);
  connect(&m_plazo, &QTimer::timeout, this, [this] {
    if (m_conectado) return;
    m_reintento.stop();
    if (m_socket) m_socket->abort();
    emit abandonado();
  });
}

void Conector::empezar() {
  m_plazo.start();
  intentar();
}

void Conector::intentar() {
  if (!m_plazo.isActive()) return;
  if (m_socket) m_socket->deleteLater();
  m_socket = new QTcpSocket(this);
  connect(m_socket, &QTcpSocket::connected, this, [this] {
    m_conectado = true;
    m_plazo.stop();
    emit conectado();
  });
  connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
    if (!m_conectado) fallido();
  });
  connect(m_socket, &QTcpSocket::disconnected, this, [this] {
    if (m_conectado) emit terminado();
  });
  // The game expects its peer on port 1501; the port may still be held by a connection that
  // just ended, as the game's own connect allows.
  if (!m_socket->bind(QHostAddress::AnyIPv4, m_ajustes.puertoLocal, QAbstractSocket::ReuseAddressHint)) {
    fallido();
    return;
  }
  m_socket->connectToHost(m_ajustes.direccion, m_ajustes.puertoRemoto);
}

void Conector::fallido() {
  // An error and the close that follows it ask for one new try only.
  if (m_reintento.isActive() || !m_plazo.isActive()) return;
  if (m_socket) m_socket->abort();
  m_reintento.start();
  emit reintentando();
}

}  // namespace rival
