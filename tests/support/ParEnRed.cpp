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
  return host->texto(QStringLiteral("LChat"))->Text().contains(versionLine(client->texto(QStringLiteral("NChat"))->Text())) &&
         client->texto(QStringLiteral("LChat"))->Text().contains(versionLine(host->texto(QStringLiteral("NChat"))->Text()));
}

bool ParEnRed::connect(int timeoutMs) {
  if (!host.loaded || !client.loaded) return false;
  host->menu(QStringLiteral("mnuEhost"))->click();
  if (host->sesion().estado() != modelo::Estado::Esperando) return false;
  client->menu(QStringLiteral("mnuChost"))->click();
  auto* dialog = client->dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
  if (!dialog) return false;
  dialog->Ip->setText(QStringLiteral("127.0.0.1"));
  dialog->Command1->click();
  return waitFor([this] { return host->sesion().conectado() && client->sesion().conectado() && greeted(); }, timeoutMs);
}

}  // namespace testing_support
