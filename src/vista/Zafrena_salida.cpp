// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"

namespace vista {

// The ways out: disconnecting, the exit command and the close box.

void Zafrena::mnuDesconectar_Click() { m_sesion.desconectar(); }

void Zafrena::mnuSalir_Click() { m_sesion.salir(); }

void Zafrena::Form_Unload(int& cancel) {
  // The close box never closes the window itself: it asks for the way out of the exit command.
  cancel = -1;
  mnuSalir_Click();
}

void Zafrena::Timer_Timer() { m_sesion.vigilarCierre(); }

void Zafrena::Senal_Terminar() { m_reenvio.terminar(); }

}  // namespace vista
