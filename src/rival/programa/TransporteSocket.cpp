// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/programa/TransporteSocket.h"

#include "modelo/Cp1252.h"

namespace rival {

// Carries the session's texts over the socket given to usar, for the Cliente side alone; a missing
// or unconnected socket refuses them. True means the socket's buffer took every byte, not that
// they arrived.
bool TransporteSocket::enviar(modelo::Lado lado, const QString& texto) {
  if (!abierto(lado)) return false;
  const QByteArray bytes = modelo::cp1252::encode(texto);
  return m_socket->write(bytes) == bytes.size();
}

bool TransporteSocket::abierto(modelo::Lado lado) const {
  return lado == modelo::Lado::Cliente && m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

// Bytes still waiting in the buffer are written before the connection closes.
void TransporteSocket::cerrar(modelo::Lado lado) {
  if (lado == modelo::Lado::Cliente && m_socket) m_socket->disconnectFromHost();
}

QString TransporteSocket::leer() { return m_socket ? modelo::cp1252::decode(m_socket->readAll()) : QString(); }

}  // namespace rival
