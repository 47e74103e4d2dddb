// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QPointer>

#include "modelo/Textos.h"
#include "vista/dialogos/Dialogo_Guardar.h"
#include "vista/dialogos/Informacion.h"
#include "ficheros/RegistroChat.h"
#include "vista/Transcripcion.h"
#include "vista/Zafrena.h"

namespace vista {

using plataforma::mb::Information;

namespace {

const QString& kTitulo = modelo::kZafrena;

}  // namespace

// Keeps one notice window at a time. The cast gives null when Informacion is empty, and only then
// is a window built and loaded; one still open just gets its text again and is shown.
void Zafrena::Aviso_Envios() {
  auto* info = qobject_cast<dialogos::Informacion*>(Informacion.data());
  if (!info) {
    info = new dialogos::Informacion(this);
    // The callback may run after this window has gone. A QPointer then reads null, where a
    // captured this would dangle.
    QPointer<Zafrena> owner(this);
    // Unloaded when closed: the next warning loads a fresh window.
    info->onUnload = [owner](int&) {
      if (owner) owner->Informacion = nullptr;
    };
    Informacion = info;
    info->Form_Load();
  }
  info->setAviso(QStringLiteral("No mandes mas de 2 mensajes en menos de 1 segundos,") + vista::kSalto +
                 QStringLiteral("puede producir LAG y la desconexión."));
  info->Show();
}

// The session's answer replaces the key through the reference, so the caller sees whatever key the
// session gave back.
void Zafrena::Chat_KeyPress(int& keyAscii) { keyAscii = m_sesion.teclaEnChat(keyAscii, Chat->Text()); }

void Zafrena::Chat_Click() { m_sesion.confirmarNick(true); }

void Zafrena::NChat_KeyPress(int& keyAscii) { keyAscii = m_sesion.teclaEnNick(keyAscii); }

void Zafrena::NChat_Click() { m_sesion.nickTomado(); }

void Zafrena::LChat_Click() { m_sesion.confirmarNick(false); }

void Zafrena::BChat_Click() { LChat->setText(QString()); }

void Zafrena::TSendas_Timer() { m_sesion.intervaloEnvios(); }

void Zafrena::mnuGuardar_Click() {
  if (!m_sesion.ordenesBloqueadas()) Guardar_Chat();
}

void Zafrena::Guardar_Chat() {
  const QString filtro = QStringLiteral("Archivos de Texto (*.txt)");
  const QString titulo = QStringLiteral("Guardar archivo");
  // Asked before the file dialog, and only for an empty chat. Any answer but Yes ends the save
  // with nothing written.
  if (LChat->Text().isEmpty() &&
      MsgBox(QStringLiteral("El Chat no contine nada.") + vista::kSalto + QStringLiteral("¿Seguro que quiere guardarlo?"),
             plataforma::mb::QuestionYesNoDefaultNo, kTitulo) != plataforma::mb::Yes)
    return;
  const QString fichero = dialogos::Dialogo_Guardar(*this, *svc.files, filtro, titulo, Ruta_Ficheros);
  // With no name chosen, the save ends without a message.
  if (fichero.isEmpty()) return;
  // Has to come before the write. Its outcome is not looked at here; the write's own result picks
  // the message.
  ficheros::quitarSoloLectura(fichero);
  // An empty chat that the user confirmed still gives a file with the date line and two line
  // breaks.
  const QString texto = ficheros::lineaFecha(svc.process->now()) + vista::kSalto + LChat->Text() + vista::kSalto;
  if (!ficheros::escribirTextoAtomico(fichero, texto)) {
    MsgBox(QStringLiteral("Error no esperado."), plataforma::mb::Critical, modelo::kError);
    MsgBox(QStringLiteral("El Chat no a sido guardado."), Information, kTitulo);
    return;
  }
  MsgBox(QStringLiteral("Chat guardado."), Information, kTitulo);
}

}  // namespace vista
