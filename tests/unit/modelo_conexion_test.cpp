// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "ModeloDobles.h"

using modelo::Estado;
using modelo::Lado;
using modelo::Papel;
using modelo::Sonido;
using testing_support::Envio;
using testing_support::SesionDePrueba;

namespace {

// The line either side sends back once the other's ranking arrives: the host and the client tests
// both compare the whole text, so a change in its wording shows up in both.
const QString kVersionDe = QStringLiteral("ChatNick esta usando Zafrena Versión 1.9");

// Builds the opponent's figures in the order the ranking message carries them: "R12/5/6/1" is
// compared with figuras("12", "5", "6", "1"). They stay text, since contrario() holds strings that
// are empty when there is no opponent.
std::array<QString, 4> figuras(const char* a, const char* b, const char* c, const char* d) {
  return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d)};
}

}  // namespace

// ---------------------------------------------------------------- ways in

TEST(Conexion, AlojarEsperaTomaLaConexionYSePresenta) {
  SesionDePrueba t;
  t->cargarRanking({7, 3, 2, 2});
  ASSERT_TRUE(t->empezarEspera());
  EXPECT_TRUE(t->esperaMarcada());
  // Asking for a wait sets the tick but not the state. The state becomes Esperando only when
  // esperando() reports that the port is listening.
  EXPECT_EQ(t->estado(), Estado::Inactivo);
  // A wait or a connect under way refuses both commands.
  EXPECT_FALSE(t->empezarEspera());
  EXPECT_FALSE(t->abrirConectar());
  t->esperando();
  EXPECT_EQ(t->estado(), Estado::Esperando);
  EXPECT_FALSE(t->conectado());

  // The transport is a double, so the test marks its server side as open before telling the
  // session that a connection was accepted.
  t.red.servidorAbierto = true;
  t->aceptada();
  EXPECT_EQ(t->estado(), Estado::Conectado);
  EXPECT_EQ(t->papel(), modelo::Papel::Anfitrion);
  EXPECT_TRUE(t->esperaMarcada());
  EXPECT_FALSE(t->conectarMarcado());
  EXPECT_TRUE(t->partida().lagPermitido());
  EXPECT_EQ(t.vista.sonidos, std::vector<Sonido>{Sonido::Conexion});
  EXPECT_TRUE(t.vista.eventos.contains(QStringLiteral("saludo")));
  // The host speaks first: its ranking goes out on acceptance, before anything is received. The
  // numbers are those given to cargarRanking, in the same order, so {7, 3, 2, 2} becomes
  // "R7/3/2/2".
  EXPECT_EQ(t.red.envios, (std::vector<Envio>{{Lado::Servidor, QStringLiteral("R7/3/2/2")}}));

  // The opponent's ranking: shown, answered with the version line.
  t.red.olvidar();
  t.recibir(QStringLiteral("R12/5/6/1"));
  EXPECT_EQ(t->ranking().contrario(), figuras("12", "5", "6", "1"));
  // Only the version line goes out here, because the host's own ranking was already sent on
  // acceptance and olvidar() cleared that record.
  EXPECT_EQ(t.red.textos(), QStringList{kVersionDe});
  EXPECT_TRUE(t.cajas.shown.empty());
}

