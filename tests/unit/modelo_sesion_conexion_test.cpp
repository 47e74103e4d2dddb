/*
 * Takes a session into a connection and out again, on either side, with doubles standing in for
 * the sockets, the view and the boxes. A host goes through empezarEspera, esperando and aceptada;
 * the connecting side through abrirConectar, conexionSolicitada, dialogoConectarCerrado and
 * conectada. The tests set the open flag in t.red by hand before they report the matching event.
 * The host sends its ranking on acceptance, while the connecting side holds its own back until the
 * host's arrives. The table of endings then checks that a close or a failure clears what the
 * connection held and that a new wait can start.
 */
#include <gtest/gtest.h>

#include "ModeloDoubles.h"

using modelo::Estado;
using modelo::Lado;
using modelo::Sonido;
using testing_support::Envio;
using testing_support::SesionDePrueba;

namespace {

// No test here loads or edits a nickname, so the expected line carries "Nick".
const QString kVersionDe = QStringLiteral("ChatNick esta usando Zafrena Versión 1.9");

// Builds the four figures in the form ranking().contrario() is compared in: as text, because the
// labels can also be blank, which numbers could not express.
std::array<QString, 4> figuras(const char* a, const char* b, const char* c, const char* d) {
  return {QString::fromLatin1(a), QString::fromLatin1(b), QString::fromLatin1(c), QString::fromLatin1(d)};
}

}  // namespace

// ---------------------------------------------------------------- ways in

TEST(Conexion, AlojarEsperaTomaLaConexionYSePresenta) {
  SesionDePrueba t;
  // Loaded before the connection because the acceptance sends it straight away: {7, 3, 2, 2} goes
  // out as R7/3/2/2.
  t->cargarRanking({7, 3, 2, 2});
  ASSERT_TRUE(t->empezarEspera());
  EXPECT_TRUE(t->esperaMarcada());
  EXPECT_EQ(t->estado(), Estado::Inactivo);
  // A wait or a connect under way refuses both commands.
  EXPECT_FALSE(t->empezarEspera());
  EXPECT_FALSE(t->abrirConectar());
  t->esperando();
  EXPECT_EQ(t->estado(), Estado::Esperando);
  EXPECT_FALSE(t->conectado());

  t.red.servidorAbierto = true;
  t->aceptada();
  EXPECT_EQ(t->estado(), Estado::Conectado);
  EXPECT_EQ(t->papel(), modelo::Papel::Anfitrion);
  EXPECT_TRUE(t->esperaMarcada());
  EXPECT_FALSE(t->conectarMarcado());
  EXPECT_TRUE(t->partida().lagPermitido());
  EXPECT_EQ(t.vista.sonidos, std::vector<Sonido>{Sonido::Conexion});
  EXPECT_TRUE(t.vista.eventos.contains(QStringLiteral("saludo")));
  EXPECT_EQ(t.red.envios, (std::vector<Envio>{{Lado::Servidor, QStringLiteral("R7/3/2/2")}}));

  // The opponent's ranking: shown, answered with the version line.
  t.red.olvidar();
  t.recibir(QStringLiteral("R12/5/6/1"));
  EXPECT_EQ(t->ranking().contrario(), figuras("12", "5", "6", "1"));
  EXPECT_EQ(t.red.textos(), QStringList{kVersionDe});
  EXPECT_TRUE(t.cajas.shown.empty());
}

// The figures {3, 0, 2, 1} must not leave at conectada. They go out as R3/0/2/1 when the host's R
// message comes in, followed by the version line, and only that once.
TEST(Conexion, ConectarPresentaSuRankingSoloAlLlegarElDelHost) {
  SesionDePrueba t;
  t->cargarRanking({3, 0, 2, 1});
  ASSERT_TRUE(t->abrirConectar());
  EXPECT_TRUE(t->conectarMarcado());
  EXPECT_TRUE(t->dialogoConectar());
  EXPECT_FALSE(t->empezarEspera());
  // Comes before the dialog closes, and that order is what tells a connection under way from a
  // cancelled dialog: without it, closing the dialog clears the tick.
  t->conexionSolicitada();
  EXPECT_TRUE(t->conexionPedida());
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
  EXPECT_EQ(t.red.envios, (std::vector<Envio>{{Lado::Cliente, QStringLiteral("R3/0/2/1")}, {Lado::Cliente, kVersionDe}}));
  EXPECT_EQ(t->ranking().contrario(), figuras("12", "5", "6", "1"));

  // Later arrivals send no ranking again.
  t.red.olvidar();
  t.recibir(QStringLiteral("ChatX"));
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_EQ(t.vista.chat, QStringList{QStringLiteral("X")});
  EXPECT_TRUE(t.cajas.shown.empty());
}

