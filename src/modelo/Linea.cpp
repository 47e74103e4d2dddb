// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Linea.h"

#include "modelo/Version.h"

namespace modelo {

// Reads a program's command line and words its mistakes in Spanish. The motivo functions give only
// the reason; errorDeLinea adds the program's name and the pointer to --help, and error writes the
// whole. A program adds its own options to parser before calling leer, which ends in a status or
// in -1 to go on.
QString entreComillas(const QString& texto) { return QStringLiteral("«") + texto + QStringLiteral("»"); }

QString errorDeLinea(const QString& programa, const QString& motivo) {
  // One arg call with three texts fills the markers in a single pass, so a %1 or %2 typed by the
  // user stays as it is.
  return QStringLiteral("%1: %2\nPruebe %3 para más información.\n")
      .arg(programa, motivo, entreComillas(programa + QStringLiteral(" --help")));
}

QString motivoDelParser(const QCommandLineParser& parser, const QStringList& argumentos) {
  const QStringList desconocidas = parser.unknownOptionNames();
  if (!desconocidas.isEmpty()) {
    // The name comes without its dashes or value: the word that carried it has both.
    const QString nombre = desconocidas.first();
    for (const QString& a : argumentos.mid(1)) {
      if (a == QLatin1String("--")) break;
      QString sin = a;
      while (sin.startsWith(QLatin1Char('-'))) sin.remove(0, 1);
      // For "-nivle=3" the parser reports "nivle": the dashes come off, the part before "="
      // matches, and the message quotes "-nivle".
      if (a.startsWith(QLatin1Char('-')) && sin.section(QLatin1Char('='), 0, 0) == nombre)
        return QStringLiteral("opción desconocida %1").arg(entreComillas(a.section(QLatin1Char('='), 0, 0)));
    }
    return QStringLiteral("opción desconocida %1").arg(entreComillas(QStringLiteral("--") + nombre));
  }
  // Qt's English text quotes the option as typed; no translation is ever loaded for it.
  const QString texto = parser.errorText();
  // The text between the first two quotes: "Missing value after '--x'." gives --x.
  const QString opcion = texto.section(QLatin1Char('\''), 1, 1);
  if (texto.startsWith(QLatin1String("Unexpected value")))
    return QStringLiteral("la opción %1 no lleva valor").arg(entreComillas(opcion));
  return QStringLiteral("falta el valor de la opción %1").arg(entreComillas(opcion));
}

QString motivoDeNivel(const QString& opcion, const QString& valor) {
  return QStringLiteral("nivel no válido en %1: %2 (va de 1 a 5)").arg(entreComillas(opcion), entreComillas(valor));
}

QString motivoDeArgumento(const QString& argumento) {
  return QStringLiteral("argumento de más %1").arg(entreComillas(argumento));
}

LineaDeOrdenes::LineaDeOrdenes(QString programa, int argc, char** argv) : m_programa(std::move(programa)) {
  for (int i = 0; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  // By default Qt would read "-help" as the short options h, e, l and p.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.addOptions({m_ayuda, m_version});
}

int LineaDeOrdenes::leer(const QString& uso) {
  // parse only reports a failure, where process would end the program itself with Qt's text.
  if (!parser.parse(argumentos)) return error(motivoDelParser(parser, argumentos));
  if (parser.isSet(m_ayuda)) {
    escribir(stdout, uso);
    return 0;
  }
  if (parser.isSet(m_version)) {
    escribir(stdout, textoDeVersion(m_programa));
    return 0;
  }
  return -1;
}

int LineaDeOrdenes::error(const QString& motivo) const {
  escribir(stderr, errorDeLinea(m_programa, motivo));
  return 2;
}

}  // namespace modelo
