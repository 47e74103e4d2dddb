// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "ModeloDobles.h"

using modelo::Dialogo;
using modelo::Estado;
using modelo::Orden;
using modelo::Papel;
using modelo::Salida;
using testing_support::SesionDePrueba;

namespace {

// The text of the box that refuses an empty nickname. The same text is expected from the chat
// line, the nickname box and the exit command.
const QString kPide = QStringLiteral("Introduzca un Nick.");

// The nickname the player typed, the one last announced, the way the edit is committed and
// whether the session is connected: what goes out, what this side's transcript shows, whether
// the empty box is refused (the announced nickname shown again) and the lines counted.
enum class Via { TeclaEnChat, ClicEnChat, ClicEnTranscripcion, EnterEnNick };

// The texts sent and the lines shown are kept apart because they differ: what goes out carries the
// prefix "Chat" and, after a click, a line break at the end, while the own transcript shows the
// bare line.
struct CasoNick {
  const char* nombre;
  Via via;
  bool conectado;
  const char* escrito;
  QStringList enviados;
  QStringList propios;
  bool rechazado;
  int contados;
};

void PrintTo(const CasoNick& c, std::ostream* os) { *os << c.nombre; }

// Names the old nickname first and the new one second, which is why each row that expects it
// starts from Ana and types Eva.
const QString kAnuncio = QStringLiteral("*** Ana es ahora conocido como Eva");

class NickConfirmado : public ::testing::TestWithParam<CasoNick> {};

TEST_P(NickConfirmado, AnnouncedOnceRefusedWhenEmpty) {
  const CasoNick& c = GetParam();
  SesionDePrueba t;
  if (c.conectado) t.alojar();
  // A loaded nickname counts as already announced. That is why typing "Ana" again sends and shows
  // nothing, and why "Ana" is what comes back when the box is left empty.
  t->nickCargado(QStringLiteral("Ana"));
  t->nickEditado(QString::fromUtf8(c.escrito));
  switch (c.via) {
    case Via::TeclaEnChat:
    // A key in the chat line and a click in the transcript commit the nickname by the same call,
    // so both expect the same text without a line break.
    case Via::ClicEnTranscripcion:
      EXPECT_EQ(t->confirmarNick(false), !c.rechazado);
      break;
    case Via::ClicEnChat:
      // The argument true is what puts the line break at the end of the text sent. The own
      // transcript does not get it.
      EXPECT_EQ(t->confirmarNick(true), !c.rechazado);
      break;
    case Via::EnterEnNick:
      // This way hands back no result to check here, so the refusal shows only in the box and the
      // restored nickname. It is also the only way in the table that counts a line, and only when
      // connected.
      t->nickIntroducido();
      break;
  }
  EXPECT_EQ(t.red.textos(), c.enviados);
  EXPECT_EQ(t.vista.propio, c.propios);
  EXPECT_EQ(t->envios(), c.contados);
  if (c.rechazado) {
    // Must stop the test when no box was shown, since the next lines read the first one.
    ASSERT_EQ(t.cajas.shown.size(), 1u);
    EXPECT_EQ(t.cajas.shown[0].text, kPide);
    EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Information);
    EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Zafrena"));
    EXPECT_EQ(t.vista.devuelto, QStringList{QStringLiteral("Ana")});
    EXPECT_EQ(t->nick(), QStringLiteral("Ana"));
  } else {
    EXPECT_TRUE(t.cajas.shown.empty());
    EXPECT_TRUE(t.vista.devuelto.isEmpty());
    // Holds for a new nickname and for an unchanged one: after a commit that is not refused, the
    // nickname typed and the one announced are the same.
    EXPECT_EQ(t->nickAnunciado(), QString::fromUtf8(c.escrito));
  }
}

// Appears only in the text sent by the row that clicks in the chat line.
const QString kSalto = QStringLiteral("\r\n");

// To follow one row: enter_connected_counts loads Ana, types Eva and presses Enter, so "Chat***
// Ana es ahora conocido como Eva" goes out, the same line without "Chat" is shown, and the count
// is 1. Offline the line is still shown, but nothing goes out and the count stays 0.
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

