// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Child of the crash-safety test: starts the game in the folder given as argument, then wins
// game after game, each win saving the ranking with all four counts one higher, and reports
// every finished save on its own line. It runs until it is killed; any box the game would show
// ends it with status 1.
// With a count as second argument it saves once, as another user may: the four counts set to
// it, skin 2, then the nickname "Ana" typed and the way out, which saves the ranking and the
// nickname; it ends with status 0 there.
#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "Acceso.h"
#include "ZafrenaDePrueba.h"
#include "vista/Zafrena.h"
#include "plataforma/ServiciosQt.h"

using vista::Zafrena;

namespace {

class Boxes : public plataforma::MessageBoxes {
 public:
  int show(const QString& text, int, const QString&) override {
    std::fprintf(stderr, "box: %s\n", text.toLocal8Bit().constData());
    std::exit(1);
  }
};
class NoDialogs : public plataforma::DialogosDeFichero {
 public:
  QString chooseFolder(QWidget*, const QString&) override { return {}; }
  QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};
class Silence : public plataforma::Altavoz {
 public:
  bool play(const QString&) override { return true; }
};
class NoShell : public plataforma::Escritorio {
 public:
  bool startProgram(const QString&, const QStringList&) override { return false; }
  std::unique_ptr<plataforma::ProgramaHijo> startChild(const QString&, const QStringList&,
                                                       std::function<void()>) override {
    return nullptr;
  }
  bool openUrl(const QString&) override { return false; }
  void askAttention(QWidget*) override {}
};
class Process : public plataforma::Proceso {
 public:
  void yield() override {}
  void endNow() override { std::exit(saliendo ? 0 : 1); }
  QDateTime now() override { return QDateTime::currentDateTime(); }
  int draw(int) override { return 0; }
  // The player asked for the way out: the end it brings is the expected one.
  bool saliendo = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: guardar_ranking <program folder> [count]\n");
    return 2;
  }
  Boxes boxes;
  NoDialogs dialogs;
  Silence sound;
  NoShell shell;
  Process process;
  plataforma::AccesibilidadQt accessibility;
  ZafrenaDePrueba w(plataforma::Servicios{&boxes, &dialogs, &sound, &shell, &process, &accessibility},
                    QString::fromLocal8Bit(argv[1]));
  modelo::Sesion& sesion = testing_support::Acceso::sesion(w);
  if (argc == 3) {
    // Not started: the start would take a folder the player may not write for an installed
    // copy's and keep the files elsewhere, and the save in this folder is what is tried.
    const qint32 n = std::atoi(argv[2]);
    sesion.cargarRanking({n, n, n, n});
    // Another skin first, so that "Por defecto" is a change the settings file takes; skin 0 needs
    // no pictures beside the program.
    testing_support::Acceso::preferencias(w).ponerDirectorio(QString());
    testing_support::Acceso::preferencias(w).aparienciaPuesta(2);
    w.menu(QStringLiteral("mnuSDefecto"), 0)->click();
    w.texto(QStringLiteral("NChat"))->setText(QStringLiteral("Ana"));
    process.saliendo = true;
    w.menu(QStringLiteral("mnuSalir"))->click();
    return 1;
  }
  if (!w.Form_Load()) return 1;
  for (qint32 k = w.sesion().ranking().propias().partidas + 1;; ++k) {
    // A win counts the game played and won: the other two are set to match beforehand.
    sesion.cargarRanking({k - 1, k - 1, k, k});
    sesion.contar(modelo::Resultado::Ganada);
    std::printf("%d\n", k);
    std::fflush(stdout);
  }
}
