// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

#include "plataforma/Controles.h"
#include "plataforma/Form.h"

namespace vista {
class Zafrena;
}

namespace vista::dialogos {

// The About box: the program, its version, the maker's notice and two links.
class Acerca : public plataforma::Form {
  Q_OBJECT
 public:
  explicit Acerca(Zafrena& main);
  ~Acerca() override;

  std::unique_ptr<plataforma::Image> Image1;
  std::unique_ptr<plataforma::Label> Label1, Label2, Label3, Label4, Label7;
  std::unique_ptr<plataforma::Frame> Frame1;
  std::unique_ptr<plataforma::Label> Label5, Label6;
  std::unique_ptr<plataforma::Boton> Command1;

  void Form_Load();
  void Form_Deactivate();
  void Form_Unload(int& cancel);
  void Command1_Click();
  void Label5_Click();
  void Label6_Click();
  // Hands a document to the desktop's default handler for it.
  void Abrir_Correo(const QString& operation, const QString& document, const QString& parameters,
                    const QString& folder, int showState);

 private:
  Zafrena& m_main;
};

// The program's picture: red and yellow discs on blue, 32 x 32 pixels.
QPixmap imagenPrograma();

}  // namespace vista::dialogos
