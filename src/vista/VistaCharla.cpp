// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/VistaCharla.h"

#include <algorithm>

#include "ficheros/RegistroChat.h"
#include "modelo/Textos.h"
#include "plataforma/CarpetaGuardada.h"
#include "vista/Transcripcion.h"
#include "vista/Zafrena.h"
#include "vista/dialogos/Dialogo_Guardar.h"
#include "vista/dialogos/Informacion.h"

namespace vista {

using plataforma::Label;
using plataforma::TextBox;
using plataforma::placed;
using plataforma::mb::Information;

namespace {

// Builds the chat frame and hands what happens in it to the session: keys, clicks, nickname edits
// and timer ticks reach small handlers that call m_sesion. Text comes back through the public
// methods, which write into the same boxes. Lines for the transcript go through Escribir_Chat,
// which relies on anadirTexto refusing a text that would pass the capacity and then makes room.
// Saving reads the transcript from its box, so it has to run before the box is emptied. The timer
// is switched on separately, by empezar.
const QString& kTitulo = modelo::kZafrena;

}  // namespace

VistaCharla::VistaCharla(Zafrena& ventana, QWidget* cliente, modelo::Sesion& sesion, const plataforma::Servicios& svc)
    : m_ventana(ventana), m_sesion(sesion), m_svc(svc) {
  FChat = placed(std::make_unique<plataforma::Frame>(cliente, QStringLiteral("Ventana de Chat ")), QStringLiteral("FChat"), 5335, 0,
                 4140, 4575);
  FChat->setFondoPropio(true);
  plataforma::Frame& marco = *FChat;
  Label1 = placed(plataforma::dentro<Label>(marco), QStringLiteral("Label1"), 80, 220, 615, 255);
  Label1->setCaption(QStringLiteral("Nick :"));
  NChat = placed(plataforma::dentro<TextBox>(marco, false), QStringLiteral("NChat"), 600, 200, 1215, 285);
  NChat->setMaxLength(9);
  // A nickname is one word: the key handler refuses blanks as they are typed, a pasted blank
  // is refused here.
  NChat->setValidator([](const QString& texto) {
    // An empty text passes, as none_of holds when there is nothing to test; "ana b" is refused for
    // its blank.
    return std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isSpace(); });
  });
  BChat = placed(plataforma::dentro<plataforma::Boton>(marco, QStringLiteral("Borrar Chat")), QStringLiteral("BChat"), 2040, 180,
                 1095, 255);
  LChat = placed(plataforma::dentro<TextBox>(marco, true), QStringLiteral("LChat"), 80, 480, 3975, 3735);
  LChat->setLocked(true);
  LChat->setScrollBars(Qt::ScrollBarAlwaysOn, Qt::ScrollBarAsNeeded);
  Chat = placed(plataforma::dentro<TextBox>(marco, true), QStringLiteral("Chat"), 80, 4200, 3975, 285);
  Chat->setMaxLength(100);
  Chat->setScrollBars(Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff);
  TSendas = std::make_unique<plataforma::Timer>(&ventana, 3000);
  TSendas->setName(QStringLiteral("TSendas"));

  Chat->onKeyPress = [this](int& k) { Chat_KeyPress(k); };
  Chat->onClick = [this] { Chat_Click(); };
  NChat->onKeyPress = [this](int& k) { NChat_KeyPress(k); };
  NChat->onClick = [this] { NChat_Click(); };
  // The nickname is the session's: every edit goes to it.
  NChat->onChange = [this](const QString& t) { m_sesion.nickEditado(t); };
  LChat->onClick = [this] { LChat_Click(); };
  BChat->onClick = [this] { BChat_Click(); };
  TSendas->onTimer = [this] { TSendas_Timer(); };
}

// The warning may still be loaded, and its onUnload holds a pointer to this object, so it must not
// outlive it. With none loaded the pointer is null, and deleting null does nothing.
VistaCharla::~VistaCharla() { delete Informacion.data(); }

void VistaCharla::tabularHacia(const plataforma::Control& siguiente) {
  plataforma::ordenDeTabulacion({NChat.get(), BChat.get(), LChat.get(), Chat.get(), &siguiente});
}

void VistaCharla::empezar() { TSendas->setEnabled(true); }

void VistaCharla::Aviso_Envios() {
  // The cast gives null when no warning is loaded. A call while one is up reuses it: Form_Load
  // runs once per window, setAviso and Show each time.
  auto* info = qobject_cast<dialogos::Informacion*>(Informacion.data());
  if (!info) {
    info = new dialogos::Informacion(&m_ventana);
    // Unloaded when closed: the next warning loads a fresh window.
    info->onUnload = [this](int&) { Informacion = nullptr; };
    Informacion = info;
    info->Form_Load();
  }
  info->setAviso(QStringLiteral("No mandes mas de 2 mensajes en menos de 1 segundos,") + vista::kSalto +
                 QStringLiteral("puede producir LAG y la desconexión."));
  info->Show();
}

