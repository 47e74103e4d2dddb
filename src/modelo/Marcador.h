// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Avisos.h"
#include "modelo/Conexion.h"
#include "modelo/Exterior.h"
#include "modelo/Ranking.h"

namespace modelo {

// The ranking as the session keeps it: loaded, counted and stored at once, reset on request,
// and the opponent's as its message brings it.
class Marcador {
 public:
  Marcador(const Conexion& conexion, MessageBoxes& avisos, Pantalla& vista, Efectos& efectos);

  const Ranking& ranking() const { return m_ranking; }
  void cargar(const Cuentas& c);
  // False, with a box, when a ranking cannot be reset now.
  bool puedePonerACero();
  void ponerACero();
  // A challenge result on both rankings, stored at once.
  void contar(Resultado r);
  void borrarContrario();
  void leerContrario(const QString& mensaje);

 private:
  const Conexion& m_conexion;
  MessageBoxes& m_avisos;
  Pantalla& m_vista;
  Efectos& m_efectos;
  Ranking m_ranking;
};

}  // namespace modelo
