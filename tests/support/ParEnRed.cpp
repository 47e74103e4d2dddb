// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParEnRed.h"

#include "vista/dialogos/TablaC.h"

namespace testing_support {

QString versionLine(const QString& nick) { return nick + QStringLiteral(" esta usando Zafrena Versión 1.9"); }

// Sound files laid out, so connecting plays its sound instead of showing a sound error box.
ParEnRed::ParEnRed() : host(true), client(true) {}

bool ParEnRed::greeted() const {
  return host->LChat->Text().contains(versionLine(client->NChat->Text())) &&
         client->LChat->Text().contains(versionLine(host->NChat->Text()));
}

bool ParEnRed::connect(int timeoutMs) {
  if (!host.loaded || !client.loaded) return false;
  host->mnuEhost_Click();
  if (host->sesion().estado() != modelo::Estado::Esperando) return false;
  client->mnuChost_Click();
  auto* dialog = qobject_cast<vista::dialogos::TablaC*>(client->TablaC.data());
  if (!dialog) return false;
  dialog->Ip->setText(QStringLiteral("127.0.0.1"));
  dialog->Command1->click();
  return waitFor([this] { return host->connected() && client->connected() && greeted(); }, timeoutMs);
}

}  // namespace testing_support
