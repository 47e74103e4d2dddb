// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Partida.h"

namespace modelo {

QString textoTipo(Tipo t) {
  switch (t) {
    case Tipo::Amistoso:
      return QStringLiteral("Amistoso");
    case Tipo::Reto:
      return QStringLiteral("Reto");
    case Tipo::Ninguno:
      break;
  }
  return {};
}

void Partida::nuevoAbierto() { m_fase = activa() ? Fase::SinMarca : Fase::Ninguna; }

void Partida::nuevoAceptado(Ficha color, Tipo tipo) {
  if (color != Ficha::Ninguna) m_colorElegido = color;
  if (tipo != Tipo::Ninguno) m_tipoElegido = tipo;
  m_fase = Fase::Elegida;
}

void Partida::nuevoCancelado() {
  tomarAceptacion();
  // A set-up that arrived while the dialog was open stands.
  if (!hayPartida()) m_fase = activa() ? Fase::SinMarca : Fase::Ninguna;
}

void Partida::tomarAceptacion() {
  if (m_fase == Fase::Elegida) m_fase = Fase::EnJuego;
}

void Partida::marcarPreparacionPropia(bool si) {
  if (si) {
    m_fase = Fase::Enviada;
  } else if (m_fase == Fase::Enviada) {
    m_fase = Fase::EnJuego;
  }
}

void Partida::ponerMarca(Ficha propia, bool turno) {
  m_propia = propia;
  m_turno = turno;
}

void Partida::ponerTipo(Tipo t) { m_tipo = t; }

void Partida::recibirColor(Ficha propia, bool turno) {
  ponerMarca(propia, turno);
  // An own choice not yet sent, or sent, stays what it is: the session decides which stands.
  if (m_fase != Fase::Elegida && m_fase != Fase::Enviada) m_fase = Fase::EnJuego;
}

void Partida::recibirTipo(Tipo t, bool alojando) {
  ponerTipo(t);
  m_tipoRecibido = true;
  if (m_fase == Fase::Ninguna || m_fase == Fase::SoloTipo) {
    m_fase = alojando ? Fase::EnJuego : Fase::SoloTipo;
  } else if (m_fase == Fase::SinMarca) {
    m_fase = Fase::EnJuego;
  }
}

void Partida::comprobarPreparacion() {
  if (m_tipoRecibido && marcaRoja() && activa()) {
    m_turno = false;
    m_tipoRecibido = false;
  }
}

void Partida::reiniciar() {
  *this = Partida{};
  m_turno = false;
}

}  // namespace modelo
