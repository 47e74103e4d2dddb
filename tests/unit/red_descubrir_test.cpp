// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "plataforma/Descubrimiento.h"

namespace {

using plataforma::nickDeRegistro;

// Checks the nickname carried in a discovery text record: one built by the program comes back
// unchanged, and one from the network is cleaned, shortened or refused.
TEST(TxtRecord, OwnRecordGivesItsNickname) {
  EXPECT_EQ(nickDeRegistro(plataforma::registroTxt(QStringLiteral("Ñandú"))), QStringLiteral("Ñandú"));
}

// Keys match in either case and in any order. Control characters, the direction override and
// invalid UTF-8 are dropped, and the rest is cut to nine characters: "Abcdefghijklmnop" becomes
// "Abcdefghi". Markup stays as plain text.
TEST(TxtRecord, WhatANicknameFromTheNetworkBecomes) {
  const struct {
    QList<QByteArray> txt;
    // Empty when the record is refused: another version or none, a missing or repeated nickname,
    // or one with nothing left after cleaning.
    std::optional<QString> nick;
  } kCases[] = {
      {{"nick=Ana", "version=1.9"}, QStringLiteral("Ana")},
      {{"version=1.9", "NICK=Ana"}, QStringLiteral("Ana")},
      {{"nick=Abcdefghijklmnop", "version=1.9"}, QStringLiteral("Abcdefghi")},
      {{"nick=A\x01" "b\tc\r\nd\x7f" "e", "version=1.9"}, QStringLiteral("Abcde")},
      {{"nick=<b>x</b>", "version=1.9"}, QStringLiteral("<b>x</b>")},
      {{"nick=a\xe2\x80\xae" "bc", "version=1.9"}, QStringLiteral("abc")},        // a direction override
      {{"nick=\xf0\x9f\x98\x80\xf0\x9f\x98\x80", "version=1.9"}, QStringLiteral("😀😀")},
      {{"nick=ab\xff", "version=1.9"}, QStringLiteral("ab")},                      // not UTF-8
      {{"nick=Ana"}, std::nullopt},                                                 // no version
      {{"nick=Ana", "version=2.0"}, std::nullopt},
      {{"version=1.9"}, std::nullopt},
      {{"nick=", "version=1.9"}, std::nullopt},
      {{"nick=\x01\x02 ", "version=1.9"}, std::nullopt},
      {{"nick", "version=1.9"}, std::nullopt},
      {{"nick=Ana", "nick=Luis", "version=1.9"}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.txt.join('|').toStdString());
    EXPECT_EQ(nickDeRegistro(c.txt), c.nick);
  }
}

}  // namespace
