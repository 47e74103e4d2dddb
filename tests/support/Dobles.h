// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <deque>
#include <ostream>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "Cajas.h"
#include "RouterGrabado.h"
#include "plataforma/Form.h"
#include "plataforma/ServiciosQt.h"
#include <gtest/gtest.h>

namespace testing_support {

// The four counts a "Ranking.dat" holds (played, won, lost, drawn), read at their offsets;
// -1 each when the file is shorter than its 86 bytes.
std::array<qint32, 4> cuentasGuardadas(const QString& path);

class DialogosDeFicheroConGuion : public plataforma::DialogosDeFichero {
 public:
  QString chooseFolder(QWidget*, const QString& title) override;
  QString chooseSaveFile(QWidget*, const QString& title, const QString& folder, const QString& filter) override;
  std::deque<QString> folders;  // answers; empty means cancelled
  std::deque<QString> saveFiles;
  struct SaveCall {
    QString title, folder, filter;
  };
  std::vector<SaveCall> saveCalls;
  std::vector<QString> folderTitles;
};

class AltavozGrabado : public plataforma::Altavoz {
 public:
  bool play(const QString& path) override;
  std::vector<QString> played;
  bool succeed = true;
};

class EscritorioGrabado : public plataforma::Escritorio {
 public:
  bool startProgram(const QString& program, const QStringList& arguments) override;
  std::unique_ptr<plataforma::ProgramaHijo> startChild(const QString& program, const QStringList& arguments,
                                                       std::function<void()> onEnd) override;
  bool openUrl(const QString& url) override;
  void askAttention(QWidget* window) override { attention.push_back(window); }
  struct Start {
    QString program;
    QStringList arguments;
  };
  std::vector<Start> started;
  // The programs bound to the game; running stays true until the game lets its handle go.
  // end() is the program ending by itself, as the event loop reports it.
  struct Child {
    QString program;
    QStringList arguments;
    std::shared_ptr<bool> running;
    std::function<void()> onEnd;
    void end() const {
      if (*running) onEnd();
    }
  };
  std::vector<Child> children;
  std::vector<QString> urls;
  // The windows that asked for the player's attention, once per call.
  std::vector<QWidget*> attention;
  bool succeed = true;
};

class ProcesoFalso : public plataforma::Proceso {
 public:
  void yield() override;
  void endNow() override { ++endCalls; }
  QDateTime now() override { return clock; }
  int draw(int cases) override { return drawn % cases; }
  int endCalls = 0;
  // What every draw gives.
  int drawn = 0;
  QDateTime clock = QDateTime(QDate(2001, 1, 1), QTime(12, 0, 0));
};

// The real descriptions, each one recorded as it is given and announced.
class AccesibilidadGrabada : public plataforma::AccesibilidadQt {
 public:
  using plataforma::AccesibilidadQt::describe;
  void describe(QWidget* control, const QString& text) override;
  struct Described {
    QString control;
    QString text;
  };
  std::vector<Described> described;
};

// Discovery on the local network as a script: what is announced now, and the dialog's browser,
// through which a test makes games appear and go.
class DescubrimientoConGuion : public plataforma::Descubrimiento {
 public:
  void anunciar(const QString& nick) override { announced = nick; }
  void retirar() override { announced.reset(); }
  std::unique_ptr<plataforma::Explorador> explorar() override;
  std::optional<QString> announced;
  // The browser in use, while one lives.
  plataforma::Explorador* browser = nullptr;
};

using RouterConGuion = RouterGrabado<plataforma::PuertaRouter>;

// All doubles together, and a program folder laid out like the real one.
struct JuegoDeDobles {
  JuegoDeDobles();
  plataforma::Servicios services();
  CajasConGuion boxes;
  DialogosDeFicheroConGuion dialogs;
  AltavozGrabado sound;
  EscritorioGrabado shell;
  ProcesoFalso process;
  AccesibilidadGrabada accessibility;
  DescubrimientoConGuion discovery;
  RouterConGuion router;
  QTemporaryDir dir;
  QString folder() const { return dir.path(); }
  QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
  // Copies the first-run files (and, with all, every asset) into the program folder.
  void layOut(bool all = false);
};

QString sourceDir();
QString programDir();
QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A form (its properties Left and Top in twips) where the toolkit puts a window of the game whose
// owner is out of sight: centred on the screen's available area, `subida` twips above, and Left
// and Top telling that place.
::testing::AssertionResult centradoEnLaPantalla(const plataforma::Form& f, int subida = 0);

// Runs the event loop until pred holds or the time runs out; returns pred's last value.
bool waitFor(const std::function<bool()>& pred, int timeoutMs = 5000);

}  // namespace testing_support
