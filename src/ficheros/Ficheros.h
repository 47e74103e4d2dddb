// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The file operations behind the stored files. A save is atomic: the new bytes go to a
// temporary file beside the old one, reach the disk, and replace it in one rename, so a crash
// or a full disk in the middle leaves the old file whole. Only where the folder refuses the
// temporary file but the file itself may be written do the bytes go over the old ones, as the
// formats always allowed; such a file never gets shorter.
namespace ficheros {

// The existence test the loaders make before opening (reading a file's attributes).
bool existe(const QString& ruta);

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> leer(const QString& ruta);

// "Reset the attributes to normal": gives the owner write permission back to a read-only
// file; a file the player may already write is left as it is (its mode may belong to someone
// else). Fails when the file does not exist, which is what keeps a save from ever creating a
// file, and when a read-only mark cannot be reset.
bool atributosNormales(const QString& ruta);

// Creates the file empty when missing; an existing file is left as it is.
bool crearVacio(const QString& ruta);

// Replaces the file's content with bytes, keeping its permissions: atomically, or in place
// where the folder refuses the temporary file.
bool reemplazar(const QString& ruta, const QByteArray& bytes);

// Rewrites the file "in place" atomically: cambio gets the current bytes and returns the
// new ones, which then replace the file as reemplazar does.
bool guardarEnSitio(const QString& ruta, const std::function<QByteArray(QByteArray)>& cambio);

// The temporary file a save of ruta writes before the rename.
QString rutaTemporal(const QString& ruta);

}  // namespace ficheros
