// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "plataforma/Controls.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// The my-IP dialog: this machine's address, for the hosting player to pass on.
class IP : public plataforma::Form {
  Q_OBJECT
 public:
  explicit IP(Zafrena& main);
  ~IP() override;

  std::unique_ptr<plataforma::Label> Label1;
  std::unique_ptr<plataforma::TextBox> Text1;
  std::unique_ptr<plataforma::Button> Command1;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Form_Unload(int& cancel);

 private:
  Zafrena& m_main;
};

}  // namespace vista::dialogos
