// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "Cuenta.h"

namespace testing_support {

// A private X server for tests that run the real program in a real window.
class Xvfb {
 public:
  // firstDisplay: the display number tried first (by default, one picked at random).
  explicit Xvfb(int firstDisplay = -1);
  ~Xvfb();
  bool ok() const { return m_display >= 0; }
  // The server process is still there (a test may find it gone under it).
  bool running() const { return m_server.state() == QProcess::Running; }
  QString display() const { return QStringLiteral(":%1").arg(m_display); }
  QProcessEnvironment environment() const;
  // Runs a command (program + arguments) on this display and returns its standard output.
  QString run(const QString& program, const QStringList& args, int timeoutMs = 10000) const;
  // Window ids whose title matches the regular expression, newest last.
  QStringList windows(const QString& titleRegex, bool onlyVisible = true) const;
  QString title(const QString& windowId) const;
  bool screenshot(const QString& pngPath) const;
  // The text on the clipboard; empty when nobody holds it.
  QString clipboard() const;

  // A window manager (openbox) on this display, ready once it announces itself on the root
  // window; false when none could be started.
  bool startWindowManager();
  // Another program's window on this display (an X client started with its arguments), found by
  // its title; empty when it did not show. It ends with this server object.
  QString startClient(const QString& program, const QStringList& args, const QString& titleRegex);
  // The window manager's state atoms of a window ("_NET_WM_STATE_DEMANDS_ATTENTION", ...).
  QStringList wmState(const QString& windowId) const;
  QString activeWindow() const;

 private:
  void start(int display);
  void stop();
  // Starts a client, again when its connection to the display failed at once.
  bool startOn(QProcess& p, const QString& program, const QStringList& args, const std::function<bool()>& ready);
  QProcess m_server;
  std::vector<std::unique_ptr<QProcess>> m_clients;
  int m_display = -1;
};

// A copy of the program folder in a temporary place, so each test starts fresh.
class CopiaDelPrograma {
 public:
  CopiaDelPrograma();
  ~CopiaDelPrograma();
  QString folder() const;
  QString executable() const;
  QString file(const QString& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// The real program running on a display; killed when it goes out of scope.
class ProgramaEnMarcha {
 public:
  // A start that could not reach the display is made again, after whatever undoes it (a program
  // it started beside itself, say). enElHijo runs in the child before the program starts (to put
  // it in a network namespace, say).
  ProgramaEnMarcha(const Xvfb& x, const QString& executable, const std::function<void()>& antesDeRepetir = {},
                 const std::function<void()>& enElHijo = {});
  // As an ordinary user, in an environment of its own (the display's, with a home of its own).
  ProgramaEnMarcha(const QProcessEnvironment& env, const QString& executable, const Cuenta& as);
  ~ProgramaEnMarcha();
  QProcess& process() { return m_process; }
  bool finished(int waitMs);
  qint64 pid() const { return m_process.processId(); }

 private:
  QProcess m_process;
  QByteArray m_errors;
};

}  // namespace testing_support
