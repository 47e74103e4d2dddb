// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Acceso.h"
#include "Inundacion.h"
#include "ParDeVentanas.h"
#include "vista/Transcripcion.h"
#include "vista/dialogos/TablaC.h"
#include "modelo/Cp1252.h"
#include "plataforma/CompuertaEventos.h"

using modelo::Estado;
using testing_support::Acceso;
using testing_support::ParDeVentanas;
using testing_support::VentanaDeJuego;
using testing_support::ParEnRed;
using testing_support::ShownBox;
using testing_support::versionLine;
using testing_support::waitFor;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Hands the text over as a raw message, so a test can send what the window's own controls would
// not produce at that moment.
void send(VentanaDeJuego& from, const QString& text) { from->enviar(text); }

// The literals hold accented letters and "¿", so they must be read as UTF-8 to match the box
// texts.
bool sawBox(const VentanaDeJuego& g, const char* text) { return g.h.boxes.saw(QString::fromUtf8(text)); }

// These helpers return references into the live session, so each call inside a polled condition
// sees the current state.
const modelo::Tablero& board(const VentanaDeJuego& g) { return g->sesion().tablero(); }
const modelo::Partida& game(const VentanaDeJuego& g) { return g->sesion().partida(); }
const modelo::Cuentas& counts(const VentanaDeJuego& g) { return g->sesion().ranking().propias(); }
QString caption(Estado e) { return modelo::titulo(e); }

// The chooser takes yellow in a friendly game through the New Game dialog; the other side
// plays red.
void choosesYellow(ParDeVentanas& p, VentanaDeJuego& chooser) { ASSERT_TRUE(p.setUp(*chooser.w, false, false)); }

// A side set up as its peer's set-up messages set it up, with nothing sent: red waits for
// yellow's first move.
void setUpAlone(VentanaDeJuego& g, bool red) {
  // The messages are fed straight to the session, so nothing crosses the wire and the other window
  // keeps its own state.
  modelo::Sesion& s = Acceso::sesion(*g.w);
  const modelo::Lado lado = s.clienteConectado() ? modelo::Lado::Cliente : modelo::Lado::Servidor;
  // The message names the colour the peer took, so it is the opposite of this side's: red = true
  // feeds "EAmarillas", and this side is left with red.
  s.recibir(red ? QStringLiteral("EAmarillas") : QStringLiteral("ERojas"), lado);
  s.recibir(QStringLiteral("EAmistoso"), lado);
}

// ---------------------------------------------------------------- every message, window to window

