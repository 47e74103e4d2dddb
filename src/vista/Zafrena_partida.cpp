// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "modelo/Textos.h"
#include "vista/dialogos/Nuevo.h"

namespace vista {

// Games, requests and the ways out: each goes to the session.

void Zafrena::abrirNuevo() {
  // The dialog is created on each opening and destroyed when it closes, so it always
  // starts from its design values; an open one only comes back to the front.
  mostrarDialogo(Nuevo, [this] { return new dialogos::Nuevo(*this); });
}

void Zafrena::nuevoAbierto() { m_sesion.nuevoAbierto(); }

void Zafrena::nuevoAceptado(modelo::Ficha color, modelo::Tipo tipo) { m_sesion.nuevoAceptado(color, tipo); }

void Zafrena::nuevoCancelado() { m_sesion.nuevoCancelado(); }

bool Zafrena::conectarA(const QString& direccion) { return m_sesion.conectarA(direccion); }

void Zafrena::dialogoConectarCerrado() { m_sesion.dialogoConectarCerrado(); }

void Zafrena::acercaCerrado() { m_sesion.olvidarNuevo(); }

void Zafrena::Timer_Timer() { m_sesion.vigilarCierre(); }

// The main window coming back sends a set-up the New Game dialog left ready.
void Zafrena::Form_Activate() { m_sesion.activada(); }

// The close box never closes the window itself: it asks for the way out of the exit command.
void Zafrena::Form_Unload(int& cancel) {
  cancel = -1;
  m_sesion.salir();
}

void Zafrena::Senal_Terminar() { m_reenvio.terminar(); }

}  // namespace vista
