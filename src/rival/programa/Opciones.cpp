// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/programa/Opciones.h"

#include <QCommandLineParser>

#include "modelo/Version.h"
#include "rival/motor/Motor.h"

namespace rival {

QString textoDeUso() {
  return QStringLiteral(
      "Uso: zafrena-rival [--nivel N] [--direccion DIRECCION]\n"
      "\n"
      "Un rival de Zafrena manejado por el ordenador. Se conecta desde el puerto 1501 al\n"
      "puerto 1500 de la dirección dada, donde una copia del juego espera la conexión; lo\n"
      "intenta cada segundo durante cinco minutos y termina cuando se cierra la conexión.\n"
      "\n"
      "Opciones:\n"
      "  --nivel N              Fuerza del rival, de 1 (la más floja) a 5 (juego perfecto\n"
      "                         cuando le da tiempo a calcularlo). Por defecto, 3.\n"
      "  --direccion DIRECCION  Dirección del jugador que espera. Por defecto, 127.0.0.1.\n"
      "  -h, --help             Muestra esta ayuda.\n"
      "  -v, --version          Muestra la versión y la licencia.\n");
}

LecturaOpciones leerOpciones(const QStringList& argumentos) {
  // The parser's own help and error texts are English: both are written here instead.
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption ayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption nivel(QStringLiteral("nivel"), QString(), QStringLiteral("N"));
  const QCommandLineOption direccion(QStringLiteral("direccion"), QString(), QStringLiteral("DIRECCION"));
  parser.addOptions({ayuda, version, nivel, direccion});

  const auto error = [](const QString& porque) {
    return LecturaOpciones{std::nullopt, porque + QStringLiteral("\n\n") + textoDeUso(), 2,
                           LecturaOpciones::Pedido::Error, porque};
  };
  if (!parser.parse(argumentos)) {
    if (!parser.unknownOptionNames().isEmpty())
      return error(QStringLiteral("Opción desconocida: %1").arg(parser.unknownOptionNames().first()));
    return error(QStringLiteral("Falta el valor de una opción."));
  }
  if (parser.isSet(ayuda)) return LecturaOpciones{std::nullopt, textoDeUso(), 0, LecturaOpciones::Pedido::Ayuda, {}};
  if (parser.isSet(version))
    return LecturaOpciones{std::nullopt, modelo::textoDeVersion(QStringLiteral("zafrena-rival")), 0,
                           LecturaOpciones::Pedido::Version, {}};
  if (!parser.positionalArguments().isEmpty())
    return error(QStringLiteral("Argumento de más: %1").arg(parser.positionalArguments().first()));

  Opciones o;
  if (parser.isSet(nivel)) {
    bool ok = false;
    o.nivel = parser.value(nivel).toInt(&ok);
    if (!ok || o.nivel < kNivelMinimo || o.nivel > kNivelMaximo)
      return error(QStringLiteral("El nivel va de %1 a %2.").arg(kNivelMinimo).arg(kNivelMaximo));
  }
  if (parser.isSet(direccion)) {
    // As in the game's connect dialog, an address or a host name.
    o.direccion = parser.value(direccion).trimmed();
    if (o.direccion.isEmpty()) return error(QStringLiteral("Falta la dirección."));
  }
  return LecturaOpciones{o, QString(), 0, LecturaOpciones::Pedido::Jugar, {}};
}

}  // namespace rival
