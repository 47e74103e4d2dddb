// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "Cajas.h"
#include "modelo/Arranque.h"

using modelo::Fichero;
using modelo::PasoArranque;
using modelo::Recuperacion;
using testing_support::CajasConGuion;

namespace {

// One damaged or absent file: the answer the player gives, the single box expected, and what the
// start must do next.
struct Caso {
  const char* nombre;
  Fichero fichero;
  std::optional<int> respuesta;  // nothing: no question is asked
  QString texto;
  int flags;
  Recuperacion recuperacion;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The line break inside the text is the two characters CR and LF, and the comparison is exact, so
// a lone LF would fail.
const QString kNick = QStringLiteral("El fichero Nick.dat no se encuentra o esta defectuoso.\r\n¿Desea crear un nuevo Nick.dat?");
const QString kRanking =
    QStringLiteral("El fichero Ranking.dat no se encuentra o esta defectuoso.\r\n¿Desea crear un nuevo Ranking.dat?");
const QString kCfg = QStringLiteral("El fichero zafrena.cfg no se encuentra o esta defectuoso.");

// Answer 6 is the yes and 7 the no. The two files that can be created anew ask with flags 20; the
// settings file only tells, with flags 16, and falls back to defaults.
const Caso kCasos[] = {
    {"NickYes", Fichero::Nick, 6, kNick, 20, Recuperacion::Crear},
    {"NickNo", Fichero::Nick, 7, kNick, 20, Recuperacion::Terminar},
    {"RankingYes", Fichero::Ranking, 6, kRanking, 20, Recuperacion::Crear},
    {"RankingNo", Fichero::Ranking, 7, kRanking, 20, Recuperacion::Terminar},
    {"SettingsTellOnly", Fichero::Configuracion, std::nullopt, kCfg, 16, Recuperacion::Defecto},
};

class Recuperar : public ::testing::TestWithParam<Caso> {};

TEST_P(Recuperar, OneBoxThenWhatTheStartDoes) {
  const Caso& c = GetParam();
  CajasConGuion cajas;
  // An answer is queued only for rows that expect a question. The check on the script at the end
  // then shows that the question took it.
  if (c.respuesta) cajas.answer(*c.respuesta);
  EXPECT_EQ(modelo::recuperar(c.fichero, cajas), c.recuperacion);
  // Fatal on purpose: the lines below index the first box, which does not exist if none was shown.
  ASSERT_EQ(cajas.shown.size(), 1u);
  EXPECT_EQ(cajas.shown[0].text, c.texto);
  EXPECT_EQ(cajas.shown[0].flags, c.flags);
  EXPECT_EQ(cajas.shown[0].title, QStringLiteral("Error"));
  EXPECT_TRUE(cajas.script.empty()) << "the answer given was the one asked for";
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Arranque, Recuperar, ::testing::ValuesIn(kCasos),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(Arranque, EachFileByItsName) {
  EXPECT_EQ(modelo::nombreDe(Fichero::Nick), QStringLiteral("Nick.dat"));
  EXPECT_EQ(modelo::nombreDe(Fichero::Ranking), QStringLiteral("Ranking.dat"));
  EXPECT_EQ(modelo::nombreDe(Fichero::Configuracion), QStringLiteral("zafrena.cfg"));
}

// The lock is taken on the stored files' folder before any of them is read; the nickname, the
// ranking and the settings in that order; the skin from the settings read; the flood timer last.
TEST(Arranque, TheLoadStepsOrder) {
  // Gives the step's position as an iterator, so comparing two of them compares their order. A
  // step that is not in the list gives end(), and fails when it stands on the left of a comparison
  // below.
  const auto donde = [](PasoArranque p) { return std::find(modelo::kArranque.begin(), modelo::kArranque.end(), p); };
  EXPECT_EQ(modelo::kArranque.front(), PasoArranque::Ventana);
  EXPECT_LT(donde(PasoArranque::UnaCopia), donde(PasoArranque::Nick));
  EXPECT_LT(donde(PasoArranque::Tablero), donde(PasoArranque::Nick));
  EXPECT_LT(donde(PasoArranque::Nick), donde(PasoArranque::Ranking));
  EXPECT_LT(donde(PasoArranque::Ranking), donde(PasoArranque::Configuracion));
  EXPECT_LT(donde(PasoArranque::Configuracion), donde(PasoArranque::Apariencia));
  EXPECT_EQ(modelo::kArranque.back(), PasoArranque::Chat);
  // Fixes the number of steps, so adding or removing one fails here until the expected order has
  // been looked at again.
  EXPECT_EQ(modelo::kArranque.size(), 9u);
}

}  // namespace
