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

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kEspacio = 32;
// A third counted send within one TSendas interval shows the warning.
constexpr int kEnviosAviso = 3;

const QString& kTitulo = modelo::kZafrena;

QString anuncio(const QString& anterior, const QString& nuevo) {
  return QStringLiteral("*** ") + anterior + QStringLiteral(" es ahora conocido como ") + nuevo;
}

}  // namespace

void Zafrena::pedirNick() {
  MsgBox(QStringLiteral("Introduzca un Nick."), Information, kTitulo);
  NChat->setText(Nick_Anterior);
}

void Zafrena::Aviso_Envios() {
  auto* info = qobject_cast<dialogos::Informacion*>(Informacion.data());
  if (!info) {
    info = new dialogos::Informacion(this);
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

void Zafrena::contarEnvio() {
  Envios_Chat = Envios_Chat + 1;
  if (Envios_Chat == kEnviosAviso) {
    Aviso_Envios();
    Envios_Chat = 0;
  }
}

// The nickname commit; false when the box was empty and the old nickname came back.
// The peer's transcript shows an empty line after an announcement made by a click in Chat.
bool Zafrena::Confirmar_Nick(bool conSalto) {
  const QString nuevo = NChat->Text();
  if (nuevo.isEmpty()) {
    pedirNick();
    return false;
  }
  if (nuevo != Nick_Anterior) {
    const QString linea = anuncio(Nick_Anterior, nuevo);
    vista::Escribir_Chat(*this, linea);
    Enviar(QStringLiteral("Chat") + linea + (conSalto ? vista::kSalto : QString()));
    Nick_Anterior = nuevo;
  }
  return true;
}


void Zafrena::Chat_KeyPress(int& keyAscii) {
  if (keyAscii >= 1 && keyAscii <= 255 && !Confirmar_Nick(false)) {
    keyAscii = 0;
    return;
  }
  // Tab is left alone: it moves the focus on, and the box never takes a tab character.
  if (!connected() && keyAscii == kEnter) {
    keyAscii = 0;
    Chat->setText(QString());
  }
  if (Chat->Text().isEmpty() && keyAscii == kEspacio) keyAscii = 0;
  if (connected() && keyAscii == kEnter) {
    keyAscii = 0;
    if (Chat->Text().isEmpty()) return;
    // Taken before Enviar yields, so the echo is the line that was sent.
    const QString linea = QStringLiteral("<") + NChat->Text() + QStringLiteral(">") + Chat->Text();
    Enviar(QStringLiteral("Chat") + linea);
    // A full transcript is emptied first (with the offer to save it), as for a received line.
    vista::Escribir_Chat(*this, linea);
    Chat->setText(QString());
    contarEnvio();
  }
}

void Zafrena::Chat_Click() { Confirmar_Nick(true); }

void Zafrena::NChat_KeyPress(int& keyAscii) {
  // Tab and Shift+Tab move the focus on, as anywhere; a line box takes no tab character.
  if (keyAscii == kEsc) keyAscii = 0;
  if (keyAscii == kEnter) {
    const bool enviar = connected();
    // Only a connected Enter is swallowed.
    if (enviar) keyAscii = 0;
    const QString nuevo = NChat->Text();
    if (!nuevo.isEmpty() && nuevo != Nick_Anterior) {
      const QString linea = anuncio(Nick_Anterior, nuevo);
      vista::Escribir_Chat(*this, linea);
      if (enviar) Enviar(QStringLiteral("Chat") + linea);
      Nick_Anterior = nuevo;
      if (enviar) contarEnvio();
    }
    if (NChat->Text().isEmpty()) pedirNick();
  }
  if (keyAscii == kEspacio) keyAscii = 0;
}

void Zafrena::NChat_Click() { Nick_Anterior = NChat->Text(); }

void Zafrena::LChat_Click() { Confirmar_Nick(false); }

void Zafrena::BChat_Click() { LChat->setText(QString()); }

void Zafrena::TSendas_Timer() { Envios_Chat = 0; }

void Zafrena::mnuGuardar_Click() {
  // Disabled while the connect-to-host dialog is open.
  if (!sesion().dialogoConectar()) Guardar_Chat();
}

void Zafrena::Guardar_Chat() {
  const QString filtro = QStringLiteral("Archivos de Texto (*.txt)");
  const QString titulo = QStringLiteral("Guardar archivo");
  if (LChat->Text().isEmpty() &&
      MsgBox(QStringLiteral("El Chat no contine nada.") + vista::kSalto + QStringLiteral("¿Seguro que quiere guardarlo?"),
             plataforma::mb::QuestionYesNoDefaultNo, kTitulo) != plataforma::mb::Yes)
    return;
  const QString fichero = dialogos::Dialogo_Guardar(*this, *svc.files, filtro, titulo, Ruta_Ficheros);
  if (fichero.isEmpty()) return;
  ficheros::quitarSoloLectura(fichero);
  const QString texto = ficheros::lineaFecha(svc.process->now()) + vista::kSalto + LChat->Text() + vista::kSalto;
  if (!ficheros::escribirTextoAtomico(fichero, texto)) {
    MsgBox(QStringLiteral("Error no esperado."), plataforma::mb::Critical, modelo::kError);
    MsgBox(QStringLiteral("El Chat no a sido guardado."), Information, kTitulo);
    return;
  }
  MsgBox(QStringLiteral("Chat guardado."), Information, kTitulo);
}

}  // namespace vista
