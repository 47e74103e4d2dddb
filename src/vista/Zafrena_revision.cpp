// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "vista/dialogos/Revisar.h"

namespace vista {

void Zafrena::mnuRevisar_Click() {
  if (m_sesion.partidaTerminada().empty()) return;
  // A new window for the game that ended last; one still open shows an earlier game.
  if (Revision) Revision->Unload();
  auto* dlg = new dialogos::Revisar(this, m_sesion.partidaTerminada());
  Revision = dlg;
  dlg->centre();
  dlg->Show();
}

}  // namespace vista
