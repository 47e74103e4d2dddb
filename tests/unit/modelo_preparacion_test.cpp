// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Eleccion.h"
#include "ModeloDobles.h"

using modelo::Estado;
using modelo::Lado;
using modelo::Tipo;
using testing_support::SesionDePrueba;

namespace {

// Builds the expected list in the same type that red.textos() gives, so both the order and the
// number of the sent texts are compared.
QStringList textos(std::initializer_list<const char*> l) {
  QStringList t;
  for (const char* s : l) t << QString::fromLatin1(s);
  return t;
}

}  // namespace

// ---------------------------------------------------------------- the New Game dialog's choice

struct Eleccion {
  // "A" stands for yellow and "R" for red in the colour; in the kind, "A" is friendly and "R" a
  // challenge. The same letter thus means different things in the two fields.
  const char* color;
  const char* tipo;
};
void PrintTo(const Eleccion& e, std::ostream* os) { *os << e.color << e.tipo; }

class NuevoAceptado : public ::testing::TestWithParam<Eleccion> {};

// The session is not activated after the acceptance, so the test sees the state between closing
// the dialog and sending.
TEST_P(NuevoAceptado, GuardaLaEleccionYEmpiezaLaPartidaSinEnviarAun) {
  const Eleccion e = GetParam();
  SesionDePrueba t;
  t.alojar();
  t->nuevoAbierto();
  t->nuevoAceptado(testing_support::colorDe(QString::fromLatin1(e.color)), testing_support::tipoDe(QString::fromLatin1(e.tipo)));
  EXPECT_EQ(t->partida().colorElegido(), testing_support::colorDe(QString::fromLatin1(e.color)));
  EXPECT_EQ(t->partida().tipoElegido(), testing_support::tipoDe(QString::fromLatin1(e.tipo)));
  EXPECT_TRUE(t->partida().aceptacionPendiente());
  EXPECT_TRUE(t->partida().enCurso());
  EXPECT_TRUE(t->partida().activa());
  // The set-up goes out when the main window is active again.
  EXPECT_TRUE(t.red.envios.empty());
  // An accepted choice is already in progress and active, but does not yet count as hayPartida.
  EXPECT_FALSE(t->partida().hayPartida());
}

INSTANTIATE_TEST_SUITE_P(Tabla, NuevoAceptado,
                         ::testing::Values(Eleccion{"A", "A"}, Eleccion{"R", "A"}, Eleccion{"A", "R"}, Eleccion{"R", "R"}));

// This plain test can share its suite name with the parameterised one, because GoogleTest puts the
// instantiation's prefix, Tabla, in front of the latter.
TEST(NuevoAceptado, AbrirOlvidaLaAceptacionAnteriorYCancelarNoEnviaNada) {
  SesionDePrueba t;
  t.alojar();
  t->nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Amistoso);
  t->nuevoAbierto();
  EXPECT_FALSE(t->partida().aceptacionPendiente());
  EXPECT_FALSE(t->partida().enCurso());
  t->nuevoCancelado();
  EXPECT_FALSE(t->partida().aceptacionPendiente());
  EXPECT_FALSE(t->partida().enCurso());
  // Activation is the moment when a pending choice would be sent. Calling it after the cancel
  // shows that the earlier yellow and friendly choice is really gone and not just waiting.
  t->activada();
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_FALSE(t->partida().marcaAmarilla());
  EXPECT_FALSE(t->partida().marcaRoja());
  EXPECT_EQ(t->partida().tipo(), Tipo::Ninguno);
}

// ---------------------------------------------------------------- the New Game command

TEST(AbrirNuevo, RehusadoConUnaPartidaPreparada) {
  SesionDePrueba t;
  t.alojar();
  // A received colour is enough to put the game in progress, which is what makes abrirNuevo
  // refuse. The boxes are cleared afterwards so that the count below covers the refusal alone.
  t.recibir(QStringLiteral("EAmarillas"));
  t.cajas.clear();
  EXPECT_FALSE(t->abrirNuevo());
  // This has to be an ASSERT, as the lines below read the first box and would go out of bounds if
  // none had been shown.
  ASSERT_EQ(t.cajas.shown.size(), 1u);
  EXPECT_EQ(t.cajas.shown[0].text, QStringLiteral("No a terminado el juego, si quiere empezar\r\nun juego nuevo, presione Rehacer."));
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Information);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_TRUE(t->partida().enCurso());
}

class AbrirNuevoSegunEstado : public ::testing::TestWithParam<Estado> {};

