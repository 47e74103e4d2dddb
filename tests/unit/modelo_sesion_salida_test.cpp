// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "ModeloDobles.h"
#include "Resultados.h"

using modelo::Estado;
using modelo::Lado;
using modelo::Sonido;
using testing_support::kGana;
using testing_support::kPierde;
using testing_support::SesionDePrueba;

namespace {

using Preparar = std::function<void(SesionDePrueba&)>;

// Stops at the first non-empty text, so the result is true only when every opponent ranking field
// is blank. An empty list would count as blank too.
bool contrarioEnBlanco(SesionDePrueba& t) {
  for (const QString& s : t->ranking().contrario())
    if (!s.isEmpty()) return false;
  return true;
}

// Checks the board and the game state separately: one leftover piece fails it even with every flag
// down, and one raised flag fails it even on an empty board. Columns and rows count from 1.
bool sinPartida(SesionDePrueba& t) {
  const modelo::Partida& p = t->partida();
  int piezas = 0;
  for (int c = 1; c <= modelo::kColumnas; ++c)
    for (int f = 1; f <= modelo::kFilas; ++f) piezas += t->tablero().en(c, f) == modelo::Ficha::Ninguna ? 0 : 1;
  return piezas == 0 && !p.hayPartida() && !p.enCurso() && !p.activa() && p.tipo() == modelo::Tipo::Ninguno &&
         !p.anularPermitido() && !p.lagPermitido();
}

// The host's role and the connecting side's role must both be gone, so this is stricter than
// asking about either of the two connected flags.
bool sinPapel(SesionDePrueba& t) { return t->papel() == modelo::Papel::Ninguno; }

// Works on its own copy, so the caller's earlier tally stays usable as the baseline. The nested
// conditional yields the counter itself, which lets one increment serve all three outcomes.
// Whatever is neither Ganada nor Perdida counts as a draw, and partidas goes up with each call.
modelo::Cuentas mas(modelo::Cuentas c, modelo::Resultado r) {
  ++c.partidas;
  ++(r == modelo::Resultado::Ganada ? c.ganadas : r == modelo::Resultado::Perdida ? c.perdidas : c.empatadas);
  return c;
}

// A game on this side with the opponent's ranking shown: yellow, a move each, this side to move.
void jugando(SesionDePrueba& t, bool alojando, bool reto) {
  // The own tally starts away from zero and adds up, 7 = 3 + 2 + 2, so a later loss or win shows
  // as a change of one and a wiped tally would be noticed.
  t->cargarRanking({7, 3, 2, 2});
  if (alojando) {
    // The host picks the colour and the kind of game itself, and does so only after the opponent's
    // ranking has arrived.
    t.alojar();
    t.recibir(QStringLiteral("R3/1/1/1"));
    t.elegir(QStringLiteral("A"), reto ? QStringLiteral("R") : QStringLiteral("A"));
    t->pulsarTablero(4);
    // Cell codes are column then row. This side's piece fell to 41, so the reply in the same
    // column has to be 42, which brings the height of column 4 to 2.
    t.recibir(QStringLiteral("42"));
  } else {
    t.conectar();
    t.recibir(QStringLiteral("R3/1/1/1"));
    // The message names the colour of its sender: red for the host leaves yellow for this side.
    // The kind of game follows as a second message, and only then is a move made.
    t.recibir(QStringLiteral("ERojas"));
    t.recibir(reto ? QStringLiteral("EReto") : QStringLiteral("EAmistoso"));
    t->pulsarTablero(4);
    t.recibir(QStringLiteral("42"));
  }
  // A failure here is reported without stopping the caller's test, so a broken setup appears next
  // to the failures it causes.
  EXPECT_TRUE(t->partida().turno() && t->partida().activa() && t->tablero().altura(4) == 2);
}

// What the recording view and doubles saw so far, forgotten.
void olvidarTodo(SesionDePrueba& t) {
  // Clears the recorded traffic, boxes and sounds, but not the view's counters such as
  // rankingGuardado, nickGuardado or terminado. Tests that count saves therefore note the value
  // beforehand and compare with an increase.
  t.red.olvidar();
  t.red.cierres.clear();
  t.cajas.clear();
  t.vista.sonidos.clear();
}

// Leaving from a challenge game warns of the loss; each other connection, with or without a game,
// gets the milder text. The result is compared character by character with the box shown, so
// spaces and line breaks count.
QString confirmacion(bool salir, bool reto) {
  if (!salir)
    return reto ? QStringLiteral("Esta en una partida de Reto si desconecta perderá.\r\n¿Seguro que quiere desconectar?")
                : QStringLiteral("Esta en una conexión.\r\n¿Seguro que quiere desconectar?");
  return reto ? QStringLiteral("Esta en una partida de Reto si sale perderá.\r\n¿Seguro que quiere salir?")
              : QStringLiteral("Esta en una conecxión. \r\n¿Seguro que quiere salir?");
}

}  // namespace