struct WireCase {
  const char* name;
  // False makes the client the sender and the host the receiver; the test picks both windows from
  // this flag.
  bool fromHost;
  const char* text;
  // Brings both windows to the state the message needs. It may be null when a fresh connection is
  // enough.
  std::function<void(ParDeVentanas& p, VentanaDeJuego& sender, VentanaDeJuego& receiver)> before;
  // Queued before the message is sent, because the question is answered while the receiver is
  // still handling it.
  std::vector<int> receiverAnswers;
  // True once the receiver (and, for a request, the sender) shows the whole effect.
  std::function<bool(VentanaDeJuego& sender, VentanaDeJuego& receiver)> done;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WireCase. It makes a failing case print its name.
void PrintTo(const WireCase& c, std::ostream* os) { *os << c.name; }

class Wire : public ::testing::TestWithParam<WireCase> {};

// Runs one row of the table: connect, prepare, forget the boxes shown so far, queue the answers,
// send one raw text and poll until the effect shows.
TEST_P(Wire, EffectOnTheOtherSide) {
  const WireCase& c = GetParam();
  ParDeVentanas p;
  ASSERT_TRUE(p.net.connect());
  VentanaDeJuego& sender = c.fromHost ? p.net.host : p.net.client;
  VentanaDeJuego& receiver = c.fromHost ? p.net.client : p.net.host;
  if (c.before) c.before(p, sender, receiver);
  // A failed ASSERT inside the preparation returns from that function alone, so the test has to
  // stop itself here.
  if (::testing::Test::HasFatalFailure()) return;
  // Cleared after the preparation, so that a box shown while setting up cannot satisfy the
  // condition, nor spoil a check that no box appeared.
  sender.h.boxes.clear();
  receiver.h.boxes.clear();
  for (int a : c.receiverAnswers) receiver.h.boxes.answer(a);
  send(sender, QString::fromUtf8(c.text));
  // Both windows are driven from this thread, so the effect is polled for while events run;
  // checking straight after the send would be too early.
  EXPECT_TRUE(waitFor([&] { return c.done(sender, receiver); }));
}

// True when the box was shown and the game is over: inactive, both colour pictures hidden and no
// yellow piece on the board. Yellow moves first, so a board with any play on it would hold one.
bool resetAfter(VentanaDeJuego& g, const char* box) {
  return sawBox(g, box) && !game(g).activa() && !g->imagen(QStringLiteral("FR"))->Visible() && !g->imagen(QStringLiteral("FA"))->Visible() && board(g).fichas(modelo::Ficha::Amarilla) == 0;
}

// The sender took yellow and dropped into column 4: the receiver has a move to take back.
void yellowMovedFrom(ParDeVentanas& p, VentanaDeJuego& mover) {
  choosesYellow(p, mover);
  ASSERT_TRUE(p.drop(*mover.w, 4));
}

// Each row gives the message with its sender, the preparation, the receiver's answers and the
// expected effect. A move is written as column then row: "41" lands in letra(4, 1). In the rows
// for ended games, the names with a final R expect the ranking to change, and Pierdes and Empate
// expect it not to.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, Wire,
    ::testing::Values(
        WireCase{"MoveFromClient", false, "41", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) {
                   // Besides the piece, the turn must have passed: the receiver's Trans zone is
                   // enabled, so it can answer the move.
                   return board(r).letra(4, 1) == QStringLiteral("a") && r->zona(QStringLiteral("Trans"))->Enabled() &&
                          board(r).ultimaJugada() == QStringLiteral("41") && r->imagen(QStringLiteral("Pieza"), 22)->Visible();
                 }},
        // After yellow's first move: a move comes only on the mover's turn.
        WireCase{"MoveFromHost", true, "76", [](ParDeVentanas& p, VentanaDeJuego&, VentanaDeJuego& r) { yellowMovedFrom(p, r); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return board(r).letra(7, 6) == QStringLiteral("r"); }},
        WireCase{"AnularAcceptedAndAnswered", false, "Anular",
                 [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { yellowMovedFrom(p, s); }, {plataforma::mb::Yes},
                 [](VentanaDeJuego& s, VentanaDeJuego& r) {
                   // The move leaves both boards; the asking side moves again.
                   return r.h.boxes.saw(QStringLiteral("El contrincate pide anular la jugada.\r\n¿Admite la petición?")) &&
                          sawBox(s, "Ya puede hacer el nuevo movimiento.") && s->zona(QStringLiteral("Trans"))->Enabled() && !r->zona(QStringLiteral("Trans"))->Enabled() &&
                          board(s).letra(4, 1).isEmpty() && board(r).letra(4, 1).isEmpty() && !s->imagen(QStringLiteral("Pieza"), 22)->Visible() &&
                          !r->imagen(QStringLiteral("Pieza"), 22)->Visible();
                 }},
        WireCase{"AnularRefusedAndAnswered", true, "Anular",
                 [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { yellowMovedFrom(p, s); }, {plataforma::mb::No},
                 [](VentanaDeJuego& s, VentanaDeJuego& r) {
                   // After a refusal the receiver must still hold yellow's piece in 41, unlike the
                   // accepted case, where both boards lose it.
                   return sawBox(s, "No a sido aceptado el retroceso de la jugada.") &&
                          board(r).letra(4, 1) == QStringLiteral("a");
                 }},
        WireCase{"LagResendsTheLastMove", true, "Lag",
                 [](ParDeVentanas&, VentanaDeJuego& s, VentanaDeJuego& r) {
                   // The receiver's move reaches the sender before the sender has a game, which
                   // drops it: the move is lost on the sender's side only.
                   setUpAlone(r, false);
                   // A click over column 3 of an empty board lands in row 1, so the move kept for
                   // resending is "31".
                   testing_support::clickOver(*r.w, 3);
                   ASSERT_EQ(board(r).jugadaLag(), QStringLiteral("31"));
                   // The chat line follows the move on the same connection, so once "Read" is
                   // shown the sender has already read the move and dropped it. Setting up the
                   // sender's game before that would let the move in, and nothing would be lost.
                   send(r, QStringLiteral("ChatRead"));
                   ASSERT_TRUE(waitFor([&] { return s->texto(QStringLiteral("LChat"))->Text().endsWith(QStringLiteral("Read\r\n")); }));
                   setUpAlone(s, true);
                   // Proves that the move is missing here, so the piece found at the end can only
                   // come from the answer to "Lag".
                   ASSERT_TRUE(board(s).letra(3, 1).isEmpty());
                 },
                 {}, [](VentanaDeJuego& s, VentanaDeJuego&) { return board(s).letra(3, 1) == QStringLiteral("a") && s->zona(QStringLiteral("Trans"))->Enabled(); }},
        WireCase{"RehacerAcceptedAndAnswered", false, "Rehacer",
                 [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { yellowMovedFrom(p, s); }, {plataforma::mb::Yes},
                 [](VentanaDeJuego& s, VentanaDeJuego& r) {
                   // Both sides have to end up without a game: the receiver by accepting, the
                   // sender by the answer that comes back.
                   return r.h.boxes.saw(QStringLiteral("El contrincante pide Rehacer el juego\r\n¿Desea Rehacer el juego?")) &&
                          !game(r).activa() && board(r).letra(4, 1).isEmpty() && resetAfter(s, "Ya puede poner juego nuevo.");
                 }},
        WireCase{"RehacerRefusedAndAnswered", true, "Rehacer", nullptr, {plataforma::mb::No},
                 [](VentanaDeJuego& s, VentanaDeJuego&) { return sawBox(s, "Rehacer rechazado."); }},
        WireCase{"Pierdes", false, "Pierdes", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return resetAfter(r, "Ud. pierde.") && counts(r).perdidas == 0; }},
        WireCase{"PierdesR", true, "PierdesR", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return resetAfter(r, "Ud. pierde.") && counts(r).perdidas == 1; }},
        WireCase{"Empate", true, "Empate", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return resetAfter(r, "Empate.") && counts(r).empatadas == 0; }},
        WireCase{"EmpateR", false, "EmpateR", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return resetAfter(r, "Empate.") && counts(r).empatadas == 1; }},
        WireCase{"SCloseR", true, "SCloseR", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) {
                   // The host leaves in the middle of a game, so the client counts a win, drops
                   // its connection and blanks the opponent's ranking.
                   return resetAfter(r, "Ud. gana.") && counts(r).ganadas == 1 && !r->sesion().clienteConectado() &&
                          r->etiqueta(QStringLiteral("Partidas3"))->Caption().isEmpty();
                 }},
        WireCase{"CloseR", false, "CloseR", [](ParDeVentanas& p, VentanaDeJuego& s, VentanaDeJuego&) { choosesYellow(p, s); }, {},
                 [](VentanaDeJuego& s, VentanaDeJuego& r) {
                   // The host counts the win and closes; the leaver then sees the end.
                   return resetAfter(r, "Ud. gana.") && counts(r).ganadas == 1 && r->Caption() == caption(Estado::Cerrado) &&
                          r->etiqueta(QStringLiteral("Partidas3"))->Caption().isEmpty() && s->Caption() == caption(Estado::Cerrado);
                 }},
        WireCase{"Close", false, "Close", nullptr, {},
                 [](VentanaDeJuego& s, VentanaDeJuego& r) {
                   // Without a game there is nothing to win, so the host must close without
                   // showing any box, and the leaver must see the end too.
                   return r->Caption() == caption(Estado::Cerrado) && r.h.boxes.shown.empty() &&
                          !r->sesion().servidorConectado() && r->enchufe(QStringLiteral("Servidor"))->StateValue() == plataforma::Winsock::Closed &&
                          r->etiqueta(QStringLiteral("Partidas3"))->Caption().isEmpty() && s->Caption() == caption(Estado::Cerrado);
                 }},
        WireCase{"ChatLine", false, "Chat<Luis>¿Jugamos? ñ", nullptr, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return r->texto(QStringLiteral("LChat"))->Text().endsWith(QStringLiteral("<Luis>¿Jugamos? ñ\r\n")); }},
        // The labels hold the greeting's ranking already, and a ranking message is appended to them.
        WireCase{"RankingIsAnsweredWithTheVersionLine", true, "R7/3/2/2",
                 [](ParDeVentanas&, VentanaDeJuego&, VentanaDeJuego& r) {
                   // The starting zeros matter, because the new figures are added as text: "0"
                   // followed by "7" gives "07", and "0" followed by "2" gives "02".
                   ASSERT_EQ(r->etiqueta(QStringLiteral("Partidas3"))->Caption(), QStringLiteral("0"));
                   ASSERT_EQ(r->etiqueta(QStringLiteral("Empatadas3"))->Caption(), QStringLiteral("0"));
                 },
                 {},
                 [](VentanaDeJuego& s, VentanaDeJuego& r) {
                   // Two version lines are expected: one from the greeting and one as the answer
                   // to this ranking.
                   return r->etiqueta(QStringLiteral("Partidas3"))->Caption() == QStringLiteral("07") && r->etiqueta(QStringLiteral("Empatadas3"))->Caption() == QStringLiteral("02") &&
                          s->texto(QStringLiteral("LChat"))->Text().count(versionLine(r->texto(QStringLiteral("NChat"))->Text())) == 2;
                 }},
        WireCase{"SetUpColour", false, "EAmarillas", nullptr, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) { return r->imagen(QStringLiteral("FR"))->Visible() && !r->zona(QStringLiteral("Trans"))->Enabled() && game(r).activa(); }},
        WireCase{"SetUpKind", true, "EReto", nullptr, {},
                 [](VentanaDeJuego&, VentanaDeJuego& r) {
                   // A "Reto" game does not allow a move to be taken back, so its menu entry must
                   // be disabled; the friendly game in ColourThenKind expects it enabled.
                   return r->etiqueta(QStringLiteral("Partida"))->Visible() && r->etiqueta(QStringLiteral("Partida"))->Caption() == QStringLiteral("Reto") && !r->menu(QStringLiteral("mnuAJugada"))->Enabled();
                 }}));

