// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Preferencias.h"
#include "modelo/Reenvio.h"

// "Opciones.ini", beside the other stored files: the settings that came after them, so their
// formats stay as they were.
namespace ficheros {

inline const QString kFicheroOpciones = QStringLiteral("Opciones.ini");

// The router switch; on when the file is missing, unreadable or says anything but false.
modelo::Interruptor leerInterruptorRouter(const QString& ruta);
// False when the file could not be written.
bool guardarInterruptorRouter(const QString& ruta, modelo::Interruptor interruptor);
// The computer opponent's level and the pieces against it; what is missing or damaged reads as
// the first run's choice.
modelo::ContraOrdenador leerContraOrdenador(const QString& ruta);
// False when the file could not be written; the file's other keys stay as they are.
bool guardarContraOrdenador(const QString& ruta, const modelo::ContraOrdenador& eleccion);

}  // namespace ficheros
