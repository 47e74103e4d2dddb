// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// The saved chat log: its Spanish date line and how the file reaches the disk.
namespace ficheros {

// "Zafrena Chat guardado Lunes, 14 de Diciembre de 2026 a las 18:05:09": names from the
// game's own lists, never the system's locale; the hour without a leading zero.
QString lineaFecha(const QDateTime& when);

// Clears a read-only mark so the file can be replaced; the result does not matter.
void quitarSoloLectura(const QString& path);

// Writes text as Windows-1252 bytes with CR LF line ends. The bytes go to a temporary file in
// the same folder that then replaces the old file, so a failed write leaves the old one whole.
bool escribirTextoAtomico(const QString& path, const QString& text);

}  // namespace ficheros
