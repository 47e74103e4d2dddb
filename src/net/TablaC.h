#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"

class Zafrena;

// The connect dialog: the host's address, then the connect from local port 1501 to port 1500.
// It lives from one opening to its close.
class TablaC : public platform::Form {
  Q_OBJECT
 public:
  explicit TablaC(Zafrena& main);
  ~TablaC() override;

  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::TextBox> Ip;
  std::unique_ptr<platform::Button> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Ip_KeyPress(int& keyAscii);
  void Command1_Click();  // "Conectar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);

 private:
  Zafrena& m_main;
};
