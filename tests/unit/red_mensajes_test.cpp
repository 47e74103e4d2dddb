// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QStringList>

#include "modelo/Mensajes.h"

namespace {

// Checks how modelo::dividir cuts a text into the messages joined in it, and which texts
// modelo::esCodigoCasilla takes for a cell code. A table pairs texts with the parts expected from
// them, and the tests after it build their inputs from modelo::textosFijos, the cell codes and
// modelo::kMaxPartes, so they follow the model when it changes. Throughout, a text that cannot be
// split to its end is expected back as one part, with nothing cut off its front.
struct SplitCase {
  const char* text;
  std::vector<const char*> parts;
};

// GoogleTest finds this overload by argument type and prints the text of a failing case instead of
// the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.text; }

class Split : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Split, TextIntoMessages) {
  const SplitCase& c = GetParam();
  QStringList expected;
  for (const char* p : c.parts) expected << QString::fromUtf8(p);
  EXPECT_EQ(modelo::dividir(QString::fromUtf8(c.text)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Split,
    ::testing::Values(
        // One message is itself, however it could also be cut.
        SplitCase{"AnularOK", {"AnularOK"}}, SplitCase{"PierdesR", {"PierdesR"}}, SplitCase{"CloseR", {"CloseR"}},
        SplitCase{"SCloseR", {"SCloseR"}}, SplitCase{"RehacerOK", {"RehacerOK"}}, SplitCase{"EmpateR", {"EmpateR"}},
        SplitCase{"41", {"41"}}, SplitCase{"R12/5/6/1", {"R12/5/6/1"}}, SplitCase{"R///", {"R///"}},
        SplitCase{"R-3/0/0/-2147483648", {"R-3/0/0/-2147483648"}},
        SplitCase{"Chat<Pepe>hola", {"Chat<Pepe>hola"}},
        // Joined messages of every kind, in any order.
        SplitCase{"41Pierdes", {"41", "Pierdes"}}, SplitCase{"41PierdesR", {"41", "PierdesR"}},
        SplitCase{"76EmpateR", {"76", "EmpateR"}}, SplitCase{"EAmarillasEAmistoso", {"EAmarillas", "EAmistoso"}},
        SplitCase{"ERojasEReto", {"ERojas", "EReto"}}, SplitCase{"4142", {"41", "42"}},
        SplitCase{"R12/5/6/1Chat<Ana> esta usando Zafrena Versión 1.9",
                  {"R12/5/6/1", "Chat<Ana> esta usando Zafrena Versión 1.9"}},
        SplitCase{"R1/2/3/4R5/6/7/8", {"R1/2/3/4", "R5/6/7/8"}},
        SplitCase{"AnularAnularOK", {"Anular", "AnularOK"}}, SplitCase{"AnularCLag", {"AnularC", "Lag"}},
        SplitCase{"RehacerRehacerC", {"Rehacer", "RehacerC"}}, SplitCase{"CloseRClose", {"CloseR", "Close"}},
        // A shorter first message when the longer leaves a rest that cannot be split.
        SplitCase{"CloseR1/2/3/4", {"Close", "R1/2/3/4"}}, SplitCase{"PierdesR1/2/3/4", {"Pierdes", "R1/2/3/4"}},
        SplitCase{"PierdesR11", {"PierdesR", "11"}},
        // The last ranking field takes the digits it can; a cell code right after one is read into it.
        SplitCase{"R1/2/3/411", {"R1/2/3/411"}}, SplitCase{"R1/2/3/1234567890141", {"R1/2/3/12345678901", "41"}},
        // Chat runs to the end, whatever it holds.
        SplitCase{"41ChatholaPierdes", {"41", "ChatholaPierdes"}}, SplitCase{"ChatChat", {"ChatChat"}},
        // Texts no split explains come back whole.
        SplitCase{"", {""}}, SplitCase{"Chat", {"Chat"}}, SplitCase{"41Chat", {"41Chat"}},
        SplitCase{"anular", {"anular"}}, SplitCase{"41 ", {"41 "}}, SplitCase{"81", {"81"}}, SplitCase{"47", {"47"}},
        SplitCase{"4", {"4"}}, SplitCase{"R1/2", {"R1/2"}}, SplitCase{"R1/2/3/4/5", {"R1/2/3/4/5"}},
        SplitCase{"R12/5/6/1Hola", {"R12/5/6/1Hola"}}, SplitCase{"41xPierdes", {"41xPierdes"}},
        SplitCase{"R123456789012/1/1/1", {"R123456789012/1/1/1"}}, SplitCase{"EAmarillasX", {"EAmarillasX"}}));

TEST(Split, EveryFixedTextAndCellCodeFollowsEveryOther) {
  QStringList all = modelo::textosFijos();
  // Column first, then row: column 4, row 1 gives "41".
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) all << QStringLiteral("%1%2").arg(c).arg(r);
  // A new fixed text in the model fails here first, so the count has to be changed on purpose.
  ASSERT_EQ(all.size(), 18 + 42);
  const QString ranking = QStringLiteral("R12/5/6/1");
  for (const QString& a : all) {
    for (const QString& b : all) {
      // All 60 × 60 ordered pairs, a text followed by itself included. A new fixed text that makes
      // any pair ambiguous fails here.
      EXPECT_EQ(modelo::dividir(a + b), (QStringList{a, b})) << a.toStdString() << " + " << b.toStdString();
    }
    // "Close" gives "CloseR12/5/6/1": taking "CloseR" first would leave "12/5/6/1", which is no
    // message, so the shorter "Close" must win.
    EXPECT_EQ(modelo::dividir(a + ranking), (QStringList{a, ranking})) << a.toStdString();
    // Digits after a ranking message belong to its last field; every fixed text is told apart.
    if (!modelo::esCodigoCasilla(a)) {
      // With the cell code 41 the text would be "R12/5/6/141", a single message whose last field
      // is 141, so only the 18 fixed texts get here.
      EXPECT_EQ(modelo::dividir(ranking + a), (QStringList{ranking, a})) << a.toStdString();
    }
  }
}

TEST(Split, CellCodesAreExactlyTheFortyTwoCells) {
  int codes = 0;
  for (int a = 0; a < 10; ++a)
    for (int b = 0; b < 10; ++b) {
      const bool cell = a >= 1 && a <= 7 && b >= 1 && b <= 6;
      EXPECT_EQ(modelo::esCodigoCasilla(QStringLiteral("%1%2").arg(a).arg(b)), cell) << a << b;
      // The bool adds 1 for a cell and 0 otherwise, so the total must be 7 × 6.
      codes += cell;
    }
  EXPECT_EQ(codes, 42);
  // A valid code with a digit after it is refused: the whole text has to be the code.
  EXPECT_FALSE(modelo::esCodigoCasilla(QStringLiteral("411")));
  EXPECT_FALSE(modelo::esCodigoCasilla(QStringLiteral("4")));
}

TEST(Split, MoreMessagesThanTheBoundAreOneText) {
  // "11" is a cell code, so each repetition is one message.
  const QString atBound = QStringLiteral("11").repeated(modelo::kMaxPartes);
  EXPECT_EQ(modelo::dividir(atBound).size(), modelo::kMaxPartes);
  const QString over = QStringLiteral("11").repeated(modelo::kMaxPartes + 1);
  // One message too many gives back the whole text, not the first kMaxPartes messages.
  EXPECT_EQ(modelo::dividir(over), QStringList{over});
}

TEST(Split, MegabytesOfDigitsOrChatAreOnePart) {
  // 1 << 20 is 1,048,576 nines. Without slashes they make no ranking message, so the text stays
  // whole.
  const QString digits = QStringLiteral("R") + QString(1 << 20, QLatin1Char('9'));
  EXPECT_EQ(modelo::dividir(digits), QStringList{digits});
  const QString chat = QStringLiteral("41Chat") + QString(1 << 20, QLatin1Char('x'));
  // mid(2) drops "41" and keeps "Chat" with everything after it.
  EXPECT_EQ(modelo::dividir(chat), (QStringList{QStringLiteral("41"), chat.mid(2)}));
}

}  // namespace