// The joining side mirrors the host: it stays silent on connecting and sends its own ranking only
// when the host's arrives. The test follows the dialog, the request, the connection and then the
// first messages.
TEST(Conexion, ConectarPresentaSuRankingSoloAlLlegarElDelHost) {
  SesionDePrueba t;
  t->cargarRanking({3, 0, 2, 1});
  ASSERT_TRUE(t->abrirConectar());
  EXPECT_TRUE(t->conectarMarcado());
  EXPECT_TRUE(t->dialogoConectar());
  EXPECT_FALSE(t->empezarEspera());
  t->conexionSolicitada();
  EXPECT_TRUE(t->conexionPedida());
  // Closing the dialog means different things depending on what came before. After
  // conexionSolicitada() the request lives on and the tick stays; without it, the same call is a
  // cancel, as the next test shows.
  t->dialogoConectarCerrado();
  // Issued: the tick stays until the outcome, and waiting is offered again.
  EXPECT_FALSE(t->dialogoConectar());
  EXPECT_TRUE(t->conectarMarcado());

  t.red.clienteAbierto = true;
  t->conectada();
  EXPECT_EQ(t->estado(), Estado::Conectado);
  EXPECT_TRUE(t->clienteConectado() && !t->servidorConectado() && t->conexionPedida());
  EXPECT_TRUE(t->partida().lagPermitido());
  EXPECT_EQ(t.vista.sonidos, std::vector<Sonido>{Sonido::Conexion});
  EXPECT_TRUE(t.vista.eventos.contains(QStringLiteral("saludo")));
  EXPECT_TRUE(t.red.envios.empty());

  t.recibir(QStringLiteral("R12/5/6/1"));
  // Order matters in this comparison: the client's ranking goes first and the version line second,
  // both on the client side of the transport.
  EXPECT_EQ(t.red.envios, (std::vector<Envio>{{Lado::Cliente, QStringLiteral("R3/0/2/1")}, {Lado::Cliente, kVersionDe}}));
  EXPECT_EQ(t->ranking().contrario(), figuras("12", "5", "6", "1"));

  // Later arrivals send no ranking again.
  t.red.olvidar();
  // The chat prefix is stripped before display, so "ChatX" is shown as "X". It also serves as a
  // later message that must not trigger a second presentation.
  t.recibir(QStringLiteral("ChatX"));
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_EQ(t.vista.chat, QStringList{QStringLiteral("X")});
  EXPECT_TRUE(t.cajas.shown.empty());
}

// No conexionSolicitada() comes before the close, so the attempt is dropped whole. The activation
// afterwards must not bring the tick back, and a wait can be started at once.
TEST(Conexion, CancelarElDialogoVuelveAInactivo) {
  SesionDePrueba t;
  ASSERT_TRUE(t->abrirConectar());
  t->dialogoConectarCerrado();
  EXPECT_FALSE(t->conectarMarcado());
  EXPECT_FALSE(t->dialogoConectar());
  EXPECT_FALSE(t->conexionPedida());
  EXPECT_EQ(t->estado(), Estado::Inactivo);
  t->activada();
  EXPECT_FALSE(t->conectarMarcado());
  EXPECT_TRUE(t->empezarEspera());
}

TEST(Conexion, PuertoYaPreparado) {
  SesionDePrueba t;
  ASSERT_TRUE(t->empezarEspera());
  // A failed listen has to undo the tick set by empezarEspera(); otherwise the second
  // empezarEspera() below would be refused as a wait under way.
  t->esperaFallida();
  ASSERT_EQ(t.cajas.shown.size(), 1u);
  EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("Puerto ya preparado."));
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Critical);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Error"));
  EXPECT_FALSE(t->esperaMarcada());
  EXPECT_EQ(t->estado(), Estado::Inactivo);
  EXPECT_TRUE(t->empezarEspera());
}

TEST(Conexion, UnEnvioRechazadoSeAvisa) {
  SesionDePrueba t;
  t.alojar();
  // Refusal is switched on only after hosting is set up, so the single box counted below belongs
  // to this send. A refused send is reported but does not end the connection.
  t.red.acepta = false;
  t->enviar(QStringLiteral("41"));
  ASSERT_EQ(t.cajas.shown.size(), 1u);
  EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("El puerto no acepta sendas."));
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Critical);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Error"));
  EXPECT_TRUE(t->servidorConectado());
}

// ---------------------------------------------------------------- ways out: a close or a failure

