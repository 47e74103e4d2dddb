#pragma once

#include <QString>

namespace textos {

// What --version prints in each of the game's programs: the game's own version and its licence.
inline QString textoDeVersion(const QString& programa) {
  return programa + QStringLiteral(
                        " 1.9\n"
                        "Copyright (C) 2026 Los desarrolladores de Zafrena.\n"
                        "Licencia GPLv3+: GNU GPL versión 3 o posterior <https://gnu.org/licenses/gpl.html>.\n"
                        "Esto es software libre: puede modificarlo y redistribuirlo.\n"
                        "No hay NINGUNA GARANTÍA, en la medida en que lo permita la ley.\n");
}

}  // namespace textos
