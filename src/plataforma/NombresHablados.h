// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace plataforma {

// What a screen reader says for a control of one of the game's windows, in Spanish, found by
// the window's and the control's names. A control that is not in the table says its caption.
struct NombreHablado {
  QString nombre;
  // The caption follows the name, as the value it shows ("Tus partidas ganadas: 3").
  bool conTexto = false;
  // A picture that only repeats what another control says: kept out of the reader's way.
  bool oculto = false;
  // What the control holds, where its name alone does not say.
  QString descripcion;
};
NombreHablado nombreHablado(const QString& ventana, const QString& control);

}  // namespace plataforma