// Runs once for each connection state, because the missing nickname must stop the exit before
// anything that depends on the connection is done.
TEST_P(SalidaSinNick, Refused) {
  SesionDePrueba t;
  t.llevarA(GetParam());
  t->nickCargado(QStringLiteral("Ana"));
  t->nickEditado(QString());
  // Forgets whatever was sent on the way to the state under test, so that the check for no sends
  // below speaks of the exit alone.
  t.red.olvidar();
  t->salir();
  // Comparing the whole list also proves that no other box, such as a question about leaving, came
  // before or after the refusal.
  ASSERT_EQ(t.cajas.texts(), std::vector<QString>{kPide});
  EXPECT_EQ(t.cajas.shown[0].flags, modelo::mb::Information);
  EXPECT_EQ(t.cajas.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(t.vista.devuelto, QStringList{QStringLiteral("Ana")});
  EXPECT_EQ(t->nick(), QStringLiteral("Ana"));
  // All three counters must stay at zero: a refused exit may not save half of the files and then
  // stay open.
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
  // Lines counted in all; when the next field is set, the interval ends just before the last of
  // them.
  int lineas;
  bool intervaloAntesDeLaUltima;
  int avisos;
  // What the counter holds after the last line, which tells a restart after the warning from a
  // counter that goes on growing.
  int quedan;
};

class Envios : public ::testing::TestWithParam<CasoEnvios> {};

TEST_P(Envios, ThirdWithinOneIntervalWarns) {
  const CasoEnvios& c = GetParam();
  SesionDePrueba t;
  for (int i = 1; i <= c.lineas; ++i) {
    // The interval ends between the last two lines. With three lines the count goes 1, 2, back to
    // 0 and then 1, so no warning comes although three lines were sent.
    if (i == c.lineas && c.intervaloAntesDeLaUltima) t->intervaloEnvios();
    t->contarEnvio();
  }
  EXPECT_EQ(t.vista.avisosEnvios, c.avisos);
  EXPECT_EQ(t->envios(), c.quedan);
}

// Six lines warn at the third and at the sixth and leave 0; four lines warn once and leave 1,
// because the warning itself puts the counter back to 0.
INSTANTIATE_TEST_SUITE_P(Casos, Envios,
                         ::testing::Values(CasoEnvios{1, false, 0, 1}, CasoEnvios{2, false, 0, 2}, CasoEnvios{3, false, 1, 0},
                                           CasoEnvios{4, false, 1, 1}, CasoEnvios{6, false, 2, 0},
                                           CasoEnvios{3, true, 0, 1}));

TEST(LineaChat, GoesOutWithTheNicknameAndIntoTheOwnTranscript) {
  SesionDePrueba t;
  t.alojar();
  // The nickname is only typed, not committed. The chat line uses it as it stands, and the exact
  // lists below show that sending a line this way announces nothing.
  t->nickEditado(QStringLiteral("Eva"));
  t->enviarLineaChat(QStringLiteral("hola"));
  EXPECT_EQ(t.red.textos(), QStringList{QStringLiteral("Chat<Eva>hola")});
  EXPECT_EQ(t.vista.propio, QStringList{QStringLiteral("<Eva>hola")});
}

TEST(LineaChat, TheVersionLineNamesTheTypedNickname) {
  SesionDePrueba t;
  t.conectar();
  t->nickEditado(QStringLiteral("Eva"));
  // The arrival of the peer's ranking is what makes the connecting side send its version line.
  t.recibir(QStringLiteral("R1,1,0,0"));
  const QStringList textos = t.red.textos();
  // Looks for the line among all the texts sent, since others may go out in the same exchange, and
  // checks only its beginning so that the version itself stays free.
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
  // Compares all five values, so a step that changes one it should have left alone fails as well.
  bool operator==(const Estados&) const = default;
};

// The state is printed by name and the other four as the numbers of their enum values, to be read
// against the declarations.
void PrintTo(const Estados& e, std::ostream* os) {
  *os << testing_support::nombre(e.estado) << " papel " << int(e.papel) << " orden " << int(e.orden) << " dialogo "
      << int(e.dialogo) << " salida " << int(e.salida);
}

// Takes a copy of the five values at this moment, so a state kept from before a command can be
// compared with the one after it.
Estados de(SesionDePrueba& t) { return {t->estado(), t->papel(), t->orden(), t->dialogo(), t->salida()}; }

// A step is a name for the failure message, an action on the session, and the complete state
// expected once it is done.
struct Paso {
  const char* que;
  std::function<void(SesionDePrueba&)> hacer;
  Estados despues;
};

// The steps share one session, so each starts from where the one before left it and their order is
// part of the test. A mismatch does not stop the walk, and the trace names the step that failed.
void recorrer(SesionDePrueba& t, const std::vector<Paso>& pasos) {
  for (const Paso& p : pasos) {
    SCOPED_TRACE(p.que);
    p.hacer(t);
    EXPECT_EQ(de(t), p.despues);
  }
}

// The session takes the part of host only when a peer is accepted, not when it starts listening.
// When the peer leaves, the part and the command are both cleared.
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

// Once the connection has been asked for, closing the dialog does not call it off: the command
// stays Conectar and the connection may still succeed. The wish to leave is kept in salida through
// the host's close, which clears the part, the command and the dialog.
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
  // The close alone does not end the program. The next check by vigilarCierre finds the pending
  // exit and ends it, exactly once.
  EXPECT_EQ(t.vista.terminado, 0);
  t->vigilarCierre();
  EXPECT_EQ(t.vista.terminado, 1);
}

