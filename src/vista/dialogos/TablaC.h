// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMap>
#include <memory>

#include "plataforma/Controles.h"
#include "plataforma/Descubrimiento.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// The connect dialog: the host's address, then the connect from local port 1501 to port 1500.
// It lives from one opening to its close. The address box's list offers the games waiting on
// the local network while it is open.
class TablaC : public plataforma::Form {
  Q_OBJECT
 public:
  explicit TablaC(Zafrena& main);
  ~TablaC() override;

  std::unique_ptr<plataforma::Label> Label1;
  std::unique_ptr<plataforma::TextBox> Ip;
  std::unique_ptr<plataforma::Boton> Command1, Command2;

  void Form_Load();
  void Form_Deactivate();
  void Ip_KeyPress(int& keyAscii);
  void Command1_Click();  // "Conectar"
  void Command2_Click();  // "Cancelar"
  void Form_Unload(int& cancel);

 private:
  void mostrarEncontradas();
  Zafrena& m_main;
  std::unique_ptr<plataforma::Explorador> m_explorador;
  QMap<QString, plataforma::PartidaEncontrada> m_encontradas;
};

}  // namespace vista::dialogos
