// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace vista {
class Zafrena;
}
namespace plataforma {
class DialogosDeFichero;
}

namespace vista::dialogos {

// The Save As dialog for the chat log. It returns the chosen full path, or "" when the player
// cancels. A name typed without an extension gets ".txt", and
// choosing a file that exists asks before it is replaced (No goes back to the dialog).
QString Dialogo_Guardar(Zafrena& owner, plataforma::DialogosDeFichero& archivos, const QString& filtro, const QString& titulo, const QString& carpeta);

}  // namespace vista::dialogos
