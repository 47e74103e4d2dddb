/*
 * Alternates between the save dialog and the overwrite question until there is a path to return or
 * the player cancels. It only settles the name: nothing is written here.
 */
#include "chat/Dialogo_Guardar.h"

#include <QDir>
#include <QFileInfo>

#include "main/Zafrena.h"
#include "modelo/Textos.h"

QString Dialogo_Guardar(Zafrena& owner, platform::FileDialogs& archivos, const QString& filtro, const QString& titulo, const QString& carpeta) {
  QString desde = carpeta;
  for (;;) {
    QString elegido = archivos.chooseSaveFile(&owner, titulo, desde, filtro);
    if (elegido.isEmpty()) return {};
    // Comes before the existence test, so typing "log" asks about "log.txt", the path returned.
    if (QFileInfo(elegido).suffix().isEmpty()) elegido += QStringLiteral(".txt");
    if (QFileInfo::exists(elegido)) {
      const QString pregunta = QDir::toNativeSeparators(elegido) + QStringLiteral(" ya existe.") +
                               textos::kSalto + QStringLiteral("¿Desea reemplazarlo?");
      // Closing the question without a Yes counts as No.
      if (owner.MsgBox(pregunta, platform::mb::QuestionYesNoDefaultNo, titulo) != platform::mb::Yes) {
        // As the system dialog does: back to choosing, where the player was.
        desde = QFileInfo(elegido).absolutePath();
        continue;
      }
    }
    return elegido;
  }
}
