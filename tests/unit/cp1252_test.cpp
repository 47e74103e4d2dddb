// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "modelo/Cp1252.h"

// Checks the Windows-1252 conversion in both directions. The byte loop proves that decoding loses
// nothing, the table pins characters to their exact bytes, and the last two tests cover the '?'
// substitute and a whole line of text. The round trip alone would pass with two bytes swapped
// consistently, which is why the table is needed as well.
TEST(Cp1252, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const QByteArray one(1, static_cast<char>(b));
    const QString text = modelo::cp1252::decode(one);
    ASSERT_EQ(text.size(), 1) << b;
    EXPECT_EQ(modelo::cp1252::encode(text), one) << "byte " << b;
  }
}

TEST(Cp1252, KnownCharactersMapToTheirBytes) {
  struct Case {
    char16_t unicode;
    unsigned char byte;
  };
  const Case cases[] = {{u'A', 0x41},  {u'ó', 0xF3},   {u'ñ', 0xF1},   {u'¿', 0xBF},   {u'€', 0x80},
                        {u'‚', 0x82},  {u'ƒ', 0x83},   {u'…', 0x85},   {u'‰', 0x89},   {u'Š', 0x8A},
                        {u'Œ', 0x8C},  {u'Ž', 0x8E},   {u'‘', 0x91},   {u'”', 0x94},   {u'•', 0x95},
                        {u'—', 0x97},  {u'˜', 0x98},   {u'™', 0x99},   {u'š', 0x9A},   {u'ž', 0x9E},
                        {u'Ÿ', 0x9F},  {u'\r', 0x0D},  {u'\xA0', 0xA0}, {u'ÿ', 0xFF}};
  for (const auto& c : cases) {
    const QString s(QChar(c.unicode));
    EXPECT_EQ(modelo::cp1252::encode(s), QByteArray(1, static_cast<char>(c.byte))) << int(c.unicode);
    EXPECT_EQ(modelo::cp1252::decode(QByteArray(1, static_cast<char>(c.byte))), s) << int(c.byte);
  }
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
  EXPECT_EQ(modelo::cp1252::encode(QStringLiteral("a\u0100b")), QByteArray("a?b"));
  EXPECT_EQ(modelo::cp1252::encode(QStringLiteral("\u4E2D")), QByteArray("?"));
  // A character outside the basic plane is one character, so one '?'.
  EXPECT_EQ(modelo::cp1252::encode(QString::fromUtf8("x\xF0\x9F\x98\x80y")), QByteArray("x?y"));
}

TEST(Cp1252, VersionTextCarriesTheAccentByte) {
  const QByteArray b = modelo::cp1252::encode(QStringLiteral("Zafrena Versión 1.9"));
  // The hex escape stops at "n", which is no hex digit, so \xF3 is a single byte here.
  EXPECT_EQ(b, QByteArray("Zafrena Versi\xF3n 1.9"));
}
