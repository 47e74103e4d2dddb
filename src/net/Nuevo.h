#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"

class Zafrena;

// The New Game dialog: the colour of the own pieces and the kind of game. It lives from one
// opening to its close, so every opening starts from yellow and friendly.
class Nuevo : public platform::Form {
  Q_OBJECT
 public:
  explicit Nuevo(Zafrena& main);
  ~Nuevo() override;

  std::unique_ptr<platform::Frame> Frame1, Frame2;
  std::unique_ptr<platform::OptionButton> EAmarillas, ERojas, EAmistoso, EReto;
  std::unique_ptr<platform::Button> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);

 private:
  Zafrena& m_main;
};
