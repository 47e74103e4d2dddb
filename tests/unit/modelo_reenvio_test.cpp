// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include "Cajas.h"
#include "RouterGrabado.h"
#include "modelo/Reenvio.h"
#include "modelo/Textos.h"

using modelo::Reenvio;
using testing_support::RouterGrabado;
using testing_support::CajasConGuion;

namespace {

// One thing that happens to the forwarding: the session, the switch, the router's answers.
enum class Paso { Esperar, Conectar, Libre, Apagar, Encender, Abierta, Permanente, Ocupada, SinRouter, Renovar, Terminar, Dialogo };

// The switch covers each Paso and has no default, so a compiler that checks enum switches can
// point out a new step left unhandled. Conectar means a connection that came in, since it reports
// Anfitrion.
void dar(Reenvio& r, Paso p) {
  switch (p) {
    case Paso::Esperar: return r.situacion(modelo::Situacion::Esperando);
    case Paso::Conectar: return r.situacion(modelo::Situacion::Anfitrion);
    case Paso::Libre: return r.situacion(modelo::Situacion::Libre);
    case Paso::Apagar: return r.ponerInterruptor(modelo::Interruptor::Apagado);
    case Paso::Encender: return r.ponerInterruptor(modelo::Interruptor::Encendido);
    // The second argument is the length of the lease granted. 3600 leads to a renewal at 1800,
    // while the 0 below stands for a mapping without an end, for which no renewal is scheduled.
    case Paso::Abierta: return r.respuesta(modelo::Puerta::Abierta, 3600);
    case Paso::Permanente: return r.respuesta(modelo::Puerta::Abierta, 0);
    case Paso::Ocupada: return r.respuesta(modelo::Puerta::Ocupada, 0);
    case Paso::SinRouter: return r.respuesta(modelo::Puerta::SinRouter, 0);
    case Paso::Renovar: return r.renovar();
    case Paso::Terminar: return r.terminar();
    case Paso::Dialogo: return r.dialogoAbierto();
  }
}

struct Caso {
  const char* nombre;
  std::vector<Paso> pasos;
  QStringList pedidos;  // what the router was asked, in order
  int avisos;           // boxes telling the port is taken
  // Where the forwarding stands after the last step. Renewing leaves it at Abierta while the new
  // answer is awaited, whereas a first request shows as Pedida.
  Reenvio::Fase fase;
};

// The names contain spaces, which GoogleTest does not allow in test names, so the cases are
// numbered and the name shows up in the printed parameter.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The words in which RouterGrabado notes each request. They are built at run time and have to
// stand before kCasos, which copies them when it is initialised in its turn.
const QString A = QStringLiteral("abrir 3600");
const QString R = QStringLiteral("renovarEn 1800");
const QString Q = QStringLiteral("quitar");
const QString Y = QStringLiteral("quitarYa");
const QString D = QStringLiteral("direccion");
using P = Paso;
using F = Reenvio::Fase;

// In the second row, Esperar asks for the port (A), the answer of 3600 sets the renewal (R) and
// Renovar asks again (A). A request still unanswered is withdrawn with Q like a granted one, but
// after Ocupada or SinRouter nothing is held and no Q is sent. Switching off and on within a wait
// asks again yet does not repeat the box; a new wait does.
const Caso kCasos[] = {
    {"a wait asks once", {P::Esperar}, {A}, 0, F::Pedida},
    {"a granted lease is renewed at half its life", {P::Esperar, P::Abierta, P::Renovar}, {A, R, A}, 0, F::Abierta},
    {"the renewed lease is renewed again", {P::Esperar, P::Abierta, P::Renovar, P::Abierta}, {A, R, A, R}, 0, F::Abierta},
    {"a permanent mapping is never renewed", {P::Esperar, P::Permanente, P::Conectar}, {A}, 0, F::Abierta},
    {"the connection that came in keeps it", {P::Esperar, P::Abierta, P::Conectar, P::Renovar}, {A, R, A}, 0, F::Abierta},
    {"a wait ended without a connection removes it", {P::Esperar, P::Abierta, P::Libre}, {A, R, Q}, 0, F::Fuera},
    {"the end of the connection removes it", {P::Esperar, P::Abierta, P::Conectar, P::Libre}, {A, R, Q}, 0, F::Fuera},
    {"a permanent mapping is removed too", {P::Esperar, P::Permanente, P::Libre}, {A, Q}, 0, F::Fuera},
    {"a request not answered yet is withdrawn", {P::Esperar, P::Libre}, {A, Q}, 0, F::Fuera},
    {"an answer to a withdrawn request is ignored", {P::Esperar, P::Libre, P::Abierta, P::Renovar}, {A, Q}, 0, F::Fuera},
    {"no renewal once the wait is over", {P::Esperar, P::Abierta, P::Libre, P::Renovar}, {A, R, Q}, 0, F::Fuera},
    {"turning the switch off removes it", {P::Esperar, P::Abierta, P::Apagar}, {A, R, Q}, 0, F::Fuera},
    {"turning it on again while waiting asks again", {P::Esperar, P::Abierta, P::Apagar, P::Encender}, {A, R, Q, A}, 0, F::Pedida},
    {"with the switch off a wait asks nothing", {P::Apagar, P::Esperar, P::Conectar, P::Libre}, {}, 0, F::Fuera},
    {"turned on while connected: nothing to wait for", {P::Apagar, P::Esperar, P::Conectar, P::Encender}, {}, 0, F::Fuera},
    {"a port taken elsewhere is told", {P::Esperar, P::Ocupada}, {A}, 1, F::Ocupada},
    {"and told once per wait", {P::Esperar, P::Ocupada, P::Apagar, P::Encender, P::Ocupada}, {A, A}, 1, F::Ocupada},
    {"a new wait tells it again", {P::Esperar, P::Ocupada, P::Libre, P::Esperar, P::Ocupada}, {A, A}, 2, F::Ocupada},
    {"a port taken is neither renewed nor removed", {P::Esperar, P::Ocupada, P::Renovar, P::Libre}, {A}, 1, F::Fuera},
    {"no router: the wait goes on without asking again", {P::Esperar, P::SinRouter, P::Renovar, P::Conectar}, {A}, 0, F::SinRouter},
    {"one mapping per wait", {P::Esperar, P::SinRouter, P::Libre, P::Esperar}, {A, A}, 0, F::Pedida},
    {"the end of the program removes it at once", {P::Esperar, P::Abierta, P::Terminar}, {A, R, Y}, 0, F::Fuera},
    {"and withdraws a request under way", {P::Esperar, P::Terminar}, {A, Y}, 0, F::Fuera},
    {"the end of the program with nothing held", {P::Esperar, P::SinRouter, P::Terminar}, {A}, 0, F::Fuera},
    {"the dialog asks for the address", {P::Dialogo}, {D}, 0, F::Fuera},
    {"but not with the switch off", {P::Apagar, P::Dialogo}, {}, 0, F::Fuera},
};

class Decisiones : public ::testing::TestWithParam<Caso> {};

TEST_P(Decisiones, WhatTheRouterIsAsked) {
  const Caso& c = GetParam();
  // cajas and router are declared before r, so they are destroyed after it, and r still has both
  // while it is being torn down.
  CajasConGuion cajas;
  RouterGrabado<> router;
  Reenvio r(cajas);
  r.ponerRouter(&router);
  for (Paso p : c.pasos) dar(r, p);
  EXPECT_EQ(router.pedidos, c.pedidos);
  EXPECT_EQ(static_cast<int>(cajas.shown.size()), c.avisos);
  EXPECT_EQ(r.fase(), c.fase);
}

INSTANTIATE_TEST_SUITE_P(Reenvio, Decisiones, ::testing::ValuesIn(kCasos));

TEST(Reenvio, ThePortTakenElsewhereBox) {
  CajasConGuion cajas;
  RouterGrabado<> router;
  Reenvio r(cajas);
  r.ponerRouter(&router);
  dar(r, Paso::Esperar);
  dar(r, Paso::Ocupada);
  ASSERT_EQ(cajas.shown.size(), 1u);
  EXPECT_EQ(cajas.shown[0].text, QStringLiteral("El router ya envía el puerto 1500 a otro equipo.\r\n"
                                                "Solo podrán conectarse a usted desde la red local."));
  EXPECT_EQ(cajas.shown[0].flags, 64);
  EXPECT_EQ(cajas.shown[0].title, QStringLiteral("Zafrena"));
}

// The renewal follows the lease the router granted, not the 3600 asked for: 120 gives 60. Half of
// 1 would be 0 in whole numbers, so the delay is held at 1 at least.
TEST(Reenvio, ALeaseGrantedShorterIsRenewedSooner) {
  CajasConGuion cajas;
  RouterGrabado<> router;
  Reenvio r(cajas);
  r.ponerRouter(&router);
  r.situacion(modelo::Situacion::Esperando);
  r.respuesta(modelo::Puerta::Abierta, 120);
  r.renovar();
  r.respuesta(modelo::Puerta::Abierta, 1);
  EXPECT_EQ(router.pedidos, (QStringList{A, QStringLiteral("renovarEn 60"), A, QStringLiteral("renovarEn 1")}));
}

// ponerRouter is not called, so r has no router to ask. The steps still have to run through
// without showing a box and end at Fuera, and Terminar has to cope with having nothing to remove.
TEST(Reenvio, WithoutARouterNothingIsAsked) {
  CajasConGuion cajas;
  Reenvio r(cajas);
  for (Paso p : {P::Esperar, P::Dialogo, P::Conectar, P::Apagar, P::Encender, P::Libre, P::Terminar}) dar(r, p);
  EXPECT_EQ(r.fase(), F::Fuera);
  EXPECT_TRUE(cajas.shown.empty());
}

TEST(Reenvio, WhereTheSessionStands) {
  using modelo::Estado;
  using modelo::Orden;
  using modelo::Situacion;
  const struct {
    Estado estado;
    // The order tells apart the two ways of being Conectado: after Esperar the other side came in
    // and this one is Anfitrion, after Conectar this side called out and needs no open port.
    Orden orden;
    // Takes precedence: a game against the computer counts as Libre even while waiting or
    // connected, so no port is opened for it.
    bool contraOrdenador;
    Situacion situacion;
  } kCasosSesion[] = {
      {Estado::Inactivo, Orden::Ninguna, false, Situacion::Libre},
      {Estado::Esperando, Orden::Esperar, false, Situacion::Esperando},
      {Estado::Esperando, Orden::Esperar, true, Situacion::Libre},
      {Estado::Conectado, Orden::Esperar, false, Situacion::Anfitrion},
      {Estado::Conectado, Orden::Esperar, true, Situacion::Libre},
      {Estado::Conectado, Orden::Conectar, false, Situacion::Libre},
      {Estado::Inactivo, Orden::Conectar, false, Situacion::Libre},
      {Estado::Cerrado, Orden::Ninguna, false, Situacion::Libre},
      {Estado::Desconectado, Orden::Ninguna, false, Situacion::Libre},
  };
  for (const auto& c : kCasosSesion) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.estado) << "/" << static_cast<int>(c.orden) << "/" << c.contraOrdenador);
    EXPECT_EQ(modelo::situacionDe(c.estado, c.orden, c.contraOrdenador), c.situacion);
  }
}

