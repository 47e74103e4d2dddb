// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Transcripcion.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "plataforma/Controles.h"
#include "modelo/Textos.h"

namespace vista {

int longitudTexto(const plataforma::TextBox& box) {
  if (const QPlainTextEdit* e = box.textEdit()) {
    const QTextDocument* doc = e->document();
    // Each paragraph break is one character in the editor and CR LF in the text.
    return doc->characterCount() - 1 + (doc->blockCount() - 1);
  }
  return static_cast<int>(box.Text().size());
}

bool anadirTexto(plataforma::TextBox& box, const QString& text) {
  QString plain = text;
  plain.replace(modelo::kSalto, QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  const int added = static_cast<int>(plain.size() + plain.count(QLatin1Char('\n')));
  if (longitudTexto(box) + added > kCapacidadChat) return false;
  QPlainTextEdit* e = box.textEdit();
  if (!e) {
    box.setText(box.Text() + text);
    box.setSelStart(longitudTexto(box));
    return true;
  }
  // At the end of the document, not at the caret: the player may have clicked anywhere.
  QTextCursor c = e->textCursor();
  c.movePosition(QTextCursor::End);
  c.insertText(plain);
  // The caret after the last character (selection start = text length), without walking the text.
  e->setTextCursor(c);
  e->ensureCursorVisible();
  e->verticalScrollBar()->setValue(e->verticalScrollBar()->maximum());
  return true;
}

}  // namespace vista
