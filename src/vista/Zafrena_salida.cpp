#include "vista/Zafrena.h"
#include "modelo/Textos.h"

namespace vista {

// The ways out: disconnecting, the exit command and the close box.

void Zafrena::mnuDesconectar_Click() { m_sesion.desconectar(); }

void Zafrena::mnuSalir_Click() {
  if (NChat->Text().isEmpty()) {
    MsgBox(QStringLiteral("Introduzca un Nick."), plataforma::mb::Information, modelo::kZafrena);
    NChat->setText(Nick_Anterior);
    return;
  }
  m_sesion.salir();
}

void Zafrena::Form_Unload(int& cancel) {
  // The close box never closes the window itself: it asks for the way out of the exit command.
  cancel = -1;
  if (!NChat->Text().isEmpty()) {
    mnuSalir_Click();
    return;
  }
  MsgBox(QStringLiteral("Introduzca un Nick."), plataforma::mb::Information, modelo::kZafrena);
  NChat->setText(Nick_Anterior);
}

void Zafrena::Timer_Timer() { m_sesion.vigilarCierre(); }

}  // namespace vista
