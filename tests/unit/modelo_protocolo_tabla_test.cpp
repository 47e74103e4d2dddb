// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The table from a received message to its handler, on its own: which handler each message
// reaches, and with what. What each handler does is the session's protocol test.

#include <gtest/gtest.h>

#include "ModeloDobles.h"
#include "modelo/Protocolo.h"

using modelo::Casilla;
using modelo::Lado;
using modelo::Protocolo;

namespace {

// Every handler writes what it was given into one record.
struct Banco {
  testing_support::TransporteGrabado red;
  testing_support::CajasConGuion cajas;
  testing_support::PantallaGrabada vista;
  modelo::Conexion conexion{red, cajas, vista};
  QStringList tratados;
  Protocolo protocolo{conexion, tabla(), [this](const QString& m, Lado) { protocolo.tratar(m); }};

  Protocolo::Tabla tabla() {
    Protocolo::Tabla t;
    for (const char* fijo : {"Anular", "AnularOK", "Rehacer", "Close", "CloseR"}) {
      const QString texto = QString::fromLatin1(fijo);
      t.fijos.emplace_back(texto, [this, texto] { tratados << QStringLiteral("fijo ") + texto; });
    }
    t.ranking = [this](const QString& m) { tratados << QStringLiteral("ranking ") + m; };
    t.chat = [this](const QString& m) { tratados << QStringLiteral("chat ") + m; };
    t.jugada = [this](Casilla k) { tratados << QStringLiteral("jugada ") + k.codigo(); };
    return t;
  }
};

struct CasoTabla {
  const char* mensaje;
  const char* tratado;  // nullptr: no handler
};
void PrintTo(const CasoTabla& c, std::ostream* os) { *os << c.mensaje; }

class Tabla : public ::testing::TestWithParam<CasoTabla> {};

TEST_P(Tabla, CadaMensajeASuManejador) {
  Banco b;
  b.protocolo.tratar(QString::fromLatin1(GetParam().mensaje));
  const QStringList esperado =
      GetParam().tratado ? QStringList{QString::fromLatin1(GetParam().tratado)} : QStringList{};
  EXPECT_EQ(b.tratados, esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Tabla,
    ::testing::Values(CasoTabla{"Anular", "fijo Anular"}, CasoTabla{"AnularOK", "fijo AnularOK"},
                      CasoTabla{"CloseR", "fijo CloseR"},
                      // A fixed text beginning with "R" is itself, never a ranking.
                      CasoTabla{"Rehacer", "fijo Rehacer"}, CasoTabla{"R1/2/3/4", "ranking R1/2/3/4"},
                      // A fixed text of the table's, changed by a letter, is no longer it.
                      CasoTabla{"Rehacerx", "ranking Rehacerx"}, CasoTabla{"Anulars", nullptr},
                      CasoTabla{"ChatHola", "chat ChatHola"},
                      // "Chat" alone carries no line.
                      CasoTabla{"Chat", nullptr}, CasoTabla{"43", "jugada 43"}, CasoTabla{"83", nullptr},
                      CasoTabla{"", nullptr}));

}  // namespace
