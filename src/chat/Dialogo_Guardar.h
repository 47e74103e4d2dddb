#pragma once

#include <QString>

class Zafrena;
namespace platform {
class FileDialogs;
}

// The Save As dialog for the chat log. It returns the chosen full path, or "" when the player
// cancels. A name typed without an extension gets ".txt", and
// choosing a file that exists asks before it is replaced (No goes back to the dialog).
QString Dialogo_Guardar(Zafrena& owner, platform::FileDialogs& archivos, const QString& filtro, const QString& titulo, const QString& carpeta);
