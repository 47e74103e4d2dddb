// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "ModeloDobles.h"
#include "modelo/Ranking.h"

using modelo::Cuentas;
using modelo::Ranking;
using modelo::Resultado;

namespace modelo {
// GoogleTest looks this up by argument type, so it has to be in the namespace of Cuentas to be
// found. It prints the counts in the order of the R message, for example 12/5/6/1.
void PrintTo(const Cuentas& c, std::ostream* os) {
  *os << c.partidas << "/" << c.ganadas << "/" << c.perdidas << "/" << c.empatadas;
}
}  // namespace modelo

namespace {

using Cuatro = std::array<QString, 4>;  // played, won, lost, drawn

// The top of a count's range. The limit cases start here and expect a further result to leave the
// count as it is, not to wrap to a negative number.
constexpr qint32 kMax = std::numeric_limits<qint32>::max();

Cuatro textos(const char* a, const char* b, const char* c, const char* d) {
  return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
}

std::string mostrar(const Cuatro& t) {
  std::string s;
  for (const QString& q : t) s += "\"" + q.toStdString() + "\" ";
  return s;
}

}  // namespace

// ---------------------------------------------------------------- counting a result

struct ContarCase {
  const char* name;
  Resultado resultado;
  Cuentas antes;
  const char* mensajeContrario;  // what the opponent sent, or nullptr for blank labels
  Cuentas despues;
  // Seen from the opponent's side, so a Ganada here raises the third text, the lost ones, and a
  // Perdida raises the second.
  Cuatro contrarioDespues;
};
void PrintTo(const ContarCase& c, std::ostream* os) { *os << c.name; }

class Contar : public ::testing::TestWithParam<ContarCase> {};

// One call to contar has to move both sides: the own counts as numbers, the opponent's as texts
// that are parsed, raised and written back. With 12/5/6/1 and blank labels, a Ganada gives
// 13/6/6/1 here and 1/0/1/0 opposite.
TEST_P(Contar, AmbosRankingsALaVez) {
  const ContarCase& c = GetParam();
  Ranking r;
  r.cargar(c.antes);
  // A new Ranking has blank labels, so skipping the read is what sets up the blank cases. Blank
  // counts as 0, and all four labels are filled by the count, not just the two that go up.
  if (c.mensajeContrario) r.leerMensajeContrario(QString::fromUtf8(c.mensajeContrario));
  r.contar(c.resultado);
  EXPECT_EQ(r.propias(), c.despues);
  EXPECT_EQ(r.contrario(), c.contrarioDespues) << mostrar(r.contrario());
}