void VistaCharla::Chat_KeyPress(int& keyAscii) { keyAscii = m_sesion.teclaEnChat(keyAscii, Chat->Text()); }

void VistaCharla::Chat_Click() { m_sesion.confirmarNick(true); }

void VistaCharla::NChat_KeyPress(int& keyAscii) { keyAscii = m_sesion.teclaEnNick(keyAscii); }

void VistaCharla::NChat_Click() { m_sesion.nickTomado(); }

void VistaCharla::LChat_Click() { m_sesion.confirmarNick(false); }

void VistaCharla::BChat_Click() { LChat->setText(QString()); }

void VistaCharla::TSendas_Timer() { m_sesion.intervaloEnvios(); }

void VistaCharla::Guardar_Chat() {
  const QString filtro = QStringLiteral("Archivos de Texto (*.txt)");
  const QString titulo = QStringLiteral("Guardar archivo");
  // The question comes only for an empty transcript, and an answer other than Yes ends here; with
  // text in it, && stops before MsgBox.
  if (LChat->Text().isEmpty() &&
      m_ventana.MsgBox(QStringLiteral("El Chat no contine nada.") + vista::kSalto + QStringLiteral("¿Seguro que quiere guardarlo?"),
                       plataforma::mb::QuestionYesNoDefaultNo, kTitulo) != plataforma::mb::Yes)
    return;
  const QString fichero = dialogos::Dialogo_Guardar(m_ventana, *m_svc.files, filtro, titulo, plataforma::documentsFolder());
  if (fichero.isEmpty()) return;
  ficheros::quitarSoloLectura(fichero);
  const QString texto = ficheros::lineaFecha(m_svc.process->now()) + vista::kSalto + LChat->Text() + vista::kSalto;
  if (!ficheros::escribirTextoAtomico(fichero, texto)) {
    m_ventana.MsgBox(QStringLiteral("Error no esperado."), plataforma::mb::Critical, modelo::kError);
    m_ventana.MsgBox(QStringLiteral("El Chat no a sido guardado."), Information, kTitulo);
    return;
  }
  m_ventana.MsgBox(QStringLiteral("Chat guardado."), Information, kTitulo);
}

void VistaCharla::Escribir_Chat(const QString& linea) {
  const auto anadirLinea = [this](const QString& l) { return anadirTexto(*LChat, l + kSalto); };
  if (anadirLinea(linea)) return;
  if (m_ventana.MsgBox(QStringLiteral("Chat completo, desea guardarlo?"), plataforma::mb::QuestionYesNo, modelo::kZafrena) ==
      plataforma::mb::Yes)
    Guardar_Chat();
  // Emptied only after Guardar_Chat has had its chance to read it. The retry below then fails just
  // for a line that passes the capacity alone.
  LChat->setText(QString());
  if (anadirLinea(linea)) return;
  // A single line longer than the whole transcript keeps what fits.
  QString cut = linea;
  // Breaks become single line feeds, as in anadirTexto, so both count them alike. CR LF has to go
  // first, or its two characters would end up as two breaks.
  cut.replace(modelo::kSalto, QStringLiteral("\n"));
  cut.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // With kSalto as CR LF, the emptied box leaves 65535 - 0 - 2 = 65533. A line of 70000 characters
  // without breaks is cut to 65533, and the break anadirLinea adds brings it to exactly 65535,
  // which anadirTexto still accepts.
  int room = kCapacidadChat - longitudTexto(*LChat) - static_cast<int>(kSalto.size());
  int keep = 0;
  for (; keep < cut.size(); ++keep) {
    // A break that needs two when one is left takes room to -1 and is dropped whole, with all that
    // follows it.
    room -= cut.at(keep) == QLatin1Char('\n') ? 2 : 1;
    if (room < 0) break;
  }
  anadirLinea(cut.left(keep));
}

void VistaCharla::mostrarNick(const QString& nick) {
  NChat->setText(nick);
  // Read back from the box, so the session is told what the box holds and not what was passed in.
  m_sesion.nickCargado(NChat->Text());
}

void VistaCharla::saludar() {
  LChat->setText(QString());
  LChat->setText(QStringLiteral("*** Conectado al Host") + modelo::kSalto + modelo::kVersion + modelo::kSalto);
  LChat->setSelStart(static_cast<int>(LChat->Text().size()));
}

void VistaCharla::nickDevuelto(const QString& nick) { NChat->setText(nick); }

void VistaCharla::lineaChatVaciada() { Chat->setText(QString()); }

}  // namespace vista
