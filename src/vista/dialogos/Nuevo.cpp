// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Nuevo.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "vista/Zafrena.h"

namespace vista::dialogos {

using plataforma::OptionButton;

Nuevo::Nuevo(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("Nuevo"));
  setCaption(QStringLiteral("Nuevo Juego"));
  setClientSize(2880, 1680);

  Frame1 = std::make_unique<plataforma::Frame>(this, QStringLiteral("Fichas "));
  Frame1->setName(QStringLiteral("Frame1"));
  Frame1->Move(120, 120, 1215, 975);
  EAmarillas = plataforma::dentro<OptionButton>(*Frame1, QStringLiteral("Amarillas"));
  EAmarillas->setName(QStringLiteral("EAmarillas"));
  EAmarillas->Move(120, 240, 975, 255);
  ERojas = plataforma::dentro<OptionButton>(*Frame1, QStringLiteral("Rojas"));
  ERojas->setName(QStringLiteral("ERojas"));
  ERojas->Move(120, 600, 855, 255);

  Frame2 = std::make_unique<plataforma::Frame>(this, QStringLiteral("Tipo de partida "));
  Frame2->setName(QStringLiteral("Frame2"));
  Frame2->Move(1440, 120, 1335, 975);
  EAmistoso = plataforma::dentro<OptionButton>(*Frame2, QStringLiteral("Amistoso"));
  EAmistoso->setName(QStringLiteral("EAmistoso"));
  EAmistoso->Move(120, 240, 975, 255);
  EReto = plataforma::dentro<OptionButton>(*Frame2, QStringLiteral("Reto"));
  EReto->setName(QStringLiteral("EReto"));
  EReto->Move(120, 600, 855, 195);

  Command1 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Aceptar"));
  Command1->setName(QStringLiteral("Command1"));
  Command1->Move(240, 1200, 975, 375);
  Command2 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Cancelar"));
  Command2->setName(QStringLiteral("Command2"));
  Command2->Move(1560, 1200, 975, 375);

  EAmarillas->setValue(true);
  EAmistoso->setValue(true);

  // Enter accepts from any control, Escape cancels.
  Command1->setDefault(true);
  Command2->setCancel(true);
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

Nuevo::~Nuevo() {
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void Nuevo::Form_Load() {
  // A dialog window already stays on top of all windows.
  m_main.nuevoAbierto();
  centre();
}

void Nuevo::Form_Deactivate() { reclaimActivation(); }

void Nuevo::Command1_Click() {
  modelo::Ficha color = modelo::Ficha::Ninguna;
  modelo::Tipo tipo = modelo::Tipo::Ninguno;
  if (EAmarillas->Value()) color = modelo::Ficha::Amarilla;
  if (ERojas->Value()) color = modelo::Ficha::Roja;
  if (EAmistoso->Value()) tipo = modelo::Tipo::Amistoso;
  if (EReto->Value()) tipo = modelo::Tipo::Reto;
  m_main.nuevoAceptado(color, tipo);
  Unload();
}

void Nuevo::Command2_Click() {
  m_main.nuevoCancelado();
  Unload();
}

void Nuevo::Form_Unload(int&) {
  // Forget this dialog at once, so that a new opening is a new dialog with the design values.
  m_main.olvidarDialogo(*this);
  deleteLater();
  // The set-up goes out when the main window becomes active again. If the main window kept
  // the activation while the dialog was open, no activation follows the close: run it now.
  QPointer<Zafrena> main(&m_main);
  QTimer::singleShot(0, &m_main, [main] {
    if (!main || !main->isVisible()) return;
    if (QApplication::activeWindow() == main) main->onActivate();
    else main->activateWindow();
  });
}

}  // namespace vista::dialogos
