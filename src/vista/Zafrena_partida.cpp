// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "modelo/Textos.h"
#include "vista/dialogos/Nuevo.h"

namespace vista {

// Games and requests: each command hands itself to the session.

void Zafrena::mnuNJuego_Click() {
  if (!m_sesion.abrirNuevo()) return;
  // The dialog is created on each opening and destroyed when it closes, so it always
  // starts from its design values; an open one only comes back to the front.
  if (!Nuevo) {
    auto* dlg = new dialogos::Nuevo(*this);
    Nuevo = dlg;
    dlg->Form_Load();
  }
  Nuevo->Show();
}

void Zafrena::nuevoAbierto() { m_sesion.nuevoAbierto(); }

void Zafrena::nuevoAceptado(modelo::Ficha color, modelo::Tipo tipo) { m_sesion.nuevoAceptado(color, tipo); }

void Zafrena::nuevoCancelado() { m_sesion.nuevoCancelado(); }

bool Zafrena::conectarA(const QString& direccion) { return m_sesion.conectarA(direccion); }

void Zafrena::dialogoConectarCerrado() { m_sesion.dialogoConectarCerrado(); }

void Zafrena::acercaCerrado() { m_sesion.olvidarNuevo(); }

void Zafrena::mnuAJugada_Click() { m_sesion.pedirAnular(); }

void Zafrena::mnuRehacer_Click() { m_sesion.pedirRehacer(); }

void Zafrena::mnuRecargar_Click() { m_sesion.pedirLag(); }

// The main window coming back sends a set-up the New Game dialog left ready.
void Zafrena::Form_Activate() { m_sesion.activada(); }

}  // namespace vista
