// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "ficheros/Formatos.h"

using ficheros::Cuentas;

namespace {

// Checks the exact bytes of three stored files, Ranking.dat, Nick.dat and zafrena.cfg, through the
// functions in ficheros that write and read them, all in memory. The write tables compare a
// writer's output with literal bytes and then read it back, so a mistake made alike in writer and
// reader still shows. The ranking and nickname writers lay their fields over the old bytes given
// to them, while the configuration line is made from the folder and skin alone. The read tables
// feed in short or malformed bytes, which the three readers answer differently: zeros, no value,
// or one field at a time.
QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// A file of n bytes, each one its own offset, so a moved or lost byte shows.
QByteArray contados(int n) {
  // With the 120 bytes used at most here the values run from 0x80 to 0xF7, so none is zero and a
  // byte that was cleared shows as well as one that moved.
  QByteArray b(n, '\0');
  for (int i = 0; i < n; ++i) b[i] = static_cast<char>(0x80 + i);
  return b;
}

constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

}  // namespace

// ---------------------------------------------------------------- Ranking.dat

struct RankingCase {
  const char* name;
  Cuentas counts;
  // Hex digits in file order, lowest byte first: 70000 is 0x00011170 and so stands as 70110100.
  // The number in the field's name is its offset.
  const char* at0;
  const char* at20;
  const char* at41;
  const char* at82;
};
// GoogleTest finds this overload by the argument's type, so it has to stay in the same namespace
// as the struct; without it a failure would dump the raw bytes of the parameter.
void PrintTo(const RankingCase& c, std::ostream* os) { *os << c.name; }

class RankingBytes : public ::testing::TestWithParam<RankingCase> {};

TEST_P(RankingBytes, FieldsAtTheirOffsetsLittleEndian) {
  const RankingCase c = GetParam();
  const QByteArray fresh = ficheros::escribirRanking(QByteArray(), c.counts);
  // The last field starts at 82 and takes 4 bytes, which makes 86 the smallest record; an empty
  // old file is filled up to it.
  ASSERT_EQ(fresh.size(), 86);
  QByteArray expected(86, '\0');
  expected.replace(0, 4, hex(c.at0));
  expected.replace(20, 4, hex(c.at20));
  expected.replace(41, 4, hex(c.at41));
  expected.replace(82, 4, hex(c.at82));
  EXPECT_EQ(fresh.toHex(' '), expected.toHex(' '));
  // Reads the bytes built from the table, not the writer's own, so the reader is checked
  // independently.
  EXPECT_EQ(ficheros::leerRanking(expected), c.counts);
}

TEST_P(RankingBytes, InPlaceKeepsEveryOtherByte) {
  const RankingCase c = GetParam();
  // 86 bytes end exactly with the last field; 120 leave 34 bytes behind the record, which must
  // survive with the size unchanged.
  for (int size : {86, 120}) {
    const QByteArray old = contados(size);
    const QByteArray saved = ficheros::escribirRanking(old, c.counts);
    // Must stop the test on a mismatch, since the loop below indexes the saved bytes up to the old
    // size.
    ASSERT_EQ(saved.size(), size);
    for (int i = 0; i < size; ++i) {
      const bool inField = (i < 4) || (i >= 20 && i < 24) || (i >= 41 && i < 45) || (i >= 82 && i < 86);
      if (!inField) {
        EXPECT_EQ(saved.at(i), old.at(i)) << "offset " << i;
      }
    }
    EXPECT_EQ(ficheros::leerRanking(saved), c.counts);
  }
}

