// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Transcripcion.h"

#include "plataforma/Controles.h"
#include "modelo/Textos.h"

namespace vista {

int longitudTexto(const plataforma::TextBox& box) { return box.longitud(); }

bool anadirTexto(plataforma::TextBox& box, const QString& text) {
  // Every line break, CR LF or a lone CR or LF, counts as two.
  QString plain = text;
  plain.replace(modelo::kSalto, QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const int added = static_cast<int>(plain.size() + plain.count(QLatin1Char('\n')));
  if (box.longitud() + added > kCapacidadChat) return false;
  box.anadir(text);
  return true;
}

}  // namespace vista
