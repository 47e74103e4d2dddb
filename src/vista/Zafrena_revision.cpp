// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <algorithm>

#include "modelo/Textos.h"
#include "rival/motor/Posicion.h"
#include "vista/Celdas.h"
#include "vista/Pista.h"
#include "vista/Zafrena.h"
#include "vista/dialogos/Revisar.h"

namespace vista {

void Zafrena::mnuRevisar_Click() {
  if (m_sesion.partidaTerminada().empty()) return;
  // A new window for the game that ended last; one still open shows an earlier game.
  if (Revision) Revision->Unload();
  auto* dlg = new dialogos::Revisar(this, m_sesion.partidaTerminada());
  Revision = dlg;
  dlg->centre();
  dlg->Show();
}

void Zafrena::mostrarPista() {
  if (!mnuPista) return;
  const modelo::Partida& p = m_sesion.partida();
  // Against a person the item is not there at all.
  mnuPista->setVisible(m_companeros.rivalEnMarcha());
  mnuPista->setEnabled(m_companeros.rivalEnMarcha() && p.hayPartida() && p.turno() && !(m_pista && m_pista->pensando()));
  // The marks are for one position on the own turn: a move, a take-back, a new game, the end of
  // the game or of the connection takes them away.
  if (m_pistaMarcada && (!m_companeros.rivalEnMarcha() || !p.hayPartida() || !p.turno() ||
                         dialogos::Revisar::columnasDe(m_sesion.tablero().jugadas()) != *m_pistaMarcada))
    marcarPista({});
}

void Zafrena::marcarPista(const std::vector<int>& columnas) {
  if (columnas.empty()) m_pistaMarcada.reset();
  else m_pistaMarcada = dialogos::Revisar::columnasDe(m_sesion.tablero().jugadas());
  for (int c = 1; c <= modelo::kColumnas; ++c) {
    const bool marcada = std::find(columnas.begin(), columnas.end(), c) != columnas.end();
    const int fila = m_sesion.tablero().altura(c) + 1;
    if (marcada && fila <= modelo::kFilas) {
      MarcaPista[c]->setLeft(leftDe(c));
      MarcaPista[c]->setTop(topDe(fila));
    }
    MarcaPista[c]->setVisible(marcada && fila <= modelo::kFilas);
  }
}

void Zafrena::mnuPista_Click() {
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
    marcarPista(marcadas);
    decirDelTablero(texto);
    if (marcadas.empty()) MsgBox(texto, plataforma::mb::Information, modelo::kZafrena);
  });
  mostrarPista();
}

}  // namespace vista