// ---------------------------------------------------------------- disconnect while not connected

struct CasoDesconectar {
  const char* nombre;
  // Brings the fresh session to the state under test; it runs before the test adds a game and a
  // ranking.
  Preparar preparar;
  // actua tells whether the disconnect has an effect at all, cierraServidor whether it also closes
  // the listening side. Only the waiting row closes something, as only there is a port listening.
  bool actua, cierraServidor;
};
// Found by GoogleTest through the parameter's type, so a failing row is printed by its name rather
// than as raw bytes.
void PrintTo(const CasoDesconectar& c, std::ostream* os) { *os << c.nombre; }

class DesconectarSinConexion : public ::testing::TestWithParam<CasoDesconectar> {};

TEST_P(DesconectarSinConexion, LoDejaSinPreguntar) {
  const CasoDesconectar& c = GetParam();
  SesionDePrueba t;
  // The state is prepared first and the messages come after it, so every row has a game and an
  // opponent ranking to lose, even where no connection exists.
  c.preparar(t);
  t.recibir(QStringLiteral("ERojas"));
  t.recibir(QStringLiteral("R3/3/3/3"));
  // Without this check the blank ranking and empty game expected below could pass merely because
  // neither had been set up.
  ASSERT_TRUE(t->partida().enCurso() && t->partida().marcaAmarilla() && !contrarioEnBlanco(t));
  olvidarTodo(t);
  // Taken after the preparation and the messages, because the rows where nothing happens are
  // compared with exactly this moment.
  const Estado antes = t->estado();
  const bool espera = t->esperaMarcada(), conectar = t->conectarMarcado();

  t->desconectar();

  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_EQ(t.vista.terminado, 0);
  EXPECT_EQ(t.vista.rankingGuardado, 0);
  EXPECT_TRUE(t.red.envios.empty());
  // The whole list is compared, so closing the wrong side or closing twice fails as well as not
  // closing.
  EXPECT_EQ(t.red.cierres, c.cierraServidor ? std::vector<Lado>{Lado::Servidor} : std::vector<Lado>{});
  if (c.actua) {
    // Where the disconnect acts, everything tied to the connection goes together: state, both menu
    // marks, role, game and opponent ranking.
    EXPECT_EQ(t->estado(), Estado::Desconectado);
    EXPECT_FALSE(t->esperaMarcada());
    EXPECT_FALSE(t->conectarMarcado());
    EXPECT_TRUE(sinPapel(t));
    EXPECT_TRUE(sinPartida(t));
    EXPECT_TRUE(contrarioEnBlanco(t));
  } else {
    // A refused disconnect must not do half the work: the state, the marks, the running game and
    // the opponent's ranking are all still there.
    EXPECT_EQ(t->estado(), antes);
    EXPECT_EQ(t->esperaMarcada(), espera);
    EXPECT_EQ(t->conectarMarcado(), conectar);
    EXPECT_TRUE(t->partida().enCurso());
    EXPECT_TRUE(t->partida().marcaAmarilla());
    EXPECT_FALSE(contrarioEnBlanco(t));
  }
}

