// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/IP.h"

#include "vista/Zafrena.h"
#include "plataforma/Winsock.h"

namespace vista::dialogos {

IP::IP(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("IP"));
  setCaption(QStringLiteral("Obtener mi IP"));
  setClientSize(2175, 1335);

  Label1 = plataforma::placed(std::make_unique<plataforma::Label>(this, QStringLiteral("Tu dirección IP")), "Label1", 480, 120, 1245, 255);
  Text1 = plataforma::placed(std::make_unique<plataforma::TextBox>(this, false), "Text1", 120, 360, 1935, 285);
  Text1->setLocked(true);
  Text1->setAlignment(Qt::AlignCenter);
  Command1 = plataforma::placed(std::make_unique<plataforma::Boton>(this, QStringLiteral("Aceptar")), "Command1", 480, 840, 1095, 375);

  Command1->setDefault(true);
  Command1->onClick = [this] { Command1_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

IP::~IP() {
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void IP::Form_Load() {
  // A dialog window already stays on top of all windows.
  centre();
  const QString ip = m_main.direccionLocal();
  Text1->setMaxLength(static_cast<int>(ip.size()));
  Text1->setText(ip);
  mostrarRouter(m_main.dialogoIPAbierto());
}

void IP::mostrarRouter(const std::optional<modelo::LineasIP>& lineas) {
  if (!lineas) return;
  if (!Label2) {
    using plataforma::placed;
    Label2 = placed(std::make_unique<plataforma::Label>(this, QStringLiteral("Dirección en Internet")), "Label2", 2280, 120,
                    1935, 255);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Text2 = placed(std::make_unique<plataforma::TextBox>(this, false), "Text2", 2280, 360, 1935, 285);
    Text2->setLocked(true);
    Text2->setAlignment(Qt::AlignCenter);
    Label3 = placed(std::make_unique<plataforma::Label>(this), "Label3", 120, 780, 4095, 855);
    Label3->setWordWrap(true);
    Command1->Move(1620, 1740, 1095, 375);
    setClientSize(4335, 2235);
    centre();
    // Made after the dialog was shown, they show only when told to.
    Label2->setVisible(true);
    Text2->setVisible(true);
    Label3->setVisible(true);
  }
  Text2->setMaxLength(static_cast<int>(lineas->direccion.size()));
  Text2->setText(lineas->direccion);
  Label3->setCaption(lineas->estado);
}

void IP::Form_Deactivate() { reclaimActivation(); }

void IP::Command1_Click() { Unload(); }

void IP::Form_Unload(int&) {
  m_main.olvidarDialogo(*this);
  deleteLater();
}

}  // namespace vista::dialogos
