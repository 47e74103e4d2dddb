// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "modelo/Avisos.h"
#include "plataforma/Descubrimiento.h"
#include "plataforma/PuertaRouter.h"

class QWidget;

// Everything that reaches outside the game (a person, the desktop, the process) goes
// through these small interfaces, so that tests replace them with scripted doubles.
namespace plataforma {

class Control;

namespace mb = modelo::mb;
using MessageBoxes = modelo::MessageBoxes;

class DialogosDeFichero {
 public:
  virtual ~DialogosDeFichero() = default;
  // An empty result means the player cancelled.
  virtual QString chooseFolder(QWidget* parent, const QString& title) = 0;
  virtual QString chooseSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
};

class Altavoz {
 public:
  virtual ~Altavoz() = default;
  // Plays a wave file to its end, then returns; false when it cannot be played.
  virtual bool play(const QString& path) = 0;
};

// A program the game started for itself. It lives no longer than this handle, which ends it
// without waiting for it, nor than the game: the system ends it should the game end first in
// any way.
class ProgramaHijo {
 public:
  virtual ~ProgramaHijo() = default;
};

class Escritorio {
 public:
  virtual ~Escritorio() = default;
  // A program and its arguments, never a shell command line; not waited for.
  virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
  // The same, bound to the game (see ProgramaHijo); null when it could not start. `onEnd` runs
  // from the event loop when the program ends by itself, never once its handle is gone, and
  // may drop the handle.
  virtual std::unique_ptr<ProgramaHijo> startChild(const QString& program, const QStringList& arguments,
                                                   std::function<void()> onEnd) = 0;
  virtual bool openUrl(const QString& url) = 0;
  // The task bar marks the window until the player comes back to it; nothing while a window
  // of the game is the active one.
  virtual void askAttention(QWidget* window) = 0;
};

class Proceso {
 public:
  virtual ~Proceso() = default;
  virtual void yield() = 0;    // run the pending window events
  virtual void endNow() = 0;   // stop the program at once, no further handler
  virtual QDateTime now() = 0;
  // One of 0 to cases - 1, at random.
  virtual int draw(int cases) = 0;
};

// Assistive technology: a screen reader follows what a control's description says.
class Accesibilidad {
 public:
  virtual ~Accesibilidad() = default;
  // Gives the control its description and announces the change.
  virtual void describe(QWidget* control, const QString& text) = 0;
  void describe(const Control& control, const QString& text);
};

struct Servicios {
  MessageBoxes* messages = nullptr;
  DialogosDeFichero* files = nullptr;
  Altavoz* sound = nullptr;
  Escritorio* shell = nullptr;
  Proceso* process = nullptr;
  Accesibilidad* accessibility = nullptr;
  // None: the game is neither announced nor are others listed.
  Descubrimiento* discovery = nullptr;
  // None: the router is never asked to forward the port.
  PuertaRouter* router = nullptr;
};

}  // namespace plataforma