// ---------------------------------------------------------------- messages that reach the receiver together

// Sends the texts one by one while no event may run, then lets the receiver read them all at once.
void sendJoined(VentanaDeJuego& from, VentanaDeJuego& to, const QStringList& texts) {
  // The host receives on "Servidor" and the client on "Cliente", so the socket to watch depends on
  // which side the receiver is.
  plataforma::Winsock* incoming = to->sesion().servidorConectado() ? to->enchufe(QStringLiteral("Servidor")) : to->enchufe(QStringLiteral("Cliente"));
  qsizetype bytes = 0;
  {
    // Holds events back until the end of this block. Without it the receiver could read the first
    // text before the second arrives, and nothing would be joined.
    const plataforma::CompuertaEventos::Retencion box;
    for (const QString& t : texts) {
      send(from, t);
      // Counted in the encoding used on the wire, where a character such as "ñ" takes one byte and
      // not the two of UTF-8.
      bytes += modelo::cp1252::encode(t).size();
    }
    // The total must match exactly, so nothing else may be unread or on its way to the receiver.
    // For "41" and "Pierdes" that is 2 + 7 = 9 bytes.
    ASSERT_TRUE(waitFor([&] { return incoming->socket()->bytesAvailable() == bytes; }));
  }
}

TEST(Joined, MoveThenLoss) {
  ParDeVentanas g;
  ASSERT_TRUE(g.net.connect());
  ParEnRed& p = g.net;
  choosesYellow(g, p.client);
  p.host.h.boxes.clear();
  // The host finds "41Pierdes" in one read and has to take it apart into a move and a loss, in
  // that order.
  sendJoined(p.client, p.host, {QStringLiteral("41"), QStringLiteral("Pierdes")});
  ASSERT_TRUE(waitFor([&] { return sawBox(p.host, "Ud. pierde."); }));
  // The move was placed (its sound played) before the loss reset the board.
  EXPECT_EQ(p.host.h.sound.played.back(), p.host->enRuta(QStringLiteral("Poner.wav")));
  EXPECT_FALSE(game(p.host).activa());
  EXPECT_TRUE(board(p.host).letra(4, 1).isEmpty());
}

