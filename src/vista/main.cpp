// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <optional>

#include "vista/Zafrena.h"
#include "modelo/Version.h"
#include "plataforma/CursorRest.h"
#include "plataforma/Form.h"
#include "plataforma/QtServices.h"
#include "plataforma/SenalTerminar.h"
#include "plataforma/SingleInstance.h"
#include "plataforma/StoredFolder.h"

namespace {

const QString kUso = QStringLiteral(
    "Uso: zafrena [OPCIÓN]\n"
    "\n"
    "Zafrena, el cuatro en raya para dos jugadores en red. Una copia espera la conexión\n"
    "(«Conectar > Esperar el Host») y la otra se conecta a ella («Conectar > Conectar al\n"
    "Host»). Para jugar contra el ordenador, «Conectar > Jugar contra el ordenador».\n"
    "\n"
    "Opciones:\n"
    "  --contra-ordenador[=NIVEL]  Espera al ordenador y lo pone en marcha, con la fuerza\n"
    "                              dada (de 1 a 5) o con la que se elija al empezar.\n"
    "  -h, --help                  Muestra esta ayuda.\n"
    "  -v, --version               Muestra la versión y la licencia.\n"
    "\n"
    "Acepta además las opciones comunes de Qt, como -display PANTALLA o -platform PLATAFORMA.\n");

// Qt's own options, which QApplication takes from the line: with a value, then without.
const char* const kQtConValor[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                                   "qwindowicon", "qwindowtitle", "display", "name", "style", "stylesheet",
                                   "session", "geometry", "title", "visual", "qmljsdebugger"};
const char* const kQtSinValor[] = {"reverse", "nograb", "dograb", "sync", "widgetcount"};

// --contra-ordenador[=NIVEL], the desktop's "Jugar contra el ordenador": the game waits for the
// computer opponent and starts it, at that level or at the one the player chooses.
const QString kContraOrdenador = QStringLiteral("--contra-ordenador");

struct ContraOrdenador {
  bool pedido = false;
  std::optional<int> nivel;
};

// Read before anything needs a display: the answers to --help and --version and a mistake in the
// line end the program here. -1 lets the game start.
int leerLinea(int argc, char** argv, ContraOrdenador& contra) {
  QStringList argumentos;
  for (int i = 0; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption ayuda(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOptions({ayuda, version});
  for (const char* o : kQtConValor) parser.addOption(QCommandLineOption(QLatin1String(o), QString(), QStringLiteral("x")));
  for (const char* o : kQtSinValor) parser.addOption(QCommandLineOption(QLatin1String(o)));

  const auto error = [](const QString& porque) {
    modelo::escribir(stderr, QStringLiteral("zafrena: %1\nPruebe «zafrena --help» para más información.\n").arg(porque));
    return 2;
  };
  // Its value may be left out, which the parser cannot take: it is read here.
  for (qsizetype i = argumentos.size() - 1; i > 0; --i) {
    const QString& a = argumentos[i];
    if (a != kContraOrdenador && !a.startsWith(kContraOrdenador + QLatin1Char('='))) continue;
    contra.pedido = true;
    if (a != kContraOrdenador) {
      bool ok = false;
      const int n = a.mid(kContraOrdenador.size() + 1).toInt(&ok);
      if (!ok || n < 1 || n > 5) return error(QStringLiteral("El nivel del ordenador va de 1 a 5."));
      contra.nivel = n;
    }
    argumentos.removeAt(i);
  }
  if (!parser.parse(argumentos)) {
    if (!parser.unknownOptionNames().isEmpty())
      return error(QStringLiteral("Opción desconocida: %1").arg(parser.unknownOptionNames().first()));
    return error(QStringLiteral("Falta el valor de una opción."));
  }
  if (parser.isSet(ayuda)) {
    modelo::escribir(stdout, kUso);
    return 0;
  }
  if (parser.isSet(version)) {
    modelo::escribir(stdout, modelo::textoDeVersion(QStringLiteral("zafrena")));
    return 0;
  }
  if (!parser.positionalArguments().isEmpty())
    return error(QStringLiteral("Argumento de más: %1").arg(parser.positionalArguments().first()));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  ContraOrdenador contra;
  if (const int fin = leerLinea(argc, argv, contra); fin >= 0) return fin;
  // The menu bar stays in the window; asking the desktop for a global one costs a bus call.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QApplication::setFont(plataforma::Form::windowFont());
  QApplication::setApplicationName(QStringLiteral("Zafrena"));
  // The desktop entry's name, so that docks match the window with its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zafrena"));
  // The window decides when the program ends (the close box runs the exit command).
  QApplication::setQuitOnLastWindowClosed(false);
  plataforma::RealServices real;
  vista::Zafrena window(real.services(), plataforma::dataFolder(plataforma::programFolder()));
  if (!window.Form_Load()) return 0;
  const plataforma::SenalTerminar senal([&window] { window.Senal_Terminar(); });
  window.show();
  // Once the window is up, as the player would choose the menu item.
  if (contra.pedido) {
    QTimer::singleShot(0, &window, [&window, nivel = contra.nivel] { window.empezarContraOrdenador(nivel); });
  }
  plataforma::CursorRest cursor;
  return app.exec();
}
