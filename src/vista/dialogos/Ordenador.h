// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <memory>

#include "modelo/Partida.h"
#include "modelo/Preferencias.h"
#include "plataforma/Controles.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// "Jugar contra el ordenador": the strength of the computer opponent, 1 to 5, the player's pieces
// and the kind of game, which starts as soon as the opponent connects. Each opening is a new
// dialog, from the level and pieces chosen last and a friendly game.
class Ordenador : public plataforma::Form {
  Q_OBJECT
 public:
  static constexpr int kNiveles = modelo::kNivelMaximo;

  explicit Ordenador(Zafrena& main);
  ~Ordenador() override;

  std::unique_ptr<plataforma::Frame> Frame1, Frame2, Frame3;
  std::array<std::unique_ptr<plataforma::OptionButton>, kNiveles> Nivel;  // [0] is level 1
  std::unique_ptr<plataforma::OptionButton> EAmarillas, ERojas, EOrdenador, EAmistoso, EReto;
  std::unique_ptr<plataforma::Boton> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);
  // The level and the pieces chosen now.
  modelo::ContraOrdenador eleccion() const;
  modelo::Tipo tipo() const;

 private:
  Zafrena& m_main;
};

}  // namespace vista::dialogos