TEST(Joined, ColourThenKind) {
  ParEnRed p;
  ASSERT_TRUE(p.connect());
  // Arrives as "EAmarillasEAmistoso"; the checks below need the effect of both halves.
  sendJoined(p.client, p.host, {QStringLiteral("EAmarillas"), QStringLiteral("EAmistoso")});
  ASSERT_TRUE(waitFor([&] { return p.host->etiqueta(QStringLiteral("Partida"))->Visible(); }));
  EXPECT_TRUE(p.host->imagen(QStringLiteral("FR"))->Visible());
  EXPECT_FALSE(p.host->zona(QStringLiteral("Trans"))->Enabled());
  EXPECT_EQ(p.host->etiqueta(QStringLiteral("Partida"))->Caption(), QStringLiteral("Amistoso"));
  EXPECT_TRUE(p.host->menu(QStringLiteral("mnuAJugada"))->Enabled());
  EXPECT_TRUE(game(p.host).activa());
}

TEST(Joined, RankingThenVersionLine) {
  ParEnRed p;
  ASSERT_TRUE(p.connect());
  // Appended to the greeting's ranking, which the labels hold.
  ASSERT_EQ(p.client->etiqueta(QStringLiteral("Partidas3"))->Caption(), QStringLiteral("0"));
  // The ranking has no end mark, so its last figure runs straight into the next text:
  // "R12/5/6/1ChatAna...". The split must leave 1 for the drawn games and a whole chat line after
  // it.
  sendJoined(p.host, p.client, {QStringLiteral("R12/5/6/1"), QStringLiteral("Chat") + versionLine(QStringLiteral("Ana"))});
  ASSERT_TRUE(waitFor([&] { return p.client->texto(QStringLiteral("LChat"))->Text().contains(versionLine(QStringLiteral("Ana")) + kCrLf); }));
  // The greeting's "0" stays in front of each figure, so 12 shows as "012" and 5 as "05".
  EXPECT_EQ(p.client->etiqueta(QStringLiteral("Partidas3"))->Caption(), QStringLiteral("012"));
  EXPECT_EQ(p.client->etiqueta(QStringLiteral("Ganadas3"))->Caption(), QStringLiteral("05"));
  EXPECT_EQ(p.client->etiqueta(QStringLiteral("Perdidas3"))->Caption(), QStringLiteral("06"));
  EXPECT_EQ(p.client->etiqueta(QStringLiteral("Empatadas3"))->Caption(), QStringLiteral("01"));
  // The ranking was answered: the greeting's version line and this one.
  ASSERT_TRUE(waitFor([&] { return p.host->texto(QStringLiteral("LChat"))->Text().count(versionLine(p.client->texto(QStringLiteral("NChat"))->Text())) == 2; }));
}

