#pragma once

#include <memory>

#include "platform/Controls.h"
#include "platform/Form.h"

class Zafrena;

// The my-IP dialog: this machine's address, for the hosting player to pass on.
class IP : public platform::Form {
  Q_OBJECT
 public:
  explicit IP(Zafrena& main);
  ~IP() override;

  std::unique_ptr<platform::Label> Label1;
  std::unique_ptr<platform::TextBox> Text1;
  std::unique_ptr<platform::Button> Command1;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Form_Unload(int& cancel);

 private:
  Zafrena& m_main;
};
