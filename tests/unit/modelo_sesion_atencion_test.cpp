// When the session calls a player who may be looking elsewhere: the opponent's moves, questions,
// answers, results, chat lines and set-ups, and the connection made or lost; never for this
// side's own doings, nor for what the session answers unseen. The call comes before the box a
// message brings, which holds the session until the player answers it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ModeloDoubles.h"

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

// Forgets what the arrangement recorded; from then on each box notes whether the player had
// been called by the time it came up.
void observar(SesionDePrueba& t, std::vector<bool>& llamadoAntesDeCaja) {
  t.red.olvidar();
  t.cajas.clear();
  t.vista.atenciones = 0;
  t.cajas.onShow = [&t, &llamadoAntesDeCaja](const ShownBox&) { llamadoAntesDeCaja.push_back(t.vista.atenciones > 0); };
}

struct Recibido {
  const char* name;
  Preparar before;
  const char* text;
  bool llama;
};

void PrintTo(const Recibido& c, std::ostream* os) { *os << c.name; }

class Recibidos : public ::testing::TestWithParam<Recibido> {};

TEST_P(Recibidos, CallThePlayerOnlyForWhatThePlayerShouldSee) {
  const Recibido& c = GetParam();
  SesionDePrueba t;
  c.before(t);
  std::vector<bool> llamadoAntesDeCaja;
  observar(t, llamadoAntesDeCaja);
  t.recibir(QString::fromUtf8(c.text));
  EXPECT_EQ(t.vista.atenciones > 0, c.llama) << t.vista.atenciones << " calls";
  for (bool llamado : llamadoAntesDeCaja) EXPECT_TRUE(llamado) << "a box came up before the call";
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Recibidos,
    ::testing::Values(Recibido{"Jugada", amistosa, "41", true},
                      Recibido{"JugadaSinPartida", conectado, "41", false},
                      Recibido{"JugadaEnCasillaOcupada", amarillaMovio, "41", false},
                      Recibido{"CodigoFueraDelTablero", amistosa, "81", false},
                      Recibido{"PreguntaAnular", amarillaMovio, "Anular", true},
                      // Crossed an own move: refused with no question.
                      Recibido{"AnularRechazadoSinPreguntar", ambosMovieron, "Anular", false},
                      Recibido{"AnularSinJugada", amistosa, "Anular", false},
                      Recibido{"RespuestaAnularOK", ambosMovieron, "AnularOK", true},
                      Recibido{"RespuestaAnularC", ambosMovieron, "AnularC", true},
                      Recibido{"PreguntaRehacer", amarillaMovio, "Rehacer", true},
                      Recibido{"RespuestaRehacerOK", ambosMovieron, "RehacerOK", true},
                      Recibido{"RespuestaRehacerC", ambosMovieron, "RehacerC", true},
                      Recibido{"Pierdes", amarillaMovio, "Pierdes", true},
                      Recibido{"PierdesR", reto, "PierdesR", true},
                      Recibido{"Empate", amarillaMovio, "Empate", true},
                      Recibido{"EmpateR", reto, "EmpateR", true},
                      Recibido{"LineaDeChat", conectado, "Chat<Pepe>hola", true},
                      Recibido{"ChatVacio", conectado, "Chat", false},
                      Recibido{"PreparacionColor", conectado, "EAmarillas", true},
                      Recibido{"PreparacionTipo", conectado, "EReto", true},
                      Recibido{"Ranking", conectado, "R1/2/3/4", false},
                      // Answered with the last move, nothing shown.
                      Recibido{"Lag", ambosMovieron, "Lag", false},
                      Recibido{"Close", conectado, "Close", true},
                      Recibido{"CloseR", reto, "CloseR", true},
                      Recibido{"SCloseR", retoConectando, "SCloseR", true},
                      Recibido{"TextoDesconocido", conectado, "hola", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the connection's own events

struct Evento {
  const char* name;
  Preparar before;
  Preparar evento;
  bool llama;
};

void PrintTo(const Evento& c, std::ostream* os) { *os << c.name; }

class Eventos : public ::testing::TestWithParam<Evento> {};

TEST_P(Eventos, CallThePlayerWhenTheConnectionIsMadeOrLost) {
  const Evento& c = GetParam();
  SesionDePrueba t;
  c.before(t);
  std::vector<bool> llamadoAntesDeCaja;
  observar(t, llamadoAntesDeCaja);
  c.evento(t);
  EXPECT_EQ(t.vista.atenciones > 0, c.llama) << t.vista.atenciones << " calls";
  for (bool llamado : llamadoAntesDeCaja) EXPECT_TRUE(llamado) << "a box came up before the call";
}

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
    Tabla, Eventos,
    ::testing::Values(
        Evento{"Aceptada", esperando,
               [](SesionDePrueba& t) {
                 t.red.servidorAbierto = true;
                 t->aceptada();
               },
               true},
        Evento{"Conectada", conectando,
               [](SesionDePrueba& t) {
                 t.red.clienteAbierto = true;
                 t->conectada();
               },
               true},
        Evento{"CerradaPorElContrario", conectado, [](SesionDePrueba& t) { t->cerrada(Lado::Servidor); }, true},
        Evento{"CerradaPorElHost", [](SesionDePrueba& t) { t.conectar(); },
               [](SesionDePrueba& t) { t->cerrada(Lado::Cliente); }, true},
        Evento{"ErrorConectado", conectado, [](SesionDePrueba& t) { t->fallo(Lado::Servidor, QStringLiteral("Error de red")); },
               true},
        Evento{"ErrorAlConectar", conectando,
               [](SesionDePrueba& t) { t->fallo(Lado::Cliente, QStringLiteral("Conexión rechazada")); }, true},
        // The close this side asked for only confirms its own leave.
        Evento{"CierreTrasDejarLaConexion", dejoLaConexion, [](SesionDePrueba& t) { t->cerrada(Lado::Cliente); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- this side's own doings

struct Propio {
  const char* name;
  Preparar before;
  Preparar accion;
  int respuesta;  // the answer to the boxes it brings
};

void PrintTo(const Propio& c, std::ostream* os) { *os << c.name; }

class Propios : public ::testing::TestWithParam<Propio> {};

TEST_P(Propios, NeverCallThePlayer) {
  const Propio& c = GetParam();
  SesionDePrueba t;
  c.before(t);
  std::vector<bool> llamadoAntesDeCaja;
  observar(t, llamadoAntesDeCaja);
  t.cajas.answer(c.respuesta);
  c.accion(t);
  EXPECT_EQ(t.vista.atenciones, 0);
  // Each action did what it does: a send, a box or a change of state.
  EXPECT_TRUE(!t.red.envios.empty() || !t.cajas.shown.empty() || t->estado() != modelo::Estado::Conectado)
      << "the action did nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Propios,
    ::testing::Values(
        Propio{"Jugada", amarillaMovio, [](SesionDePrueba& t) { t->pulsarTablero(3); }, modelo::mb::Ok},
        Propio{"JugadaGanadora",
               [](SesionDePrueba& t) {
                 amistosa(t);
                 for (const char* jugada : {"11", "12", "13"}) {
                   t.recibir(QString::fromLatin1(jugada));
                   t->pulsarTablero(2);
                 }
                 t.recibir(QStringLiteral("71"));
               },
               [](SesionDePrueba& t) { t->pulsarTablero(2); }, modelo::mb::Ok},
        Propio{"PedirAnular", ambosMovieron, [](SesionDePrueba& t) { t->pedirAnular(); }, modelo::mb::Ok},
        Propio{"PedirRehacer", ambosMovieron, [](SesionDePrueba& t) { t->pedirRehacer(); }, modelo::mb::Ok},
        Propio{"PedirLag", ambosMovieron, [](SesionDePrueba& t) { t->pedirLag(); }, modelo::mb::Ok},
        Propio{"Preparar", conectado, [](SesionDePrueba& t) { t.elegir(QStringLiteral("A"), QStringLiteral("R")); },
               modelo::mb::Ok},
        Propio{"DesconectarComoHost", conectado, [](SesionDePrueba& t) { t->desconectar(); }, modelo::mb::Yes},
        Propio{"DejarElRetoComoHost", reto, [](SesionDePrueba& t) { t->desconectar(); }, modelo::mb::Yes},
        Propio{"SalirComoHost", conectado, [](SesionDePrueba& t) { t->salir(); }, modelo::mb::Yes}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
