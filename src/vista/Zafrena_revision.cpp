// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Textos.h"
#include "rival/motor/Posicion.h"
#include "vista/Pista.h"
#include "vista/VistaTablero.h"
#include "vista/Zafrena.h"
#include "vista/dialogos/Revisar.h"

namespace vista {

void Zafrena::abrirRevision() {
  // A new window for the game that ended last; one still open shows an earlier game.
  if (Revision) Revision->Unload();
  auto* dlg = new dialogos::Revisar(this, m_sesion.partidaTerminada());
  Revision = dlg;
  // Where it has always stood, beside rather than over the board it reviews.
  dlg->centre(plataforma::Form::Centro::Pantalla);
  dlg->Show();
}

void Zafrena::mostrarPista() {
  if (!m_menus) return;
  const modelo::Partida& p = m_sesion.partida();
  const bool rival = m_companeros.rivalEnMarcha();
  m_menus->mostrarPista(rival, rival && p.hayPartida() && p.turno() && !(m_pista && m_pista->pensando()));
  m_tablero->mostrarPista(rival && p.hayPartida() && p.turno());
}

void Zafrena::pedirPista() {
  const modelo::Partida& p = m_sesion.partida();
  if (!m_companeros.rivalEnMarcha() || !p.hayPartida() || !p.turno()) return;
  const std::vector<modelo::Jugada> jugadas = m_sesion.tablero().jugadas();
  const std::string columnas = dialogos::Revisar::columnasDe(jugadas);
  const auto posicion = rival::Posicion::desdeJugadas(columnas);
  // A board no game of the rules reaches, or the other colour to move: no hint.
  if ((columnas.empty() && !jugadas.empty()) || !posicion || posicion->llena() ||
      posicion->turnoAmarillo() != p.marcaAmarilla())
    return;
  if (!m_pista) m_pista = new Pista(this);
  m_pista->pedir(*posicion, [this, columnas](const rival::Mantienen& m) {
    mostrarPista();
    // The board moved on meanwhile (a take-back, a restart, an end): the answer is of another
    // position.
    if (!m_companeros.rivalEnMarcha() || dialogos::Revisar::columnasDe(m_sesion.tablero().jugadas()) != columnas) return;
    // Shown on the board and told through it; a box only where the board has nothing to mark.
    const QString texto = Pista::texto(m);
    const std::vector<int> marcadas = Pista::marcadas(m);
    m_tablero->marcarPista(marcadas);
    m_tablero->decirDelTablero(texto);
    if (marcadas.empty()) MsgBox(texto, plataforma::mb::Information, modelo::kZafrena);
  });
  mostrarPista();
}

}  // namespace vista
