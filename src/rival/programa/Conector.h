// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include "modelo/Puertos.h"

class QTcpSocket;

// Connects from a fixed local port to a waiting copy of the game, trying again at a fixed
// interval until a deadline: the rival is often started together with the game, before the
// game waits for it.
namespace rival {

class Conector : public QObject {
  Q_OBJECT
public:
  struct Ajustes {
    QString direccion = QString::fromLatin1(modelo::kDireccionBucle);
    quint16 puertoLocal = modelo::kPuertoInvitado;
    quint16 puertoRemoto = modelo::kPuertoAnfitrion;
    int intervaloMs = 1000;
    int plazoMs = 5 * 60 * 1000;
  };

  explicit Conector(Ajustes ajustes, QObject* parent = nullptr);

  void empezar();
  // The connected socket, owned by the connector; null before `conectado`.
  QTcpSocket* socket() const { return m_socket; }

signals:
  void conectado();
  // A try failed; the next follows after the interval.
  void reintentando();
  // No game waited there within the deadline.
  void abandonado();
  // The connection ended.
  void terminado();

private:
  void intentar();
  void fallido();

  Ajustes m_ajustes;
  QTcpSocket* m_socket = nullptr;
  QTimer m_plazo;
  QTimer m_reintento;
  bool m_conectado = false;
};

}  // namespace rival
