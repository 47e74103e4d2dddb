// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "plataforma/Services.h"

namespace plataforma {

// These classes carry out the program's service interfaces with Qt, and RealServices owns one of
// each together with the sound, discovery and router objects. Callers reach them through the plain
// pointers that services() returns.
class QtMessageBoxes : public MessageBoxes {
 public:
  // Escape on a yes/no box counts as No.
  int show(const QString& text, int flags, const QString& title) override;
};

class QtFileDialogs : public FileDialogs {
 public:
  QString chooseFolder(QWidget* parent, const QString& title) override;
  QString chooseSaveFile(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
};

class QtShell : public Shell {
 public:
  bool startProgram(const QString& program, const QStringList& arguments) override;
  // Waits up to 10 s for the start and returns null on failure. Destroying the handle cancels
  // onEnd and terminates the child, killing it after 2 s if needed.
  std::unique_ptr<ChildProgram> startChild(const QString& program, const QStringList& arguments,
                                           std::function<void()> onEnd) override;
  bool openUrl(const QString& url) override;
  void askAttention(QWidget* window) override;
};

class QtProcess : public Process {
 public:
  void yield() override;
  // Flushes stdio, then leaves through _exit, so no destructors run.
  void endNow() override;
  QDateTime now() override;
};

class QtAccessibility : public Accessibility {
 public:
  void describe(QWidget* control, const QString& text) override;
};

// The services of the real program.
struct RealServices {
  RealServices();
  ~RealServices();
  // The pointers are borrowed from the members below and dangle once this object is gone.
  Services services() const;

  std::unique_ptr<MessageBoxes> messages;
  std::unique_ptr<FileDialogs> files;
  std::unique_ptr<Sound> sound;
  std::unique_ptr<Shell> shell;
  std::unique_ptr<Process> process;
  std::unique_ptr<Accessibility> accessibility;
  std::unique_ptr<Descubrimiento> discovery;
  std::unique_ptr<PuertaRouter> router;
};

}  // namespace plataforma
