// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Ordenador.h"

#include "vista/Zafrena.h"

namespace vista::dialogos {

namespace {

const char* const kTextos[Ordenador::kNiveles] = {"&1 - Muy fácil", "&2 - Fácil", "&3 - Normal", "&4 - Difícil",
                                                  "&5 - Muy difícil"};

}  // namespace

Ordenador::Ordenador(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("Ordenador"));
  setCaption(QStringLiteral("Jugar contra el ordenador"));
  setClientSize(3480, 2520);

  Frame1 = std::make_unique<plataforma::Frame>(this, QStringLiteral("Nivel del ordenador "));
  Frame1->setName(QStringLiteral("Frame1"));
  Frame1->Move(120, 120, 3240, 1815);
  for (int i = 0; i < kNiveles; ++i) {
    Nivel[i] = plataforma::dentro<plataforma::OptionButton>(*Frame1, QString::fromUtf8(kTextos[i]));
    Nivel[i]->setName(QStringLiteral("Nivel(%1)").arg(i + 1));
    Nivel[i]->Move(240, 300 + 300 * i, 2880, 255);
  }
  Nivel[kNivelInicial - 1]->setValue(true);

  Command1 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Aceptar"));
  Command1->setName(QStringLiteral("Command1"));
  Command1->Move(360, 2040, 1215, 375);
  Command2 = std::make_unique<plataforma::Boton>(this, QStringLiteral("Cancelar"));
  Command2->setName(QStringLiteral("Command2"));
  Command2->Move(1905, 2040, 1215, 375);

  // Enter accepts the level chosen with the arrows.
  Command1->setDefault(true);
  Command2->setCancel(true);
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

Ordenador::~Ordenador() {
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void Ordenador::Form_Load() { centre(); }

void Ordenador::Form_Deactivate() { reclaimActivation(); }

int Ordenador::nivel() const {
  for (int i = 0; i < kNiveles; ++i)
    if (Nivel[i]->Value()) return i + 1;
  return kNivelInicial;
}

void Ordenador::Command1_Click() {
  const int elegido = nivel();
  Unload();
  m_main.contraOrdenador(elegido);
}

void Ordenador::Command2_Click() { Unload(); }

void Ordenador::Form_Unload(int&) {
  // Gone once closed: the next opening is a new dialog at the starting level.
  deleteLater();
}

}  // namespace vista::dialogos
