// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QCoreApplication>
#include <QTcpSocket>
#include <cstdio>

#include "modelo/Version.h"
#include "rival/programa/Conector.h"
#include "rival/programa/Jugador.h"
#include "rival/programa/Opciones.h"
#include "rival/programa/TransporteSocket.h"

// Runs the rival as a process without windows, driven by Qt's event loop. Once the options are
// read, the connector is started with the address they give, and text arriving on its socket
// passes through the transport to the player. The handlers hold main's locals by reference, which
// works because exec() runs inside this frame. The exit status is 0 when the player finishes and 1
// when the connector gives up.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const rival::LecturaOpciones lectura = rival::leerOpciones(QCoreApplication::arguments());
  if (!lectura.opciones) {
    modelo::escribir(lectura.codigo == 0 ? stdout : stderr, lectura.texto);
    return lectura.codigo;
  }
  const rival::Opciones opciones = *lectura.opciones;

  rival::Conector::Ajustes ajustes;
  ajustes.direccion = opciones.direccion;
  rival::Conector conector(ajustes);
  rival::TransporteSocket transporte;
  rival::Jugador jugador(transporte, opciones.nivel);

  QObject::connect(&conector, &rival::Conector::conectado, &jugador, [&] {
    QTcpSocket* socket = conector.socket();
    // The transport needs its socket before the player hears of the connection, as the player was
    // built on that transport.
    transporte.usar(socket);
    QObject::connect(socket, &QTcpSocket::readyRead, &jugador, [&] { jugador.recibir(transporte.leer()); });
    // The peer closing is the usual end, which the connector reports; anything else is a fault.
    QObject::connect(socket, &QTcpSocket::errorOccurred, &jugador, [&, socket](QAbstractSocket::SocketError e) {
      if (e != QAbstractSocket::RemoteHostClosedError) jugador.fallo(socket->errorString());
    });
    jugador.conectada();
  });
  QObject::connect(&conector, &rival::Conector::terminado, &jugador, [&] {
    // What came with the close is still read: a leaving message is the last text.
    const QString resto = transporte.leer();
    if (!resto.isEmpty()) jugador.recibir(resto);
    jugador.cerrada();
  });
  QObject::connect(&conector, &rival::Conector::abandonado, &app, [&] {
    modelo::escribir(stderr, QStringLiteral("zafrena-rival: ninguna partida espera en %1; el rival se va\n").arg(opciones.direccion));
    QCoreApplication::exit(1);
  });
  // Queued, so the exit runs from the event loop after the code that emitted the signal has
  // returned.
  QObject::connect(&jugador, &rival::Jugador::terminado, &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);

  // Started last, so that no signal can come before its handler is connected.
  conector.empezar();
  return app.exec();
}
