#pragma once

#include <QString>

class Zafrena;

// The Save As dialog for the chat log. It returns the chosen full path, or "" when the player
// cancels. A name typed without an extension gets ".txt", and
// choosing a file that exists asks before it is replaced (No goes back to the dialog).
QString Dialogo_Guardar(Zafrena& owner, const QString& filtro, const QString& titulo, const QString& carpeta);
