// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <array>
#include <limits>

#include "CajasEsperadas.h"
#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "ficheros/Ficheros.h"
#include "ficheros/Formatos.h"
#include "modelo/Numeros.h"

using testing_support::VentanaDeJuego;
using testing_support::readBytes;
using testing_support::expectBoxes;
using testing_support::ShownBox;

namespace {

// Drives a complete game window and checks that the player's own ranking agrees in three places:
// the session's counts, the window's labels and the stored "Ranking.dat". Each window test first
// calls prepare, which loads known counts and forgets earlier boxes, then counts a result through
// the session or clicks the reset menu item, and finally compares memory, labels, file and boxes.
// Answers to questions are queued before the click that asks them. Failed saves are the cases
// where the three places may differ. A separate table checks how a label's caption is read back as
// a number.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();
const QString kMaxText = QStringLiteral("2147483647");

using Four = std::array<QString, 4>;  // played, won, lost, drawn

// Reads the captions themselves, so a count that changed in the session without reaching the
// window is noticed.
Four own(const VentanaDeJuego& g) {
  return {g->etiqueta(QStringLiteral("Partidas2"))->Caption(), g->etiqueta(QStringLiteral("Ganadas2"))->Caption(), g->etiqueta(QStringLiteral("Perdidas2"))->Caption(), g->etiqueta(QStringLiteral("Empatadas2"))->Caption()};
}
Four opponent(const VentanaDeJuego& g) {
  return {g->etiqueta(QStringLiteral("Partidas3"))->Caption(), g->etiqueta(QStringLiteral("Ganadas3"))->Caption(), g->etiqueta(QStringLiteral("Perdidas3"))->Caption(), g->etiqueta(QStringLiteral("Empatadas3"))->Caption()};
}
// The opponent's figures as its ranking message leaves them.
void setOpponent(VentanaDeJuego& g, const Four& f) {
  modelo::Sesion& s = testing_support::Acceso::sesion(*g.w);
  // Old figures go first, so that a blank Four, for which no message is sent, really leaves the
  // opponent without figures.
  s.borrarContrario();
  // The figures travel in the order of Four: {"2", "1", "1", "0"} is received as "R2/1/1/0".
  if (f != Four{}) s.recibir(QStringLiteral("R") + f[0] + '/' + f[1] + '/' + f[2] + '/' + f[3], modelo::Lado::Servidor);
}
// The counts in memory; stored reads the same counts from disk, and after a failed save the two
// can differ.
ficheros::Cuentas counts(const VentanaDeJuego& g) { return g->sesion().ranking().propias(); }
ficheros::Cuentas stored(const VentanaDeJuego& g) {
  return ficheros::leerRanking(readBytes(g.h.file(QStringLiteral("Ranking.dat"))));
}
// Turns expected counts into the captions that own should return, in the same order.
Four text(const ficheros::Cuentas& c) {
  return {QString::number(c.partidas), QString::number(c.ganadas), QString::number(c.perdidas),
          QString::number(c.empatadas)};
}

// A loaded window with the given own ranking and opponent labels, boxes of the load forgotten.
void prepare(VentanaDeJuego& g, const ficheros::Cuentas& c, const Four& opp) {
  // ASSERT_TRUE returns from the function it stands in, which is why this helper has to return
  // void.
  ASSERT_TRUE(g.loaded);
  testing_support::Acceso::sesion(*g.w).cargarRanking(c);
  setOpponent(g, opp);
  // Cleared last, so that a test sees only the boxes of the action it makes next.
  g.h.boxes.clear();
}

// Equal to Four{}, so setOpponent sends nothing; the first counted result then starts the
// opponent's labels from zero.
const Four kBlank = {};

// The box of a save whose file is gone.
const ShownBox kProtected{QStringLiteral("Tiene el disco protegido contra escritura\r\nRanking.dat no a sido guardado."),
                          64, QStringLiteral("Zafrena")};

// The next save of "Ranking.dat" fails after its checks: its temporary file's place is taken.
// Returns the file as it was.
QByteArray blockTheSave(const VentanaDeJuego& g) {
  // A directory with a child now stands at the temporary path, so no file can be opened there for
  // writing, while "Ranking.dat" itself stays present and readable.
  const QString file = g.h.file(QStringLiteral("Ranking.dat"));
  EXPECT_TRUE(QDir().mkpath(ficheros::rutaTemporal(file) + QStringLiteral("/ocupado")));
  return readBytes(file);
}

// A result counted as the end of a game counts it: through the window's session.
void count(VentanaDeJuego& g, modelo::Resultado r) { testing_support::Acceso::sesion(*g.w).contar(r); }
void win(VentanaDeJuego& g) { count(g, modelo::Resultado::Ganada); }

}  // namespace

// ---------------------------------------------------------------- number of a caption

