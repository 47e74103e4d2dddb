// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "ModeloDobles.h"
#include "modelo/Companeros.h"

using modelo::Companeros;
using modelo::Contrincante;

namespace {

// The window as Companeros drives it: one record of what it was told, the router's requests
// among them, over a session and its doubles.
struct Mundo : modelo::Manos, modelo::RedLocal {
  struct Pantalla : testing_support::PantallaGrabada {
    Companeros* c = nullptr;
    void conexionCambiada() override {
      PantallaGrabada::conexionCambiada();
      if (c) c->sesionCambiada();
    }
  };

  void esperar(modelo::Escucha alcance) override {
    hechos << QStringLiteral("esperar");
    red.escucha = puertoLibre;
    s.esperar(alcance);
  }
  bool arrancarRival(int nivel) override {
    hechos << QStringLiteral("arrancar %1").arg(nivel);
    return arranca;
  }
  void terminarRival() override { hechos << QStringLiteral("terminarRival"); }
  modelo::Ficha fichaAlAzar() override {
    hechos << QStringLiteral("sortear");
    return sorteo;
  }
  void publicar(const QString& nick) override { hechos << QStringLiteral("publicar ") + nick; }
  void retirar() override { hechos << QStringLiteral("retirar"); }

  bool puertoLibre = true;
  bool arranca = true;
  modelo::Ficha sorteo = modelo::Ficha::Roja;
  QStringList hechos;
  testing_support::TransporteGrabado red;
  testing_support::CajasConGuion cajas;
  Pantalla vista;
  modelo::Sesion s{red, cajas, vista, vista};
  modelo::Reenvio reenvio{cajas};
  Companeros c{s, reenvio, *this, cajas};
};

// What happens around the session, in the order a case gives it.
enum class Paso {
  Ordenador,      // "Jugar contra el ordenador" at level 3, yellow, friendly
  Persona,        // "Esperar el Host"
  Llega,          // the peer connects to the wait
  SeVa,           // the peer closes the connection
  RivalSeVa,      // the opponent's program ended by itself
  Desconectar,    // "Desconectar", confirmed
  Terminar,       // the program ends at once
  Cerrar,         // the window goes
};

void dar(Mundo& m, Paso p) {
  switch (p) {
    case Paso::Ordenador: return m.c.contraOrdenador({3, modelo::FichasContraOrdenador::Amarillas}, modelo::Tipo::Amistoso);
    case Paso::Persona: return m.esperar(modelo::Escucha::Red);
    case Paso::Llega:
      m.red.servidorAbierto = true;
      return m.s.aceptada();
    case Paso::SeVa: return m.s.cerrada(modelo::Lado::Servidor);
    case Paso::RivalSeVa: return m.c.rivalTerminado();
    case Paso::Desconectar:
      // "¿Seguro que quiere desconectar?", asked while connected.
      if (m.s.conectado()) m.cajas.answer(modelo::mb::Yes);
      return m.s.desconectar();
    case Paso::Terminar: return m.c.terminar();
    case Paso::Cerrar: return m.c.cerrar();
  }
}

struct Caso {
  const char* nombre;
  std::vector<Paso> pasos;
  bool puertoLibre;
  bool arranca;
  QStringList hechos;   // what the window and the router were told, in order
  bool fallido;         // the player was told the opponent could not play
  Contrincante contrincante;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

const QString E = QStringLiteral("esperar");
const QString A = QStringLiteral("arrancar 3");
const QString T = QStringLiteral("terminarRival");
const QString P = QStringLiteral("publicar Ana");
const QString R = QStringLiteral("retirar");
const QString Ab = QStringLiteral("router abrir 3600");
const QString Q = QStringLiteral("router quitar");
const QString Y = QStringLiteral("router quitarYa");
using S = Paso;
using C = Contrincante;

const Caso kCasos[] = {
    {"the computer: a wait, announced, then its program", {S::Ordenador}, true, true, {E, P, A}, false, C::RivalEnMarcha},
    {"its connection keeps it, and the game starts", {S::Ordenador, S::Llega}, true, true, {E, P, A, R}, false,
     C::RivalJugando},
    {"the end of its connection ends it", {S::Ordenador, S::Llega, S::Desconectar}, true, true, {E, P, A, R, T},
     false, C::Persona},
    {"ended by itself while connected it stays the opponent", {S::Ordenador, S::Llega, S::RivalSeVa}, true, true,
     {E, P, A, R}, false, C::RivalJugando},
    {"ended before it connected the wait is undone", {S::Ordenador, S::RivalSeVa}, true, true, {E, P, A, T, R}, true,
     C::Persona},
    {"not started the wait is undone", {S::Ordenador}, true, false, {E, P, A, R}, true, C::Persona},
    {"no wait, no program", {S::Ordenador}, false, true, {E}, false, C::Persona},
    {"nothing while a wait is under way", {S::Persona, S::Ordenador}, true, true, {E, P, Ab}, false, C::Persona},
    {"a person: announced, and the router asked", {S::Persona}, true, true, {E, P, Ab}, false, C::Persona},
    {"the person that came keeps the port", {S::Persona, S::Llega}, true, true, {E, P, Ab, R}, false, C::Persona},
    {"the end of that connection removes it", {S::Persona, S::Llega, S::SeVa}, true, true, {E, P, Ab, R, Q}, false,
     C::Persona},
    {"a person after the computer asks the router again", {S::Ordenador, S::Desconectar, S::Persona}, true, true,
     {E, P, A, T, R, E, P, Ab}, false, C::Persona},
    {"the end of the program: the port at once, then the opponent", {S::Ordenador, S::Llega, S::Terminar}, true, true,
     {E, P, A, R, T}, false, C::Persona},
    {"and the port of a person's wait", {S::Persona, S::Terminar}, true, true, {E, P, Ab, Y}, false, C::Persona},
    {"the window going withdraws the announcement", {S::Persona, S::Cerrar}, true, true, {E, P, Ab, R}, false,
     C::Persona},
    {"nothing to withdraw otherwise", {S::Persona, S::Llega, S::Cerrar}, true, true, {E, P, Ab, R}, false, C::Persona},
};

// The router's requests interleaved with the rest: each one as it is made.
class RouterEnLaLista : public modelo::Router {
 public:
  explicit RouterEnLaLista(QStringList& hechos) : m_hechos(hechos) {}
  void abrir(int plazo) override { m_hechos << QStringLiteral("router abrir %1").arg(plazo); }
  void renovarEn(int) override {}
  void quitar() override { m_hechos << QStringLiteral("router quitar"); }
  void quitarYa() override { m_hechos << QStringLiteral("router quitarYa"); }
  void preguntarDireccion() override {}

