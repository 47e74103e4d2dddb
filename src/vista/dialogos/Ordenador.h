// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <memory>

#include "plataforma/Controles.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// "Jugar contra el ordenador": the strength of the computer opponent, 1 to 5. Each opening is a
// new dialog, so it always starts from level 3.
class Ordenador : public plataforma::Form {
  Q_OBJECT
 public:
  static constexpr int kNiveles = 5;
  static constexpr int kNivelInicial = 3;

  explicit Ordenador(Zafrena& main);
  ~Ordenador() override;

  std::unique_ptr<plataforma::Frame> Frame1;
  std::array<std::unique_ptr<plataforma::OptionButton>, kNiveles> Nivel;  // [0] is level 1
  std::unique_ptr<plataforma::Boton> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);
  // The level chosen now.
  int nivel() const;

 private:
  Zafrena& m_main;
};

}  // namespace vista::dialogos