struct NumberCase {
  const char* caption;
  // A double, because a caption such as "2.5" keeps its fraction until one is added.
  double number;
  // The number rounded to an integer, halves to the even neighbour, plus one, and never above
  // kMax.
  double plusOne;
  const char* shown;  // the number as a label shows it
};
// GoogleTest finds this by the type's namespace and prints the caption for the parameter instead
// of its raw bytes.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << '"' << c.caption << '"'; }

class CaptionNumber : public ::testing::TestWithParam<NumberCase> {};

// Rounding comes before the addition: 2.5 rounds to 2 and gives 3, 3.5 rounds to 4 and gives 5,
// and -2.5 rounds to -2 and gives -1. The text shown comes from the unrounded number, so "2.5"
// stays "2.5".
TEST_P(CaptionNumber, LeadingDecimalNumberRoundedHalfEvenForTheAddition) {
  const NumberCase c = GetParam();
  const QString caption = QString::fromUtf8(c.caption);
  EXPECT_EQ(modelo::numeroDe(caption), c.number) << c.caption;
  EXPECT_EQ(modelo::masUno(modelo::numeroDe(caption)), c.plusOne) << c.caption;
  EXPECT_EQ(modelo::textoDe(modelo::numeroDe(caption)), QString::fromLatin1(c.shown)) << c.caption;
}

// Reading skips leading spaces and stops at the first character that cannot continue the number: "
// 7x" is 7, "5/6" is 5 and "1e3" is 1, as exponents are not read. A sign must touch its digits, so
// "- 3" is 0. Values outside the 32-bit range are held at its ends. For 2147483646.5 the half goes
// to the even 2147483646, and one more just reaches the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, CaptionNumber,
    ::testing::Values(NumberCase{"", 0, 1, "0"}, NumberCase{"12", 12, 13, "12"}, NumberCase{"  7x", 7, 8, "7"},
                      NumberCase{"-3", -3, -2, "-3"}, NumberCase{"+4", 4, 5, "4"}, NumberCase{"abc", 0, 1, "0"},
                      NumberCase{"- 3", 0, 1, "0"}, NumberCase{"2.5", 2.5, 3, "2.5"},
                      NumberCase{"3.5", 3.5, 5, "3.5"}, NumberCase{"0.5", 0.5, 1, "0.5"},
                      NumberCase{".5", 0.5, 1, "0.5"}, NumberCase{"-0.5", -0.5, 1, "-0.5"},
                      NumberCase{"-2.5", -2.5, -1, "-2.5"}, NumberCase{"2.6", 2.6, 4, "2.6"},
                      NumberCase{"1e3", 1, 2, "1"}, NumberCase{"5/6", 5, 6, "5"},
                      NumberCase{"2147483647", kMax, kMax, "2147483647"},
                      NumberCase{"99999999999", kMax, kMax, "2147483647"},
                      NumberCase{"-99999999999", -2147483648.0, -2147483647.0, "-2147483648"},
                      NumberCase{"2147483646.5", 2147483646.5, kMax, "2147483646.5"}));

// The integer addition saturates: one below the limit still goes up, and at the limit the count
// stays instead of overflowing to a negative number.
TEST(CountLimit, TheLargestCountStays) {
  EXPECT_EQ(modelo::masUno(qint32{0}), 1);
  EXPECT_EQ(modelo::masUno(qint32{-1}), 0);
  EXPECT_EQ(modelo::masUno(kMax - 1), kMax);
  EXPECT_EQ(modelo::masUno(kMax), kMax);
}

// ---------------------------------------------------------------- counting a result

// The counting itself, with every case, is the model's (modelo_ranking_test, ContarEnLaSesion);
// here the labels and the stored file follow one count.
TEST(CountedResult, CountsLabelsAndFileGoUpTogether) {
  VentanaDeJuego g;
  prepare(g, {12, 5, 6, 1}, kBlank);
  win(g);
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(counts(g), (ficheros::Cuentas{13, 6, 6, 1}));
  EXPECT_EQ(stored(g), (ficheros::Cuentas{13, 6, 6, 1}));
  // The size is checked apart from the counts, since reading the four fields back would not show a
  // file of another length.
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("Ranking.dat"))).size(), 86);
  EXPECT_EQ(own(g), (Four{"13", "6", "6", "1"}));
  // The opponent's figures mirror the result: a win here is one game played and one lost there,
  // counted from blank labels.
  EXPECT_EQ(opponent(g), (Four{"1", "0", "1", "0"}));
}

