// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Dialogo_Guardar.h"

#include <QDir>
#include <QFileInfo>

#include "vista/Zafrena.h"
#include "modelo/Textos.h"

namespace vista::dialogos {

// Repeats the file chooser until it yields a new path or one the player agrees to overwrite,
// completing the name before testing whether the file exists.
QString Dialogo_Guardar(Zafrena& owner, plataforma::DialogosDeFichero& archivos, const QString& filtro, const QString& titulo, const QString& carpeta) {
  QString desde = carpeta;
  for (;;) {
    QString elegido = archivos.chooseSaveFile(&owner, titulo, desde, filtro);
    if (elegido.isEmpty()) return {};
    // This must come before the existence test: "charla" becomes "charla.txt", and that is the
    // file that would be overwritten.
    if (QFileInfo(elegido).suffix().isEmpty()) elegido += QStringLiteral(".txt");
    if (QFileInfo::exists(elegido)) {
      const QString pregunta = QDir::toNativeSeparators(elegido) + QStringLiteral(" ya existe.") +
                               modelo::kSalto + QStringLiteral("¿Desea reemplazarlo?");
      // Anything but an explicit Yes, such as closing the question, counts as No and starts
      // another round.
      if (owner.MsgBox(pregunta, plataforma::mb::QuestionYesNoDefaultNo, titulo) != plataforma::mb::Yes) {
        // As the system dialog does: back to choosing, where the player was.
        desde = QFileInfo(elegido).absolutePath();
        continue;
      }
    }
    return elegido;
  }
}

}  // namespace vista::dialogos
