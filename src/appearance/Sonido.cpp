#include <QFileInfo>

#include "modelo/Textos.h"
#include "main/Zafrena.h"

namespace {

const QString kErrorSonido = QStringLiteral(
    "Error, en la configuración del sonido, puede ser debido a: \r\n"
    "No hay tarjeta de sonido, el fichero winmm.dll no a sido hallado\r\n"
    "o  no asido hallado el fichero del sonido.");

// Plays one of the program's wave files while the sounds are on. A sound that cannot be
// played turns them off for the rest of the run.
void tocar(Zafrena& z, const QString& fichero) {
  if (!z.mnuSonido->Checked()) return;
  const QString path = z.enRuta(fichero);
  bool bien = QFileInfo::exists(path);
  if (bien) bien = z.svc.sound->play(path);
  if (bien) return;
  z.MsgBox(kErrorSonido, platform::mb::Critical, textos::kError);
  z.mnuSonido->setCaption(QStringLiteral("Sonido Desactivado"));
  z.mnuSonido->setChecked(false);
  z.mnuSonido->setEnabled(false);
}

}  // namespace

void Zafrena::Sonido_Conexion() { tocar(*this, QStringLiteral("Conexión.wav")); }

void Zafrena::Sonido_Poner() { tocar(*this, QStringLiteral("Poner.wav")); }

void Zafrena::Sonido_Desconectado() { tocar(*this, QStringLiteral("Desconectado.wav")); }

void Zafrena::mnuSonido_Click() {
  if (mnuSonido->Checked()) {
    mnuSonido->setCaption(QStringLiteral("Sonido Desactivado"));
    mnuSonido->setChecked(false);
  } else {
    mnuSonido->setCaption(QStringLiteral("Sonido Activado"));
    mnuSonido->setChecked(true);
  }
}