// When not connected the command is refused silently; a box appears just in the case above, when a
// game is in progress.
TEST_P(AbrirNuevoSegunEstado, SoloConectadoYSinAviso) {
  SesionDePrueba t;
  t.llevarA(GetParam());
  // Confirms that the helper reached the wanted state, since a wrong one could still give the
  // expected false.
  ASSERT_EQ(t->estado(), GetParam());
  t.cajas.clear();
  EXPECT_EQ(t->abrirNuevo(), GetParam() == Estado::Conectado);
  EXPECT_TRUE(t.cajas.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Estados, AbrirNuevoSegunEstado,
                         ::testing::Values(Estado::Inactivo, Estado::Esperando, Estado::Conectado, Estado::Cerrado,
                                           Estado::Desconectado),
                         [](const auto& info) { return std::string(testing_support::nombre(info.param)); });

// ---------------------------------------------------------------- sending the set-up

struct CasoEnvio {
  const char* color;
  const char* tipo;
  bool alojando;
  // Expected results in plain terms: whether this side gets yellow, which also gives it the first
  // turn, and whether the game is friendly, which also allows undoing.
  bool amarilla, amistoso;
};
void PrintTo(const CasoEnvio& c, std::ostream* os) { *os << c.color << c.tipo << (c.alojando ? " host" : " client"); }

class EnvioPreparacion : public ::testing::TestWithParam<CasoEnvio> {};

// The test has two halves: first the choice is sent and applied on this side, then the window is
// activated again to show that the same acceptance is not used twice.
TEST_P(EnvioPreparacion, ElPropioLadoTomaLaEleccionUnaVezPorAceptacion) {
  const CasoEnvio c = GetParam();
  SesionDePrueba t;
  if (c.alojando) t.alojar();
  else t.conectar();
  t.elegir(QString::fromLatin1(c.color), QString::fromLatin1(c.tipo));

  // The colour goes out first, then the kind, on the side's own socket.
  EXPECT_EQ(t.red.textos(), textos({c.amarilla ? "EAmarillas" : "ERojas", c.amistoso ? "EAmistoso" : "EReto"}));
  // A hosting session must send on the server side and a connecting one on the client side; mixing
  // them up would leave the texts right but on the wrong socket.
  for (const auto& e : t.red.envios) EXPECT_EQ(e.lado, c.alojando ? Lado::Servidor : Lado::Cliente);
  const modelo::Partida& p = t->partida();
  EXPECT_EQ(p.marcaAmarilla(), c.amarilla);
  EXPECT_EQ(p.marcaRoja(), !c.amarilla);
  // Yellow moves first, so the turn equals the yellow mark: for {"R", "A"} both are false.
  EXPECT_EQ(p.turno(), c.amarilla);
  EXPECT_EQ(p.tipo(), c.amistoso ? Tipo::Amistoso : Tipo::Reto);
  EXPECT_EQ(p.anularPermitido(), c.amistoso);
  EXPECT_TRUE(p.lagPermitido());
  EXPECT_FALSE(p.aceptacionPendiente());

  // The turn passes; a later activation in the middle of the game sends nothing again.
  if (c.amarilla) t->pulsarTablero(4);
  else t.recibir(QStringLiteral("41"));
  // The turn is now the opposite of what the set-up gave: yellow lost it by playing, red got it
  // from the received text. Applying the choice a second time would set it back, so the check
  // after the activation can tell the difference.
  ASSERT_EQ(t->partida().turno(), !c.amarilla);
  t.red.olvidar();
  t->activada();
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_EQ(t->partida().turno(), !c.amarilla);
  EXPECT_EQ(t->partida().marcaAmarilla(), c.amarilla);
}

INSTANTIATE_TEST_SUITE_P(Tabla, EnvioPreparacion,
                         ::testing::Values(CasoEnvio{"A", "A", true, true, true}, CasoEnvio{"R", "A", true, false, true},
                                           CasoEnvio{"A", "R", true, true, false}, CasoEnvio{"R", "R", true, false, false},
                                           CasoEnvio{"A", "A", false, true, true}, CasoEnvio{"R", "R", false, false, false}));

TEST(EnvioPreparacion, EsperaAUnPapelDeConexion) {
  SesionDePrueba t;
  // Connected, but neither waiting nor connecting is ticked.
  t.red.clienteAbierto = true;
  t->conectada();
  ASSERT_TRUE(t->conectado());
  // Drops whatever connecting may have sent, so that the empty list below speaks for the choice
  // alone.
  t.red.olvidar();
  t.elegir(QStringLiteral("A"), QStringLiteral("A"));
  EXPECT_FALSE(t->partida().marcaAmarilla());
  EXPECT_TRUE(t.red.envios.empty());
  // The choice is held back, not lost: it stays pending, unlike the one made without a connection
  // in the next test.
  EXPECT_TRUE(t->partida().aceptacionPendiente());
}

// A choice made while not connected would set up a game nobody else sees.
TEST(EnvioPreparacion, SinConexionLaEleccionNoSeToma) {
  SesionDePrueba t;
  // The session hosts but nobody has joined. Accepting normally starts the game, so the false
  // values below show that the start is undone as well as the sending left out.
  t.llevarA(Estado::Esperando);
  t.elegir(QStringLiteral("R"), QStringLiteral("R"));
  EXPECT_FALSE(t->partida().hayPartida());
  EXPECT_FALSE(t->partida().enCurso());
  EXPECT_FALSE(t->partida().activa());
  EXPECT_FALSE(t->partida().lagPermitido());
  // A send with no socket would still give way to pending events once, so zero shows that none was
  // even tried.
  EXPECT_EQ(t.red.cesiones, 0);
}

// ---------------------------------------------------------------- receiving the set-up

struct CasoRecibo {
  // The text as it arrives from the peer; the fields after alojando are the state expected once it
  // has been handled.
  const char* texto;
  bool alojando;
  bool turno, amarilla, roja;
  Tipo tipo;
  bool enCurso, activa;
  bool anular, lag;
};
void PrintTo(const CasoRecibo& c, std::ostream* os) { *os << c.texto << (c.alojando ? " (host)" : " (client)"); }

class ReciboPreparacion : public ::testing::TestWithParam<CasoRecibo> {};

// A received colour is the peer's own, so this side takes the other: "EAmarillas" gives red
// without the turn and "ERojas" yellow with it. Where no colour arrives, the turn stays true as in
// a new game.
TEST_P(ReciboPreparacion, TomaElOtroLadoDeLaEleccion) {
  const CasoRecibo c = GetParam();
  SesionDePrueba t;
  if (c.alojando) t.alojar();
  else t.conectar();
  t.recibir(QString::fromLatin1(c.texto));
  const modelo::Partida& p = t->partida();
  EXPECT_EQ(p.turno(), c.turno);
  EXPECT_EQ(p.marcaAmarilla(), c.amarilla);
  EXPECT_EQ(p.marcaRoja(), c.roja);
  EXPECT_EQ(p.tipo(), c.tipo);
  EXPECT_EQ(p.enCurso(), c.enCurso);
  EXPECT_EQ(p.activa(), c.activa);
  EXPECT_EQ(p.anularPermitido(), c.anular);
  // Connected sessions have the lag request allowed in each row, even for texts that are not
  // recognised. The closed session below is the contrast.
  EXPECT_EQ(p.lagPermitido(), c.lag);
  EXPECT_TRUE(t.cajas.shown.empty());
}

// Short names for the table. They are values of Tipo, so Ninguno here is the missing kind and not
// the missing colour.
constexpr Tipo Ninguno = Tipo::Ninguno, Amistoso = Tipo::Amistoso, Reto = Tipo::Reto;

// A colour makes the game active on either side, while a kind alone does so just when hosting:
// compare the two "EAmistoso" rows. Undoing needs the friendly kind, so it is false in the rows
// with a colour alone or a challenge.
INSTANTIATE_TEST_SUITE_P(
    Tabla, ReciboPreparacion,
    ::testing::Values(
        //          texto         host   turno  amar.  roja   tipo      curso activa anular lag
        CasoRecibo{"EAmarillas", false, false, false, true, Ninguno, true, true, false, true},
        CasoRecibo{"ERojas", false, true, true, false, Ninguno, true, true, false, true},
        CasoRecibo{"EAmistoso", false, true, false, false, Amistoso, true, false, true, true},
        CasoRecibo{"EAmistoso", true, true, false, false, Amistoso, true, true, true, true},
        CasoRecibo{"EReto", false, true, false, false, Reto, true, false, false, true},
        CasoRecibo{"EReto", true, true, false, false, Reto, true, true, false, true},
        // One read with both messages is both; red then waits for yellow's first move.
        CasoRecibo{"EAmarillasEAmistoso", true, false, false, true, Amistoso, true, true, true, true},
        // Only a whole set-up message is one: a longer text or a near miss changes nothing.
        CasoRecibo{"EAmarillasEAmistos", true, true, false, false, Ninguno, false, false, false, true},
        CasoRecibo{"eamarillas", true, true, false, false, Ninguno, false, false, false, true},
        CasoRecibo{"EReto ", false, true, false, false, Ninguno, false, false, false, true}));

TEST(ReciboPreparacion, LaPeticionLagSoloVuelveConConexion) {
  SesionDePrueba t;
  // A closed session still handles set-up texts, as the red mark shows, but being without a
  // connection it does not allow the lag request again.
  t.llevarA(Estado::Cerrado);
  t.recibir(QStringLiteral("EAmarillas"));
  EXPECT_TRUE(t->partida().marcaRoja());
  EXPECT_FALSE(t->partida().lagPermitido());
}

// ---------------------------------------------------------------- red waits for yellow

// The check after each received text: a received kind leaves it pending until this side
// shows red in an active game; then the turn goes and the check is done.
struct CasoComprobar {
  // These choose the starting point: a kind was received, this side shows red, and the game is
  // active.
  bool recibida, roja, activa;
  // The turn after the first check, and whether that check is still waiting to act.
  bool turnoDespues, pendienteDespues;
};
void PrintTo(const CasoComprobar& c, std::ostream* os) { *os << c.recibida << c.roja << c.activa; }

class ComprobarPreparacion : public ::testing::TestWithParam<CasoComprobar> {};

// Whether the check is pending cannot be read from the game, so the test infers it from a second
// check. In the third row, {true, false, true}, this side is not red, so the first check leaves
// the turn; once red is set, the second takes it, which proves it was still pending.
TEST_P(ComprobarPreparacion, RojaEsperaALaAmarilla) {
  const CasoComprobar c = GetParam();
  modelo::Partida p;
  // The mark is given together with the turn, so a turn lost later can come from nothing but the
  // check.
  if (c.roja) p.ponerMarca(modelo::Ficha::Roja, true);
  // For a received kind, activa is passed as the hosting flag, which is what starts the game.
  // Without a received kind the game is started by an acceptance instead, which does not arm the
  // check.
  if (c.recibida) p.recibirTipo(Tipo::Amistoso, c.activa);
  else if (c.activa) p.nuevoAceptado(modelo::Ficha::Roja, modelo::Tipo::Amistoso);
  ASSERT_TRUE(p.turno());
  p.comprobarPreparacion();
  EXPECT_EQ(p.turno(), c.turnoDespues);

  // Whether the check is still pending: once red and active, it takes the turn again.
  p.ponerMarca(modelo::Ficha::Roja, true);
  p.nuevoAceptado(modelo::Ficha::Roja, modelo::Tipo::Amistoso);
  p.comprobarPreparacion();
  EXPECT_EQ(!p.turno(), c.pendienteDespues);
}

INSTANTIATE_TEST_SUITE_P(Tabla, ComprobarPreparacion,
                         ::testing::Values(CasoComprobar{true, true, true, false, false},
                                           CasoComprobar{false, true, true, true, false},
                                           CasoComprobar{true, false, true, true, true},
                                           CasoComprobar{true, true, false, true, true}));

TEST(ComprobarPreparacion, SoloElTipoRecibidoLaDejaPendiente) {
  // The false round receives a colour and the true round a kind. All that follows is the same for
  // both, so the difference in the final turn comes from the received text.
  for (const bool tipo : {false, true}) {
    SCOPED_TRACE(tipo);
    modelo::Partida p;
    if (tipo) p.recibirTipo(Tipo::Reto, false);
    else p.recibirColor(modelo::Ficha::Amarilla, true);
    // Sets red with the turn after either text, so both rounds reach the check in the same
    // position.
    p.ponerMarca(modelo::Ficha::Roja, true);
    p.nuevoAceptado(modelo::Ficha::Roja, modelo::Tipo::Reto);
    p.comprobarPreparacion();
    EXPECT_EQ(p.turno(), !tipo);
  }
}

// ---------------------------------------------------------------- the three requests

// What a request does: nothing, a send on the connection, or a send tried with no socket to
// go on (it still yields to pending events).
enum class Sale { Nada, Enviada, SinSocket };

struct CasoPeticion {
  const char* nombre;
  // Brings a new session to the wanted situation; whatever it sends or shows on the way is cleared
  // before the requests are tried.
  std::function<void(SesionDePrueba&)> preparar;
  // The expected outcome of each request, in the order in which the test makes them.
  Sale anular, rehacer, lag;
};
void PrintTo(const CasoPeticion& c, std::ostream* os) { *os << c.nombre; }

class Peticiones : public ::testing::TestWithParam<CasoPeticion> {};

// The three requests run one after another on the same session, so the rows also show that one
// does not block the next: in amistosa_esperando all three go out.
TEST_P(Peticiones, SalenSoloCuandoSePermiten) {
  const CasoPeticion& c = GetParam();
  SesionDePrueba t;
  c.preparar(t);
  t.red.olvidar();
  t.cajas.clear();
  // Pointers to member functions let one loop serve the three requests. The text is both what must
  // be sent and the label in a failure message.
  const std::tuple<void (modelo::Sesion::*)(), Sale, const char*> casos[] = {
      {&modelo::Sesion::pedirAnular, c.anular, "Anular"},
      {&modelo::Sesion::pedirRehacer, c.rehacer, "Rehacer"},
      {&modelo::Sesion::pedirLag, c.lag, "Lag"},
  };
  for (const auto& [pedir, sale, texto] : casos) {
    SCOPED_TRACE(texto);
    t.red.olvidar();
    // Read after olvidar and just before the request, so the comparison below holds whether or not
    // olvidar resets the counter.
    const int cesiones = t.red.cesiones;
    (t.s.*pedir)();
    // Nada and SinSocket both give an empty list here; the next line separates them, as a send
    // tried without a socket still raises the count of yields.
    EXPECT_EQ(t.red.textos(), sale == Sale::Enviada ? QStringList{QString::fromLatin1(texto)} : QStringList{});
    EXPECT_EQ(t.red.cesiones > cesiones, sale != Sale::Nada);
  }
  EXPECT_TRUE(t.cajas.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, Peticiones,
    ::testing::Values(
        CasoPeticion{"amistosa_esperando",
                     [](SesionDePrueba& t) {
                       // Playing a cell passes the turn to the opponent. Undo and lag go out while
                       // this side waits, as the next row, without that move, shows.
                       t.alojar();
                       t.elegir(QStringLiteral("A"), QStringLiteral("A"));
                       t->pulsarTablero(4);
                     },
                     Sale::Enviada, Sale::Enviada, Sale::Enviada},
        CasoPeticion{"amistosa_con_el_turno",
                     [](SesionDePrueba& t) {
                       // Yellow has just received the first turn and has not moved, so of the
                       // three only the request to start over is let through.
                       t.alojar();
                       t.elegir(QStringLiteral("A"), QStringLiteral("A"));
                     },
                     Sale::Nada, Sale::Enviada, Sale::Nada},
        CasoPeticion{"reto_esperando",
                     [](SesionDePrueba& t) {
                       // The same position as the first row but with a challenge: undo is refused
                       // because of the kind, and the other two are unaffected.
                       t.alojar();
                       t.elegir(QStringLiteral("A"), QStringLiteral("R"));
                       t->pulsarTablero(4);
                     },
                     Sale::Nada, Sale::Enviada, Sale::Enviada},
        CasoPeticion{"sin_partida", [](SesionDePrueba& t) { t.alojar(); }, Sale::Nada, Sale::Nada, Sale::Nada},
        // The connecting side after a game ended, with a friendly kind received: not active.
        CasoPeticion{"preparada_sin_empezar",
                     [](SesionDePrueba& t) {
                       // The order matters: the losing text ends the game first, and the kind that
                       // follows permits undoing without making the game active on the connecting
                       // side. Starting over, which needs an active game, is therefore refused.
                       t.conectar();
                       t.recibir(QStringLiteral("Pierdes"));
                       t.recibir(QStringLiteral("EAmistoso"));
                     },
                     Sale::Enviada, Sale::Nada, Sale::Nada},
        CasoPeticion{"esperando_como_host",
                     [](SesionDePrueba& t) {
                       // A choice made before anyone has joined is not taken, so there is no game
                       // to ask anything about.
                       t.llevarA(Estado::Esperando);
                       t.elegir(QStringLiteral("R"), QStringLiteral("A"));
                     },
                     Sale::Nada, Sale::Nada, Sale::Nada},
        CasoPeticion{"cerrada",
                     [](SesionDePrueba& t) {
                       // The texts still set up a game after the connection is closed, so the
                       // request to start over gets as far as sending and finds no socket. Undo
                       // and lag are stopped earlier, even though the kind is friendly and this
                       // side, being red, is waiting.
                       t.llevarA(Estado::Cerrado);
                       t.recibir(QStringLiteral("EAmarillas"));
                       t.recibir(QStringLiteral("EAmistoso"));
                     },
                     Sale::Nada, Sale::SinSocket, Sale::Nada}),
    [](const auto& info) { return std::string(info.param.nombre); });