TEST(Joined, ATextNoSplitExplainsIsOneText) {
  ParDeVentanas g;
  ASSERT_TRUE(g.net.connect());
  ParEnRed& p = g.net;
  ASSERT_EQ(p.client->etiqueta(QStringLiteral("Empatadas3"))->Caption(), QStringLiteral("0"));
  // "Hola" starts no known message, so "R12/5/6/1Hola" stays one ranking whose last field is
  // "1Hola"; added to the label's "0" it reads "01Hola".
  sendJoined(p.host, p.client, {QStringLiteral("R12/5/6/1"), QStringLiteral("Hola")});
  ASSERT_TRUE(waitFor([&] { return p.client->etiqueta(QStringLiteral("Empatadas3"))->Caption() == QStringLiteral("01Hola"); }));
  choosesYellow(g, p.client);
  p.host.h.boxes.clear();
  // The "x" in the middle keeps "41xPierdes" from being split, even though both of its ends are
  // messages on their own.
  sendJoined(p.client, p.host, {QStringLiteral("41"), QStringLiteral("x"), QStringLiteral("Pierdes")});
  // Dropped whole: no move, no loss. A later message shows it was read.
  send(p.client, QStringLiteral("ChatFin"));
  // Messages are read in order, so once "Fin" is shown the joined text has been dealt with and the
  // checks for no effect mean something.
  ASSERT_TRUE(waitFor([&] { return p.host->texto(QStringLiteral("LChat"))->Text().endsWith(QStringLiteral("Fin\r\n")); }));
  EXPECT_TRUE(p.host.h.boxes.shown.empty());
  EXPECT_TRUE(board(p.host).letra(4, 1).isEmpty());
  EXPECT_TRUE(game(p.host).activa());
}

