#include "vista/dialogos/TablaC.h"

#include "vista/Zafrena.h"
#include "modelo/Textos.h"
#include "plataforma/Winsock.h"

namespace vista::dialogos {

TablaC::TablaC(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("TablaC"));
  setCaption(QStringLiteral("Conectando al Host"));
  setClientSize(3225, 1050);

  Label1 = plataforma::placed(std::make_unique<plataforma::Label>(this, QStringLiteral("Dirección IP :")), "Label1", 120, 120, 975, 255);
  Ip = plataforma::placed(std::make_unique<plataforma::TextBox>(this, false), "Ip", 1200, 120, 1935, 285);
  Ip->setMaxLength(19);
  Command1 = plataforma::placed(std::make_unique<plataforma::Button>(this, QStringLiteral("Conectar")), "Command1", 240, 600, 975, 375);
  Command2 = plataforma::placed(std::make_unique<plataforma::Button>(this, QStringLiteral("Cancelar")), "Command2", 1920, 600, 975, 375);

  Ip->onKeyPress = [this](int& k) { Ip_KeyPress(k); };
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

TablaC::~TablaC() {
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void TablaC::Form_Load() {
  // A dialog window already stays on top of all windows; it sits a little above the centre.
  centre();
  setTop(Top() - 500);
}

void TablaC::Form_Deactivate() { reclaimActivation(); }

void TablaC::Ip_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  Command1_Click();
}

void TablaC::Command1_Click() {
  if (Ip->Text().isEmpty()) {
    m_main.MsgBox(QStringLiteral("Introduzca el ip."), plataforma::mb::Critical, modelo::kError);
    return;
  }
  try {
    m_main.Cliente->LocalPort = modelo::kPuertoInvitado;
    m_main.Cliente->RemotePort = modelo::kPuertoAnfitrion;
    m_main.Cliente->Connect(Ip->Text(), modelo::kPuertoAnfitrion);
    m_main.conexionSolicitada();
    Unload();
  } catch (const plataforma::SocketError& e) {
    if (e.number() == plataforma::Winsock::kAddressInUse) {
      m_main.MsgBox(QStringLiteral("Dirección en uso.\r\nCierre Zafrena e inténtelo de nuevo."), plataforma::mb::Critical,
                    modelo::kError);
    }
    m_main.Cliente->Close();
    m_main.Servidor->Close();
    Unload();
  }
}

void TablaC::Command2_Click() { Unload(); }

void TablaC::Form_Unload(int&) {
  m_main.dialogoConectarCerrado();
  // Forget this dialog at once: the next opening is a new one with an empty address.
  if (m_main.TablaC == this) m_main.TablaC = nullptr;
  deleteLater();
}

}  // namespace vista::dialogos
