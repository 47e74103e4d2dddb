// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <cstdio>

namespace modelo {

// What --version prints in each of the game's programs: the game's own version and its licence.
inline QString textoDeVersion(const QString& programa) {
  return programa + QStringLiteral(
                        " 1.9\n"
                        "Copyright (C) 2026 Los desarrolladores de Zafrena.\n"
                        "Licencia GPLv3+: GNU GPL versión 3 o posterior <https://gnu.org/licenses/gpl.html>.\n"
                        "Esto es software libre: puede modificarlo y redistribuirlo.\n"
                        "No hay NINGUNA GARANTÍA, en la medida en que lo permita la ley.\n");
}

// Writes a text of the command line (help, version, a mistake) to a standard stream, in UTF-8.
// Through the C library's formatted output, which the hardened build checks.
inline void escribir(std::FILE* f, const QString& texto) {
  const QByteArray bytes = texto.toUtf8();
  std::fprintf(f, "%.*s", static_cast<int>(bytes.size()), bytes.constData());
}

}  // namespace modelo
