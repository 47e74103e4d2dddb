#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The command line of zafrena-rival.
namespace rival {

struct Opciones {
  int nivel = 3;
  QString direccion = QStringLiteral("127.0.0.1");
};

struct LecturaOpciones {
  std::optional<Opciones> opciones;  // none: print `texto` and end with `codigo`
  QString texto;
  int codigo = 0;
};

// The usage text, in Spanish as every text the player sees.
QString textoDeUso();

// Reads the arguments (the program name first, as QCoreApplication::arguments gives them).
// --help prints the usage and ends well; a wrong option or value prints why and the usage and
// ends with 2.
LecturaOpciones leerOpciones(const QStringList& argumentos);

}  // namespace rival
