// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/TablaC.h"

#include <algorithm>

#include "vista/Zafrena.h"

namespace vista::dialogos {

TablaC::TablaC(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("TablaC"));
  setCaption(QStringLiteral("Conectando al Host"));
  // Wide enough for an IPv6 address with an IPv4 tail and a zone.
  setClientSize(7125, 1050);

  Label1 = plataforma::placed(std::make_unique<plataforma::Label>(this, QStringLiteral("Dirección IP :")), "Label1", 120, 120, 975, 255);
  Ip = plataforma::placed(std::make_unique<plataforma::TextBox>(this, false, true), "Ip", 1200, 120, 5835, 285);
  Ip->setMaxLength(static_cast<int>(modelo::kLargoDestino));
  Command1 = plataforma::placed(std::make_unique<plataforma::Boton>(this, QStringLiteral("Conectar")), "Command1", 2190, 600, 975, 375);
  Command2 = plataforma::placed(std::make_unique<plataforma::Boton>(this, QStringLiteral("Cancelar")), "Command2", 3870, 600, 975, 375);

  Command1->setDefault(true);
  Command2->setCancel(true);
  Ip->onKeyPress = [this](int& k) { Ip_KeyPress(k); };
  Command1->onClick = [this] { Command1_Click(); };
  Command2->onClick = [this] { Command2_Click(); };
  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
}

TablaC::~TablaC() {
  m_explorador.reset();
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void TablaC::Form_Load() {
  // A dialog window already stays on top of all windows; it sits a little above the centre.
  centre();
  setTop(Top() - 500);
  if (!m_main.servicios().discovery) return;
  m_explorador = m_main.servicios().discovery->explorar();
  m_explorador->onEncontrada = [this](const plataforma::PartidaEncontrada& p) {
    m_encontradas.insert(p.clave, p);
    mostrarEncontradas();
  };
  m_explorador->onPerdida = [this](const QString& clave) {
    if (m_encontradas.remove(clave)) mostrarEncontradas();
  };
}

void TablaC::mostrarEncontradas() {
  // The same game seen more than once (two links to one network, IPv4 and IPv6) is offered once,
  // at the address best to connect to.
  QMap<QString, plataforma::PartidaEncontrada> juegos;
  for (const plataforma::PartidaEncontrada& p : m_encontradas) {
    const auto visto = juegos.constFind(p.juego);
    if (visto == juegos.cend() || modelo::preferida(p.direccion, visto->direccion)) juegos.insert(p.juego, p);
  }
  QList<plataforma::TextBox::Choice> lista;
  for (const plataforma::PartidaEncontrada& p : juegos) {
    const QString direccion = p.direccion.texto();
    lista.append({QStringLiteral("%1 (%2)").arg(p.nick, direccion), direccion});
  }
  std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.shown < b.shown; });
  Ip->setChoices(lista);
}

void TablaC::Form_Deactivate() { reclaimActivation(); }

void TablaC::Ip_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  Command1_Click();
}

void TablaC::Command1_Click() {
  if (m_main.conectarA(Ip->Text())) Unload();
}

void TablaC::Command2_Click() { Unload(); }

void TablaC::Form_Unload(int&) {
  m_main.dialogoConectarCerrado();
  // Forget this dialog at once: the next opening is a new one with an empty address.
  m_main.olvidarDialogo(*this);
  deleteLater();
}

}  // namespace vista::dialogos
