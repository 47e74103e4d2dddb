// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every program of the game answers a wrong command line the same way, before it needs a
// display: what went wrong on standard error, naming the option as typed, and status 2.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "Dobles.h"

using testing_support::programDir;

namespace {

// One row of the table. The motivo is only the middle of the expected message: the test adds the
// program name before it and the «--help» hint after it, so a row holds just what differs from one
// mistake to another.
struct Caso {
  const char* programa;
  QStringList argumentos;
  const char* motivo;  // what follows "programa: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// A failing row is then reported as the command line that was run instead of a dump of the
// struct's bytes.
void PrintTo(const Caso& c, std::ostream* os) {
  *os << c.programa << ' ' << c.argumentos.join(QLatin1Char(' ')).toStdString();
}

struct Salida {
  // Stays at -1 when the program gave no usable exit status. No test here expects -1, so a program
  // that crashed, hung or did not start fails on its status.
  int codigo = -1;
  QString out;
  QString err;
};

Salida ejecutar(const QString& programa, const QStringList& argumentos) {
  QProcess p;
  // Starts from the whole inherited environment and takes out only the display variables, so that
  // whatever else the programs need to start, such as library paths, is still there.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // As from a text console: nothing here may need a display.
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(QLatin1String(v));
  p.setProcessEnvironment(env);
  p.start(programDir() + QLatin1Char('/') + programa, argumentos);
  // False both when the minute runs out and when the program could not be started. Either way the
  // caller gets a default Salida, with status -1 and no text.
  if (!p.waitForFinished(60000)) {
    p.kill();
    // Waits for the killed process to be gone before p is destroyed, since QProcess complains when
    // it is destroyed with its program still running.
    p.waitForFinished(5000);
    return {};
  }
  // After a crash the exit code means nothing, so it is replaced by -1. Both streams are read as
  // UTF-8 because the messages carry accents and «» marks that are compared letter by letter.
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}

class LineaErronea : public ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(LineaErronea, SaysWhatAndWhereToLookOnStandardError) {
  const Caso& c = GetParam();
  // Program names are plain ASCII, so Latin-1 is enough for them; motivo has accented letters and
  // goes through fromUtf8 below.
  const QString programa = QLatin1String(c.programa);
  const Salida s = ejecutar(programa, c.argumentos);
  EXPECT_EQ(s.codigo, 2);
  // A null QString equals an empty one, so this holds exactly when nothing was written to standard
  // output.
  EXPECT_EQ(s.out, QString());
  // The whole of standard error is compared, so one extra line, even a library warning, fails the
  // row. For zafrena with -x=1 the text is "zafrena: opción desconocida «-x»", a line break, then
  // "Pruebe «zafrena --help» para más información." and a final line break.
  EXPECT_EQ(s.err, programa + QStringLiteral(": ") + QString::fromUtf8(c.motivo) + QStringLiteral("\nPruebe «") + programa +
                       QStringLiteral(" --help» para más información.\n"));
}

// An option is named without its value, as «-x» for -x=1, while a bad value is quoted apart, even
// when empty. For levels, 0, 6 and 9 lie outside the range 1 to 5, and "tres" is no number.
INSTANTIATE_TEST_SUITE_P(
    Tabla, LineaErronea,
    ::testing::Values(
        Caso{"zafrena", {QStringLiteral("--sin-ventana")}, "opción desconocida «--sin-ventana»"},
        Caso{"zafrena", {QStringLiteral("-x=1")}, "opción desconocida «-x»"},
        Caso{"zafrena", {QStringLiteral("--contra-ordenador=6")}, "nivel no válido en «--contra-ordenador»: «6» (va de 1 a 5)"},
        Caso{"zafrena", {QStringLiteral("--contra-ordenador=")}, "nivel no válido en «--contra-ordenador»: «» (va de 1 a 5)"},
        Caso{"zafrena", {QStringLiteral("-display")}, "falta el valor de la opción «-display»"},
        Caso{"zafrena", {QStringLiteral("--version=2")}, "la opción «--version» no lleva valor"},
        Caso{"zafrena", {QStringLiteral("partida")}, "argumento de más «partida»"},
        Caso{"zafrena-rival", {QStringLiteral("--puerto"), QStringLiteral("9")}, "opción desconocida «--puerto»"},
        Caso{"zafrena-rival", {QStringLiteral("--nivel")}, "falta el valor de la opción «--nivel»"},
        Caso{"zafrena-rival", {QStringLiteral("--nivel"), QStringLiteral("0")}, "nivel no válido en «--nivel»: «0» (va de 1 a 5)"},
        Caso{"zafrena-rival", {QStringLiteral("--nivel=tres")}, "nivel no válido en «--nivel»: «tres» (va de 1 a 5)"},
        Caso{"zafrena-rival", {QStringLiteral("--direccion"), QStringLiteral(" ")}, "la dirección de «--direccion» está vacía"},
        Caso{"zafrena-rival", {QStringLiteral("otra")}, "argumento de más «otra»"},
        Caso{"zafrena-contra-ordenador", {QStringLiteral("--sin-ventana")}, "opción desconocida «--sin-ventana»"},
        Caso{"zafrena-contra-ordenador", {QStringLiteral("--nivel"), QStringLiteral("9")},
             "nivel no válido en «--nivel»: «9» (va de 1 a 5)"},
        Caso{"zafrena-contra-ordenador", {QStringLiteral("--nivel")}, "falta el valor de la opción «--nivel»"},
        Caso{"zafrena-contra-ordenador", {QStringLiteral("--direccion"), QStringLiteral("10.0.0.7")},
             "la opción «--direccion» no vale aquí: el juego espera en este ordenador"},
        Caso{"zafrena-contra-ordenador", {QStringLiteral("otra")}, "argumento de más «otra»"},
        Caso{"zafrena-ayuda", {QStringLiteral("--sin-ventana")}, "opción desconocida «--sin-ventana»"},
        Caso{"zafrena-ayuda", {QStringLiteral("Zafrena.hlp"), QStringLiteral("otra")}, "argumento de más «otra»"}));

// --help and --version go to standard output, need no display, and the usage fits a terminal.
TEST(LineaDeAyuda, EveryProgramAnswersWithoutADisplayInEightyColumns) {
  for (const char* programa : {"zafrena", "zafrena-rival", "zafrena-contra-ordenador", "zafrena-ayuda"}) {
    // Runs through the same helper as the error table, so the display variables are gone here too.
    const Salida ayuda = ejecutar(QLatin1String(programa), {QStringLiteral("--help")});
    EXPECT_EQ(ayuda.codigo, 0) << programa << ": " << ayuda.err.toStdString();
    EXPECT_EQ(ayuda.err, QString()) << programa;
    // The space after the name matters: without it the usage of zafrena-rival would also pass for
    // that of zafrena.
    EXPECT_TRUE(ayuda.out.startsWith(QStringLiteral("Uso: %1 ").arg(QLatin1String(programa)))) << ayuda.out.toStdString();
    // The size counts UTF-16 units and not bytes, so an accented letter takes one of the 80
    // columns, as it does on the screen.
    for (const QString& linea : ayuda.out.split(QLatin1Char('\n'))) EXPECT_LE(linea.size(), 80) << programa << ": " << linea.toStdString();
    // One quoting style: no straight or curly double quotes.
    EXPECT_FALSE(ayuda.out.contains(QLatin1Char('"')) || ayuda.out.contains(QChar(0x201C))) << programa;

    const Salida version = ejecutar(QLatin1String(programa), {QStringLiteral("--version")});
    EXPECT_EQ(version.codigo, 0) << programa;
    // The line break right after the number makes 1.9 the whole version, so 1.9.1 or 1.90 would
    // fail. What follows the first line is left open.
    EXPECT_TRUE(version.out.startsWith(QLatin1String(programa) + QStringLiteral(" 1.9\n"))) << version.out.toStdString();
  }
}