// The first three rows expect no effect, the last three expect the disconnected state. The
// functions are stored in the rows and run only inside the test body.
INSTANTIATE_TEST_SUITE_P(
    Tabla, DesconectarSinConexion,
    ::testing::Values(
        CasoDesconectar{"inactivo", [](SesionDePrueba&) {}, false, false},
        // Ticked before the port is open.
        CasoDesconectar{"inactivo_marcado", [](SesionDePrueba& t) { t->empezarEspera(); }, false, false},
        CasoDesconectar{"dialogo_conectar_abierto",
                        [](SesionDePrueba& t) {
                          // The closed state alone lets a disconnect act, as the row named cerrado
                          // shows. Opening the connect dialog on top of it is what makes the same
                          // call do nothing.
                          t.llevarA(Estado::Cerrado);
                          t->abrirConectar();
                        },
                        false, false},
        CasoDesconectar{"esperando", [](SesionDePrueba& t) { t.llevarA(Estado::Esperando); }, true, true},
        CasoDesconectar{"cerrado", [](SesionDePrueba& t) { t.llevarA(Estado::Cerrado); }, true, false},
        CasoDesconectar{"desconectado", [](SesionDePrueba& t) { t.llevarA(Estado::Desconectado); }, true, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- exit while not connected

class SalirSinConexion : public ::testing::TestWithParam<Estado> {};

// With no connection to lose there is nothing to confirm: exit saves, ends at once and never
// starts the close timer.
TEST_P(SalirSinConexion, GuardaAmbosFicherosYTerminaEnSeguida) {
  SesionDePrueba t;
  t.llevarA(GetParam());
  olvidarTodo(t);
  // Reaching the state may already have saved the ranking, so only one more save is expected. The
  // nick is compared with 1 outright, which also demands that getting here saved no nick.
  const int ranking = t.vista.rankingGuardado;
  t->salir();
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_EQ(t.vista.terminado, 1);
  EXPECT_EQ(t.vista.rankingGuardado, ranking + 1);
  EXPECT_EQ(t.vista.nickGuardado, 1);
  EXPECT_FALSE(t.vista.vigilando);
  EXPECT_TRUE(t.red.envios.empty());
  // Waiting, the listening port is let go.
  EXPECT_EQ(t.red.cierres, GetParam() == Estado::Esperando ? std::vector<Lado>{Lado::Servidor} : std::vector<Lado>{});
}

// Conectado is left out because exit asks a question there; the tests that answer No and Yes cover
// it.
INSTANTIATE_TEST_SUITE_P(Estados, SalirSinConexion,
                         ::testing::Values(Estado::Inactivo, Estado::Esperando, Estado::Cerrado, Estado::Desconectado),
                         [](const auto& info) { return std::string(testing_support::nombre(info.param)); });

// ---------------------------------------------------------------- answering No

struct CasoNo {
  const char* nombre;
  // salir picks between exit and disconnect, reto between a challenge and a friendly game;
  // together they select one of the four confirmation texts.
  bool salir, reto;
};
void PrintTo(const CasoNo& c, std::ostream* os) { *os << c.nombre; }

class ConfirmarNo : public ::testing::TestWithParam<CasoNo> {};

TEST_P(ConfirmarNo, PreguntaConNoPorDefectoYTodoQuedaIgual) {
  const CasoNo c = GetParam();
  SesionDePrueba t;
  // Plays as the connecting side, which is why the connect mark and the client role are the ones
  // checked afterwards.
  jugando(t, false, c.reto);
  olvidarTodo(t);
  const modelo::Cuentas antes = t->ranking().propias();
  const int ranking = t.vista.rankingGuardado, nick = t.vista.nickGuardado;

  // The answer is queued first, since the box is shown and answered within the call that follows.
  t.cajas.answer(modelo::mb::No);
  if (c.salir) t->salir();
  else t->desconectar();

  // Stops the test when the number of boxes is wrong, because the lines below read the first
  // entry.
  ASSERT_EQ(t.cajas.shown.size(), 1u);
  EXPECT_EQ(t.cajas.shown[0].text, confirmacion(c.salir, c.reto));
  // The preselected button is No, so leaving takes a deliberate choice.
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::QuestionYesNoDefaultNo);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_TRUE(t.red.cierres.empty());
  // From here on, every effect that a Yes would have is checked for its absence: messages, closes,
  // state, role, game, timer, sound, tally and saved files.
  EXPECT_EQ(t->estado(), Estado::Conectado);
  EXPECT_TRUE(t->conectarMarcado());
  EXPECT_TRUE(t->clienteConectado());
  EXPECT_TRUE(t->partida().activa());
  EXPECT_TRUE(t->partida().marcaAmarilla());
  EXPECT_FALSE(contrarioEnBlanco(t));
  EXPECT_FALSE(t.vista.vigilando);
  EXPECT_EQ(t.vista.terminado, 0);
  EXPECT_TRUE(t.vista.sonidos.empty());
  // Even in a challenge game the loss may only be counted after a Yes.
  EXPECT_EQ(t->ranking().propias(), antes);
  EXPECT_EQ(t.vista.rankingGuardado, ranking);
  EXPECT_EQ(t.vista.nickGuardado, nick);
}

INSTANTIATE_TEST_SUITE_P(Tabla, ConfirmarNo,
                         ::testing::Values(CasoNo{"desconectar_amistosa", false, false}, CasoNo{"desconectar_reto", false, true},
                                           CasoNo{"salir_amistosa", true, false}, CasoNo{"salir_reto", true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- answering Yes

enum class Juego { Ninguno, Amistoso, Reto };

struct CasoSi {
  const char* nombre;
  // alojando decides who ends the connection: a host closes it itself, while a connecting side
  // announces that it leaves and waits for the close.
  bool alojando;
  Juego juego;
  bool salir;
};
void PrintTo(const CasoSi& c, std::ostream* os) { *os << c.nombre; }

class ConfirmarSi : public ::testing::TestWithParam<CasoSi> {};

// Follows one confirmed departure from the question to the closed connection, and checks that the
// loss of a challenge game is counted exactly once on the way.
TEST_P(ConfirmarSi, AvisaAlContrarioYCuentaLaPerdidaUnaVez) {
  const CasoSi c = GetParam();
  const bool reto = c.juego == Juego::Reto;
  SesionDePrueba t;
  // Without a game the connection still exchanges rankings, so there is an opponent ranking to
  // clear. It starts from the same own tally as the other rows.
  if (c.juego == Juego::Ninguno) {
    t->cargarRanking({7, 3, 2, 2});
    if (c.alojando) t.alojar();
    else t.conectar();
    t.recibir(QStringLiteral("R3/1/1/1"));
  } else {
    jugando(t, c.alojando, reto);
  }
  olvidarTodo(t);
  const modelo::Cuentas antes = t->ranking().propias();
  // Only a challenge game costs anything; leaving a friendly game or an idle connection leaves the
  // tally as it was.
  const modelo::Cuentas despues = reto ? mas(antes, modelo::Resultado::Perdida) : antes;
  const int ranking = t.vista.rankingGuardado, nick = t.vista.nickGuardado;

  t.cajas.answer(modelo::mb::Yes);
  if (c.salir) t->salir();
  else t->desconectar();

  // The order matters: first the question, then, for a challenge game, the notice of the loss.
  std::vector<QString> cajas{confirmacion(c.salir, reto)};
  if (reto) cajas.push_back(kPierde);
  EXPECT_EQ(t.cajas.texts(), cajas);
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::QuestionYesNoDefaultNo);
  // A host leaving without a challenge game sends nothing, as its close is the signal. A
  // connecting side sends a message in each case, because it does not close its own end. The R at
  // the end marks a challenge game.
  const QString enviado = c.alojando ? (reto ? QStringLiteral("SCloseR") : QString())
                                     : (reto ? QStringLiteral("CloseR") : QStringLiteral("Close"));
  // The empty text stands for no message at all, not for sending an empty one.
  EXPECT_EQ(t.red.textos(), enviado.isEmpty() ? QStringList{} : QStringList{enviado});
  EXPECT_EQ(t.vista.sonidos, std::vector<Sonido>{Sonido::Desconectado});
  EXPECT_EQ(t->ranking().propias(), despues);
  // The ranking is saved once even when the tally did not change. The nick is saved only on exit.
  EXPECT_EQ(t.vista.rankingGuardado, ranking + 1);
  EXPECT_EQ(t.vista.nickGuardado, nick + (c.salir ? 1 : 0));
  // Disconnecting drops the role at once; a connecting side that exits keeps it until the
  // host's close.
  const bool papel = c.salir && !c.alojando;
  EXPECT_FALSE(t->servidorConectado());
  EXPECT_EQ(t->clienteConectado(), papel);
  EXPECT_FALSE(t->esperaMarcada());
  EXPECT_EQ(t->conectarMarcado(), papel);

  if (c.alojando) {
    // The host closes the connection itself; exiting, it ends at once.
    EXPECT_NE(std::find(t.red.cierres.begin(), t.red.cierres.end(), Lado::Servidor), t.red.cierres.end());
    // The host is already in its final state here, on exit as well as on disconnect, so no timer
    // is needed.
    EXPECT_EQ(t->estado(), Estado::Cerrado);
    EXPECT_EQ(t.vista.terminado, c.salir ? 1 : 0);
    EXPECT_FALSE(t.vista.vigilando);
  } else {
    // The connecting side waits for the host to close it, its timer watching.
    EXPECT_EQ(std::find(t.red.cierres.begin(), t.red.cierres.end(), Lado::Cliente), t.red.cierres.end());
    // Even a confirmed exit is still pending at this point; salirAlCerrar remembers whether the
    // close to come should also end the program.
    EXPECT_EQ(t.vista.terminado, 0);
    EXPECT_TRUE(t.vista.vigilando);
    EXPECT_EQ(t->salirAlCerrar(), c.salir);
    // A disconnect from a challenge game shows the closed state at once.
    EXPECT_EQ(t->estado(), reto && !c.salir ? Estado::Cerrado : Estado::Conectado);
    // A timer tick that comes before the host's close must not end the program.
    t->vigilarCierre();
    EXPECT_EQ(t.vista.terminado, 0);

    // The host closes the connection.
    t->cerrada(Lado::Cliente);
    EXPECT_EQ(t->estado(), Estado::Cerrado);
    // The first tick after the close settles the matter: an exit finishes, while a disconnect just
    // stops the timer. On exit the timer is still marked as watching afterwards.
    t->vigilarCierre();
    EXPECT_EQ(t.vista.terminado, c.salir ? 1 : 0);
    EXPECT_EQ(t.vista.vigilando, c.salir);
  }
  // Both roles must arrive at the same empty state, whichever way they got there.
  EXPECT_TRUE(sinPartida(t));
  EXPECT_TRUE(contrarioEnBlanco(t));
  EXPECT_TRUE(sinPapel(t));
  // Counted once, whatever followed.
  EXPECT_EQ(t->ranking().propias(), despues);
}

// Covers every combination: two roles, three kinds of game and two ways of leaving make twelve
// rows.
INSTANTIATE_TEST_SUITE_P(Tabla, ConfirmarSi,
                         ::testing::Values(CasoSi{"host_desconecta_sin_partida", true, Juego::Ninguno, false},
                                           CasoSi{"host_desconecta_amistosa", true, Juego::Amistoso, false},
                                           CasoSi{"host_desconecta_reto", true, Juego::Reto, false},
                                           CasoSi{"cliente_desconecta_sin_partida", false, Juego::Ninguno, false},
                                           CasoSi{"cliente_desconecta_amistosa", false, Juego::Amistoso, false},
                                           CasoSi{"cliente_desconecta_reto", false, Juego::Reto, false},
                                           CasoSi{"host_sale_sin_partida", true, Juego::Ninguno, true},
                                           CasoSi{"host_sale_amistosa", true, Juego::Amistoso, true},
                                           CasoSi{"host_sale_reto", true, Juego::Reto, true},
                                           CasoSi{"cliente_sale_sin_partida", false, Juego::Ninguno, true},
                                           CasoSi{"cliente_sale_amistosa", false, Juego::Amistoso, true},
                                           CasoSi{"cliente_sale_reto", false, Juego::Reto, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- the opponent leaves

struct CasoRecibido {
  const char* texto;
  bool alojando;
  // True for the messages that end in R, which grant this side a win; the plain Close ends the
  // game without a result.
  bool gana;
  bool cierraServidor;
};
void PrintTo(const CasoRecibido& c, std::ostream* os) { *os << c.texto; }

class ElContrarioSale : public ::testing::TestWithParam<CasoRecibido> {};

TEST_P(ElContrarioSale, ContadoUnaVezYSinPartida) {
  const CasoRecibido c = GetParam();
  SesionDePrueba t;
  // A challenge game runs in every row, Close included, so it is the message and not the kind of
  // game that decides whether a win is counted.
  jugando(t, c.alojando, true);
  olvidarTodo(t);
  const modelo::Cuentas antes = t->ranking().propias();
  const modelo::Cuentas despues = c.gana ? mas(antes, modelo::Resultado::Ganada) : antes;

  // Whatever the same read held after a leaving message is never handled.
  t.recibir(QString::fromLatin1(c.texto) + QStringLiteral("ChatHola"));

  EXPECT_EQ(t.cajas.texts(), c.gana ? std::vector<QString>{kGana} : std::vector<QString>{});
  EXPECT_EQ(t->ranking().propias(), despues);
  // This counter is not reset by olvidarTodo, so for Close it says that the ranking was not saved
  // at any time since the session began.
  EXPECT_EQ(t.vista.rankingGuardado > 0, c.gana);
  EXPECT_TRUE(sinPartida(t));
  EXPECT_TRUE(contrarioEnBlanco(t));
  EXPECT_TRUE(sinPapel(t));
  // The side that is left behind neither answers nor plays the disconnect sound; that sound
  // belongs to the side that leaves.
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_TRUE(t.vista.sonidos.empty());
  EXPECT_EQ(t.vista.terminado, 0);
  if (c.cierraServidor) {
    EXPECT_EQ(t.red.cierres.front(), Lado::Servidor);
    EXPECT_EQ(t->estado(), Estado::Cerrado);
    // Shows that the chat text glued to the leaving message was thrown away.
    EXPECT_TRUE(t.vista.chat.isEmpty());
  } else {
    // The connecting side sees the end when the host closes.
    EXPECT_TRUE(t.red.cierres.empty());
    EXPECT_EQ(t->estado(), Estado::Conectado);
    t->cerrada(Lado::Cliente);
    EXPECT_EQ(t->estado(), Estado::Cerrado);
  }
  EXPECT_FALSE(t->esperaMarcada());
  // The close that follows the message must not count the win a second time.
  EXPECT_EQ(t->ranking().propias(), despues);
}

INSTANTIATE_TEST_SUITE_P(Tabla, ElContrarioSale,
                         ::testing::Values(CasoRecibido{"Close", true, false, true}, CasoRecibido{"CloseR", true, true, true},
                                           CasoRecibido{"SCloseR", false, true, false}),
                         [](const auto& info) { return std::string(info.param.texto); });

// ---------------------------------------------------------------- the close timer

struct CasoVigilar {
  const char* nombre;
  Preparar preparar;
  // What one tick is expected to do: end the program, and leave the timer running or not. A
  // disconnect that has reached the closed state is the only row that stops it.
  bool termina, sigueVigilando;
};
void PrintTo(const CasoVigilar& c, std::ostream* os) { *os << c.nombre; }

class VigilarCierre : public ::testing::TestWithParam<CasoVigilar> {};

TEST_P(VigilarCierre, TerminaOParaSoloConLaConexionCerrada) {
  const CasoVigilar& c = GetParam();
  SesionDePrueba t;
  t.conectar();
  // Both exit and disconnect ask first while connected, so the Yes has to be waiting before the
  // row's steps run.
  t.cajas.answer(modelo::mb::Yes);
  c.preparar(t);
  // The timer has to be running and the program not yet ended, or the tick below would prove
  // nothing.
  ASSERT_TRUE(t.vista.vigilando);
  ASSERT_EQ(t.vista.terminado, 0);
  // Drops the confirmation and any error box of the preparation, so the last check concerns the
  // tick alone.
  t.cajas.clear();
  t->vigilarCierre();
  EXPECT_EQ(t.vista.terminado, c.termina ? 1 : 0);
  EXPECT_EQ(t.vista.vigilando, c.sigueVigilando);
  EXPECT_TRUE(t.cajas.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, VigilarCierre,
    ::testing::Values(
        CasoVigilar{"cerrada_al_salir",
                    [](SesionDePrueba& t) {
                      // Exit followed by the close is the one order of events in this table that
                      // makes the tick end the program.
                      t->salir();
                      t->cerrada(Lado::Cliente);
                    },
                    true, true},
        CasoVigilar{"cerrada_al_desconectar",
                    [](SesionDePrueba& t) {
                      t->desconectar();
                      t->cerrada(Lado::Cliente);
                    },
                    false, false},
        CasoVigilar{"conectada_al_salir", [](SesionDePrueba& t) { t->salir(); }, false, true},
        CasoVigilar{"conectada_al_desconectar", [](SesionDePrueba& t) { t->desconectar(); }, false, true},
        // A failed connection is idle, which is no close.
        CasoVigilar{"fallida_al_salir",
                    [](SesionDePrueba& t) {
                      t->salir();
                      // The exit was confirmed, but the failure leaves a state other than closed,
                      // so the tick neither ends the program nor stops the timer.
                      t->fallo(Lado::Cliente, QStringLiteral("Error"));
                    },
                    false, true},
        CasoVigilar{"desconectada",
                    [](SesionDePrueba& t) {
                      t->desconectar();
                      t->cerrada(Lado::Cliente);
                      // The second disconnect finds the connection already closed, so it asks
                      // nothing and moves on to the disconnected state. The tick looks for the
                      // closed state, so the timer goes on.
                      t->desconectar();
                    },
                    false, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- folded from the window's tests
// The window's DisconnectNotConnected also showed "Esperar el Host" disabled while the connect
// dialog was open, and left it so after the refused disconnect.

TEST(DesconectarConElDialogoAbierto, ElDialogoSigueDuenoDelEstado) {
  SesionDePrueba t;
  // From this state a disconnect would normally move on to Desconectado; that it stays Cerrado
  // below is due to the open dialog.
  t.llevarA(Estado::Cerrado);
  ASSERT_TRUE(t->abrirConectar());
  ASSERT_TRUE(t->dialogoConectar());
  t->desconectar();
  EXPECT_TRUE(t->dialogoConectar());
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_EQ(t->estado(), Estado::Cerrado);
}
