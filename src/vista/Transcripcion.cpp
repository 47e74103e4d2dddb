// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Transcripcion.h"

#include "vista/Zafrena.h"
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

namespace {

bool anadirLinea(plataforma::TextBox& lchat, const QString& line) { return anadirTexto(lchat, line + kSalto); }

void chatCompleto(Zafrena& w, plataforma::TextBox& lchat) {
  if (w.MsgBox(QStringLiteral("Chat completo, desea guardarlo?"), plataforma::mb::QuestionYesNo, modelo::kZafrena) ==
      plataforma::mb::Yes)
    w.Guardar_Chat();
  lchat.setText(QString());
}

}  // namespace

void Escribir_Chat(Zafrena& w, const QString& line) {
  plataforma::TextBox& lchat = *w.LChat;
  if (anadirLinea(lchat, line)) return;
  chatCompleto(w, lchat);
  if (anadirLinea(lchat, line)) return;
  // A single line longer than the whole transcript keeps what fits.
  QString cut = line;
  cut.replace(modelo::kSalto, QStringLiteral("\n"));
  cut.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  int room = kCapacidadChat - longitudTexto(lchat) - static_cast<int>(kSalto.size());
  int keep = 0;
  for (; keep < cut.size(); ++keep) {
    room -= cut.at(keep) == QLatin1Char('\n') ? 2 : 1;
    if (room < 0) break;
  }
  anadirLinea(lchat, cut.left(keep));
}

}  // namespace vista
