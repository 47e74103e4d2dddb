// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Companeros.h"

#include "modelo/Textos.h"

namespace modelo {

Companeros::Companeros(Sesion& sesion, Reenvio& reenvio, Manos& manos, MessageBoxes& avisos)
    : m_sesion(sesion), m_reenvio(reenvio), m_manos(manos), m_avisos(avisos) {}

void Companeros::contraOrdenador(const ContraOrdenador& eleccion, Tipo tipo) {
  // A wait or a connection that began while the level dialog was open stands.
  if (!m_sesion.libre()) return;
  m_fichas = eleccion.fichas;
  m_tipo = tipo;
  // Set before the wait opens: a wait for the computer asks the router for nothing.
  m_contrincante = Contrincante::Ordenador;
  // The opponent comes over loopback: nobody else may take its place.
  m_manos.esperar(Escucha::EsteOrdenador);
  if (!m_sesion.esperaMarcada() || m_sesion.estado() != Estado::Esperando) {
    m_contrincante = Contrincante::Persona;
    return;
  }
  if (m_manos.arrancarRival(eleccion.nivel)) {
    m_contrincante = Contrincante::RivalEnMarcha;
  } else {
    rivalFallido();
  }
}

void Companeros::sesionCambiada() {
  // The opponent's connection (or its wait) is over: so is the opponent.
  if (m_sesion.libre()) {
    if (rivalEnMarcha()) m_manos.terminarRival();
    m_contrincante = Contrincante::Persona;
  }
  // Other players on the local network see the game for as long as it waits.
  anunciar(m_sesion.estado() == Estado::Esperando ? Anuncio::Publicado : Anuncio::Retirado);
  // A friend at another home reaches the game through the router for as long as it hosts.
  m_reenvio.situacion(situacionDe(m_sesion.estado(), m_sesion.orden(), m_contrincante != Contrincante::Persona));
  // The opponent is there: the game the player chose starts with no other step, its set-up
  // among what the host says as the connection is made.
  if (m_contrincante == Contrincante::RivalEnMarcha && m_sesion.conectado()) {
    m_contrincante = Contrincante::RivalJugando;
    m_sesion.empezarPartida(fichaDe(m_fichas), m_tipo);
  }
}

void Companeros::rivalTerminado() {
  // Gone with its connection, as it should; gone before it connected, it never will.
  if (m_sesion.estado() == Estado::Esperando) rivalFallido();
}

void Companeros::terminar() {
  // Before anything else: the router would forward the port for up to an hour to nobody.
  m_reenvio.terminar();
  if (rivalEnMarcha()) m_manos.terminarRival();
  m_contrincante = Contrincante::Persona;
}

void Companeros::cerrar() { anunciar(Anuncio::Retirado); }

Ficha Companeros::fichaDe(FichasContraOrdenador f) {
  switch (f) {
    case FichasContraOrdenador::Amarillas:
      return Ficha::Amarilla;
    case FichasContraOrdenador::Rojas:
      return Ficha::Roja;
    case FichasContraOrdenador::ElOrdenadorElige:
      break;
  }
  return m_manos.fichaAlAzar();
}

void Companeros::rivalFallido() {
  // The one step is undone: no wait is left that nobody will answer, and the item is offered again.
  m_sesion.desconectar();
  m_avisos.show(kRivalFallido, mb::Critical, kError);
}

void Companeros::anunciar(Anuncio a) {
  if (!m_red || a == m_anuncio) return;
  m_anuncio = a;
  if (a == Anuncio::Publicado) {
    m_red->publicar(m_sesion.nickAnunciado());
  } else {
    m_red->retirar();
  }
}

}  // namespace modelo
