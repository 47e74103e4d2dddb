// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/programa/Opciones.h"

#include <QCommandLineParser>

#include "modelo/Linea.h"
#include "modelo/Version.h"
#include "rival/motor/Motor.h"

namespace rival {

// Turns the command line of the program into a LecturaOpciones, which either carries the options
// of a game or the text to print and the exit code to end with. leerOpciones settles one matter
// after another and returns at the first that ends the reading: a parse error, help, version, a
// stray argument, then each option's value. The usage text repeats by hand values held elsewhere,
// such as level 3 by default and the five minutes of Conector::Ajustes, so a change there has to
// be made here too.
QString textoDeUso() {
  return QStringLiteral(
      "Uso: zafrena-rival [--nivel N] [--direccion DIRECCIÓN]\n"
      "  o: zafrena-rival --help | --version\n"
      "\n"
      "Un rival de Zafrena que juega el ordenador. Se conecta desde el puerto 1501 al\n"
      "puerto 1500 de la DIRECCIÓN, donde una copia del juego espera la conexión; lo\n"
      "intenta cada segundo durante cinco minutos y termina cuando se cierra la\n"
      "conexión. No necesita pantalla.\n"
      "\n"
      "Opciones:\n"
      "      --nivel N              Nivel del rival, de 1 (el más fácil) a 5 (juego\n"
      "                             perfecto cuando tiene tiempo de calcularlo).\n"
      "                             Por defecto, 3.\n"
      "      --direccion DIRECCIÓN  Dirección o nombre del ordenador del jugador\n"
      "                             que espera. Por defecto, 127.0.0.1.\n"
      "  -h, --help                 Muestra esta ayuda y termina.\n"
      "  -v, --version              Muestra la versión y la licencia y termina.\n"
      "\n"
      "Estado de salida: 0 cuando termina la conexión; 1 si ninguna partida espera en\n"
      "cinco minutos; 2 si la línea de órdenes no es válida.\n");
}

LecturaOpciones leerOpciones(const QStringList& argumentos) {
  // The parser's own help and error texts are English: both are written here instead.
  QCommandLineParser parser;
  // With this mode "-nivel 4" reads as "--nivel 4"; Qt would otherwise take the word as the short
  // options n, i, v, e and l.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption ayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption nivel(QStringLiteral("nivel"), QString(), QStringLiteral("N"));
  const QCommandLineOption direccion(QStringLiteral("direccion"), QString(), QStringLiteral("DIRECCIÓN"));
  parser.addOptions({ayuda, version, nivel, direccion});

  // A refusal keeps its reason twice: inside the full message with the program's name, and bare in
  // `motivo`, for a caller that words the message itself.
  const auto error = [](const QString& motivo) {
    return LecturaOpciones{std::nullopt, modelo::errorDeLinea(QStringLiteral("zafrena-rival"), motivo), 2,
                           LecturaOpciones::Pedido::Error, motivo};
  };
  // Checked before help, so "--help" next to an unknown option is still refused with 2.
  if (!parser.parse(argumentos)) return error(modelo::motivoDelParser(parser, argumentos));
  if (parser.isSet(ayuda)) return LecturaOpciones{std::nullopt, textoDeUso(), 0, LecturaOpciones::Pedido::Ayuda, {}};
  if (parser.isSet(version))
    return LecturaOpciones{std::nullopt, modelo::textoDeVersion(QStringLiteral("zafrena-rival")), 0,
                           LecturaOpciones::Pedido::Version, {}};
  // No argument stands on its own here; the first one found is the one named in the refusal.
  if (!parser.positionalArguments().isEmpty())
    return error(modelo::motivoDeArgumento(parser.positionalArguments().first()));

  Opciones o;
  if (parser.isSet(nivel)) {
    bool ok = false;
    // toInt clears `ok` for text that is no whole number, such as "3x". Given twice, the option's
    // last value counts.
    o.nivel = parser.value(nivel).toInt(&ok);
    static_assert(kNivelMinimo == 1 && kNivelMaximo == 5, "the reason says 1 to 5");
    if (!ok || o.nivel < kNivelMinimo || o.nivel > kNivelMaximo)
      return error(modelo::motivoDeNivel(QStringLiteral("--nivel"), parser.value(nivel)));
  }
  if (parser.isSet(direccion)) {
    // As in the game's connect dialog, an address or a host name.
    o.direccion = parser.value(direccion).trimmed();
    // Tested after trimming, so a value of blanks alone is refused as well.
    if (o.direccion.isEmpty()) return error(QStringLiteral("la dirección de «--direccion» está vacía"));
  }
  return LecturaOpciones{o, QString(), 0, LecturaOpciones::Pedido::Jugar, {}};
}

}  // namespace rival
