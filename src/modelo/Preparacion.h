// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Avisos.h"
#include "modelo/Conexion.h"
#include "modelo/Exterior.h"
#include "modelo/Partida.h"

namespace modelo {

// The set-up of a game: the New Game dialog, this side's choice going out, the peer's arriving,
// and which stands when the two cross.
class Preparacion {
 public:
  Preparacion(Conexion& conexion, Partida& partida, MessageBoxes& avisos, Pantalla& vista);

  // A set-up message from the peer; true when it set up a new game (any other message: false).
  bool recibida(const QString& mensaje);
  // The own choice, once per acceptance of the dialog; true when it went out in full.
  bool enviarPropia();

  // "Nuevo juego": false when the dialog must not open (with a box when a game is on).
  bool abrirNuevo();
  void nuevoAbierto() { m_partida.nuevoAbierto(); }
  void nuevoAceptado(Ficha color, Tipo tipo);
  void nuevoCancelado() { m_partida.nuevoCancelado(); }
  void olvidarNuevo() { m_partida.tomarAceptacion(); }

 private:
  void enviar(const QString& texto) { m_conexion.enviar(texto); }
  void cambiada() { m_vista.partidaCambiada(); }

  Conexion& m_conexion;
  Partida& m_partida;
  MessageBoxes& m_avisos;
  Pantalla& m_vista;
};

}  // namespace modelo