// A save has to put the counts into the bytes already on disk. The file is filled with 100 equal
// bytes, longer than the usual 86, so both a rewritten gap and a shortened file would show.
TEST(CountedResult, BytesBetweenTheFieldsStay) {
  VentanaDeJuego g;
  const QString file = g.h.file(QStringLiteral("Ranking.dat"));
  QByteArray old(100, '\x5A');
  testing_support::writeBytes(file, old);
  prepare(g, {12, 5, 6, 1}, kBlank);
  win(g);
  const QByteArray expected = ficheros::escribirRanking(old, {13, 6, 6, 1});
  // Compared as spaced hexadecimal so that a failure shows which byte differs.
  EXPECT_EQ(readBytes(file).toHex(' '), expected.toHex(' '));
}

// The save fails, but the count is not undone: a loss takes the own figures from 2/1/1/0 to
// 3/1/2/0 and the opponent's to 3/2/1/0.
TEST(CountedResult, DeletedFileShowsTheWriteProtectedBoxAndLabelsStillGoUp) {
  VentanaDeJuego g;
  prepare(g, {2, 1, 1, 0}, {"2", "1", "1", "0"});
  const QString file = g.h.file(QStringLiteral("Ranking.dat"));
  ASSERT_TRUE(QFile::remove(file));
  count(g, modelo::Resultado::Perdida);
  expectBoxes(g.h.boxes.shown,
              {kProtected});
  EXPECT_FALSE(QFile::exists(file)) << "a save never creates the file";
  EXPECT_EQ(counts(g), (ficheros::Cuentas{3, 1, 2, 0}));
  EXPECT_EQ(own(g), (Four{"3", "1", "2", "0"}));
  EXPECT_EQ(opponent(g), (Four{"3", "2", "1", "0"}));
}

TEST(CountedResult, FailedWriteShowsTwoBoxesAndKeepsTheOldFile) {
  VentanaDeJuego g;
  prepare(g, {12, 5, 6, 1}, kBlank);
  const QString file = g.h.file(QStringLiteral("Ranking.dat"));
  // Has to follow prepare and come before win: the bytes kept here are the ones the failed save
  // must leave untouched.
  const QByteArray old = blockTheSave(g);
  win(g);
  expectBoxes(g.h.boxes.shown, {{QStringLiteral("Error no esperado."), 16, QStringLiteral("Error")},
                                {QStringLiteral("El fichero ") + file +
                                     QStringLiteral(" no a sido guardado\r\nni su información."),
                                 64, QStringLiteral("Zafrena")}});
  EXPECT_EQ(readBytes(file), old);
  // Memory and labels keep the win although the file still holds the earlier counts.
  EXPECT_EQ(counts(g), (ficheros::Cuentas{13, 6, 6, 1}));
  EXPECT_EQ(own(g), (Four{"13", "6", "6", "1"}));
}

// ---------------------------------------------------------------- resetting the own ranking

namespace {
const ShownBox kAsk{QStringLiteral("Va ha borrar el Ranking, perderá todas las\r\npartidas Ganadas,Perdidas y "
                                   "Empatadas.\r\n¿Seguro que quiere ponerlo a 0?"),
                    292, QStringLiteral("Zafrena")};
}

// One row of the reset table: the connection state and counts before the click, the answer given,
// and the boxes and counts expected after it.
struct ResetCase {
  const char* name;
  bool dialogOpen;
  bool connectedNow;
  ficheros::Cuentas before;
  int answer;  // 0: no question expected
  std::vector<ShownBox> boxes;
  ficheros::Cuentas after;
};
void PrintTo(const ResetCase& c, std::ostream* os) { *os << c.name; }

class ResetRanking : public ::testing::TestWithParam<ResetCase> {};

TEST_P(ResetRanking, QuestionsAndOutcome) {
  const ResetCase c = GetParam();
  // Declared before the window, which receives its address; locals are destroyed in reverse order,
  // so the transport outlives the window.
  testing_support::TransporteGrabado red;
  VentanaDeJuego g(false, true, &red);
  prepare(g, c.before, {"1", "1", "0", "0"});
  // prepare sets the counts in the session; the file is written here so that stored also returns
  // the old counts in the cases where the reset saves nothing.
  testing_support::writeBytes(g.h.file(QStringLiteral("Ranking.dat")), ficheros::escribirRanking({}, c.before));
  modelo::Sesion& s = testing_support::Acceso::sesion(*g.w);
  if (c.dialogOpen) s.abrirConectar();
  if (c.connectedNow) {
    // These three steps, in this order, take the session from idle to an accepted connection.
    s.empezarEspera();
    s.esperando();
    s.aceptada();
  }
  // Cleared a second time, because opening the dialog or connecting comes after prepare and its
  // boxes are not the reset's.
  g.h.boxes.clear();
  if (c.answer) g.h.boxes.answer(c.answer);
  g->menu(QStringLiteral("mnuRanking"))->click();
  expectBoxes(g.h.boxes.shown, c.boxes);
  EXPECT_EQ(counts(g), c.after);
  EXPECT_EQ(stored(g), c.after);
  EXPECT_EQ(own(g), text(c.after));
  EXPECT_EQ(opponent(g), (Four{"1", "1", "0", "0"})) << "the opponent's figures are not the reset's";
}

