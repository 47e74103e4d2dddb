// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <optional>

#include "modelo/Preferencias.h"

using modelo::Preferencias;

namespace {

// ---------------------------------------------------------------- the settings file at start

struct Lectura {
  const char* nombre;
  // An empty optional means the line was not there, which differs from a line that was read and is
  // empty. With the number 1 an empty folder gives skin 1, while in NumberWithoutFolder an absent
  // one makes the 2 beside it be ignored and the result is 0.
  std::optional<QString> directorio;
  std::optional<int> apariencia;
  QString directorioDespues;
  int aparienciaDespues;
  // The skin to put up at start, or nothing when the stored number cannot be used. The number
  // itself is still kept as read, so 4 stays in apariencia while this is empty.
  std::optional<int> inicial;
};

void PrintTo(const Lectura& l, std::ostream* os) { *os << l.nombre; }

class PreferenciasLeidas : public ::testing::TestWithParam<Lectura> {};

TEST_P(PreferenciasLeidas, TheSkinToPutUpAndWhatIsKept) {
  const Lectura& l = GetParam();
  Preferencias p;
  p.configuracionLeida(l.directorio, l.apariencia);
  EXPECT_EQ(p.directorio(), l.directorioDespues);
  EXPECT_EQ(p.apariencia(), l.aparienciaDespues);
  EXPECT_EQ(p.aparienciaInicial(), l.inicial);
  // The tick follows a skin that was really put up, so reading a 3 leaves the default ticked and
  // the own skin not offered.
  EXPECT_EQ(p.marcada(), modelo::kPorDefecto) << "reading ticks nothing";
  EXPECT_FALSE(p.usuarioOfrecido());
}

const QString kCarpeta = QStringLiteral("/home/ana/pieles/");

// The own skin, 3, needs a folder: with one it is put up, with an empty one there is nothing to
// put up, yet the 3 is kept. Numbers on either side of the range, -1 and 4, behave in the same way
// even with a folder.
INSTANTIATE_TEST_SUITE_P(
    Table, PreferenciasLeidas,
    ::testing::Values(Lectura{"Squares", QString(), 1, QString(), 1, 1},
                      Lectura{"OwnFolder", kCarpeta, 3, kCarpeta, 3, 3},
                      Lectura{"OwnWithoutFolder", QString(), 3, QString(), 3, std::nullopt},
                      Lectura{"AboveTheRange", kCarpeta, 4, kCarpeta, 4, std::nullopt},
                      Lectura{"BelowTheRange", kCarpeta, -1, kCarpeta, -1, std::nullopt},
                      // A line cut after the folder keeps the folder and the built-in skin.
                      Lectura{"FolderOnly", kCarpeta, std::nullopt, kCarpeta, 0, 0},
                      Lectura{"Nothing", std::nullopt, std::nullopt, QString(), 0, 0},
                      Lectura{"NumberWithoutFolder", std::nullopt, 2, QString(), 0, 0}),
    [](const auto& i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------- skins put up and failed

TEST(PreferenciasApariencia, TheOwnSkinStaysOfferedUntilItFails) {
  Preferencias p;
  p.ponerDirectorio(kCarpeta);
  // Putting up the own skin both ticks it and makes the menu offer it from then on.
  p.aparienciaPuesta(modelo::kUsuario);
  EXPECT_EQ(p.marcada(), modelo::kUsuario);
  EXPECT_TRUE(p.usuarioOfrecido());

  p.aparienciaPuesta(modelo::kDefectoX);
  EXPECT_EQ(p.marcada(), modelo::kDefectoX);
  EXPECT_EQ(p.apariencia(), modelo::kDefectoX);
  EXPECT_TRUE(p.usuarioOfrecido()) << "another skin leaves the own one in the menu";
  EXPECT_EQ(p.directorio(), kCarpeta);

  // A failure resets everything at once: default skin, no own skin on offer and no folder. This
  // holds even though another skin was the current one when it came.
  p.aparienciaFallida();
  EXPECT_EQ(p.marcada(), modelo::kPorDefecto);
  EXPECT_EQ(p.apariencia(), modelo::kPorDefecto);
  EXPECT_FALSE(p.usuarioOfrecido());
  EXPECT_EQ(p.directorio(), QString());
}

// ---------------------------------------------------------------- the sounds' switch

TEST(PreferenciasSonido, TheSwitchTogglesUntilASoundFails) {
  Preferencias p;
  EXPECT_TRUE(p.sonidoActivado());
  p.alternarSonido();
  EXPECT_EQ(p.sonido(), Preferencias::Sonido::Desactivado);
  p.alternarSonido();
  EXPECT_EQ(p.sonido(), Preferencias::Sonido::Activado);
  // The failure is a third state, not just the switch turned off; otherwise the toggle that
  // follows would turn the sounds on again.
  p.sonidoFallido();
  p.alternarSonido();
  EXPECT_EQ(p.sonido(), Preferencias::Sonido::Averiado) << "a failed sound keeps them off for the run";
  EXPECT_FALSE(p.sonidoActivado());
}

}  // namespace
