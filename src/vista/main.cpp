// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QTimer>
#include <optional>

#include "vista/Zafrena.h"
#include "modelo/Linea.h"
#include "plataforma/ReposoDelCursor.h"
#include "plataforma/Form.h"
#include "plataforma/Idioma.h"
#include "plataforma/ServiciosQt.h"
#include "plataforma/SenalTerminar.h"
#include "plataforma/InstanciaUnica.h"
#include "plataforma/CarpetaGuardada.h"

namespace {

const QString kUso = QStringLiteral(
    "Uso: zafrena [--contra-ordenador[=NIVEL]] [OPCIÓN-DE-QT]...\n"
    "  o: zafrena --help | --version\n"
    "\n"
    "Cuatro en raya para dos jugadores, cada uno en su ordenador. Una copia espera\n"
    "la conexión («Conectar > Esperar el Host») y la otra se conecta a ella\n"
    "(«Conectar > Conectar al Host»), en la red local o por Internet.\n"
    "\n"
    "Opciones:\n"
    "      --contra-ordenador[=NIVEL]  Al empezar, juega contra el ordenador como\n"
    "                                  «Conectar > Jugar contra el ordenador»,\n"
    "                                  con el NIVEL dado (de 1 a 5), las fichas\n"
    "                                  de la última vez y una partida amistosa, o\n"
    "                                  con lo que se elija.\n"
    "  -h, --help                      Muestra esta ayuda y termina.\n"
    "  -v, --version                   Muestra la versión y la licencia y termina.\n"
    "\n"
    "Acepta además las opciones comunes de Qt, como -display PANTALLA.\n"
    "\n"
    "Estado de salida: 0 al salir del juego; 2 si la línea de órdenes no es válida.\n"
    "Todo lo demás, en «Ayuda > Tema de ayuda» y en «man zafrena».\n");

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
  modelo::LineaDeOrdenes linea(QStringLiteral("zafrena"), argc, argv);
  for (const char* o : kQtConValor)
    linea.parser.addOption(QCommandLineOption(QLatin1String(o), QString(), QStringLiteral("x")));
  for (const char* o : kQtSinValor) linea.parser.addOption(QCommandLineOption(QLatin1String(o)));

  // Its value may be left out, which the parser cannot take: it is read here.
  QStringList& argumentos = linea.argumentos;
  for (qsizetype i = argumentos.size() - 1; i > 0; --i) {
    const QString& a = argumentos[i];
    if (a != kContraOrdenador && !a.startsWith(kContraOrdenador + QLatin1Char('='))) continue;
    contra.pedido = true;
    if (a != kContraOrdenador) {
      bool ok = false;
      const QString valor = a.mid(kContraOrdenador.size() + 1);
      const int n = valor.toInt(&ok);
      if (!ok || n < 1 || n > 5) return linea.error(modelo::motivoDeNivel(kContraOrdenador, valor));
      contra.nivel = n;
    }
    argumentos.removeAt(i);
  }
  if (const int fin = linea.leer(kUso); fin >= 0) return fin;
  if (!linea.parser.positionalArguments().isEmpty())
    return linea.error(modelo::motivoDeArgumento(linea.parser.positionalArguments().first()));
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
  plataforma::traducirQt(app);
  QApplication::setApplicationName(QStringLiteral("Zafrena"));
  // The desktop entry's name, so that docks match the window with its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.zafrena"));
  // The window decides when the program ends (the close box runs the exit command).
  QApplication::setQuitOnLastWindowClosed(false);
  plataforma::ServiciosReales real;
  vista::Zafrena window(real.services(), plataforma::dataFolder(plataforma::programFolder()));
  if (!window.Form_Load()) return 0;
  const plataforma::SenalTerminar senal([&window] { window.Senal_Terminar(); });
  window.show();
  // Once the window is up, as the player would choose the menu item.
  if (contra.pedido) {
    QTimer::singleShot(0, &window, [&window, nivel = contra.nivel] { window.empezarContraOrdenador(nivel); });
  }
  plataforma::ReposoDelCursor cursor;
  return app.exec();
}
