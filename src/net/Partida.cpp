#include "main/Zafrena.h"
#include "modelo/Textos.h"
#include "net/Nuevo.h"

// Games, requests and the ways out: each command hands itself to the session.

void Zafrena::mnuNJuego_Click() {
  if (!m_sesion.abrirNuevo()) return;
  // The dialog is created on each opening and destroyed when it closes, so it always
  // starts from its design values; an open one only comes back to the front.
  if (!Nuevo) {
    auto* dlg = new ::Nuevo(*this);
    Nuevo = dlg;
    dlg->Form_Load();
  }
  Nuevo->Show();
}

void Zafrena::nuevoAbierto() { m_sesion.nuevoAbierto(); }

void Zafrena::nuevoAceptado(const QString& color, const QString& tipo) { m_sesion.nuevoAceptado(color, tipo); }

void Zafrena::nuevoCancelado() { m_sesion.nuevoCancelado(); }

void Zafrena::conexionSolicitada() { m_sesion.conexionSolicitada(); }

void Zafrena::dialogoConectarCerrado() { m_sesion.dialogoConectarCerrado(); }

void Zafrena::acercaCerrado() { m_sesion.olvidarNuevo(); }

void Zafrena::mnuAJugada_Click() { m_sesion.pedirAnular(); }

void Zafrena::mnuRehacer_Click() { m_sesion.pedirRehacer(); }

void Zafrena::mnuRecargar_Click() { m_sesion.pedirLag(); }

void Zafrena::mnuDesconectar_Click() { m_sesion.desconectar(); }

void Zafrena::mnuSalir_Click() {
  if (NChat->Text().isEmpty()) {
    MsgBox(QStringLiteral("Introduzca un Nick."), platform::mb::Information, textos::kZafrena);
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
  MsgBox(QStringLiteral("Introduzca un Nick."), platform::mb::Information, textos::kZafrena);
  NChat->setText(Nick_Anterior);
}

void Zafrena::Timer_Timer() { m_sesion.vigilarCierre(); }
