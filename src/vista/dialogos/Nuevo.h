// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "plataforma/Controles.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// The New Game dialog: the colour of the own pieces and the kind of game. It lives from one
// opening to its close, so every opening starts from yellow and friendly.
class Nuevo : public plataforma::Form {
  Q_OBJECT
 public:
  explicit Nuevo(Zafrena& main);
  ~Nuevo() override;

  std::unique_ptr<plataforma::Frame> Frame1, Frame2;
  std::unique_ptr<plataforma::OptionButton> EAmarillas, ERojas, EAmistoso, EReto;
  std::unique_ptr<plataforma::Boton> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);

 private:
  Zafrena& m_main;
};

}  // namespace vista::dialogos
