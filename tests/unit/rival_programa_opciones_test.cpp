// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "rival/programa/Opciones.h"

using rival::leerOpciones;

namespace {

// The value of nivel picks the checks for a row: a nonzero one has the level and address compared
// and the text required empty, while 0 has the options required absent and dice looked for in the
// text.
struct Caso {
  QStringList argumentos;  // after the program name
  int nivel;               // 0 when the line is refused or asks for help
  QString direccion;
  int codigo;
  QString dice;  // a piece of the printed text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso; a
// failing row is then shown as its command line.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.argumentos.join(QLatin1Char(' ')).toStdString(); }

class RivalOpciones : public ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(RivalOpciones, ReadAsTheUsageSays) {
  const Caso c = GetParam();
  // The parser expects the program name as the first element, so it is put in front of the row's
  // arguments.
  const auto r = leerOpciones(QStringList{QStringLiteral("zafrena-rival")} + c.argumentos);
  EXPECT_EQ(r.codigo, c.codigo);
  if (c.nivel) {
    // Stops the test here when there are no options, because the next lines dereference them.
    ASSERT_TRUE(r.opciones);
    EXPECT_EQ(r.opciones->nivel, c.nivel);
    EXPECT_EQ(r.opciones->direccion, c.direccion);
    EXPECT_TRUE(r.texto.isEmpty());
  } else {
    EXPECT_FALSE(r.opciones);
    EXPECT_TRUE(r.texto.contains(c.dice)) << r.texto.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lineas, RivalOpciones,
    ::testing::Values(Caso{{}, 3, QStringLiteral("127.0.0.1"), 0, {}},
                      Caso{{QStringLiteral("--nivel"), QStringLiteral("5")}, 5, QStringLiteral("127.0.0.1"), 0, {}},
                      Caso{{QStringLiteral("--nivel=1"), QStringLiteral("--direccion"), QStringLiteral("10.0.0.7")}, 1,
                           QStringLiteral("10.0.0.7"), 0, {}},
                      Caso{{QStringLiteral("--direccion"), QStringLiteral("casa.local")}, 3, QStringLiteral("casa.local"), 0, {}},
                      Caso{{QStringLiteral("--help")}, 0, {}, 0, QStringLiteral("--nivel N")},
                      Caso{{QStringLiteral("-h")}, 0, {}, 0, QStringLiteral("Por defecto, 127.0.0.1")}));

TEST(RivalVersion, TellsTheGamesVersionAndLicence) {
  for (const char* pide : {"--version", "-v"}) {
    const auto r = leerOpciones({QStringLiteral("zafrena-rival"), QLatin1String(pide)});
    EXPECT_FALSE(r.opciones) << pide;
    EXPECT_EQ(r.codigo, 0) << pide;
    // Help also gives code 0 and no options, so those two checks alone would not tell a version
    // request from it.
    EXPECT_EQ(r.pedido, rival::LecturaOpciones::Pedido::Version) << pide;
    // The newline belongs to the match: a first line ending in 1.9.1 would fail.
    EXPECT_TRUE(r.texto.startsWith(QStringLiteral("zafrena-rival 1.9\n"))) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QStringLiteral("GNU GPL versión 3 o posterior"))) << r.texto.toStdString();
  }
}