TEST(Joined, NothingAfterALeavingMessageThatClosedTheConnection) {
  ParEnRed p;
  ASSERT_TRUE(p.connect());
  // The chat line is already in the host's hands when "Close" is handled, so only the host's own
  // rule of stopping there can keep it out of the transcript.
  sendJoined(p.client, p.host, {QStringLiteral("Close"), QStringLiteral("ChatTarde")});
  ASSERT_TRUE(waitFor([&] { return p.host->Caption() == caption(Estado::Cerrado); }));
  ASSERT_TRUE(waitFor([&] { return p.client->Caption() == caption(Estado::Cerrado); }));
  EXPECT_FALSE(p.host->texto(QStringLiteral("LChat"))->Text().contains(QStringLiteral("Tarde")));
}

// ---------------------------------------------------------------- the bytes on the wire, seen by a plain socket

QByteArray readUntil(QTcpSocket& s, qsizetype size) {
  // Gathers bytes until at least the given size has come. On a timeout it returns what there is,
  // so the caller's comparison fails and shows the partial bytes.
  QByteArray got;
  waitFor([&] {
    got += s.readAll();
    return got.size() >= size;
  });
  return got;
}

// The figures go in the order of the ranking message: played, won, lost, drawn. 12, 5, 6, 1 is
// therefore sent as "R12/5/6/1".
void setRanking(VentanaDeJuego& g, const char* nick, qint32 played, qint32 won, qint32 lost, qint32 drawn) {
  g->texto(QStringLiteral("NChat"))->setText(QString::fromLatin1(nick));
  Acceso::sesion(*g.w).cargarRanking({played, won, lost, drawn});
}

