// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <optional>

#include "modelo/Preferencias.h"

class QWidget;
namespace plataforma {
class DialogosDeFichero;
}

namespace vista {

class Zafrena;

using modelo::kCuadrados;
using modelo::kDefectoX;
using modelo::kPorDefecto;
using modelo::kUsuario;

// What a cancelled folder choice leaves behind.
inline const QString kCancelar = QStringLiteral("Cancelar...");

// The refusal of a folder whose name the settings file cannot hold.
inline const QString kCarpetaNoValida = QStringLiteral(
    "El nombre de la carpeta no puede contener comillas ni caracteres especiales.\r\nElija otra carpeta.");

// The folder the player picks for a skin, ending with one separator, or kCancelar.
QString Elegir_Directorio(plataforma::DialogosDeFichero& dialogos, QWidget* dueno, const QString& title);

// The folder of skin 1, 2 or 3, ending with exactly one separator.
QString carpetaApariencia(const Zafrena& z, int index);

// A picture file read by Qt's image readers; false when it is missing or no picture.
bool cargarImagen(const QString& path, QPixmap& picture);

// The built-in picture Defecto(i), i in 0..4, from the program's resources.
QPixmap imagenIncorporada(int i);

// A skin's picture by its file name; nothing when it cannot be read.
using LectorDeImagen = std::function<std::optional<QPixmap>(const QString& fichero)>;

}  // namespace vista