// The Limits row covers the sign bit: the smallest value is stored as 00000080 and -1 as four ff
// bytes. The last function turns each row's name into part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RankingBytes,
    ::testing::Values(RankingCase{"TwelveFiveSixOne", {12, 5, 6, 1}, "0c000000", "05000000", "06000000", "01000000"},
                      RankingCase{"Zero", {0, 0, 0, 0}, "00000000", "00000000", "00000000", "00000000"},
                      RankingCase{"Limits", {kMax, kMin, -1, 256}, "ffffff7f", "00000080", "ffffffff", "00010000"},
                      RankingCase{"Mixed", {0x01020304, 70000, 255, 65536}, "04030201", "70110100", "ff000000",
                                  "00000100"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortRanking {
  int size;
  Cuentas expected;
};
void PrintTo(const ShortRanking& c, std::ostream* os) { *os << c.size << " bytes"; }

class ShortRankingFile : public ::testing::TestWithParam<ShortRanking> {};

// The fixture of 12, 5, 6, 1 cut short: the bytes past the end read as zero.
TEST_P(ShortRankingFile, MissingBytesReadAsZero) {
  const ShortRanking c = GetParam();
  // Every byte within a count differs from its neighbours, and the bytes between the counts are
  // not zero, so a read at a wrong offset or in the wrong byte order gives another number.
  const QByteArray full = ficheros::escribirRanking(contados(86), {0x0C0B0A09, 0x05040302, 0x06070809, 0x01020304});
  EXPECT_EQ(ficheros::leerRanking(full.left(c.size)), c.expected) << c.size << " bytes";
}

// The cuts fall inside and between fields. At 22 bytes only offsets 20 and 21 of the second count
// are left, 02 and 03, which read as 0x0302; at 44 the third count keeps 09 08 07 and reads as
// 0x070809.
INSTANTIATE_TEST_SUITE_P(Table, ShortRankingFile,
                         ::testing::Values(ShortRanking{0, {0, 0, 0, 0}}, ShortRanking{1, {0x09, 0, 0, 0}},
                                           ShortRanking{3, {0x0B0A09, 0, 0, 0}},
                                           ShortRanking{20, {0x0C0B0A09, 0, 0, 0}},
                                           ShortRanking{22, {0x0C0B0A09, 0x0302, 0, 0}},
                                           ShortRanking{44, {0x0C0B0A09, 0x05040302, 0x070809, 0}},
                                           ShortRanking{85, {0x0C0B0A09, 0x05040302, 0x06070809, 0x020304}}));

TEST(RankingGrowth, ShortFileGrowsWithZerosToTheRecord) {
  const QByteArray old = hex("aabbcc");
  const QByteArray saved = ficheros::escribirRanking(old, {1, 2, 3, 4});
  ASSERT_EQ(saved.size(), 86);
  EXPECT_EQ(saved.left(4), hex("01000000")) << "the old bytes under the first field are overwritten";
  // The three gaps between the fields: 4 to 19, 24 to 40 and 45 to 81.
  EXPECT_EQ(saved.mid(4, 16), QByteArray(16, '\0'));
  EXPECT_EQ(saved.mid(24, 17), QByteArray(17, '\0'));
  EXPECT_EQ(saved.mid(45, 37), QByteArray(37, '\0'));
}

// ---------------------------------------------------------------- Nick.dat

struct NickWrite {
  const char* name;
  // Two leading bytes, a two-byte tag 0800, a two-byte length with the low byte first, then the
  // text in Windows-1252. Hex keeps the zero bytes, which would end a plain C string.
  const char* oldHex;
  QString nick;
  const char* expectedHex;
};
void PrintTo(const NickWrite& c, std::ostream* os) { *os << c.name; }

class NickBytes : public ::testing::TestWithParam<NickWrite> {};

TEST_P(NickBytes, RecordAtOffsetTwoOverTheOldBytes) {
  const NickWrite c = GetParam();
  const QByteArray saved = ficheros::escribirNick(hex(c.oldHex), c.nick);
  EXPECT_EQ(saved.toHex(' '), hex(c.expectedHex).toHex(' '));
  // Only the stored length ends the text: after an empty nickname over Nick, the four old letters
  // are still in the file but must not be read.
  EXPECT_EQ(ficheros::leerNick(saved), std::optional<QString>(c.nick));
}

// In AnaOverNick the new record takes 9 of the 10 old bytes, so the final 6b stays. FirstBytesKept
// starts from a single byte, ff, which is kept while offset 1 is filled with zero.
INSTANTIATE_TEST_SUITE_P(
    Table, NickBytes,
    ::testing::Values(NickWrite{"NickOnEmpty", "", QStringLiteral("Nick"), "0000080004004e69636b"},
                      NickWrite{"AnaOverNick", "0000080004004e69636b", QStringLiteral("Ana"), "000008000300416e616b"},
                      NickWrite{"EmptyOverNick", "0000080004004e69636b", QString(), "0000080000004e69636b"},
                      NickWrite{"LongerOverShort", "000008000100417a7a", QStringLiteral("Bea"), "000008000300426561"},
                      NickWrite{"Windows1252", "", QStringLiteral("Ñoño€"), "000008000500d16ff16f80"},
                      NickWrite{"FirstBytesKept", "ff", QStringLiteral("A"), "ff0008000100" "41"},
                      NickWrite{"TrailingBytesKept", "123408000000aabbccdd", QStringLiteral("Jo"),
                                "1234080002004a6fccdd"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NickRead {
  const char* name;
  const char* bytesHex;
  // An empty string is a readable record without text, which is a different answer from no value.
  std::optional<QString> expected;  // nothing: unreadable
};
void PrintTo(const NickRead& c, std::ostream* os) { *os << c.name; }

class NickReading : public ::testing::TestWithParam<NickRead> {};

TEST_P(NickReading, RecordOrUnreadable) {
  const NickRead c = GetParam();
  EXPECT_EQ(ficheros::leerNick(hex(c.bytesHex)), c.expected);
}

// Missing bytes count as zero once the tag has begun: 000008 gives tag 8 and length 0, an empty
// nickname, while 000005 gives tag 5 and is refused. A file that ends before the tag is empty too,
// though a full tag of zero is refused. In LengthCutShortRunsPast the lone 04 becomes length 4
// with no text behind it.
INSTANTIATE_TEST_SUITE_P(
    Table, NickReading,
    ::testing::Values(NickRead{"Nick", "0000080004004e69636b", QStringLiteral("Nick")},
                      NickRead{"AnaLeftOverNick", "000008000300416e616b", QStringLiteral("Ana")},
                      NickRead{"ZeroLength", "000008000000", QString()},
                      NickRead{"EmptyFile", "", QString()},
                      NickRead{"EndsBeforeTheTag", "0000", QString()},
                      NickRead{"TagCutShort", "000008", QString()},
                      NickRead{"LengthMissing", "00000800", QString()},
                      NickRead{"LengthCutShortRunsPast", "0000080004", std::nullopt},
                      NickRead{"LengthRunsPastTheEnd", "0000080005004e69636b", std::nullopt},
                      NickRead{"TagNotText", "0000020004004e69636b", std::nullopt},
                      NickRead{"TagZero", "0000000004004e69636b", std::nullopt},
                      NickRead{"TagHighByte", "0000080104004e69636b", std::nullopt},
                      NickRead{"TagCutShortNotText", "000005", std::nullopt},
                      NickRead{"HighBytes", "000008000300e9809f", QStringLiteral("é€Ÿ")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- zafrena.cfg

struct CfgWrite {
  const char* name;
  QString folder;
  qint32 skin;
  QByteArray expected;
};
void PrintTo(const CfgWrite& c, std::ostream* os) { *os << c.name; }

class CfgLine : public ::testing::TestWithParam<CfgWrite> {};

TEST_P(CfgLine, OneLineQuotedFolderCommaNumber) {
  const CfgWrite c = GetParam();
  const QByteArray line = ficheros::escribirConfiguracion(c.folder, c.skin);
  EXPECT_EQ(line, c.expected);
  const ficheros::Configuracion back = ficheros::leerConfiguracion(line);
  // Both optionals must hold a value before they are dereferenced below.
  ASSERT_TRUE(back.completa());
  EXPECT_EQ(*back.directorio, c.folder);
  EXPECT_EQ(*back.apariencia, c.skin);
}

// A comma inside the quotes belongs to the folder, and backslashes are written singly. In the last
// row the escape \xF1 ends only because the letter o is not a hex digit; a letter from a to f
// there would be taken into it.
INSTANTIATE_TEST_SUITE_P(
    Table, CfgLine,
    ::testing::Values(CfgWrite{"NoFolderSkin0", QString(), 0, QByteArray("\"\",0\r\n")},
                      CfgWrite{"UserFolder", QStringLiteral("/home/ana/Mis pieles"), 3,
                               QByteArray("\"/home/ana/Mis pieles\",3\r\n")},
                      CfgWrite{"WindowsFolder", QStringLiteral("C:\\Juegos\\Piel, nueva"), 2,
                               QByteArray("\"C:\\Juegos\\Piel, nueva\",2\r\n")},
                      CfgWrite{"Negative", QStringLiteral("x"), -1, QByteArray("\"x\",-1\r\n")},
                      CfgWrite{"Largest", QString(), kMax, QByteArray("\"\",2147483647\r\n")},
                      CfgWrite{"Smallest", QString(), kMin, QByteArray("\"\",-2147483648\r\n")},
                      CfgWrite{"Windows1252", QStringLiteral("/pieles/Año€"), 1,
                               QByteArray("\"/pieles/A\xF1o\x80\",1\r\n")}),
    [](const auto& info) { return std::string(info.param.name); });

struct CfgRead {
  const char* name;
  QByteArray bytes;
  // No value means the field could not be read; a folder given as an empty pair of quotes is read,
  // and is empty.
  std::optional<QString> folder;
  std::optional<qint32> skin;
};
void PrintTo(const CfgRead& c, std::ostream* os) { *os << c.name; }

class CfgReading : public ::testing::TestWithParam<CfgRead> {};

TEST_P(CfgReading, FieldsThatCanBeRead) {
  const CfgRead c = GetParam();
  const ficheros::Configuracion r = ficheros::leerConfiguracion(c.bytes);
  EXPECT_EQ(r.directorio, c.folder);
  EXPECT_EQ(r.apariencia, c.skin);
  EXPECT_EQ(r.completa(), c.folder.has_value() && c.skin.has_value());
}

// Fields are read in order, so a bad folder loses the skin too, while a bad skin leaves the folder
// usable. Digits count up to the first other character, 12abc giving 12, but a number one past
// either qint32 limit gives no value instead of wrapping or being clamped.
INSTANTIATE_TEST_SUITE_P(
    Table, CfgReading,
    ::testing::Values(
        CfgRead{"NoLineEnd", QByteArray("\"/p\",2"), QStringLiteral("/p"), 2},
        CfgRead{"RestNotRead", QByteArray("\"/p\",1,9\r\nbasura"), QStringLiteral("/p"), 1},
        CfgRead{"DigitsThenText", QByteArray("\"/p\",12abc"), QStringLiteral("/p"), 12},
        CfgRead{"BlanksAround", QByteArray("  \"/p\" ,\t3\r\n"), QStringLiteral("/p"), 3},
        CfgRead{"PlusSign", QByteArray("\"\",+2"), QString(), 2},
        CfgRead{"SmallestNumber", QByteArray("\"\",-2147483648"), QString(), kMin},
        CfgRead{"NoClosingQuote", QByteArray("\"/p,2\r\n"), std::nullopt, std::nullopt},
        CfgRead{"NoOpeningQuote", QByteArray("/p\",2\r\n"), std::nullopt, std::nullopt},
        CfgRead{"Empty", QByteArray(), std::nullopt, std::nullopt},
        CfgRead{"NoComma", QByteArray("\"/p\"\r\n"), QStringLiteral("/p"), std::nullopt},
        CfgRead{"OtherSeparator", QByteArray("\"/p\";2\r\n"), QStringLiteral("/p"), std::nullopt},
        CfgRead{"NoNumber", QByteArray("\"/p\",\r\n"), QStringLiteral("/p"), std::nullopt},
        CfgRead{"SignOnly", QByteArray("\"/p\",-\r\n"), QStringLiteral("/p"), std::nullopt},
        CfgRead{"NotANumber", QByteArray("\"/p\",tres"), QStringLiteral("/p"), std::nullopt},
        CfgRead{"NumberTooLarge", QByteArray("\"/p\",2147483648"), QStringLiteral("/p"), std::nullopt},
        CfgRead{"NumberTooSmall", QByteArray("\"/p\",-2147483649"), QStringLiteral("/p"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });
