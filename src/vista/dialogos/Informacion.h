// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "plataforma/Controles.h"
#include "plataforma/Form.h"

namespace vista::dialogos {

// The small window of the flood warning. It is shown without blocking the main window,
// takes the activation back while it is open, and is unloaded (deleted) when closed.
class Informacion : public plataforma::Form {
  Q_OBJECT
 public:
  explicit Informacion(QWidget* owner);
  ~Informacion() override;

  std::unique_ptr<plataforma::Image> Image1;
  std::unique_ptr<plataforma::Label> Label1;
  std::unique_ptr<plataforma::Boton> Command1;

  void Form_Load();
  void Form_Deactivate();
  void Command1_Click();
  // The label takes the size of its text.
  void setAviso(const QString& text);
};

}  // namespace vista::dialogos
