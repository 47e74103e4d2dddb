// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <array>

#include "modelo/Avisos.h"

// The program's start: the load step's order, the stored files it reads, and what it does with
// one it cannot read.
namespace modelo {

// Where the program stands.
enum class Marcha {
  Cargando,   // built; the load step has not finished
  EnMarcha,   // loaded
  Terminada,  // ended at once; nothing more is done
};

// The stored files of the player's data.
enum class Fichero { Nick, Ranking, Configuracion };
const QString& nombreDe(Fichero f);

// The load step's parts.
enum class PasoArranque {
  Ventana,        // size and centre
  UnaCopia,       // the stored files' folder, then the refusal of a second copy on it
  Tablero,        // the board laid out
  Nick,           // the stored files, in this order
  Ranking,
  Configuracion,
  Opciones,       // the router switch, the choice against the computer
  Apariencia,     // the skin the settings chose
  Chat,           // the flood timer starts
};
inline constexpr std::array kArranque = {
    PasoArranque::Ventana, PasoArranque::UnaCopia,      PasoArranque::Tablero,
    PasoArranque::Nick,    PasoArranque::Ranking,       PasoArranque::Configuracion,
    PasoArranque::Opciones, PasoArranque::Apariencia,   PasoArranque::Chat,
};

// What the start does with a stored file it could not read, once the player was told.
enum class Recuperacion {
  Crear,     // the player wants a new one: created empty, then saved with the defaults
  Terminar,  // the player does not: the program ends, nothing written
  Defecto,   // the built-in pictures go up; nothing is asked and no file is created
};
Recuperacion recuperar(Fichero f, MessageBoxes& cajas);

}  // namespace modelo