TEST(ContrarioEnBruto, GreetingBytesFromTheHost) {
  VentanaDeJuego host(true);
  setRanking(host, "Ana", 12, 5, 6, 1);
  host->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(host->Caption(), caption(Estado::Esperando));
  QTcpSocket peer;
  peer.connectToHost(QStringLiteral("127.0.0.1"), 1500);
  const QByteArray ranking("R12/5/6/1");
  // The host speaks first: its ranking must come before the peer has written a single byte.
  EXPECT_EQ(readUntil(peer, ranking.size()), ranking);
  EXPECT_TRUE(host->sesion().conectado());

  // The host answers this ranking with its version line. Its labels were still blank, so they show
  // "3" and "0" with no earlier figure in front.
  peer.write("R3/2/1/0");
  // \xF3 is the single Windows-1252 byte for "ó". The escape ends at the "n", which is not a
  // hexadecimal digit.
  const QByteArray version("ChatAna esta usando Zafrena Versi\xF3n 1.9");
  EXPECT_EQ(readUntil(peer, version.size()), version);
  EXPECT_EQ(host->etiqueta(QStringLiteral("Partidas3"))->Caption(), QStringLiteral("3"));
  EXPECT_EQ(host->etiqueta(QStringLiteral("Empatadas3"))->Caption(), QStringLiteral("0"));

  // A send made by a handler that runs while a send yields goes out first; each keeps its text.
  QTimer::singleShot(0, [&] { send(host, QStringLiteral("Lag")); });
  // The timer set above is due as soon as events run, which happens inside this send. "Lag"
  // therefore leaves first, and the 3 + 7 = 10 bytes must arrive unmixed.
  send(host, QStringLiteral("Pierdes"));
  EXPECT_EQ(readUntil(peer, 10), QByteArray("LagPierdes"));
  // The option turns off Nagle's algorithm, so short messages such as a two-character move are not
  // held back to be joined with later ones.
  EXPECT_EQ(host->enchufe(QStringLiteral("Servidor"))->socket()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

TEST(ContrarioEnBruto, GreetingBytesFromTheConnectingSide) {
  QTcpServer server;
  // A plain server stands in for the host and must be listening before the dialog tries to
  // connect.
  ASSERT_TRUE(server.listen(QHostAddress::Any, 1500));
  VentanaDeJuego client(true);
  setRanking(client, "Luis", 3, 0, 2, 1);
  client->menu(QStringLiteral("mnuChost"))->click();
  auto* dialog = client->dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
  ASSERT_NE(dialog, nullptr);
  dialog->Ip->setText(QStringLiteral("127.0.0.1"));
  dialog->Command1->click();
  // The two ends learn of the connection separately, so both are awaited before either is used.
  ASSERT_TRUE(waitFor([&] { return server.hasPendingConnections() && client->sesion().conectado(); }));
  QTcpSocket* peer = server.nextPendingConnection();
  // The connecting side binds a fixed local port, 1501, instead of taking a free one from the
  // system.
  EXPECT_EQ(peer->peerPort(), 1501);

  peer->write("R12/5/6/1");
  // Its own ranking first (its opponent labels were blank), then the version line.
  const QByteArray expected("R3/0/2/1ChatLuis esta usando Zafrena Versi\xF3n 1.9");
  EXPECT_EQ(readUntil(*peer, expected.size()), expected);
  EXPECT_EQ(client->texto(QStringLiteral("LChat"))->Text(), QStringLiteral("*** Conectado al Host\r\nZafrena Versión 1.9\r\n"));
  // \xBF and \xE9 are the Windows-1252 bytes for "¿" and "é"; the transcript must show them as
  // those letters.
  peer->write("Chat<Ana>\xBFQu\xE9 tal?");
  EXPECT_TRUE(waitFor([&] { return client->texto(QStringLiteral("LChat"))->Text().endsWith(QStringLiteral("<Ana>¿Qué tal?\r\n")); }));
  // No ranking again once the labels are filled.
  send(client, QStringLiteral("ChatFin"));
  // Seven bytes are exactly "ChatFin"; a ranking sent once more would come in front and break the
  // match.
  EXPECT_EQ(readUntil(*peer, 7), QByteArray("ChatFin"));
  EXPECT_EQ(client->enchufe(QStringLiteral("Cliente"))->socket()->socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

// ---------------------------------------------------------------- a peer that sends megabytes

struct FloodCase {
  const char* name;
  // The piece the flood is built from. Its shape decides which part of the window comes under
  // load: transcript, labels or board.
  QByteArray block;
};

void PrintTo(const FloodCase& c, std::ostream* os) { *os << c.name; }

class PeerFlood : public ::testing::TestWithParam<FloodCase> {};

// Wraps the window's own data handler to record the largest sizes reached while a peer pours in
// data, then compares them with the limits the code declares.
TEST_P(PeerFlood, MemoryStaysBoundedAndTheWindowKeepsWorking) {
  VentanaDeJuego host(true);
  // A game is already set up when the flood starts, so cell codes meet a running game instead of
  // being dropped for lack of one.
  setUpAlone(host, true);
  host->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(host->Caption(), caption(Estado::Esperando));

  qint64 largestUnread = 0;
  qsizetype largestTranscript = 0;
  qsizetype largestLabel = 0;
  testing_support::Intercalado lecturas;
  // The original handler is kept and called from the wrapper, because it does the real reading;
  // replacing it alone would leave the data unread.
  auto handler = host->enchufe(QStringLiteral("Servidor"))->onDataArrival;
  host->enchufe(QStringLiteral("Servidor"))->onDataArrival = [&](long n) {
    // Measured before the handler runs, when the unread data is at its largest for this arrival.
    largestUnread = std::max<qint64>(largestUnread, host->enchufe(QStringLiteral("Servidor"))->socket()->bytesAvailable());
    handler(n);
    // Measured after the handler, since the transcript and the labels grow while it works.
    largestTranscript = std::max<qsizetype>(largestTranscript, vista::longitudTexto(*host->texto(QStringLiteral("LChat"))));
    for (auto* l : {host->etiqueta(QStringLiteral("Partidas3")), host->etiqueta(QStringLiteral("Ganadas3")), host->etiqueta(QStringLiteral("Perdidas3")), host->etiqueta(QStringLiteral("Empatadas3"))})
      largestLabel = std::max(largestLabel, l->Caption().size());
    // Marks the end of one read, so that it can be told later whether other events ran between
    // reads.
    lecturas.leido();
  };

  testing_support::Inundacion peer(1500, GetParam().block, 8 * 1024 * 1024, true);
  // The flood is over when the peer has sent everything and the window has noticed the close. The
  // two minutes leave room for 8 MiB read in small portions.
  const bool done = waitFor([&] { return peer.enviada() && host->Caption() == caption(Estado::Cerrado); }, 120000);
  // After a timeout the connection is cut under a peer that is still sending, before it is told to
  // finish. The ASSERT comes after both steps, so a failed run also goes through them.
  if (!peer.enviada()) host->enchufe(QStringLiteral("Servidor"))->Close();
  peer.terminar();
  ASSERT_TRUE(done);

  EXPECT_LE(largestUnread, plataforma::Winsock::kMaxUnread);
  EXPECT_LE(largestTranscript, vista::kCapacidadChat);
  EXPECT_LE(largestLabel, modelo::kMaxEtiquetaRanking);
  // The flood must have taken more than ten reads; with only a few, the check for events between
  // reads would say little.
  EXPECT_GT(lecturas.lecturas(), 10);
  EXPECT_TRUE(lecturas.otrosEventosEntreLecturas()) << "other events ran while the flood was read";
}

// The size is that of the whole block, head included: "Chat" with 3000 gives 4 + 2996 bytes. It
// must not be smaller than the head.
QByteArray repeated(const QByteArray& head, char fill, int size) { return head + QByteArray(size - head.size(), fill); }

// The rows cover many chat lines, one line without an end, ranking figures of endless digits, a
// run of "11" cells and well-formed rankings. The last block is 8 bytes repeated 512 times, 4096
// bytes in all.
INSTANTIATE_TEST_SUITE_P(Table, PeerFlood,
                         ::testing::Values(FloodCase{"ChatLines", repeated("Chat", 'x', 3000)},
                                           FloodCase{"OneEndlessChatLine", repeated("Chat", 'x', 64 * 1024)},
                                           FloodCase{"RankingDigits", repeated("R", '9', 64 * 1024)},
                                           FloodCase{"CellCodes", repeated("", '1', 64 * 1024)},
                                           FloodCase{"Rankings", QByteArray("R1/1/1/1").repeated(512)}));

}  // namespace