// The dialog closes with no connection asked for. The tick must stay off through an activation as
// well, and a wait must be accepted again, which it would not be with a connect still under way.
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
  t->esperaFallida();
  ASSERT_EQ(t.cajas.shown.size(), 1u);
  EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("Puerto ya preparado."));
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Critical);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Error"));
  EXPECT_FALSE(t->esperaMarcada());
  EXPECT_EQ(t->estado(), Estado::Inactivo);
  // A second wait being accepted shows that the failed one no longer counts as under way.
  EXPECT_TRUE(t->empezarEspera());
}

TEST(Conexion, UnEnvioRechazadoSeAvisa) {
  SesionDePrueba t;
  t.alojar();
  t.red.acepta = false;
  t->enviar(QStringLiteral("41"));
  ASSERT_EQ(t.cajas.shown.size(), 1u);
  EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("El puerto no acepta sendas."));
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Critical);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Error"));
  // A refused send only brings the box; the connection stays up.
  EXPECT_TRUE(t->servidorConectado());
}

// ---------------------------------------------------------------- ways out: a close or a failure

struct CasoFin {
  const char* nombre;
  // Not read when esperando is set, because that case goes straight to the waiting state.
  bool alojando;
  bool esperando;  // only waiting, no connection yet
  bool falla;      // else the peer closed
  Lado lado;
};
void PrintTo(const CasoFin& c, std::ostream* os) { *os << c.nombre; }

class FinDeLaConexion : public ::testing::TestWithParam<CasoFin> {};

// Gives the session something to lose, ends the connection by a close or a failure, and then hosts
// again on the same session. The second hosting matters because leftovers of the first, such as a
// tick or the old opponent's figures, could block or spoil it.
TEST_P(FinDeLaConexion, DejaLaSesionLibreParaOtra) {
  const CasoFin c = GetParam();
  SesionDePrueba t;
  if (c.esperando) {
    t.llevarA(Estado::Esperando);
  } else {
    if (c.alojando) t.alojar();
    else t.conectar();
    // The opponent's figures and a set-up message come in first, so that the checks for blank
    // labels and no game have something to clear.
    t.recibir(QStringLiteral("R3/0/2/1"));
    t.recibir(QStringLiteral("ERojas"));
  }
  // Forgets the sends and boxes of the arrangement, so that the checks below see only what the
  // ending itself produces.
  t.red.olvidar();
  t.cajas.clear();

  if (c.falla) t->fallo(c.lado, QStringLiteral("Sin recursos para el socket"));
  else t->cerrada(c.lado);

  // A failure shows the text it was given, unchanged, while a close by the other side shows no
  // box.
  if (c.falla) {
    ASSERT_EQ(t.cajas.shown.size(), 1u);
    EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("Sin recursos para el socket"));
    EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Critical);
    EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Error"));
  } else {
    EXPECT_TRUE(t.cajas.shown.empty());
  }
  // The two endings differ here: a failure goes back to Inactivo, a close stays visible as
  // Cerrado. Both must accept a new wait further down.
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

// Both sides are run through both endings. The last case fails while still waiting, with no
// opponent yet, and must leave the session just as free.
INSTANTIATE_TEST_SUITE_P(Tabla, FinDeLaConexion,
                         ::testing::Values(CasoFin{"host_cerrado", true, false, false, Lado::Servidor},
                                           CasoFin{"cliente_cerrado", false, false, false, Lado::Cliente},
                                           CasoFin{"host_falla", true, false, true, Lado::Servidor},
                                           CasoFin{"cliente_falla", false, false, true, Lado::Cliente},
                                           CasoFin{"falla_esperando", true, true, true, Lado::Servidor}),
                         [](const auto& info) { return std::string(info.param.nombre); });
