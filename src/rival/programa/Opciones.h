// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "modelo/Puertos.h"

// The command line of zafrena-rival.
namespace rival {

struct Opciones {
  int nivel = 3;
  QString direccion = QString::fromLatin1(modelo::kDireccionBucle);
};

struct LecturaOpciones {
  std::optional<Opciones> opciones;  // none: print `texto` and end with `codigo`
  QString texto;
  int codigo = 0;
  // What the line asked for instead of a game, so that zafrena-contra-ordenador answers it in
  // its own words; `motivo` is a refusal's reason without the program's name.
  enum class Pedido { Jugar, Ayuda, Version, Error } pedido = Pedido::Jugar;
  QString motivo;
};

// The usage text, in Spanish as every text the player sees.
QString textoDeUso();

// Reads the arguments (the program name first, as QCoreApplication::arguments gives them).
// --help prints the usage and --version the version, and both end well; a wrong option or value
// prints what is wrong and where to look, without the usage, and ends with 2.
LecturaOpciones leerOpciones(const QStringList& argumentos);

}  // namespace rival
