// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Conexion.h"

#include "modelo/Textos.h"

namespace modelo {

// Takes a connection from the wait or the connect dialog through to its end, with the state, the
// command, this side's part, the dialog and the way out each in a field of its own. A command
// claims m_orden first and holds it, hecha sets the part by which enviar picks its socket, and
// terminar clears both. Refusals by the transport in enviar, esperar and conectarA end in the
// state they leave and, for some, a message box. A change of state or command is stored before
// conexionCambiada tells the view, so the view reads the new values.
QString titulo(Estado e) {
  switch (e) {
    case Estado::Esperando:
      return QStringLiteral("Zafrena - Esperando la Conexión.");
    case Estado::Conectado:
      return QStringLiteral("Zafrena - Conexión efectuada.");
    case Estado::Cerrado:
      return QStringLiteral("Zafrena - Conexión cerada.");
    case Estado::Desconectado:
      return QStringLiteral("Zafrena - Desconectado.");
    case Estado::Inactivo:
      break;
  }
  return kZafrena;
}

Conexion::Conexion(Transporte& transporte, MessageBoxes& avisos, Pantalla& vista)
    : m_transporte(transporte), m_avisos(avisos), m_vista(vista) {}

void Conexion::estadoA(Estado e) {
  m_estado = e;
  m_vista.conexionCambiada();
}

// With no part both tests fail and bien stays true, so the text goes nowhere and no box appears.
void Conexion::enviar(const QString& texto) {
  m_transporte.ceder();
  // The part as it is after the events that ran.
  bool bien = true;
  if (m_papel == Papel::Anfitrion) bien = m_transporte.enviar(Lado::Servidor, texto);
  if (bien && m_papel == Papel::Invitado) bien = m_transporte.enviar(Lado::Cliente, texto);
  if (!bien) m_avisos.show(QStringLiteral("El puerto no acepta sendas."), mb::Critical, kError);
}

bool Conexion::empezarEspera() {
  if (m_orden != Orden::Ninguna || m_salida == Salida::Programa) return false;
  // Claimed before the socket listens, so a second wait or connect is refused from here on;
  // esperaFallida gives it back.
  m_orden = Orden::Esperar;
  m_vista.conexionCambiada();
  return true;
}

void Conexion::esperar(Escucha alcance) {
  if (!empezarEspera()) return;
  if (m_transporte.escuchar(alcance)) {
    esperando();
  } else {
    esperaFallida();
  }
}

bool Conexion::conectarA(const QString& direccion) {
  if (direccion.isEmpty()) {
    m_avisos.show(QStringLiteral("Introduzca el ip."), mb::Critical, kError);
    return false;
  }
  // Text that is neither an address nor a host name goes to no host, and fails as one
  // nobody knows.
  const Intento intento = m_transporte.conectar(destinoTecleado(direccion).texto);
  if (intento == Intento::Pedido) {
    conexionSolicitada();
    return true;
  }
  if (intento == Intento::DireccionEnUso) {
    m_avisos.show(QStringLiteral("Dirección en uso.") + kSalto + QStringLiteral("Cierre Zafrena e inténtelo de nuevo."),
                  mb::Critical, kError);
  }
  // Reached after a refusal with or without a box. The result is still true, since false is kept
  // for an empty address, and m_orden stays claimed until dialogoConectarCerrado releases it.
  m_transporte.cerrar(Lado::Cliente);
  m_transporte.cerrar(Lado::Servidor);
  return true;
}

std::optional<QString> Conexion::aceptarEntrante(long peticion) {
  // A peer already taken gives way to the new one; the listening socket closes (the connecting
  // one with it) so that the offered connection takes its place.
  if (servidorConectado()) m_transporte.cerrar(Lado::Servidor);
  if (!m_transporte.enReposo(Lado::Servidor)) {
    m_transporte.cerrar(Lado::Servidor);
    m_transporte.cerrar(Lado::Cliente);
  }
  // Neither the part nor the state changes here; the connection counts as made once hecha is
  // called.
  return m_transporte.aceptar(peticion);
}

bool Conexion::hayRed() {
  if (!direccionesParaAmigo().isEmpty()) return true;
  m_avisos.show(QStringLiteral("No hay conexión."), mb::Critical, kError);
  return false;
}

void Conexion::esperaFallida() {
  m_avisos.show(QStringLiteral("Puerto ya preparado."), mb::Critical, kError);
  m_orden = Orden::Ninguna;
  m_vista.conexionCambiada();
}

bool Conexion::abrirConectar() {
  if (m_orden != Orden::Ninguna || m_salida == Salida::Programa) return false;
  // A request that outlived an earlier dialog is carried over, so opening the dialog again does
  // not lose it.
  m_dialogo = conexionPedida() ? Dialogo::AbiertoPedido : Dialogo::Abierto;
  m_orden = Orden::Conectar;
  m_vista.conexionCambiada();
  return true;
}

void Conexion::conexionSolicitada() {
  m_dialogo = dialogoConectar() ? Dialogo::AbiertoPedido : Dialogo::CerradoPedido;
}

void Conexion::dialogoConectarCerrado() {
  // With a request pending the command stays claimed. Without one it is released, but only when it
  // is Conectar, so that closing the dialog cannot cancel a wait.
  if (conexionPedida()) {
    m_dialogo = Dialogo::CerradoPedido;
  } else {
    m_dialogo = Dialogo::Cerrado;
    if (m_orden == Orden::Conectar) m_orden = Orden::Ninguna;
  }
  m_vista.conexionCambiada();
}

void Conexion::pedidaOlvidada() {
  if (m_dialogo == Dialogo::AbiertoPedido) m_dialogo = Dialogo::Abierto;
  if (m_dialogo == Dialogo::CerradoPedido) m_dialogo = Dialogo::Cerrado;
}

void Conexion::reanudarPedida() {
  if (!conexionPedida()) return;
  m_orden = Orden::Conectar;
  m_vista.conexionCambiada();
}

void Conexion::hecha(Papel papel) {
  // The part goes in before estadoA, because the view is told there and may ask for it.
  m_papel = papel;
  estadoA(Estado::Conectado);
}

void Conexion::terminar(std::optional<Lado> socket, Estado titulo) {
  if (socket) m_transporte.cerrar(*socket);
  // Command and part are cleared before the view hears of the end; m_dialogo and m_salida keep
  // their values.
  m_orden = Orden::Ninguna;
  m_papel = Papel::Ninguno;
  estadoA(titulo);
}

}  // namespace modelo
