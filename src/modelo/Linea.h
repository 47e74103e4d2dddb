// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Mistakes in the command line of every program of the game, written as GNU programs write them.
namespace modelo {

// «texto»: the one quoting style of --help, the errors and the manual pages.
QString entreComillas(const QString& texto);

// "programa: motivo" and the pointer to --help, for standard error; the usage is not repeated.
QString errorDeLinea(const QString& programa, const QString& motivo);

// Why the parser refused `argumentos` (the program name first), naming the option as it was
// typed, dashes and all. Qt's own reason is English, so it is worked out here.
QString motivoDelParser(const QCommandLineParser& parser, const QStringList& argumentos);

// The reason for an option's value that is not a level from 1 to 5.
QString motivoDeNivel(const QString& opcion, const QString& valor);

// The reason for a word that is no option.
QString motivoDeArgumento(const QString& argumento);

// A program's own line, read before anything needs a display: long options with one dash or two,
// -h/--help and -v/--version besides the program's own, which it adds to `parser` first.
class LineaDeOrdenes {
 public:
  LineaDeOrdenes(QString programa, int argc, char** argv);
  QCommandLineParser parser;
  QStringList argumentos;  // the program name first; the program may take words out before leer
  // Answers --help with `uso` and --version on standard output (0), or a mistake on standard
  // error (2); -1 lets the program go on.
  int leer(const QString& uso);
  // Writes the mistake and gives the status it ends with.
  int error(const QString& motivo) const;

 private:
  QString m_programa;
  QCommandLineOption m_ayuda{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
  QCommandLineOption m_version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
};

}  // namespace modelo
