// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Descubrimiento.h"

namespace plataforma {

namespace {

// Writes and reads the TXT record of a waiting game: nickDeRegistro takes a nickname only from a
// record with the version registroTxt writes, and cuts it to nine showable characters.
constexpr qsizetype kLargoNick = 9;

// The value of key=value in a record, when the key is there exactly once.
std::optional<QByteArray> valor(const QList<QByteArray>& txt, const QByteArray& clave) {
  std::optional<QByteArray> hallado;
  for (const QByteArray& linea : txt) {
    const qsizetype igual = linea.indexOf('=');
    // Keys match in any case, so clave must come in lower case.
    const QByteArray k = (igual < 0 ? linea : linea.left(igual)).toLower();
    if (k != clave) continue;
    // A repeated key or one without '=' voids the lookup: nick=A beside nick=B gives nothing, not
    // the first.
    if (hallado || igual < 0) return std::nullopt;
    hallado = linea.mid(igual + 1);
  }
  return hallado;
}

bool mostrable(char32_t c) {
  const QChar::Category k = QChar::category(c);
  return k != QChar::Other_Control && k != QChar::Other_Format && k != QChar::Other_Surrogate &&
         k != QChar::Other_NotAssigned && k != QChar::Separator_Line && k != QChar::Separator_Paragraph &&
         c != QChar::ReplacementCharacter;
}

}  // namespace

QList<QByteArray> registroTxt(const QString& nick) {
  return {QByteArrayLiteral("nick=") + nick.toUtf8(), QByteArrayLiteral("version=") + kVersionServicio};
}

std::optional<QString> nickDeRegistro(const QList<QByteArray>& txt) {
  if (valor(txt, "version") != QByteArray(kVersionServicio)) return std::nullopt;
  const std::optional<QByteArray> bytes = valor(txt, "nick");
  if (!bytes) return std::nullopt;
  QString nick;
  qsizetype caracteres = 0;
  // Whole code points, so a character outside the BMP counts once and is never split.
  for (char32_t c : QString::fromUtf8(*bytes).toUcs4()) {
    if (!mostrable(c)) continue;
    // Characters skipped above use up no place; the tenth showable one ends the loop.
    if (caracteres++ == kLargoNick) break;
    nick += QString::fromUcs4(&c, 1);
  }
  // Only spaces counts as no nickname; otherwise the spaces round it stay.
  if (nick.trimmed().isEmpty()) return std::nullopt;
  return nick;
}

}  // namespace plataforma
