// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Linea.h"

#include <QCommandLineParser>

namespace modelo {

QString entreComillas(const QString& texto) { return QStringLiteral("«") + texto + QStringLiteral("»"); }

QString errorDeLinea(const QString& programa, const QString& motivo) {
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
      if (a.startsWith(QLatin1Char('-')) && sin.section(QLatin1Char('='), 0, 0) == nombre)
        return QStringLiteral("opción desconocida %1").arg(entreComillas(a.section(QLatin1Char('='), 0, 0)));
    }
    return QStringLiteral("opción desconocida %1").arg(entreComillas(QStringLiteral("--") + nombre));
  }
  // Qt's English text quotes the option as typed; no translation is ever loaded for it.
  const QString texto = parser.errorText();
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

}  // namespace modelo