TEST(EstadosDeLaSesion, TheConnectDialogBlocksTheCommandsItOwns) {
  SesionDePrueba t;
  t.llevarA(Estado::Cerrado);
  t->abrirConectar();
  EXPECT_TRUE(t->ordenesBloqueadas());
  // Taken with the dialog already open, so the comparison after the disconnect shows that the
  // command was ignored altogether.
  const Estados antes = de(t);
  t->desconectar();
  EXPECT_EQ(de(t), antes);
  // The disconnect was dropped before asking anything: no confirmation box came up over the
  // dialog.
  EXPECT_TRUE(t.cajas.shown.empty());
  t->dialogoConectarCerrado();
  EXPECT_FALSE(t->ordenesBloqueadas());
  // Closed without a connection having been asked for, the dialog leaves no request behind and the
  // command goes back to Ninguna. Compare the walk above, where the request outlives the dialog.
  EXPECT_EQ(de(t), (Estados{Estado::Cerrado, Papel::Ninguno, Orden::Ninguna, Dialogo::Cerrado, Salida::Ninguna}));
}

}  // namespace

// ---------------------------------------------------------------- keys in the chat line

namespace {

// The nickname loaded at the start of each key test, and so the one that comes back after a
// refusal.
const QString kPepe = QStringLiteral("Pepe");
const QString kJuan = QStringLiteral("Juan");
const QString kHola = QStringLiteral("hola");
const QString kPepeAJuan = QStringLiteral("*** Pepe es ahora conocido como Juan");

// The nickname in its box and the line typed, a key: the key as it goes on, whether the line
// was emptied, the own lines shown, the nickname announced, the lines counted, the refusal.
struct CasoTecla {
  // Keys are given by character code: 13 is Enter, 32 space, 9 tab, 27 Esc and 8 backspace. In
  // sigue, 0 means the key was swallowed; any other value is the key handed on.
  const char* nombre;
  bool conectado;
  QString nick;
  QString linea;
  int tecla;
  int sigue;
  bool vaciada;
  QStringList propios;
  QString anunciado;
  int contados;
  bool pideNick;
};
void PrintTo(const CasoTecla& c, std::ostream* os) { *os << c.nombre; }

// Keys typed in the chat line. The nickname is settled first and the key handled after it, so one
// key can both announce a new nickname and send a line.
class TeclaEnChat : public ::testing::TestWithParam<CasoTecla> {};

TEST_P(TeclaEnChat, LaTeclaYLaLinea) {
  const CasoTecla& c = GetParam();
  SesionDePrueba t;
  if (c.conectado) t.alojar();
  t->nickCargado(kPepe);
  t->nickEditado(c.nick);
  // The line is passed in with the key, and the session reports through the view whether it is to
  // be emptied; the key to go on with is the return value.
  EXPECT_EQ(t->teclaEnChat(c.tecla, c.linea), c.sigue);
  EXPECT_EQ(t.vista.lineasVaciadas, c.vaciada ? 1 : 0);
  EXPECT_EQ(t.vista.propio, c.propios);
  EXPECT_EQ(t->nickAnunciado(), c.anunciado);
  EXPECT_EQ(t->envios(), c.contados);
  EXPECT_EQ(t.cajas.saw(kPide), c.pideNick);
  // Together with the check above, this means that the refusal is the only box a key in the chat
  // line may bring up.
  EXPECT_EQ(t.cajas.shown.size(), c.pideNick ? 1u : 0u);
  EXPECT_EQ(t.vista.devuelto, c.pideNick ? QStringList{kPepe} : QStringList{});
  // What goes out is the own lines, connected; nothing when not.
  QStringList enviados;
  // Announcements and chat lines travel alike, with the prefix "Chat", so the texts expected can
  // be built from the own lines in the order shown.
  if (c.conectado)
    for (const QString& l : c.propios) enviados << QStringLiteral("Chat") + l;
  EXPECT_EQ(t.red.textos(), enviados);
}

// In EnterAnnouncesThenSends, Pepe has become Juan and "hola" is typed. Enter shows and sends the
// announcement, then "<Juan>hola", empties the line and counts 1, since only the chat line counts.
// Offline the same Enter shows the announcement, drops "hola" and counts nothing. With an empty
// nickname every key tried is lost, and the line is kept.
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclaEnChat,
    ::testing::Values(
        CasoTecla{"EnterConnectedSendsAndEchoes", true, kPepe, kHola, 13, 0, true, {"<Pepe>hola"}, kPepe, 1, false},
        CasoTecla{"EnterConnectedEmptyDoesNothing", true, kPepe, {}, 13, 0, false, {}, kPepe, 0, false},
        CasoTecla{"EnterOfflineDropsTheLine", false, kPepe, kHola, 13, 0, true, {}, kPepe, 0, false},
        CasoTecla{"EnterOfflineEmpty", false, kPepe, {}, 13, 0, true, {}, kPepe, 0, false},
        CasoTecla{"SpaceIntoEmptyBoxSwallowed", true, kPepe, {}, 32, 0, false, {}, kPepe, 0, false},
        CasoTecla{"SpaceIntoEmptyBoxOffline", false, kPepe, {}, 32, 0, false, {}, kPepe, 0, false},
        CasoTecla{"SpaceAfterTextKept", true, kPepe, "h", 32, 32, false, {}, kPepe, 0, false},
        CasoTecla{"SpaceAfterTextKeptOffline", false, kPepe, "h", 32, 32, false, {}, kPepe, 0, false},
        CasoTecla{"TabLeftToMoveTheFocus", true, kPepe, kHola, 9, 9, false, {}, kPepe, 0, false},
        CasoTecla{"TabLeftToMoveTheFocusOffline", false, kPepe, kHola, 9, 9, false, {}, kPepe, 0, false},
        CasoTecla{"EscPassesUntouched", true, kPepe, kHola, 27, 27, false, {}, kPepe, 0, false},
        CasoTecla{"LetterPassesUntouched", true, kPepe, kHola, 'a', 'a', false, {}, kPepe, 0, false},
        // The first key after a nickname change announces it, uncounted.
        CasoTecla{"LetterAnnouncesChangedNick", true, kJuan, {}, 'a', 'a', false, {kPepeAJuan}, kJuan, 0, false},
        CasoTecla{"LetterAnnouncesOffline", false, kJuan, {}, 'a', 'a', false, {kPepeAJuan}, kJuan, 0, false},
        CasoTecla{"EnterAnnouncesThenSends", true, kJuan, kHola, 13, 0, true, {kPepeAJuan, "<Juan>hola"}, kJuan, 1,
                  false},
        CasoTecla{"EnterOfflineAnnouncesOnly", false, kJuan, kHola, 13, 0, true, {kPepeAJuan}, kJuan, 0, false},
        CasoTecla{"NickCaseCountsAsChange", true, "pepe", {}, 'a', 'a', false, {"*** Pepe es ahora conocido como pepe"},
                  "pepe", 0, false},
        // An empty nickname: the box, the old one back, the key lost.
        CasoTecla{"EmptyNickLetterLost", true, {}, kHola, 'a', 0, false, {}, kPepe, 0, true},
        CasoTecla{"EmptyNickEnterSendsNothing", true, {}, kHola, 13, 0, false, {}, kPepe, 0, true},
        CasoTecla{"EmptyNickOffline", false, {}, kHola, 32, 0, false, {}, kPepe, 0, true},
        CasoTecla{"EmptyNickBackspace", false, {}, kHola, 8, 0, false, {}, kPepe, 0, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---------------------------------------------------------------- keys in the nickname box

struct CasoTeclaNick {
  // Like the table for the chat line, but with no line typed: only the nickname and the key matter
  // here.
  const char* nombre;
  bool conectado;
  QString nick;
  int tecla;
  int sigue;
  QStringList propios;
  QString anunciado;
  int contados;
  bool pideNick;
};
void PrintTo(const CasoTeclaNick& c, std::ostream* os) { *os << c.nombre; }

// Keys typed in the nickname box itself. Here only Enter commits the nickname; a letter, tab or
// Esc leaves the change unannounced, whereas in the chat line a letter is enough.
class TeclaEnNick : public ::testing::TestWithParam<CasoTeclaNick> {};

TEST_P(TeclaEnNick, LaTeclaYElAnuncio) {
  const CasoTeclaNick& c = GetParam();
  SesionDePrueba t;
  if (c.conectado) t.alojar();
  t->nickCargado(kPepe);
  t->nickEditado(c.nick);
  // The value returned is the key to go on with, and 0 when it was swallowed.
  EXPECT_EQ(t->teclaEnNick(c.tecla), c.sigue);
  EXPECT_EQ(t.vista.propio, c.propios);
  // After Esc or a letter this is still Pepe although the box says Juan: editing alone does not
  // change the nickname announced.
  EXPECT_EQ(t->nickAnunciado(), c.anunciado);
  EXPECT_EQ(t->envios(), c.contados);
  EXPECT_EQ(t.cajas.saw(kPide), c.pideNick);
  // At most one box, and only for Enter with nothing in the nickname box.
  EXPECT_EQ(t.cajas.shown.size(), c.pideNick ? 1u : 0u);
  // A connected announcement goes out; offline nothing does.
  EXPECT_EQ(t.red.textos(), c.conectado && c.contados ? QStringList{QStringLiteral("Chat") + kPepeAJuan} : QStringList{});
}

// Enter is swallowed when connected and handed on as 13 when not, even when the empty nickname is
// refused; in the chat line a refused key is lost in both cases. An announcement made here counts
// as a line sent, while the one made by a key in the chat line does not.
INSTANTIATE_TEST_SUITE_P(
    Casos, TeclaEnNick,
    ::testing::Values(CasoTeclaNick{"EscSwallowed", true, kJuan, 27, 0, {}, kPepe, 0, false},
                      CasoTeclaNick{"TabLeftToMoveTheFocus", false, kJuan, 9, 9, {}, kPepe, 0, false},
                      CasoTeclaNick{"SpaceSwallowed", true, kPepe, 32, 0, {}, kPepe, 0, false},
                      CasoTeclaNick{"SpaceSwallowedOffline", false, kPepe, 32, 0, {}, kPepe, 0, false},
                      CasoTeclaNick{"LetterUntouched", true, kJuan, 'x', 'x', {}, kPepe, 0, false},
                      CasoTeclaNick{"EnterConnectedAnnouncesAndCounts", true, kJuan, 13, 0, {kPepeAJuan}, kJuan, 1, false},
                      CasoTeclaNick{"EnterConnectedUnchanged", true, kPepe, 13, 0, {}, kPepe, 0, false},
                      CasoTeclaNick{"EnterConnectedEmpty", true, {}, 13, 0, {}, kPepe, 0, true},
                      // Offline the key goes on and nothing is counted.
                      CasoTeclaNick{"EnterOfflineAnnouncesOwnOnly", false, kJuan, 13, 13, {kPepeAJuan}, kJuan, 0, false},
                      CasoTeclaNick{"EnterOfflineUnchanged", false, kPepe, 13, 13, {}, kPepe, 0, false},
                      CasoTeclaNick{"EnterOfflineEmpty", false, {}, 13, 13, {}, kPepe, 0, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