struct CasoFin {
  const char* nombre;
  bool alojando;
  bool esperando;  // only waiting, no connection yet
  bool falla;      // else the peer closed
  Lado lado;
};
// GoogleTest finds this overload by argument lookup and prints the case name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CasoFin& c, std::ostream* os) { *os << c.nombre; }

class FinDeLaConexion : public ::testing::TestWithParam<CasoFin> {};

// Brings the session to a wait or a connection, ends it from the given side, checks that nothing
// of the old opponent remains, then hosts again to prove the session can be reused.
TEST_P(FinDeLaConexion, DejaLaSesionLibreParaOtra) {
  const CasoFin c = GetParam();
  SesionDePrueba t;
  if (c.esperando) {
    t.llevarA(Estado::Esperando);
  } else {
    if (c.alojando) t.alojar();
    else t.conectar();
    // The ranking and the piece message give the session opponent data to lose, so the later
    // checks for blank figures and no game are not met merely by a fresh session.
    t.recibir(QStringLiteral("R3/0/2/1"));
    t.recibir(QStringLiteral("ERojas"));
  }
  // Emptying both records here lets the checks below see only what the ending itself caused: one
  // box for a failure, none for a close, and no message sent either way.
  t.red.olvidar();
  t.cajas.clear();

  if (c.falla) t->fallo(c.lado, QStringLiteral("Sin recursos para el socket"));
  else t->cerrada(c.lado);

  if (c.falla) {
    ASSERT_EQ(t.cajas.shown.size(), 1u);
    EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("Sin recursos para el socket"));
    EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Critical);
    EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Error"));
  } else {
    EXPECT_TRUE(t.cajas.shown.empty());
  }
  // The two endings leave different states: a failure returns to Inactivo, while a close by the
  // peer leaves Cerrado. A new wait must be possible from both.
  EXPECT_EQ(t->estado(), c.falla ? Estado::Inactivo : Estado::Cerrado);
  EXPECT_EQ(t.red.cierres.front(), c.lado);
  EXPECT_FALSE(t->esperaMarcada());
  EXPECT_FALSE(t->conectarMarcado());
  EXPECT_EQ(t->papel(), modelo::Papel::Ninguno);
  EXPECT_FALSE(t->partida().lagPermitido());
  EXPECT_FALSE(t->partida().hayPartida() || t->partida().enCurso());
  for (const QString& s : t->ranking().contrario()) EXPECT_TRUE(s.isEmpty());
  EXPECT_TRUE(t.red.envios.empty());

  // Free to try again: no tick comes back at an activation, and waiting is offered.
  t->activada();
  EXPECT_FALSE(t->conectarMarcado());
  EXPECT_FALSE(t->conexionPedida());
  ASSERT_TRUE(t->empezarEspera());
  t->esperando();
  t.red.servidorAbierto = true;
  t->aceptada();
  // The next opponent's ranking shows on blank labels.
  t.recibir(QStringLiteral("R40/20/10/10"));
  EXPECT_EQ(t->ranking().contrario(), figuras("40", "20", "10", "10"));
}

