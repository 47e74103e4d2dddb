// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program under a window manager as a Spanish player has it (LANG=es_ES.UTF-8), at
// scale 1 and 2 on a 1280 x 1024 screen: the chat log's file dialog, Qt's own, reads in Spanish
// where Qt's translation is installed, and it and the help viewer lie inside the screen.

#include <gtest/gtest.h>

#include <QFile>
#include <QLibraryInfo>
#include <memory>

#include "BusAccesible.h"
#include "JugadorEnPantalla.h"
#include "ProgramaReal.h"

using namespace testing_support;

namespace {

// Sets environment variables for the programs a test starts, and puts them back after it.
class Entorno {
 public:
  void poner(const char* nombre, const QByteArray& valor) {
    guardar(nombre);
    qputenv(nombre, valor);
  }
  void quitar(const char* nombre) {
    guardar(nombre);
    qunsetenv(nombre);
  }
  ~Entorno() {
    for (const auto& [nombre, valor] : m_antes) {
      if (valor.isNull()) qunsetenv(nombre.c_str());
      else qputenv(nombre.c_str(), valor);
    }
  }

 private:
  void guardar(const char* nombre) {
    if (!m_antes.count(nombre)) m_antes[nombre] = qEnvironmentVariableIsSet(nombre) ? qgetenv(nombre) : QByteArray();
  }
  std::map<std::string, QByteArray> m_antes;
};

// The push buttons' names of a window, as a screen reader reads them.
QStringList botonesDe(const QProcessEnvironment& env, const QString& ventana) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZAFRENA_SOURCE_DIR "/tests/tools/botones_atspi.py"), ventana});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

const QRect kPantalla(0, 0, 1280, 1024);

}  // namespace

class QtInSpanish : public ::testing::TestWithParam<int> {};

TEST_P(QtInSpanish, TheFileDialogReadsInSpanishAndItAndTheHelpLieInsideTheScreen) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_es.qm")))
    GTEST_SKIP() << "Qt's Spanish translation (qt6-translations-l10n) is not installed";
  Buses buses;
  ASSERT_TRUE(buses.ok()) << buses.problem.toStdString();
  const QProcessEnvironment bus = buses.usar();
  Entorno entorno;
  entorno.poner("LANG", "es_ES.UTF-8");
  for (const char* otra : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) entorno.quitar(otra);
  entorno.poner("QT_SCALE_FACTOR", QByteArray::number(GetParam()));

  // On a busy machine an X server, or its window manager, now and then fails to start (another
  // test's server may hold the same display for a moment): started again on a new server.
  std::unique_ptr<Xvfb> servidor;
  for (int intento = 0; intento < 3 && !servidor; ++intento) {
    servidor = std::make_unique<Xvfb>();
    if (!servidor->ok() || !servidor->startWindowManager()) servidor.reset();
  }
  ASSERT_TRUE(servidor) << "no X server with a window manager";
  Xvfb& x = *servidor;
  CopiaDelPrograma copia;
  ProgramaEnMarcha programa(x, copia.executable());
  JugadorEnPantalla jugador(x, programa);
  ASSERT_TRUE(jugador.findMainWindow());

  // "Archivo > Guardar Chat como", yes to saving an empty chat, and Qt's file dialog opens.
  jugador.menu(QStringLiteral("a"), QStringLiteral("g"));
  ASSERT_TRUE(jugador.answer(QStringLiteral("^Zafrena$"), QStringLiteral("s"))) << "no question on the empty chat";
  const QString dialogo = jugador.waitWindow(QStringLiteral("^Guardar archivo$"));
  ASSERT_FALSE(dialogo.isEmpty()) << "no file dialog";
  const QRect sitio = jugador.windowRect(dialogo);
  EXPECT_TRUE(kPantalla.contains(sitio) && sitio.top() > 0) << "the file dialog at " << sitio.x() << "," << sitio.y()
                                                            << " " << sitio.width() << "x" << sitio.height();
  QStringList botones;
  waitFor([&] {
    botones = botonesDe(bus, QStringLiteral("Guardar archivo"));
    return botones.contains(QStringLiteral("Cancelar"));
  }, 20000);
  EXPECT_TRUE(botones.contains(QStringLiteral("Guardar"))) << botones.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(botones.contains(QStringLiteral("Cancelar"))) << botones.join(QLatin1Char('|')).toStdString();
  for (const char* ingles : {"Save", "Cancel", "Choose"})
    EXPECT_FALSE(botones.contains(QLatin1String(ingles))) << botones.join(QLatin1Char('|')).toStdString();
  jugador.focus(dialogo);
  jugador.key(QStringLiteral("Escape"));
  EXPECT_TRUE(jugador.waitNoWindow(QStringLiteral("^Guardar archivo$")));

  // "Ayuda > Tema de ayuda": the viewer, a program of its own, inside the screen too.
  jugador.menu(QStringLiteral("y"), QStringLiteral("t"));
  QString ayuda;
  waitFor([&] {
    const QStringList ids = x.windows(QStringLiteral("^Ayuda de Zafrena$"));
    ayuda = ids.isEmpty() ? QString() : ids.last();
    return !ayuda.isEmpty();
  }, 20000);
  ASSERT_FALSE(ayuda.isEmpty()) << "no help viewer";
  // Placed once the window manager has framed it.
  QRect visor;
  EXPECT_TRUE(waitFor([&] {
    visor = jugador.windowRect(ayuda);
    return kPantalla.contains(visor) && visor.top() > 0;
  }, 10000)) << "the help viewer at " << visor.x() << "," << visor.y() << " " << visor.width() << "x" << visor.height();
}

INSTANTIATE_TEST_SUITE_P(Scale, QtInSpanish, ::testing::Values(1, 2),
                         [](const auto& i) { return "Scale" + std::to_string(i.param); });