// ---------------------------------------------------------------- what "Obtener mi IP" adds

TEST(Reenvio, WhatTheIpDialogSays) {
  const QString abierto = QStringLiteral("El puerto 1500 está abierto en el router.");
  const QString ocupado = QStringLiteral("El router ya envía el puerto 1500 a otro equipo.");
  const QString seAbre = QStringLiteral("El puerto 1500 se abre en el router mientras espera la conexión.");
  const QString privada = QStringLiteral(
      "Su router no tiene una dirección pública: un amigo de fuera no puede llegar hasta aquí. Que espere él y usted se conecta.");
  const QString conIPv6 = QStringLiteral(
      "Su router no tiene una dirección IPv4 pública. Un amigo con IPv6 puede conectarse a su dirección IPv6; si no, que "
      "espere él y usted se conecta.");
  // What this machine can give a friend.
  const QStringList soloIPv4{QStringLiteral("192.168.1.20")};
  // The second address counts as global in lineasIP and turns the advice from privada to conIPv6
  // when the router's own address is private.
  const QStringList conGlobal{QStringLiteral("192.168.1.20"), QStringLiteral("2001:db8::20")};
  const struct {
    const char* direccion;
    std::vector<Paso> pasos;
    // Empty where the address is not taken up. Then lineasIP has nothing to say and onCambio stays
    // silent.
    std::optional<modelo::LineasIP> lineas;
    QStringList propias;
  } kCasosIP[] = {
      // Nothing that reaches anywhere, or not IPv4: the router gave no address.
      {"0.0.0.0", {P::Esperar, P::Abierta}, std::nullopt, soloIPv4},
      {"127.0.0.1", {}, std::nullopt, soloIPv4},
      {"169.254.0.1", {}, std::nullopt, soloIPv4},
      {"2001:db8::1", {}, std::nullopt, conGlobal},
      {"::ffff:203.0.113.5", {}, std::nullopt, soloIPv4},
      {"203.0.113.5", {}, modelo::LineasIP{QStringLiteral("203.0.113.5"), seAbre}, soloIPv4},
      {"203.0.113.5", {P::Esperar}, modelo::LineasIP{QStringLiteral("203.0.113.5"), seAbre}, soloIPv4},
      {"203.0.113.5", {P::Esperar, P::Abierta}, modelo::LineasIP{QStringLiteral("203.0.113.5"), abierto}, conGlobal},
      {"203.0.113.5", {P::Esperar, P::Abierta, P::Libre}, modelo::LineasIP{QStringLiteral("203.0.113.5"), seAbre}, soloIPv4},
      {"203.0.113.5", {P::Esperar, P::Ocupada}, modelo::LineasIP{QStringLiteral("203.0.113.5"), ocupado}, soloIPv4},
      {"203.0.113.5", {P::Esperar, P::SinRouter}, modelo::LineasIP{QStringLiteral("203.0.113.5"), seAbre}, soloIPv4},
      {"10.0.0.1", {P::Esperar, P::Abierta}, modelo::LineasIP{QStringLiteral("10.0.0.1"), privada}, soloIPv4},
      {"172.31.0.1", {}, modelo::LineasIP{QStringLiteral("172.31.0.1"), privada}, soloIPv4},
      {"172.32.0.1", {}, modelo::LineasIP{QStringLiteral("172.32.0.1"), seAbre}, soloIPv4},
      {"192.168.1.20", {}, modelo::LineasIP{QStringLiteral("192.168.1.20"), privada}, soloIPv4},
      {"100.64.0.1", {}, modelo::LineasIP{QStringLiteral("100.64.0.1"), privada}, soloIPv4},
      {"100.127.255.255", {}, modelo::LineasIP{QStringLiteral("100.127.255.255"), privada}, soloIPv4},
      {"100.128.0.0", {}, modelo::LineasIP{QStringLiteral("100.128.0.0"), seAbre}, soloIPv4},
      {"11.0.0.1", {}, modelo::LineasIP{QStringLiteral("11.0.0.1"), seAbre}, soloIPv4},
      // Behind the provider's NAT, a global IPv6 address of this machine's is the way in.
      {"100.64.0.1", {}, modelo::LineasIP{QStringLiteral("100.64.0.1"), conIPv6}, conGlobal},
      {"10.0.0.1", {P::Esperar, P::Abierta}, modelo::LineasIP{QStringLiteral("10.0.0.1"), conIPv6}, conGlobal},
      {"10.0.0.1", {}, modelo::LineasIP{QStringLiteral("10.0.0.1"), privada}, {QStringLiteral("fd00::1")}},
  };
  for (const auto& c : kCasosIP) {
    SCOPED_TRACE(c.direccion);
    CajasConGuion cajas;
    RouterGrabado<> router;
    Reenvio r(cajas);
    r.ponerRouter(&router);
    int cambios = 0;
    r.onCambio = [&] { ++cambios; };
    for (Paso p : c.pasos) dar(r, p);
    // The steps may raise changes too; subtracting those already counted leaves what the address
    // alone causes.
    const int antes = cambios;
    const auto direccion = modelo::Direccion::leer(QString::fromLatin1(c.direccion));
    ASSERT_TRUE(direccion);
    r.direccionRecibida(*direccion);
    EXPECT_EQ(cambios - antes, c.lineas ? 1 : 0) << "the dialog hears of a new address";
    QList<modelo::Direccion> propias;
    for (const QString& t : c.propias) propias.append(*modelo::Direccion::leer(t));
    EXPECT_EQ(r.lineasIP(propias), c.lineas);
  }
}

}  // namespace
