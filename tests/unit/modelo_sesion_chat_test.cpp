/*
 * Checks through test doubles what a nickname change and a chat line send and show, when counted
 * lines bring a warning, and how the connection's state moves from step to step. Two nicknames are
 * in play: nickCargado sets the announced one and nickEditado the typed one, so the tests load
 * first and edit afterwards. Each case runs on a fresh session and reads its outcome from t.red
 * (sent), t.vista (shown) and t.cajas (boxes). The first two state tests run a list of steps on
 * one session and compare a five-value snapshot after each, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ModeloDoubles.h"

using modelo::Dialogo;
using modelo::Estado;
using modelo::Orden;
using modelo::Papel;
using modelo::Salida;
using testing_support::SesionDePrueba;

namespace {

// Shared by the commit tests and the exit tests: both routes must refuse an empty nickname with
// the same text.
const QString kPide = QStringLiteral("Introduzca un Nick.");

// The nickname the player typed, the one last announced, the way the edit is committed and
// whether the session is connected: what goes out, what this side's transcript shows, whether
// the empty box is refused (the announced nickname shown again) and the lines counted.
enum class Via { TeclaEnChat, ClicEnChat, ClicEnTranscripcion, EnterEnNick };

// The sent and the shown text are kept apart because they differ: the sent line carries the "Chat"
// prefix and, for a click in the chat, a final line break, while the transcript has neither.
struct CasoNick {
  const char* nombre;
  Via via;
  bool conectado;
  const char* escrito;
  QStringList enviados;
  QStringList propios;
  bool rechazado;
  // The value of envios() afterwards. Only Enter in the nickname field with a connection up gives
  // 1; the same announcement committed from the chat or the transcript leaves it at 0.
  int contados;
};

void PrintTo(const CasoNick& c, std::ostream* os) { *os << c.nombre; }

const QString kAnuncio = QStringLiteral("*** Ana es ahora conocido como Eva");

class NickConfirmado : public ::testing::TestWithParam<CasoNick> {};

// Loads "Ana" as announced, types the case's text and commits it by the case's route. With "Eva"
// the announcement appears in the transcript, connected or not; with "Ana" again nothing is sent
// or shown; with an empty text a box comes up and "Ana" is handed back to the view.
TEST_P(NickConfirmado, AnnouncedOnceRefusedWhenEmpty) {
  const CasoNick& c = GetParam();
  SesionDePrueba t;
  if (c.conectado) t.alojar();
  t->nickCargado(QStringLiteral("Ana"));
  t->nickEditado(QString::fromUtf8(c.escrito));
  switch (c.via) {
    case Via::TeclaEnChat:
    case Via::ClicEnTranscripcion:
      // confirmarNick returns false only for a refusal. An unchanged nickname still gives true,
      // although nothing is announced.
      EXPECT_EQ(t->confirmarNick(false), !c.rechazado);
      break;
    case Via::ClicEnChat:
      // The true argument is what adds the line break to the sent text; the key and the transcript
      // click pass false and send the line without it.
      EXPECT_EQ(t->confirmarNick(true), !c.rechazado);
      break;
    case Via::EnterEnNick:
      // This route has no result to check, so a refusal shows only through the box and the
      // nickname handed back.
      t->nickIntroducido();
      break;
  }
  EXPECT_EQ(t.red.textos(), c.enviados);
  EXPECT_EQ(t.vista.propio, c.propios);
  EXPECT_EQ(t->envios(), c.contados);
  if (c.rechazado) {
    // Has to stop the test on a wrong count, since the lines below index the first box.
    ASSERT_EQ(t.cajas.shown.size(), 1u);
    EXPECT_EQ(t.cajas.shown[0].text, kPide);
    EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Information);
    EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Zafrena"));
    EXPECT_EQ(t.vista.devuelto, QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(t->nick(), QStringLiteral("Ana"));
  } else {
    EXPECT_TRUE(t.cajas.shown.empty());
    EXPECT_TRUE(t.vista.devuelto.isEmpty());
    // Holds for the unchanged nickname too: "Ana" typed over "Ana" leaves "Ana" announced.
    EXPECT_EQ(t->nickAnunciado(), QString::fromUtf8(c.escrito));
  }
}

const QString kSalto = QStringLiteral("\r\n");

INSTANTIATE_TEST_SUITE_P(
    Casos, NickConfirmado,
    ::testing::Values(
        CasoNick{"key_in_chat_connected", Via::TeclaEnChat, true, "Eva", {QStringLiteral("Chat") + kAnuncio}, {kAnuncio}, false, 0},
        // Not connected the send still runs and reaches no socket.
        CasoNick{"key_in_chat_idle", Via::TeclaEnChat, false, "Eva", {}, {kAnuncio}, false, 0},
        CasoNick{"click_in_chat_ends_with_a_line_break", Via::ClicEnChat, true, "Eva",
                 {QStringLiteral("Chat") + kAnuncio + kSalto}, {kAnuncio}, false, 0},
        CasoNick{"click_in_transcript", Via::ClicEnTranscripcion, true, "Eva", {QStringLiteral("Chat") + kAnuncio}, {kAnuncio}, false, 0},
        CasoNick{"enter_connected_counts", Via::EnterEnNick, true, "Eva", {QStringLiteral("Chat") + kAnuncio}, {kAnuncio}, false, 1},
        CasoNick{"enter_idle_only_shows_it", Via::EnterEnNick, false, "Eva", {}, {kAnuncio}, false, 0},
        CasoNick{"same_nick_nothing", Via::TeclaEnChat, true, "Ana", {}, {}, false, 0},
        CasoNick{"same_nick_enter_nothing", Via::EnterEnNick, true, "Ana", {}, {}, false, 0},
        CasoNick{"empty_key_in_chat", Via::TeclaEnChat, true, "", {}, {}, true, 0},
        CasoNick{"empty_click_in_chat", Via::ClicEnChat, true, "", {}, {}, true, 0},
        CasoNick{"empty_enter", Via::EnterEnNick, true, "", {}, {}, true, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The exit command and the close box with no nickname: a box, the announced nickname back,
// nothing saved, sent or ended, whatever the connection.
class SalidaSinNick : public ::testing::TestWithParam<Estado> {};

// The typed nickname is emptied after the session reaches the state under test, so the refusal has
// to come from salir itself. The state must read the same afterwards, which shows that the exit
// was not begun.
TEST_P(SalidaSinNick, Refused) {
  SesionDePrueba t;
  t.llevarA(GetParam());
  t->nickCargado(QStringLiteral("Ana"));
  t->nickEditado(QString());
  // Drops what was sent on the way to the state, so that the empty check below covers salir alone.
  // The boxes are not cleared: the single expected text also requires that getting there showed
  // none.
  t.red.olvidar();
  t->salir();
  ASSERT_EQ(t.cajas.texts(), std::vector<QString>{kPide});
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Information);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(t.vista.devuelto, QStringList{QStringLiteral("Ana")});
  EXPECT_EQ(t->nick(), QStringLiteral("Ana"));
  EXPECT_EQ(t.vista.terminado, 0);
  EXPECT_EQ(t.vista.rankingGuardado, 0);
  EXPECT_EQ(t.vista.nickGuardado, 0);
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_EQ(t->estado(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Estados, SalidaSinNick,
                         ::testing::Values(Estado::Inactivo, Estado::Esperando, Estado::Conectado, Estado::Cerrado,
                                           Estado::Desconectado),
                         [](const auto& info) { return std::string(testing_support::nombre(info.param)); });

// The flood counter: the third line within one interval brings the warning and starts again;
// the interval's end forgets the lines counted.
struct CasoEnvios {
  int lineas;
  // Ends the interval just before the last line is counted, so the earlier lines must no longer
  // weigh on it.
  bool intervaloAntesDeLaUltima;
  int avisos;
  // The count left over, which is 0 right after a warning because the warning starts it again.
  int quedan;
};

class Envios : public ::testing::TestWithParam<CasoEnvios> {};

TEST_P(Envios, ThirdWithinOneIntervalWarns) {
  const CasoEnvios& c = GetParam();
  SesionDePrueba t;
  for (int i = 1; i <= c.lineas; ++i) {
    if (i == c.lineas && c.intervaloAntesDeLaUltima) t->intervaloEnvios();
    t->contarEnvio();
  }
  EXPECT_EQ(t.vista.avisosEnvios, c.avisos);
  EXPECT_EQ(t->envios(), c.quedan);
}

// With 4 lines the third warns and resets the count, and the fourth leaves 1. With 6 the third and
// the sixth warn, leaving 0. With 3 and the interval ending before the last, the count goes 1, 2,
// 0, 1 and no warning comes.
INSTANTIATE_TEST_SUITE_P(Casos, Envios,
                         ::testing::Values(CasoEnvios{1, false, 0, 1}, CasoEnvios{2, false, 0, 2}, CasoEnvios{3, false, 1, 0},
                                           CasoEnvios{4, false, 1, 1}, CasoEnvios{6, false, 2, 0},
                                           CasoEnvios{3, true, 0, 1}));

// The typed nickname is used without having been committed. The exact list of sent texts also
// shows that sending a line does not announce the new nickname on the way.
TEST(LineaChat, GoesOutWithTheNicknameAndIntoTheOwnTranscript) {
  SesionDePrueba t;
  t.alojar();
  t->nickEditado(QStringLiteral("Eva"));
  t->enviarLineaChat(QStringLiteral("hola"));
  EXPECT_EQ(t.red.textos(), QStringList{QStringLiteral("Chat<Eva>hola")});
  EXPECT_EQ(t.vista.propio, QStringList{QStringLiteral("<Eva>hola")});
}

TEST(LineaChat, TheVersionLineNamesTheTypedNickname) {
  SesionDePrueba t;
  t.conectar();
  t->nickEditado(QStringLiteral("Eva"));
  t.recibir(QStringLiteral("R1,1,0,0"));
  const QStringList textos = t.red.textos();
  // Looks for the line anywhere among the sent texts, since other messages may go out with it, and
  // compares only its beginning so that the program's version can change without breaking the
  // test.
  EXPECT_TRUE(std::ranges::any_of(textos, [](const QString& x) { return x.startsWith(QStringLiteral("ChatEva esta usando ")); }))
      << textos.join(QLatin1Char('|')).toStdString();
}

// The connection's state as named values, step by step: the caption, this side's part, the
// command under way (the menu ticks), the connect dialog and the way out.
struct Estados {
  Estado estado;
  Papel papel;
  Orden orden;
  Dialogo dialogo;
  Salida salida;
  // Lets EXPECT_EQ compare all five values at once; a value added to the struct joins the
  // comparison by itself.
  bool operator==(const Estados&) const = default;
};

void PrintTo(const Estados& e, std::ostream* os) {
  *os << testing_support::nombre(e.estado) << " papel " << int(e.papel) << " orden " << int(e.orden) << " dialogo "
      << int(e.dialogo) << " salida " << int(e.salida);
}

Estados de(SesionDePrueba& t) { return {t->estado(), t->papel(), t->orden(), t->dialogo(), t->salida()}; }

struct Paso {
  const char* que;
  std::function<void(SesionDePrueba&)> hacer;
  Estados despues;
};

// Each step starts from the state the previous one left. A mismatch does not stop the run, so one
// wrong step can make later ones fail too; the trace names the step, and the first failure is the
// one to read.
void recorrer(SesionDePrueba& t, const std::vector<Paso>& pasos) {
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    p.hacer(t);
    EXPECT_EQ(de(t), p.despues);
  }
}

TEST(EstadosDeLaSesion, HostingThenThePeerLeaves) {
  SesionDePrueba t;
  recorrer(t, {
      {"wait", [](SesionDePrueba& s) { s->empezarEspera(); }, {Estado::Inactivo, Papel::Ninguno, Orden::Esperar, Dialogo::Cerrado, Salida::Ninguna}},
      {"listening", [](SesionDePrueba& s) { s->esperando(); }, {Estado::Esperando, Papel::Ninguno, Orden::Esperar, Dialogo::Cerrado, Salida::Ninguna}},
      {"accepted", [](SesionDePrueba& s) { s.red.servidorAbierto = true; s->aceptada(); },
       {Estado::Conectado, Papel::Anfitrion, Orden::Esperar, Dialogo::Cerrado, Salida::Ninguna}},
      {"peer leaves", [](SesionDePrueba& s) { s.recibir(QStringLiteral("Close")); },
       {Estado::Cerrado, Papel::Ninguno, Orden::Ninguna, Dialogo::Cerrado, Salida::Ninguna}},
  });
  // One close of the listening socket, one reset, one blank opponent.
  EXPECT_EQ(t.red.cierres, std::vector<modelo::Lado>{modelo::Lado::Servidor});
  EXPECT_EQ(t.vista.eventos.count(QStringLiteral("reiniciada")), 1);
}

// Saying yes to the exit only records Salida::Programa: the session stays Conectado until the
// host's close arrives, and that close keeps the pending exit while it resets the role, the
// command and the dialog.
TEST(EstadosDeLaSesion, ConnectingThenLeavingTheProgram) {
  SesionDePrueba t;
  recorrer(t, {
      {"dialog", [](SesionDePrueba& s) { s->abrirConectar(); }, {Estado::Inactivo, Papel::Ninguno, Orden::Conectar, Dialogo::Abierto, Salida::Ninguna}},
      {"asked", [](SesionDePrueba& s) { s->conexionSolicitada(); },
       {Estado::Inactivo, Papel::Ninguno, Orden::Conectar, Dialogo::AbiertoPedido, Salida::Ninguna}},
      {"dialog closed", [](SesionDePrueba& s) { s->dialogoConectarCerrado(); },
       {Estado::Inactivo, Papel::Ninguno, Orden::Conectar, Dialogo::CerradoPedido, Salida::Ninguna}},
      {"connected", [](SesionDePrueba& s) { s.red.clienteAbierto = true; s->conectada(); },
       {Estado::Conectado, Papel::Invitado, Orden::Conectar, Dialogo::CerradoPedido, Salida::Ninguna}},
      {"exit, yes", [](SesionDePrueba& s) { s.cajas.answer(modelo::mb::Yes); s->salir(); },
       {Estado::Conectado, Papel::Invitado, Orden::Conectar, Dialogo::CerradoPedido, Salida::Programa}},
      {"host closes", [](SesionDePrueba& s) { s->cerrada(modelo::Lado::Cliente); },
       {Estado::Cerrado, Papel::Ninguno, Orden::Ninguna, Dialogo::Cerrado, Salida::Programa}},
  });
  // The close alone does not end the program; the vigilarCierre call that follows does, and
  // exactly once.
  EXPECT_EQ(t.vista.terminado, 0);
  t->vigilarCierre();
  EXPECT_EQ(t.vista.terminado, 1);
}

TEST(EstadosDeLaSesion, TheConnectDialogBlocksTheCommandsItOwns) {
  SesionDePrueba t;
  t.llevarA(Estado::Cerrado);
  t->abrirConectar();
  EXPECT_TRUE(t->ordenesBloqueadas());
  // Taken with the dialog open, so the comparison after desconectar shows that the blocked command
  // changed none of the five values.
  const Estados antes = de(t);
  t->desconectar();
  EXPECT_EQ(de(t), antes);
  EXPECT_TRUE(t.cajas.shown.empty());
  t->dialogoConectarCerrado();
  EXPECT_FALSE(t->ordenesBloqueadas());
  // The dialog closed with no connection asked for, so the command falls back to Ninguna while the
  // state stays Cerrado, as it was before the dialog opened.
  EXPECT_EQ(de(t), (Estados{Estado::Cerrado, Papel::Ninguno, Orden::Ninguna, Dialogo::Cerrado, Salida::Ninguna}));
}

}  // namespace
