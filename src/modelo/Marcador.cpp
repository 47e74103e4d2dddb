// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Marcador.h"

#include "modelo/Textos.h"

namespace modelo {

// Changes the ranking and then tells the view, so rankingCambiado comes when the new counts are in
// place. Only contar also asks for storing. A reset takes two calls: puedePonerACero checks and
// asks the player, and ponerACero clears without checking. The four references must outlive this
// object.
Marcador::Marcador(const Conexion& conexion, MessageBoxes& avisos, Pantalla& vista, Efectos& efectos)
    : m_conexion(conexion), m_avisos(avisos), m_vista(vista), m_efectos(efectos) {}

void Marcador::cargar(const Cuentas& c) {
  m_ranking.cargar(c);
  m_vista.rankingCambiado();
}

bool Marcador::puedePonerACero() {
  if (m_conexion.conectado()) {
    m_avisos.show(QStringLiteral("No puede poner el ranking a 0 si esta en una conexión."), mb::Critical, kError);
    return false;
  }
  // Only the own games played decide this; the opponent's counts are not looked at.
  if (m_ranking.propias().partidas == 0) {
    m_avisos.show(QStringLiteral("El ranking ya esta a 0."), mb::Information, kZafrena);
    return false;
  }
  // Any answer but Yes refuses the reset, and No is the default button.
  return m_avisos.show(QStringLiteral("Va ha borrar el Ranking, perderá todas las") + kSalto +
                           QStringLiteral("partidas Ganadas,Perdidas y Empatadas.") + kSalto +
                           QStringLiteral("¿Seguro que quiere ponerlo a 0?"),
                       mb::QuestionYesNoDefaultNo, kZafrena) == mb::Yes;
}

void Marcador::ponerACero() {
  m_ranking.ponerACero();
  m_vista.rankingCambiado();
}

void Marcador::contar(Resultado r) {
  m_ranking.contar(r);
  m_efectos.guardarRanking();
  m_vista.rankingCambiado();
}

void Marcador::borrarContrario() {
  m_ranking.borrarContrario();
  m_vista.rankingCambiado();
}

void Marcador::leerContrario(const QString& mensaje) {
  m_ranking.leerMensajeContrario(mensaje);
  m_vista.rankingCambiado();
}

}  // namespace modelo