 private:
  QStringList& m_hechos;
};

class Decisiones : public ::testing::TestWithParam<Caso> {};

TEST_P(Decisiones, WhatTheWindowIsTold) {
  const Caso& c = GetParam();
  Mundo m;
  RouterEnLaLista router(m.hechos);
  m.reenvio.ponerRouter(&router);
  m.c.ponerRedLocal(&m);
  m.vista.c = &m.c;
  m.s.nickCargado(QStringLiteral("Ana"));
  m.puertoLibre = c.puertoLibre;
  m.arranca = c.arranca;
  for (Paso p : c.pasos) dar(m, p);
  EXPECT_EQ(m.hechos, c.hechos);
  EXPECT_EQ(m.cajas.saw(modelo::kRivalFallido), c.fallido);
  EXPECT_EQ(m.c.contrincante(), c.contrincante);
  EXPECT_EQ(m.c.rivalEnMarcha(), c.contrincante == C::RivalEnMarcha || c.contrincante == C::RivalJugando);
}

INSTANTIATE_TEST_SUITE_P(Companeros, Decisiones, ::testing::ValuesIn(kCasos));

TEST(Companeros, WithoutALocalNetworkNothingIsAnnounced) {
  Mundo m;
  m.vista.c = &m.c;
  m.c.contraOrdenador({5, modelo::FichasContraOrdenador::Amarillas}, modelo::Tipo::Amistoso);
  m.s.desconectar();
  m.c.cerrar();
  EXPECT_EQ(m.hechos, (QStringList{E, QStringLiteral("arrancar 5"), T}));
  EXPECT_FALSE(m.c.anunciado());
}

TEST(Companeros, TheBoxWhenTheOpponentCannotPlay) {
  Mundo m;
  m.vista.c = &m.c;
  m.arranca = false;
  m.c.contraOrdenador({1, modelo::FichasContraOrdenador::Amarillas}, modelo::Tipo::Amistoso);
  ASSERT_EQ(m.cajas.shown.size(), 1u);
  EXPECT_EQ(m.cajas.shown[0].text, QStringLiteral("No se pudo poner en marcha el rival del ordenador (zafrena-rival)."));
  EXPECT_EQ(m.cajas.shown[0].flags, 16);
  EXPECT_EQ(m.cajas.shown[0].title, QStringLiteral("Error"));
  EXPECT_TRUE(m.s.libre()) << "the item is offered again";
}

// The computer opponent comes over loopback: its wait lets in nobody else; a person's, anyone.
TEST(Companeros, TheComputersWaitListensOnThisMachineOnly) {
  struct Caso {
    Paso paso;
    modelo::Escucha alcance;
  };
  for (const Caso& c : {Caso{S::Ordenador, modelo::Escucha::EsteOrdenador}, Caso{S::Persona, modelo::Escucha::Red}}) {
    Mundo m;
    m.vista.c = &m.c;
    dar(m, c.paso);
    ASSERT_EQ(m.s.estado(), modelo::Estado::Esperando);
    EXPECT_EQ(m.red.alcance, c.alcance);
  }
}

// Once the opponent connects, the game chosen before starts: the player's pieces (drawn when the
// computer chooses) and the kind go out as a New Game dialog's would, with no other step, with
// the host's ranking. The opponent's answer, read while they go out, waits for all of them:
// the chat line it brings would swallow any text sent after it.
TEST(Companeros, TheChosenGameStartsWhenTheOpponentConnects) {
  using F = modelo::FichasContraOrdenador;
  using modelo::Ficha;
  using modelo::Tipo;
  struct Caso {
    const char* que;
    F fichas;
    Ficha sorteo;
    Tipo tipo;
    Ficha propia;
    QStringList enviado;
  };
  const Caso casos[] = {
      {"yellow, friendly", F::Amarillas, Ficha::Roja, Tipo::Amistoso, Ficha::Amarilla,
       {QStringLiteral("EAmarillas"), QStringLiteral("EAmistoso")}},
      {"red, challenge", F::Rojas, Ficha::Amarilla, Tipo::Reto, Ficha::Roja,
       {QStringLiteral("ERojas"), QStringLiteral("EReto")}},
      {"the computer draws red", F::ElOrdenadorElige, Ficha::Roja, Tipo::Amistoso, Ficha::Roja,
       {QStringLiteral("ERojas"), QStringLiteral("EAmistoso")}},
      {"the computer draws yellow", F::ElOrdenadorElige, Ficha::Amarilla, Tipo::Reto, Ficha::Amarilla,
       {QStringLiteral("EAmarillas"), QStringLiteral("EReto")}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Mundo m;
    m.vista.c = &m.c;
    m.sorteo = c.sorteo;
    m.c.contraOrdenador({2, c.fichas}, c.tipo);
    EXPECT_TRUE(m.red.textos().isEmpty()) << "nothing before the opponent connects";
    EXPECT_FALSE(m.hechos.contains(QStringLiteral("sortear")));
    // The opponent answers the first text with its ranking, which this side answers with a chat line.
    m.red.alCeder = [&m] {
      if (m.red.textos().size() == 1) m.s.recibir(QStringLiteral("R1/0/1/0"), modelo::Lado::Servidor);
    };
    dar(m, S::Llega);
    m.red.alCeder = nullptr;
    EXPECT_EQ(m.hechos.contains(QStringLiteral("sortear")), c.fichas == F::ElOrdenadorElige);
    const QStringList textos = m.red.textos();
    ASSERT_EQ(textos.size(), 4);
    EXPECT_EQ(textos.mid(0, 3), c.enviado + QStringList{m.s.ranking().mensaje()});
    EXPECT_TRUE(textos[3].startsWith(QStringLiteral("Chat"))) << textos[3].toStdString();
    EXPECT_EQ(m.c.contrincante(), Contrincante::RivalJugando);
    EXPECT_EQ(m.s.partida().propia(), c.propia);
    EXPECT_EQ(m.s.partida().tipo(), c.tipo);
    EXPECT_EQ(m.s.partida().turno(), c.propia == Ficha::Amarilla) << "yellow moves first";
    // Once: a game under way is not set up again.
    m.red.olvidar();
    m.s.empezarPartida(modelo::otra(c.propia), c.tipo);
    EXPECT_TRUE(m.red.textos().isEmpty());
    EXPECT_EQ(m.s.partida().propia(), c.propia);
  }
}

}  // namespace
