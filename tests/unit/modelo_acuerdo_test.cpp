// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Eleccion.h"
#include "ModeloDobles.h"

// Two sessions that must end every exchange agreeing: the same board, complementary marks,
// one turn between them, and each finished challenge counted once on each side.

using modelo::Ficha;
using modelo::Lado;
using testing_support::SesionDePrueba;

namespace {

struct Par {
  // Connected, with the two rankings exchanged as on the wire.
  Par() {
    host->empezarEspera();
    host->esperando();
    host.red.servidorAbierto = true;
    host->aceptada();
    client.conectar();
    client.red.clienteAbierto = true;
    entregar();
    host.vista.chat.clear();
    client.vista.chat.clear();
  }
  // Hands every text one side has sent to the other, until neither has more to say.
  void entregar() {
    for (int vuelta = 0; vuelta < 100; ++vuelta) {
      if (host.red.envios.empty() && client.red.envios.empty()) return;
      pasar(host, client, Lado::Cliente);
      pasar(client, host, Lado::Servidor);
    }
    FAIL() << "the two sides never stopped talking";
  }
  static void pasar(SesionDePrueba& de, SesionDePrueba& a, Lado lado) {
    const QStringList textos = de.red.textos();
    de.red.olvidar();
    for (const QString& t : textos) a->recibir(t, lado);
  }
  SesionDePrueba host;
  SesionDePrueba client;
};

::testing::AssertionResult deAcuerdo(const modelo::Sesion& a, const modelo::Sesion& b) {
  for (int c = 1; c <= 7; ++c) {
    if (a.tablero().altura(c) != b.tablero().altura(c))
      return ::testing::AssertionFailure() << "count of column " << c;
    for (int r = 1; r <= 6; ++r)
      if (a.tablero().en(c, r) != b.tablero().en(c, r)) return ::testing::AssertionFailure() << "cell " << c << r;
  }
  const modelo::Partida& p = a.partida();
  const modelo::Partida& q = b.partida();
  if (p.hayPartida() != q.hayPartida()) return ::testing::AssertionFailure() << "a game on one side only";
  if (!p.hayPartida()) return ::testing::AssertionSuccess();
  if (p.propia() != modelo::otra(q.propia())) return ::testing::AssertionFailure() << "the same colour on both sides";
  if (p.tipo() != q.tipo()) return ::testing::AssertionFailure() << "kinds differ";
  if (p.turno() == q.turno()) return ::testing::AssertionFailure() << "turn on " << (p.turno() ? "both" : "neither");
  return ::testing::AssertionSuccess();
}

}  // namespace

// The peer's set-up arrives while this side's New Game dialog is open.
TEST(Agreement, ASetUpThatArrivesWhileTheDialogIsOpenStands) {
  for (const char* eleccion : {"A", "R"}) {
    Par p;
    p.client->nuevoAbierto();
    p.host.elegir(QStringLiteral("A"), QStringLiteral("R"));
    p.entregar();
    ASSERT_TRUE(p.client->partida().marcaRoja());
    // Accepting now sends nothing and shows nothing new.
    p.client->nuevoAceptado(testing_support::colorDe(QString::fromLatin1(eleccion)), modelo::Tipo::Amistoso);
    p.client->activada();
    EXPECT_TRUE(p.client.red.envios.empty()) << eleccion;
    EXPECT_TRUE(p.client->partida().marcaRoja()) << eleccion;
    EXPECT_FALSE(p.client->partida().marcaAmarilla()) << eleccion;
    EXPECT_TRUE(p.client->partida().esReto()) << eleccion;
    EXPECT_TRUE(deAcuerdo(p.host.s, p.client.s)) << eleccion;
  }
}

TEST(Agreement, CancellingTheDialogLeavesAnArrivedSetUpAlone) {
  Par p;
  p.client->nuevoAbierto();
  p.host.elegir(QStringLiteral("A"), QStringLiteral("A"));
  p.entregar();
  p.client->nuevoCancelado();
  EXPECT_TRUE(p.client->partida().enCurso());
  // The menu still refuses a new game while this one runs.
  EXPECT_FALSE(p.client->abrirNuevo());
  EXPECT_TRUE(deAcuerdo(p.host.s, p.client.s));
}

TEST(Agreement, OneClickDropsOnePiece) {
  Par p;
  p.client->nuevoAbierto();
  p.host.elegir(QStringLiteral("R"), QStringLiteral("A"));
  p.entregar();
  p.client->nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Amistoso);
  p.client->activada();
  p.client->pulsarTablero(4);
  EXPECT_EQ(p.client.red.textos(), QStringList{QStringLiteral("41")});
  p.entregar();
  EXPECT_EQ(p.host->tablero().fichas(Ficha::Amarilla), 1);
  EXPECT_TRUE(deAcuerdo(p.host.s, p.client.s));
}

struct Cruce {
  const char* hostColor;
  const char* hostTipo;
  const char* clientColor;
  const char* clientTipo;
};

class CrossedSetUps : public ::testing::TestWithParam<Cruce> {};