// An open connect dialog refuses the reset silently, a connection refuses it with an error.
// "NothingPlayed" looks at the games played alone: with 0 played and 3 won it reports a ranking
// already at 0 and leaves the 3 in place. Only the answer 6 zeroes the counts; 7 keeps them.
INSTANTIATE_TEST_SUITE_P(
    Table, ResetRanking,
    ::testing::Values(
        ResetCase{"ConnectDialogOpen", true, false, {4, 1, 2, 1}, 0, {}, {4, 1, 2, 1}},
        ResetCase{"Connected",
                  false,
                  true,
                  {4, 1, 2, 1},
                  0,
                  {{QStringLiteral("No puede poner el ranking a 0 si esta en una conexión."), 16, QStringLiteral("Error")}},
                  {4, 1, 2, 1}},
        ResetCase{"NothingPlayed",
                  false,
                  false,
                  {0, 3, 0, 0},
                  0,
                  {{QStringLiteral("El ranking ya esta a 0."), 64, QStringLiteral("Zafrena")}},
                  {0, 3, 0, 0}},
        ResetCase{"AnsweredYes", false, false, {4, 1, 2, 1}, 6, {kAsk}, {0, 0, 0, 0}},
        ResetCase{"AnsweredNo", false, false, {4, 1, 2, 1}, 7, {kAsk}, {4, 1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The win must build on the zeroed counts: 12/5/6/1 becomes 0/0/0/0 and then 1/1/0/0, not
// 13/6/6/1.
TEST(ResetRanking, AWinAfterTheResetIsStoredAsOnePlayedOneWon) {
  VentanaDeJuego g;
  prepare(g, {12, 5, 6, 1}, kBlank);
  g.h.boxes.answer(6);
  g->menu(QStringLiteral("mnuRanking"))->click();
  ASSERT_EQ(stored(g), (ficheros::Cuentas{0, 0, 0, 0}));
  EXPECT_EQ(readBytes(g.h.file(QStringLiteral("Ranking.dat"))), QByteArray(86, '\0'));
  win(g);
  EXPECT_EQ(stored(g), (ficheros::Cuentas{1, 1, 0, 0}));
  EXPECT_EQ(own(g), (Four{"1", "1", "0", "0"}));
}

// With the file missing, the save is refused after the question has been answered, and both counts
// and labels keep their values. A failure at the later write step behaves differently, as the next
// test shows.
TEST(ResetRanking, ASaveRefusedAtTheAttributeStepZeroesNothing) {
  VentanaDeJuego g;
  prepare(g, {4, 1, 2, 1}, kBlank);
  ASSERT_TRUE(QFile::remove(g.h.file(QStringLiteral("Ranking.dat"))));
  g.h.boxes.answer(6);
  g->menu(QStringLiteral("mnuRanking"))->click();
  expectBoxes(g.h.boxes.shown,
              {kAsk, kProtected});
  EXPECT_EQ(counts(g), (ficheros::Cuentas{4, 1, 2, 1}));
  EXPECT_EQ(own(g), (Four{"4", "1", "2", "1"}));
}

// Here the file exists and only the write fails, so memory and labels go to zero while the disk
// keeps the old ranking.
TEST(ResetRanking, ALaterFailureStillZeroesTheCountsInMemory) {
  VentanaDeJuego g;
  prepare(g, {4, 1, 2, 1}, kBlank);
  const QString file = g.h.file(QStringLiteral("Ranking.dat"));
  const QByteArray old = blockTheSave(g);
  g.h.boxes.answer(6);
  g->menu(QStringLiteral("mnuRanking"))->click();
  // The question comes first and the two boxes of the failed write follow, so index 1 is the first
  // error.
  ASSERT_EQ(g.h.boxes.shown.size(), 3u);
  EXPECT_EQ(g.h.boxes.shown[1].text, QStringLiteral("Error no esperado."));
  EXPECT_EQ(readBytes(file), old);
  EXPECT_EQ(counts(g), (ficheros::Cuentas{0, 0, 0, 0}));
  EXPECT_EQ(own(g), (Four{"0", "0", "0", "0"}));
}

TEST(ResetRanking, TheMenuItemRunsTheReset) {
  VentanaDeJuego g;
  prepare(g, {4, 1, 2, 1}, kBlank);
  g.h.boxes.answer(6);
  g->menu(QStringLiteral("mnuRanking"))->click();
  // The question is the only box: a successful reset reports nothing.
  expectBoxes(g.h.boxes.shown, {kAsk});
  EXPECT_EQ(stored(g), (ficheros::Cuentas{0, 0, 0, 0}));
}
