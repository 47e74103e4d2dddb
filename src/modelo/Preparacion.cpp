// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Preparacion.h"

#include "modelo/Textos.h"

namespace modelo {

Preparacion::Preparacion(Conexion& conexion, Partida& partida, MessageBoxes& avisos, Pantalla& vista)
    : m_conexion(conexion), m_partida(partida), m_avisos(avisos), m_vista(vista) {}

// The opponent's choice arrives as a colour message and then a kind message; this side takes
// the other colour. Each test stands alone, as a joined text matches none of them.
bool Preparacion::recibida(const QString& m) {
  const bool color = m == QLatin1String("EAmarillas") || m == QLatin1String("ERojas");
  const bool tipo = m == QLatin1String("EAmistoso") || m == QLatin1String("EReto");
  if (!color && !tipo) return false;
  if (m_partida.preparacionPropia()) {
    // Both players accepted at nearly the same moment and the set-ups crossed: the host's
    // stands on both sides, with no message more. The host ignores the connecting side's.
    if (m_conexion.papel() == Papel::Anfitrion) return false;
    if (color) {
      m_partida.marcarPreparacionPropia(false);
      const Ficha propia = m == QLatin1String("EAmarillas") ? Ficha::Roja : Ficha::Amarilla;
      // The same colour as chosen: the game goes on as it is.
      if (propia == m_partida.propia()) return false;
    }
  }
  m_vista.llamarAtencion();
  const bool alojando = m_conexion.papel() == Papel::Anfitrion;
  if (m == QLatin1String("EAmarillas")) {
    m_partida.recibirColor(Ficha::Roja, false);
  } else if (m == QLatin1String("ERojas")) {
    m_partida.recibirColor(Ficha::Amarilla, true);
  } else if (m == QLatin1String("EAmistoso")) {
    m_partida.recibirTipo(Tipo::Amistoso, alojando);
  } else if (m == QLatin1String("EReto")) {
    m_partida.recibirTipo(Tipo::Reto, alojando);
  }
  // Every reset disables the LAG request; each new game of the connection brings it back.
  if (m_conexion.conectado()) m_partida.permitirLag(true);
  cambiada();
  return true;
}

bool Preparacion::enviarPropia() {
  if (!m_partida.aceptacionPendiente() || m_conexion.orden() == Orden::Ninguna) return false;
  // Once per acceptance of the dialog: sending again at a later activation (another dialog
  // closing, the player coming back from another program) would give yellow the move again
  // in the middle of the game. Taken before sending, as a send lets pending events run.
  m_partida.tomarAceptacion();
  // The peer's set-up came while the dialog was open: it stands, and this one is dropped, or
  // both sides would show both marks.
  if (m_partida.hayPartida()) return false;
  m_partida.marcarPreparacionPropia(true);
  const Ficha color = m_partida.colorElegido();
  const Tipo tipo = m_partida.tipoElegido();
  if (color == Ficha::Amarilla) {
    m_partida.ponerMarca(Ficha::Amarilla, true);
    cambiada();
    enviar(QStringLiteral("EAmarillas"));
  }
  if (color == Ficha::Roja) {
    m_partida.ponerMarca(Ficha::Roja, false);
    cambiada();
    enviar(QStringLiteral("ERojas"));
  }
  // The host's set-up crossed this one and was read while the colour went out: it stands,
  // its kind too, which a kind of this side's set now would override.
  if (!m_partida.preparacionPropia()) {
    cambiada();
    return false;
  }
  if (tipo == Tipo::Amistoso) {
    m_partida.ponerTipo(Tipo::Amistoso);
    cambiada();
    enviar(QStringLiteral("EAmistoso"));
  }
  if (tipo == Tipo::Reto) {
    m_partida.ponerTipo(Tipo::Reto);
    cambiada();
    enviar(QStringLiteral("EReto"));
  }
  if (m_conexion.conectado()) m_partida.permitirLag(true);
  cambiada();
  return true;
}

bool Preparacion::abrirNuevo() {
  if (m_partida.enCurso()) {
    m_avisos.show(QStringLiteral("No a terminado el juego, si quiere empezar") + kSalto +
                      QStringLiteral("un juego nuevo, presione Rehacer."),
                  mb::Information, kZafrena);
    return false;
  }
  return m_conexion.conectado();
}

void Preparacion::nuevoAceptado(Ficha color, Tipo tipo) {
  // A choice made after the connection ended would set up a game at the next connection
  // with nothing sent, and count a challenge nobody played.
  if (!m_conexion.conectado()) {
    m_partida.nuevoCancelado();
    return;
  }
  m_partida.nuevoAceptado(color, tipo);
}

}  // namespace modelo
