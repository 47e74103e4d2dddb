// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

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

}  // namespace modelo
