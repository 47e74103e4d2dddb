// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Reenvio.h"

#include "modelo/Textos.h"

namespace modelo {

Situacion situacionDe(Estado estado, Orden orden, bool contraOrdenador) {
  // The computer opponent runs on this machine: nobody outside needs the port.
  if (contraOrdenador) return Situacion::Libre;
  if (orden != Orden::Esperar) return Situacion::Libre;
  if (estado == Estado::Esperando) return Situacion::Esperando;
  return estado == Estado::Conectado ? Situacion::Anfitrion : Situacion::Libre;
}

Reenvio::Reenvio(MessageBoxes& avisos) : m_avisos(avisos) {}

void Reenvio::ponerInterruptor(Interruptor i) {
  if (i == m_interruptor) return;
  m_interruptor = i;
  if (i == Interruptor::Apagado) {
    soltar();
  } else if (m_situacion == Situacion::Esperando) {
    pedir();
  }
  cambiado();
}

void Reenvio::situacion(Situacion s) {
  if (s == m_situacion) return;
  const Situacion antes = m_situacion;
  m_situacion = s;
  if (s == Situacion::Libre) {
    soltar();
    cambiado();
  } else if (s == Situacion::Esperando && antes != Situacion::Esperando) {
    // A new wait: one request, and the player told at most once that the port is taken.
    soltar();
    m_aviso = Aviso::Pendiente;
    if (quiere()) pedir();
    cambiado();
  }
  // Waiting to connected: the mapping stays for the connection that came in through it.
}

void Reenvio::respuesta(Puerta p, int plazo) {
  // An answer to a request withdrawn since: the router was told to remove it after.
  if (m_fase != Fase::Pedida && m_fase != Fase::Abierta) return;
  switch (p) {
    case Puerta::Abierta:
      m_fase = Fase::Abierta;
      // A permanent mapping is never renewed; it is removed like any other.
      if (plazo > 0 && m_router) m_router->renovarEn(qMax(1, plazo / 2));
      break;
    case Puerta::Ocupada:
      m_fase = Fase::Ocupada;
      if (m_aviso == Aviso::Pendiente) {
        m_aviso = Aviso::Dado;
        cambiado();
        m_avisos.show(kPuertoOcupado + kSalto + QStringLiteral("Solo podrán conectarse a usted desde la red local."),
                      mb::Information, kZafrena);
        return;
      }
      break;
    case Puerta::SinRouter:
      m_fase = Fase::SinRouter;
      break;
  }
  cambiado();
}

void Reenvio::direccionRecibida(const Direccion& direccion) {
  const Alcance a = direccion.alcance();
  if (direccion.familia() != Familia::IPv4 || (a != Alcance::Global && a != Alcance::Privada)) return;
  if (direccion == m_direccion) return;
  m_direccion = direccion;
  cambiado();
}

void Reenvio::renovar() {
  if (m_fase == Fase::Abierta && quiere() && m_router) m_router->abrir(kPlazoRouter);
}

void Reenvio::terminar() {
  if ((m_fase == Fase::Pedida || m_fase == Fase::Abierta) && m_router) m_router->quitarYa();
  m_fase = Fase::Fuera;
}

void Reenvio::dialogoAbierto() {
  if (m_interruptor == Interruptor::Encendido && m_router) m_router->preguntarDireccion();
}

std::optional<LineasIP> Reenvio::lineasIP(const QList<Direccion>& propias) const {
  if (!m_direccion) return std::nullopt;
  LineasIP l{m_direccion->texto(), QString()};
  // A private or shared address: the router itself sits behind another NAT, so nobody outside
  // reaches it over IPv4. IPv6 needs no NAT.
  if (m_direccion->alcance() == Alcance::Privada && tieneIPv6Global(propias)) {
    l.estado = kSinIPv4PublicaConIPv6;
  } else if (m_direccion->alcance() == Alcance::Privada) {
    l.estado = QStringLiteral(
        "Su router no tiene una dirección pública: un amigo de fuera no puede llegar hasta aquí. "
        "Que espere él y usted se conecta.");
  } else if (m_fase == Fase::Abierta) {
    l.estado = QStringLiteral("El puerto 1500 está abierto en el router.");
  } else if (m_fase == Fase::Ocupada) {
    l.estado = kPuertoOcupado;
  } else {
    l.estado = QStringLiteral("El puerto 1500 se abre en el router mientras espera la conexión.");
  }
  return l;
}

void Reenvio::pedir() {
  if (!m_router || m_fase != Fase::Fuera) return;
  m_fase = Fase::Pedida;
  m_router->abrir(kPlazoRouter);
}

void Reenvio::soltar() {
  if ((m_fase == Fase::Pedida || m_fase == Fase::Abierta) && m_router) m_router->quitar();
  m_fase = Fase::Fuera;
}

void Reenvio::cambiado() {
  if (onCambio) onCambio();
}

}  // namespace modelo