// A label that does not go up is still rewritten as its leading number, unrounded: 1Hola becomes
// 1, abc becomes 0 and 1.5 stays. One that goes up is rounded first, so 2.5 gives 2 and then 3. In
// DosMensajesPegados the second R is skipped, which makes the fourth field 112 and, after the
// draw, 113; the fields behind it are dropped.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Contar,
    ::testing::Values(
        ContarCase{"GanadaConElContrarioEnBlanco", Resultado::Ganada, {12, 5, 6, 1}, nullptr, {13, 6, 6, 1},
                   textos("1", "0", "1", "0")},
        ContarCase{"PerdidaConElContrarioEnBlanco", Resultado::Perdida, {0, 0, 0, 0}, nullptr, {1, 0, 1, 0},
                   textos("1", "1", "0", "0")},
        ContarCase{"EmpateConElContrarioEnBlanco", Resultado::Empatada, {7, 0, 0, 7}, nullptr, {8, 0, 0, 8},
                   textos("1", "0", "0", "1")},
        ContarCase{"Empate", Resultado::Empatada, {0, 0, 0, 0}, "R4/2/1/1", {1, 0, 0, 1}, textos("5", "2", "1", "2")},
        ContarCase{"Perdida", Resultado::Perdida, {3, 1, 1, 1}, "R3/1/1/1", {4, 1, 2, 1}, textos("4", "2", "1", "1")},
        ContarCase{"Ganada", Resultado::Ganada, {3, 1, 1, 1}, "R3/1/1/1", {4, 2, 1, 1}, textos("4", "1", "2", "1")},
        // Each opponent text counts by the number it begins with; a half rounds to even first.
        ContarCase{"TextosRaros", Resultado::Ganada, {0, 0, 0, 0}, "R2.5/1.5/ 7x/abc", {1, 1, 0, 0},
                   textos("3", "1.5", "8", "0")},
        ContarCase{"TextoConCharlaDetras", Resultado::Perdida, {0, 0, 0, 0}, "R12/5/6/1Hola", {1, 0, 1, 0},
                   textos("13", "6", "6", "1")},
        ContarCase{"DosMensajesPegados", Resultado::Empatada, {0, 0, 0, 0}, "R12/5/6/1R12/5/6/1", {1, 0, 0, 1},
                   textos("13", "5", "6", "113")},
        ContarCase{"EnElLimite", Resultado::Ganada, {kMax, kMax, 0, 0}, "R2147483647/0/2147483647/0",
                   {kMax, kMax, 0, 0}, textos("2147483647", "0", "2147483647", "0")},
        ContarCase{"CuentasNegativasDelFichero", Resultado::Empatada, {-5, 0, 0, -1}, nullptr, {-4, 0, 0, 0},
                   textos("1", "0", "0", "1")}),
    [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- the opponent's texts

struct LeerCase {
  const char* name;
  // Read in turn into one Ranking, so a later message adds to what the earlier ones left.
  std::vector<const char*> mensajes;
  Cuatro esperado;
};
void PrintTo(const LeerCase& c, std::ostream* os) { *os << c.name; }

class LeerContrario : public ::testing::TestWithParam<LeerCase> {};

// Nothing is cleared between messages: leerMensajeContrario appends to the labels, starting at the
// first one for each message. That is why 12/5/6/1 read twice gives 1212/55/66/11.
TEST_P(LeerContrario, SeAnadeCaracterACaracter) {
  Ranking r;
  for (const char* m : GetParam().mensajes) r.leerMensajeContrario(QString::fromUtf8(m));
  EXPECT_EQ(r.contrario(), GetParam().esperado) << mostrar(r.contrario());
}

// An R is skipped wherever it stands, a slash moves on to the next label, and what follows a
// fourth slash is dropped. The length limit holds over several messages: 20 digits followed by 345
// keep the 3 and the 4, which makes 22.
INSTANTIATE_TEST_SUITE_P(
    Tabla, LeerContrario,
    ::testing::Values(
        LeerCase{"Completo", {"R12/5/6/1"}, textos("12", "5", "6", "1")},
        LeerCase{"DosVeces", {"R12/5/6/1", "R12/5/6/1"}, textos("1212", "55", "66", "11")},
        LeerCase{"DosCampos", {"R12/5"}, textos("12", "5", "", "")},
        LeerCase{"CincoCampos", {"R1/2/3/4/5"}, textos("1", "2", "3", "4")},
        LeerCase{"CharlaPegada", {"R12/5/6/1Hola"}, textos("12", "5", "6", "1Hola")},
        LeerCase{"LasErresSeSaltan", {"R1R2/R/3R/4"}, textos("12", "", "3", "4")},
        LeerCase{"CamposVacios", {"R///"}, textos("", "", "", "")},
        LeerCase{"Acentos", {"R1/2/3/ñá"}, textos("1", "2", "3", "ñá")},
        // A label holds 22 characters at most, however they came.
        LeerCase{"CampoLargo", {"R123456789012345678901234567890/1/1/1"},
                 textos("1234567890123456789012", "1", "1", "1")},
        LeerCase{"AnadidoHastaElLimite", {"R12345678901234567890/1/1/1", "R345/2/2/2"},
                 textos("1234567890123456789034", "12", "12", "12")}),
    [](const auto& i) { return std::string(i.param.name); });

// Blank and zero are different states, because reading appends. If borrarContrario left a 0 in
// each label, the R1/0/1/0 read afterwards would show 01/00/01/00.
TEST(LeerContrario, EnBlancoNoACero) {
  Ranking r;
  EXPECT_TRUE(r.contrarioEnBlanco());
  r.leerMensajeContrario(u"R9/4/3/2");
  EXPECT_FALSE(r.contrarioEnBlanco());
  r.borrarContrario();
  EXPECT_TRUE(r.contrarioEnBlanco());
  for (const QString& t : r.contrario()) EXPECT_TRUE(t.isEmpty()) << t.toStdString();
  // Blank labels are read again from the start, not appended to a 0.
  r.leerMensajeContrario(u"R1/0/1/0");
  EXPECT_EQ(r.contrario(), textos("1", "0", "1", "0"));
}

// ---------------------------------------------------------------- own counts

TEST(Propias, MensajeCargaYPuestaACero) {
  // The message is built from the own counts as they stand, also before a load, and negative
  // numbers and the maximum are written out unchanged.
  Ranking r;
  EXPECT_EQ(r.mensaje(), QStringLiteral("R0/0/0/0"));
  r.cargar({12, 5, 6, 1});
  EXPECT_EQ(r.mensaje(), QStringLiteral("R12/5/6/1"));
  r.cargar({-3, kMax, 0, 7});
  EXPECT_EQ(r.mensaje(), QStringLiteral("R-3/2147483647/0/7"));
  r.leerMensajeContrario(u"R4/4/0/0");
  r.ponerACero();
  EXPECT_EQ(r.propias(), (Cuentas{0, 0, 0, 0}));
  EXPECT_EQ(r.contrario(), textos("4", "4", "0", "0")) << "the opponent's figures are not the reset's";
}

// One side's message read by the other, then a result counted on both: each shows the other's
// counts as the other holds them.
TEST(Propias, ElMensajeDeUnoEsElContrarioDelOtro) {
  const struct {
    Resultado unLado, otroLado;
  } kResultados[] = {{Resultado::Ganada, Resultado::Perdida},
                     {Resultado::Perdida, Resultado::Ganada},
                     {Resultado::Empatada, Resultado::Empatada}};
  for (const auto& res : kResultados) {
    Ranking a, b;
    a.cargar({12, 5, 6, 1});
    b.cargar({3, 0, 2, 1});
    // Both messages have to be read before either side counts. A message taken after contar would
    // already hold the new result, and the count would then add it a second time.
    a.leerMensajeContrario(b.mensaje());
    b.leerMensajeContrario(a.mensaje());
    a.contar(res.unLado);
    b.contar(res.otroLado);
    // mid(1) drops the leading R so that the joined labels can be compared with the message. After
    // a win for a, b holds 4/0/3/1, and a's labels have to say the same.
    EXPECT_EQ(a.contrario()[0] + "/" + a.contrario()[1] + "/" + a.contrario()[2] + "/" + a.contrario()[3],
              b.mensaje().mid(1));
    EXPECT_EQ(b.contrario()[0] + "/" + b.contrario()[1] + "/" + b.contrario()[2] + "/" + b.contrario()[3],
              a.mensaje().mid(1));
  }
}

// ---------------------------------------------------------------- a count through the session
// (what the window's counting tests asserted before they called the session itself)

namespace {

struct CuentaEnSesion {
  const char* name;
  Resultado resultado;
  Cuentas antes;
  const char* mensajeContrario;  // nullptr: blank labels
  Cuentas despues;
  Cuatro contrarioDespues;
};
void PrintTo(const CuentaEnSesion& c, std::ostream* os) { *os << c.name; }

class ContarEnLaSesion : public ::testing::TestWithParam<CuentaEnSesion> {};

// Counts through the session instead of on a bare Ranking, to check the effects around the sum: no
// box is shown, one save is asked for and one change is announced.
TEST_P(ContarEnLaSesion, SinCajasYGuardadoUnaVez) {
  const CuentaEnSesion& c = GetParam();
  testing_support::SesionDePrueba t;
  t->cargarRanking(c.antes);
  t->borrarContrario();
  if (c.mensajeContrario) t.s.recibir(QString::fromUtf8(c.mensajeContrario), modelo::Lado::Servidor);
  // The set-up above may have announced changes of its own, so this counter restarts here.
  // rankingGuardado is not restarted, so a save during the set-up would count towards the 1
  // expected below.
  t.vista.cambiosRanking = 0;
  t->contar(c.resultado);
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_EQ(t->ranking().propias(), c.despues);
  EXPECT_EQ(t->ranking().contrario(), c.contrarioDespues) << mostrar(t->ranking().contrario());
  // The window stores and shows what the session holds: asked once each.
  EXPECT_EQ(t.vista.rankingGuardado, 1);
  EXPECT_EQ(t.vista.cambiosRanking, 1);
}

const Cuatro kEnBlanco = {};
const char* const kMaxTexto = "2147483647";

INSTANTIATE_TEST_SUITE_P(
    Tabla, ContarEnLaSesion,
    ::testing::Values(
        CuentaEnSesion{"WinOnBlankOpponent", Resultado::Ganada, {12, 5, 6, 1}, nullptr, {13, 6, 6, 1},
                       textos("1", "0", "1", "0")},
        CuentaEnSesion{"DrawOnFilledOpponent", Resultado::Empatada, {0, 0, 0, 0}, "R4/2/1/1", {1, 0, 0, 1},
                       textos("5", "2", "1", "2")},
        CuentaEnSesion{"Loss", Resultado::Perdida, {3, 1, 1, 1}, "R3/1/1/1", {4, 1, 2, 1}, textos("4", "2", "1", "1")},
        CuentaEnSesion{"LossOnBlankOpponent", Resultado::Perdida, {0, 0, 0, 0}, nullptr, {1, 0, 1, 0},
                       textos("1", "1", "0", "0")},
        CuentaEnSesion{"DrawOnBlankOpponent", Resultado::Empatada, {7, 0, 0, 7}, nullptr, {8, 0, 0, 8},
                       textos("1", "0", "0", "1")},
        CuentaEnSesion{"OddOpponentCaptions", Resultado::Ganada, {0, 0, 0, 0}, "R2.5/1.5/ 7x/abc", {1, 1, 0, 0},
                       textos("3", "1.5", "8", "0")},
        CuentaEnSesion{"AtTheLimit", Resultado::Ganada, {kMax, kMax, 0, 0}, "R2147483647/0/2147483647/0",
                       {kMax, kMax, 0, 0}, textos(kMaxTexto, "0", kMaxTexto, "0")},
        CuentaEnSesion{"NegativeCountsFromTheFile", Resultado::Empatada, {-5, 0, 0, -1}, nullptr, {-4, 0, 0, 0},
                       textos("1", "0", "0", "1")}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(ContrarioEnLaSesion, BlankedNotZeroed) {
  testing_support::SesionDePrueba t;
  t.s.recibir(QStringLiteral("R9/4/3/2"), modelo::Lado::Servidor);
  ASSERT_EQ(t->ranking().contrario(), textos("9", "4", "3", "2"));
  // Receiving the message may have announced a change already; only the one from borrarContrario
  // is to be counted.
  t.vista.cambiosRanking = 0;
  t->borrarContrario();
  EXPECT_EQ(t->ranking().contrario(), kEnBlanco);
  EXPECT_EQ(t.vista.cambiosRanking, 1);
}

}  // namespace
