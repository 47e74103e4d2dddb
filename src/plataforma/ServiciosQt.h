// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "plataforma/Servicios.h"

namespace plataforma {

// Qt-backed implementations of the service interfaces, holding no fields of their own.
// ServiciosReales creates and owns one of each, plus the sound, discovery and router objects, and
// services() lends them out as plain pointers.
class CajasDeMensajeQt : public MessageBoxes {
 public:
  // Escape in a Yes/No box counts as No; without that choice the result is Ok however the box
  // closes.
  int show(const QString& text, int flags, const QString& title) override;
};

class DialogosDeFicheroQt : public DialogosDeFichero {
 public:
  QString chooseFolder(QWidget* parent, const QString& title) override;
  QString chooseSaveFile(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override;
};

class EscritorioQt : public Escritorio {
 public:
  bool startProgram(const QString& program, const QStringList& arguments) override;
  // Blocks for up to ten seconds until the program has started.
  std::unique_ptr<ProgramaHijo> startChild(const QString& program, const QStringList& arguments,
                                           std::function<void()> onEnd) override;
  bool openUrl(const QString& url) override;
  void askAttention(QWidget* window) override;
};

class ProcesoQt : public Proceso {
 public:
  void yield() override;
  // Flushes the C streams first, because _exit skips that along with destructors.
  void endNow() override;
  QDateTime now() override;
  int draw(int cases) override;
};

class AccesibilidadQt : public Accesibilidad {
 public:
  using Accesibilidad::describe;
  // Without the using line above, this override would hide the Control overload.
  void describe(QWidget* control, const QString& text) override;
};

// The services of the real program.
struct ServiciosReales {
  ServiciosReales();
  ~ServiciosReales();
  // The pointers are borrowed, so this object must outlive every use of them.
  Servicios services() const;

  std::unique_ptr<MessageBoxes> messages;
  std::unique_ptr<DialogosDeFichero> files;
  std::unique_ptr<Altavoz> sound;
  std::unique_ptr<Escritorio> shell;
  std::unique_ptr<Proceso> process;
  std::unique_ptr<Accesibilidad> accessibility;
  std::unique_ptr<Descubrimiento> discovery;
  std::unique_ptr<PuertaRouter> router;
};

}  // namespace plataforma
