// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/VistaCharla.h"
#include "vista/VistaTablero.h"
#include "vista/Zafrena.h"

namespace vista {

// The old entry points, each firing its control's event, until the tests drive the controls.

namespace {

// Finds the entry by its name and runs its click handler directly, so a call does what that entry
// is wired to do. The name must belong to an existing entry, because the result is dereferenced at
// once.
void menu(const Zafrena& z, const QString& nombre) { plataforma::menuDe(z, nombre)->onClick(); }

// T must be the control's real class and nombre its exact name: the lookup's result is
// dereferenced with no test for null.
template <typename T>
T& control(const Zafrena& z, const char* nombre) {
  return *plataforma::buscar<T>(z, QString::fromLatin1(nombre));
}

}  // namespace

// Goes straight to the board view instead of through an event, as Guardar_Chat does with the chat
// view.
void Zafrena::Preparar_Tablero() { m_tablero->Preparar_Tablero(); }
void Zafrena::Trans_MouseMove(double x, double y) { control<plataforma::LabelTransparente>(*this, "Trans").onMouseMove(x, y); }
void Zafrena::Trans_Click() { control<plataforma::LabelTransparente>(*this, "Trans").onClick(); }
// Runs the handler alone. No connection is opened by this call, so the handler meets the socket in
// whatever state it is already in; the same holds for the closing and error events below.
void Zafrena::Cliente_Connect() { Cliente->onConnect(); }
void Zafrena::Servidor_Close() { Servidor->onClose(); }
void Zafrena::Cliente_Close() { Cliente->onClose(); }
void Zafrena::Servidor_Error(int number, const QString& description) { Servidor->onError(number, description); }
void Zafrena::Form_Activate() { onActivate(); }
// The handler receives the caller's own variable, so a refusal to close written into cancel gets
// back to the caller.
void Zafrena::Form_Unload(int& cancel) { onUnload(cancel); }
// Passed by reference all the way, so a key the handler changes is changed for the caller too.
void Zafrena::Chat_KeyPress(int& keyAscii) { control<plataforma::TextBox>(*this, "Chat").onKeyPress(keyAscii); }
void Zafrena::Chat_Click() { control<plataforma::TextBox>(*this, "Chat").onClick(); }
void Zafrena::NChat_KeyPress(int& keyAscii) { control<plataforma::TextBox>(*this, "NChat").onKeyPress(keyAscii); }
void Zafrena::NChat_Click() { control<plataforma::TextBox>(*this, "NChat").onClick(); }
void Zafrena::LChat_Click() { control<plataforma::TextBox>(*this, "LChat").onClick(); }
void Zafrena::BChat_Click() { control<plataforma::Boton>(*this, "BChat").onClick(); }
void Zafrena::Guardar_Chat() { m_charla->Guardar_Chat(); }
// This and the other menu entry points depend on the name in the string alone; renaming an entry
// means changing it here as well, and the compiler will not notice.
void Zafrena::mnuEhost_Click() { menu(*this, QStringLiteral("mnuEhost")); }
void Zafrena::mnuChost_Click() { menu(*this, QStringLiteral("mnuChost")); }
void Zafrena::mnuIP_Click() { menu(*this, QStringLiteral("mnuIP")); }
void Zafrena::mnuOrdenador_Click() { menu(*this, QStringLiteral("mnuOrdenador")); }
void Zafrena::mnuNJuego_Click() { menu(*this, QStringLiteral("mnuNJuego")); }
void Zafrena::mnuAJugada_Click() { menu(*this, QStringLiteral("mnuAJugada")); }
void Zafrena::mnuRehacer_Click() { menu(*this, QStringLiteral("mnuRehacer")); }
void Zafrena::mnuDesconectar_Click() { menu(*this, QStringLiteral("mnuDesconectar")); }
void Zafrena::mnuSalir_Click() { menu(*this, QStringLiteral("mnuSalir")); }
void Zafrena::mnuGuardar_Click() { menu(*this, QStringLiteral("mnuGuardar")); }
void Zafrena::mnuRanking_Click() { menu(*this, QStringLiteral("mnuRanking")); }
// The index is part of the entry's name: index 2 looks up "mnuSDefecto(2)". An index with no such
// entry breaks the precondition of menu().
void Zafrena::mnuSDefecto_Click(int index) { menu(*this, QStringLiteral("mnuSDefecto(%1)").arg(index)); }
void Zafrena::mnuSCargar_Click(int index) { menu(*this, QStringLiteral("mnuSCargar(%1)").arg(index)); }
void Zafrena::mnuSonido_Click() { menu(*this, QStringLiteral("mnuSonido")); }
void Zafrena::mnuRevisar_Click() { menu(*this, QStringLiteral("mnuRevisar")); }
void Zafrena::mnuPista_Click() { menu(*this, QStringLiteral("mnuPista")); }
void Zafrena::mnuTayuda_Click() { menu(*this, QStringLiteral("mnuTayuda")); }
void Zafrena::mnuAcerca_Click() { menu(*this, QStringLiteral("mnuAcerca")); }

}  // namespace vista