// Both accept before either set-up arrives: the host's stands on both sides.
TEST_P(CrossedSetUps, TheHostsSetUpWins) {
  const Cruce c = GetParam();
  Par p;
  p.host.elegir(QString::fromLatin1(c.hostColor), QString::fromLatin1(c.hostTipo));
  p.client.elegir(QString::fromLatin1(c.clientColor), QString::fromLatin1(c.clientTipo));
  p.entregar();
  const Ficha hostColor = QLatin1String(c.hostColor) == QLatin1String("A") ? Ficha::Amarilla : Ficha::Roja;
  EXPECT_EQ(p.host->partida().propia(), hostColor);
  EXPECT_EQ(p.host->partida().tipo(), QLatin1String(c.hostTipo) == QLatin1String("R") ? modelo::Tipo::Reto
                                                                                        : modelo::Tipo::Amistoso);
  EXPECT_TRUE(deAcuerdo(p.host.s, p.client.s));
  // The game goes on: the side whose turn it is moves, the other side follows.
  SesionDePrueba& mueve = p.host->partida().turno() ? p.host : p.client;
  const Ficha color = mueve->partida().propia();
  const int antes = p.host->tablero().fichas(color);
  mueve->pulsarTablero(5);
  p.entregar();
  EXPECT_EQ(p.host->tablero().fichas(color), antes + 1);
  EXPECT_TRUE(deAcuerdo(p.host.s, p.client.s));
}

INSTANTIATE_TEST_SUITE_P(Table, CrossedSetUps,
                         ::testing::Values(Cruce{"A", "A", "A", "R"}, Cruce{"A", "R", "A", "A"},
                                           Cruce{"R", "A", "R", "R"}, Cruce{"A", "A", "R", "A"},
                                           Cruce{"R", "R", "A", "A"}));

// The connecting side leaves a running challenge and waits for the host to close.
TEST(Agreement, ALeaveIsCountedOnceOnEachSide) {
  Par p;
  p.host.elegir(QStringLiteral("A"), QStringLiteral("R"));
  p.entregar();
  for (int k = 0; k < 3; ++k) p.client.cajas.answer(modelo::mb::Yes);
  p.client->salir();
  EXPECT_EQ(p.client.red.textos(), QStringList{QStringLiteral("CloseR")});
  // More commands while waiting: another exit, the close box, a disconnect.
  p.client->salir();
  p.client->desconectar();
  p.client->salir();
  EXPECT_EQ(p.client.red.textos(), QStringList{QStringLiteral("CloseR")});
  EXPECT_EQ(p.client->ranking().propias(), (modelo::Cuentas{1, 0, 1, 0}));
  p.host.red.servidorAbierto = true;
  p.entregar();
  EXPECT_EQ(p.host->ranking().propias(), (modelo::Cuentas{1, 1, 0, 0}));
  // The host closed: the connecting side sees it and its timer ends the program.
  p.client->cerrada(Lado::Cliente);
  p.client->vigilarCierre();
  EXPECT_EQ(p.client.vista.terminado, 1);
}

TEST(Agreement, ANewGameAcceptedAfterTheConnectionEndedIsNotTaken) {
  SesionDePrueba s;
  s.alojar();
  s->nuevoAbierto();
  s.red.servidorAbierto = false;
  s->cerrada(Lado::Servidor);
  s->nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Reto);
  s->activada();
  EXPECT_FALSE(s->partida().enCurso());
  EXPECT_FALSE(s->partida().activa());
  // At the next connection nothing is set up and leaving counts nothing.
  s.alojar();
  s->activada();
  EXPECT_FALSE(s->partida().hayPartida());
  EXPECT_TRUE(s.red.envios.empty());
  s.cajas.answer(modelo::mb::Yes);
  s->desconectar();
  EXPECT_EQ(s->ranking().propias(), modelo::Cuentas{});
}

TEST(Agreement, AReceivedPieceBelowAnEarlierOneNeverLowersTheColumn) {
  SesionDePrueba s;
  s.alojar();
  s.elegir(QStringLiteral("R"), QStringLiteral("A"));
  s.recibir(QStringLiteral("13"));
  s->pulsarTablero(2);
  s.recibir(QStringLiteral("11"));
  EXPECT_EQ(s->tablero().altura(1), 3);
  s->pulsarTablero(1);
  EXPECT_EQ(s->tablero().en(1, 4), Ficha::Roja);
  EXPECT_EQ(s->tablero().en(1, 3), Ficha::Amarilla);
  EXPECT_EQ(s->tablero().en(1, 1), Ficha::Amarilla);
}

TEST(Agreement, AColourWithAllItsPiecesOnTheBoardPlacesNoMore) {
  modelo::Tablero t;
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 3; ++r) ASSERT_TRUE(t.colocarRecibida({c, r}, Ficha::Amarilla, true));
  ASSERT_EQ(t.fichas(Ficha::Amarilla), 21);
  EXPECT_FALSE(t.colocarRecibida({4, 4}, Ficha::Amarilla, true));
  EXPECT_EQ(t.en(4, 4), Ficha::Ninguna);
  EXPECT_EQ(t.altura(4), 3);
  EXPECT_TRUE(t.colocarRecibida({4, 4}, Ficha::Roja, true));
}

// Inside the send of the connecting side's ranking answer, the host's next message arrives.
TEST(Agreement, ANestedArrivalLeavesTheTextBeingHandledAlone) {
  SesionDePrueba s;
  s.conectar();
  bool una = true;
  s.red.alCeder = [&] {
    if (!una) return;
    una = false;
    s->recibir(QStringLiteral("ChatHola"), Lado::Cliente);
  };
  s->recibir(QStringLiteral("R12/5/6/1"), Lado::Cliente);
  EXPECT_EQ(s->ranking().contrario(), (std::array<QString, 4>{"12", "5", "6", "1"}));
  EXPECT_EQ(s.vista.chat, QStringList{QStringLiteral("Hola")});
}
