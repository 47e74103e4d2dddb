// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "plataforma/Controles.h"
#include "plataforma/Form.h"
#include "modelo/Reenvio.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// The my-IP dialog: this machine's addresses (IPv4 and global IPv6), for the hosting player to
// pass on, and once the router gave it, the router's Internet address, which a friend at another
// home types.
class IP : public plataforma::Form {
  Q_OBJECT
 public:
  explicit IP(Zafrena& main);
  ~IP() override;

  std::unique_ptr<plataforma::Label> Label1;
  // The first address; each further one has a box of its own below it ("Text1_1", ...).
  std::unique_ptr<plataforma::TextBox> Text1;
  std::vector<std::unique_ptr<plataforma::TextBox>> Text1Mas;
  std::unique_ptr<plataforma::Boton> Command1;
  // Made when the router first gives its address; the dialog grows to hold them.
  std::unique_ptr<plataforma::Label> Label2;
  std::unique_ptr<plataforma::TextBox> Text2;
  std::unique_ptr<plataforma::Label> Label3;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();  // "Aceptar"
  void Form_Unload(int& cancel);
  // What the router reported; nothing changes until it gave its address.
  void mostrarRouter(const std::optional<modelo::LineasIP>& lineas);

 private:
  // Places the controls for the addresses shown and the router's lines, if any.
  void colocar();
  Zafrena& m_main;
};

}  // namespace vista::dialogos
