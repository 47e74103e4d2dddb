// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// When the session calls a player who may be looking elsewhere: the opponent's moves, questions,
// answers, results, chat lines and set-ups, and the connection made or lost; never for this
// side's own doings, nor for what the session answers unseen. The call comes before the box a
// message brings, which holds the session until the player answers it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModeloDobles.h"

using modelo::Lado;
using testing_support::SesionDePrueba;
using testing_support::ShownBox;

namespace {

using Preparar = std::function<void(SesionDePrueba&)>;

// The host, connected, no game.
void conectado(SesionDePrueba& t) { t.alojar(); }
// The host plays red in a friendly game; yellow to move.
void amistosa(SesionDePrueba& t) {
  t.alojar();
  t.recibir(QStringLiteral("EAmarillas"));
  t.recibir(QStringLiteral("EAmistoso"));
}
// ... yellow dropped into column 4.
void amarillaMovio(SesionDePrueba& t) {
  amistosa(t);
  t.recibir(QStringLiteral("41"));
}
// ... and red answered on top of it.
void ambosMovieron(SesionDePrueba& t) {
  amarillaMovio(t);
  t->pulsarTablero(4);
}
// The host plays red in a challenge game; yellow to move.
void reto(SesionDePrueba& t) {
  t.alojar();
  t.recibir(QStringLiteral("EAmarillas"));
  t.recibir(QStringLiteral("EReto"));
}
// The connecting side plays red in a challenge game.
void retoConectando(SesionDePrueba& t) {
  t.conectar();
  t.recibir(QStringLiteral("EAmarillas"));
  t.recibir(QStringLiteral("EReto"));
}

// A case: the arrangement, then what happens, and whether the player is called for it.
struct Caso {
  const char* name;
  Preparar before;
  Preparar accion;
  bool llama;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.name; }

class Atencion : public ::testing::TestWithParam<Caso> {};

TEST_P(Atencion, CallsThePlayerOnlyForWhatThePlayerShouldSee) {
  const Caso& c = GetParam();
  SesionDePrueba t;
  c.before(t);
  t.red.olvidar();
  t.cajas.clear();
  t.vista.atenciones = 0;
  // Each box notes whether the player had been called by the time it came up.
  std::vector<bool> llamadoAntesDeCaja;
  t.cajas.onShow = [&](const ShownBox&) { llamadoAntesDeCaja.push_back(t.vista.atenciones > 0); };
  c.accion(t);
  EXPECT_EQ(t.vista.atenciones > 0, c.llama) << t.vista.atenciones << " calls";
  if (c.llama) {
    for (bool llamado : llamadoAntesDeCaja) EXPECT_TRUE(llamado) << "a box came up before the call";
  }
}

Preparar recibe(const char* texto) {
  return [texto](SesionDePrueba& t) { t.recibir(QString::fromUtf8(texto)); };
}

const auto nombre = [](const auto& info) { return std::string(info.param.name); };

// ---------------------------------------------------------------- received messages

INSTANTIATE_TEST_SUITE_P(
    Recibidos, Atencion,
    ::testing::Values(Caso{"Jugada", amistosa, recibe("41"), true},
                      Caso{"JugadaSinPartida", conectado, recibe("41"), false},
                      Caso{"JugadaEnCasillaOcupada", amarillaMovio, recibe("41"), false},
                      Caso{"CodigoFueraDelTablero", amistosa, recibe("81"), false},
                      Caso{"PreguntaAnular", amarillaMovio, recibe("Anular"), true},
                      // Crossed an own move: refused with no question.
                      Caso{"AnularRechazadoSinPreguntar", ambosMovieron, recibe("Anular"), false},
                      Caso{"AnularSinJugada", amistosa, recibe("Anular"), false},
                      Caso{"RespuestaAnularOK", ambosMovieron, recibe("AnularOK"), true},
                      Caso{"RespuestaAnularC", ambosMovieron, recibe("AnularC"), true},
                      Caso{"PreguntaRehacer", amarillaMovio, recibe("Rehacer"), true},
                      Caso{"RespuestaRehacerOK", ambosMovieron, recibe("RehacerOK"), true},
                      Caso{"RespuestaRehacerC", ambosMovieron, recibe("RehacerC"), true},
                      Caso{"Pierdes", amarillaMovio, recibe("Pierdes"), true},
                      Caso{"PierdesR", reto, recibe("PierdesR"), true},
                      Caso{"Empate", amarillaMovio, recibe("Empate"), true},
                      Caso{"EmpateR", reto, recibe("EmpateR"), true},
                      Caso{"LineaDeChat", conectado, recibe("Chat<Pepe>hola"), true},
                      Caso{"ChatVacio", conectado, recibe("Chat"), false},
                      Caso{"PreparacionColor", conectado, recibe("EAmarillas"), true},
                      Caso{"PreparacionTipo", conectado, recibe("EReto"), true},
                      Caso{"Ranking", conectado, recibe("R1/2/3/4"), false},
                      // Answered with the last move, nothing shown.
                      Caso{"Lag", ambosMovieron, recibe("Lag"), false},
                      Caso{"Close", conectado, recibe("Close"), true},
                      Caso{"CloseR", reto, recibe("CloseR"), true},
                      Caso{"SCloseR", retoConectando, recibe("SCloseR"), true},
                      Caso{"TextoDesconocido", conectado, recibe("hola"), false}),
    nombre);

// ---------------------------------------------------------------- the connection's own events

void esperando(SesionDePrueba& t) {
  t->empezarEspera();
  t->esperando();
}
void conectando(SesionDePrueba& t) {
  t->abrirConectar();
  t->conexionSolicitada();
  t->dialogoConectarCerrado();
}
// The connecting side left the connection and waits for the host to close it.
void dejoLaConexion(SesionDePrueba& t) {
  t.conectar();
  t.cajas.answer(modelo::mb::Yes);
  t->desconectar();
}

INSTANTIATE_TEST_SUITE_P(
    Eventos, Atencion,
    ::testing::Values(
        Caso{"Aceptada", esperando,
             [](SesionDePrueba& t) {
               t.red.servidorAbierto = true;
               t->aceptada();
             },
             true},
        Caso{"Conectada", conectando,
             [](SesionDePrueba& t) {
               t.red.clienteAbierto = true;
               t->conectada();
             },
             true},
        Caso{"CerradaPorElContrario", conectado, [](SesionDePrueba& t) { t->cerrada(Lado::Servidor); }, true},
        Caso{"CerradaPorElHost", [](SesionDePrueba& t) { t.conectar(); },
             [](SesionDePrueba& t) { t->cerrada(Lado::Cliente); }, true},
        Caso{"ErrorConectado", conectado, [](SesionDePrueba& t) { t->fallo(Lado::Servidor, QStringLiteral("Error de red")); },
             true},
        Caso{"ErrorAlConectar", conectando,
             [](SesionDePrueba& t) { t->fallo(Lado::Cliente, QStringLiteral("Conexión rechazada")); }, true},
        // The close this side asked for only confirms its own leave.
        Caso{"CierreTrasDejarLaConexion", dejoLaConexion, [](SesionDePrueba& t) { t->cerrada(Lado::Cliente); }, false}),
    nombre);

// ---------------------------------------------------------------- this side's own doings

// An own action, its boxes answered Yes; it must have done something (a send, a box, the
// connection ended) for its silence to mean anything.
Preparar propia(void (*accion)(SesionDePrueba&)) {
  return [accion](SesionDePrueba& t) {
    t.cajas.answer(modelo::mb::Yes);
    accion(t);
    EXPECT_TRUE(!t.red.envios.empty() || !t.cajas.shown.empty() || t->estado() != modelo::Estado::Conectado)
        << "the action did nothing";
  };
}

INSTANTIATE_TEST_SUITE_P(
    Propios, Atencion,
    ::testing::Values(Caso{"Jugada", amarillaMovio, propia([](SesionDePrueba& t) { t->pulsarTablero(3); }), false},
                      Caso{"JugadaGanadora",
                           [](SesionDePrueba& t) {
                             amistosa(t);
                             for (const char* jugada : {"11", "12", "13"}) {
                               t.recibir(QString::fromLatin1(jugada));
                               t->pulsarTablero(2);
                             }
                             t.recibir(QStringLiteral("71"));
                           },
                           propia([](SesionDePrueba& t) { t->pulsarTablero(2); }), false},
                      Caso{"PedirAnular", ambosMovieron, propia([](SesionDePrueba& t) { t->pedirAnular(); }), false},
                      Caso{"PedirRehacer", ambosMovieron, propia([](SesionDePrueba& t) { t->pedirRehacer(); }), false},
                      Caso{"PedirLag", ambosMovieron, propia([](SesionDePrueba& t) { t->pedirLag(); }), false},
                      Caso{"Preparar", conectado,
                           propia([](SesionDePrueba& t) { t.elegir(QStringLiteral("A"), QStringLiteral("R")); }), false},
                      Caso{"DesconectarComoHost", conectado, propia([](SesionDePrueba& t) { t->desconectar(); }), false},
                      Caso{"DejarElRetoComoHost", reto, propia([](SesionDePrueba& t) { t->desconectar(); }), false},
                      Caso{"SalirComoHost", conectado, propia([](SesionDePrueba& t) { t->salir(); }), false}),
    nombre);

}  // namespace
