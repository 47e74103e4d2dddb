// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Informacion.h"

#include <QApplication>
#include <QStyle>

#include "plataforma/Twips.h"
#include "modelo/Textos.h"

namespace vista::dialogos {

Informacion::Informacion(QWidget* owner) : plataforma::Form(plataforma::Form::Kind::Dialog, owner) {
  setObjectName(QStringLiteral("Informacion"));
  // A tool window that takes the activation back, but unlike the game's dialogs not above
  // every other program.
  setWindowFlags(windowFlags() & ~Qt::WindowStaysOnTopHint);
  setAttribute(Qt::WA_DeleteOnClose, true);
  setCaption(modelo::kZafrena);

  Image1 = std::make_unique<plataforma::Image>(this, false);
  Image1->setName(QStringLiteral("Image1"));
  Image1->Move(120, 120, 480, 480);
  const int side = plataforma::twips::toPixels(480);
  Image1->setPicture(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));

  Label1 = std::make_unique<plataforma::Label>(this);
  Label1->setName(QStringLiteral("Label1"));
  Label1->Move(840, 120, 0, 0);

  Command1 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Aceptar"));
  Command1->setName(QStringLiteral("Command1"));
  Command1->Move(1920, 720, 1335, 375);
  Command1->onClick = [this] { Command1_Click(); };
  Command1->setDefault(true);
  // The only button, so Escape presses it too.
  Command1->setCancel(true);

  onDeactivate = [this] { Form_Deactivate(); };
  setClientSize(5070, 1230);
}

Informacion::~Informacion() = default;

void Informacion::Form_Load() {
  centre();
}

void Informacion::Form_Deactivate() {
  // A message box or file dialog of the game waits for its answer first.
  if (QApplication::activeModalWidget()) return;
  reclaimActivation();
}

void Informacion::Command1_Click() { Unload(); }

void Informacion::setAviso(const QString& text) {
  Label1->setCaption(text);
  Label1->ajustarAlTexto();
}

}  // namespace vista::dialogos
