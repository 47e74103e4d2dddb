#pragma once

#include <memory>

#include "plataforma/Controls.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// The connect dialog: the host's address, then the connect from local port 1501 to port 1500.
// It lives from one opening to its close.
class TablaC : public plataforma::Form {
  Q_OBJECT
 public:
  explicit TablaC(Zafrena& main);
  ~TablaC() override;

  std::unique_ptr<plataforma::Label> Label1;
  std::unique_ptr<plataforma::TextBox> Ip;
  std::unique_ptr<plataforma::Button> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Ip_KeyPress(int& keyAscii);
  void Command1_Click();  // "Conectar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);

 private:
  Zafrena& m_main;
};

}  // namespace vista::dialogos