// The lambda turns nombre into part of the test name, so names here must be unique and free of
// spaces. In "falla_esperando" the alojando value is not read, because the esperando branch is
// taken first.
INSTANTIATE_TEST_SUITE_P(Tabla, FinDeLaConexion,
                         ::testing::Values(CasoFin{"host_cerrado", true, false, false, Lado::Servidor},
                                           CasoFin{"cliente_cerrado", false, false, false, Lado::Cliente},
                                           CasoFin{"host_falla", true, false, true, Lado::Servidor},
                                           CasoFin{"cliente_falla", false, false, true, Lado::Cliente},
                                           CasoFin{"falla_esperando", true, true, true, Lado::Servidor}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- the sockets' decisions

namespace {

const char* const kEnUso = "Dirección en uso.\r\nCierre Zafrena e inténtelo de nuevo.";

}  // namespace

// Runs esperar() with the double's listen succeeding and then failing. One call must end as the
// separate steps above do: waiting with the tick, or idle without it and with the box.
TEST(Sockets, EsperarEscuchaOAvisaDelPuertoTomado) {
  for (const bool escucha : {true, false}) {
    SesionDePrueba t;
    t.red.escucha = escucha;
    t->esperar(modelo::Escucha::Red);
    EXPECT_EQ(t->estado(), escucha ? Estado::Esperando : Estado::Inactivo);
    EXPECT_EQ(t->esperaMarcada(), escucha);
    EXPECT_EQ(t.cajas.saw(QStringLiteral("Puerto ya preparado.")), !escucha);
  }
}

struct CasoConectar {
  const char* nombre;
  const char* direccion;
  modelo::Intento intento;
  // What conectarA() returns. It is false only for the empty address; a failed attempt still
  // returns true, so it does not tell whether the request was made. That is what pedida is for.
  bool cierra;
  const char* caja;  // nullptr: none
  bool pedida;
  std::vector<Lado> cierres;
  // What the socket is given, when not the address as typed.
  const char* aSocket = nullptr;
};
void PrintTo(const CasoConectar& c, std::ostream* os) { *os << c.nombre; }

class Conectar : public ::testing::TestWithParam<CasoConectar> {};

TEST_P(Conectar, ElDialogoPideLaConexion) {
  const CasoConectar& c = GetParam();
  SesionDePrueba t;
  t.red.intento = c.intento;
  ASSERT_TRUE(t->abrirConectar());
  EXPECT_EQ(t->conectarA(QString::fromUtf8(c.direccion)), c.cierra);
  EXPECT_EQ(t->conexionPedida(), c.pedida);
  EXPECT_EQ(t.red.cierres, c.cierres);
  EXPECT_EQ(t.cajas.texts(), c.caja ? std::vector<QString>{QString::fromUtf8(c.caja)} : std::vector<QString>{});
  const char* aSocket = c.aSocket ? c.aSocket : c.direccion;
  // Only a truly empty address skips the transport. Two spaces are not empty, so that case still
  // records one attempt, with "" as its address.
  EXPECT_EQ(t.red.conexiones, *c.direccion ? QStringList{QString::fromUtf8(aSocket)} : QStringList{});
}

// The intento value is scripted into the double, so the cases test how the session reacts and what
// address it passes on. For example, " [2001:DB8:0:0:0:0:0:5] " loses its spaces and brackets and
// arrives in short lower-case form as "2001:db8::5", while "fe80::5%eth0" keeps its zone.
INSTANTIATE_TEST_SUITE_P(
    Casos, Conectar,
    ::testing::Values(CasoConectar{"SinDireccion", "", modelo::Intento::Pedido, false, "Introduzca el ip.", false, {}},
                      CasoConectar{"Pedida", "10.0.0.5", modelo::Intento::Pedido, true, nullptr, true, {}},
                      CasoConectar{"DireccionEnUso", "10.0.0.5", modelo::Intento::DireccionEnUso, true, kEnUso, false,
                                   {Lado::Cliente, Lado::Servidor}},
                      CasoConectar{"Fallida", "10.0.0.5", modelo::Intento::Fallido, true, nullptr, false,
                                   {Lado::Cliente, Lado::Servidor}},
                      CasoConectar{"IPv6EntreCorchetes", " [2001:DB8:0:0:0:0:0:5] ", modelo::Intento::Pedido, true,
                                   nullptr, true, {}, "2001:db8::5"},
                      CasoConectar{"EnlaceLocal", "fe80::5%eth0", modelo::Intento::Pedido, true, nullptr, true, {}},
                      CasoConectar{"Nombre", "casa.example.org", modelo::Intento::Pedido, true, nullptr, true, {}},
                      // Bad text reaches no host, and fails later as an unknown name does.
                      CasoConectar{"TextoMalo", "10.0.0.256", modelo::Intento::Fallido, true, nullptr, false,
                                   {Lado::Cliente, Lado::Servidor}, ""},
                      CasoConectar{"SoloEspacios", "  ", modelo::Intento::Fallido, true, nullptr, false,
                                   {Lado::Cliente, Lado::Servidor}, ""}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoEntrante {
  const char* nombre;
  bool alojando;
  bool escuchando;
  std::vector<Lado> cierres;
};
void PrintTo(const CasoEntrante& c, std::ostream* os) { *os << c.nombre; }

class Entrante : public ::testing::TestWithParam<CasoEntrante> {};

TEST_P(Entrante, CierraLoQueEstorbaYAcepta) {
  const CasoEntrante& c = GetParam();
  SesionDePrueba t;
  if (c.alojando) t.alojar();
  t.red.escuchando = c.escuchando;
  // Setting up the hosting case may record closes of its own, so the list is cleared to leave
  // those made for the incoming connection.
  t.red.cierres.clear();
  t->conexionEntrante(7);
  EXPECT_EQ(t.red.cierres, c.cierres);
  EXPECT_EQ(t.red.aceptadas, std::vector<long>{7});
  EXPECT_EQ(t->papel(), Papel::Anfitrion);
  EXPECT_EQ(t->estado(), Estado::Conectado);
}

// The order in cierres is checked too: while listening, the server side closes before the client
// side. An idle session closes nothing and still accepts, ending as host like the others.
INSTANTIATE_TEST_SUITE_P(
    Casos, Entrante,
    ::testing::Values(CasoEntrante{"Escuchando", false, true, {Lado::Servidor, Lado::Cliente}},
                      // Hosting already: that connection closes, and the closed socket takes the new one.
                      CasoEntrante{"YaAlojando", true, false, {Lado::Servidor}},
                      CasoEntrante{"EnReposo", false, false, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Sockets, UnaPeticionAbandonadaEsUnFallo) {
  SesionDePrueba t;
  t->esperar(modelo::Escucha::Red);
  // The text makes the double's accept fail. The session must treat that like any failed
  // connection: back to idle, no role, and the text shown to the player.
  t.red.falloAlAceptar = QStringLiteral("Conexión perdida");
  t->conexionEntrante(3);
  EXPECT_EQ(t->estado(), Estado::Inactivo);
  EXPECT_EQ(t->papel(), Papel::Ninguno);
  EXPECT_TRUE(t.cajas.saw(QStringLiteral("Conexión perdida")));
}

TEST(Sockets, SinRedNoHayDireccionQueMostrar) {
  // The result of leer() is dereferenced unchecked, so the texts in the table must be valid
  // addresses.
  const auto propia = [](const char* texto, modelo::Vigencia v = modelo::Vigencia::Estable) {
    return modelo::DireccionPropia{*modelo::Direccion::leer(QString::fromLatin1(texto)), v};
  };
  const struct {
    QList<modelo::DireccionPropia> propias;
    bool red;
  } kCasos[] = {
      {{}, false},
      {{propia("127.0.0.1"), propia("::1")}, false},
      // A link-local IPv6 address means nothing on another machine.
      {{propia("127.0.0.1"), propia("fe80::1%eth0")}, false},
      {{propia("127.0.0.1"), propia("192.168.1.2")}, true},
      {{propia("::1"), propia("2001:db8::2")}, true},
      {{propia("2001:db8::2", modelo::Vigencia::Temporal)}, true},
  };
  for (const auto& c : kCasos) {
    SesionDePrueba t;
    t.red.propias = c.propias;
    // hayRed() is not a plain query: it also shows the box when it answers false, so it has to run
    // before saw() is asked.
    EXPECT_EQ(t->hayRed(), c.red);
    EXPECT_EQ(t.cajas.saw(QStringLiteral("No hay conexión.")), !c.red);
  }
}
