#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

// The file operations behind the stored files. Every save is atomic: the new bytes go to
// a temporary file beside the old one, reach the disk, and replace it in one rename, so
// a crash or a full disk in the middle leaves the old file whole.
namespace ficheros {

// The existence test the loaders make before opening (reading a file's attributes).
bool existe(const QString& ruta);

// The whole file, or nothing when it cannot be read.
std::optional<QByteArray> leer(const QString& ruta);

// "Reset the attributes to normal": gives the owner write permission back. Fails when the
// file does not exist, which is what keeps a save from ever creating a file.
bool atributosNormales(const QString& ruta);

// Creates the file empty when missing; an existing file is left as it is.
bool crearVacio(const QString& ruta);

// Replaces the file's content with bytes, atomically, keeping its permissions.
bool reemplazar(const QString& ruta, const QByteArray& bytes);

// Rewrites the file "in place" atomically: cambio gets the current bytes and returns the
// new ones, which then replace the file as reemplazar does.
bool guardarEnSitio(const QString& ruta, const std::function<QByteArray(QByteArray)>& cambio);

// The temporary file a save of ruta writes before the rename.
QString rutaTemporal(const QString& ruta);

}  // namespace ficheros
