// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The session's side of the wire, without a window or a socket: what each received message
// does (boxes, sends, counts, resets, take-backs), the receive queue, the sends and the ends of
// a connection.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "ModeloDobles.h"
#include "modelo/Mensajes.h"

using modelo::Estado;
using modelo::Ficha;
using modelo::Lado;
using modelo::Tipo;
using testing_support::Envio;
using testing_support::SesionDePrueba;
using testing_support::ShownBox;

namespace modelo {
// gtest finds a PrintTo through the namespace of its argument, so this one has to live in modelo
// beside Lado; in the anonymous namespace a failed comparison would not print the side by name.
void PrintTo(Lado l, std::ostream* os) { *os << (l == Lado::Servidor ? "Servidor" : "Cliente"); }
}  // namespace modelo

namespace testing_support {
// Also found through its argument's namespace. It is what makes a failed comparison of whole Envio
// lists readable, since gtest prints a vector element by element.
void PrintTo(const Envio& e, std::ostream* os) {
  modelo::PrintTo(e.lado, os);
  *os << ' ';
  ::PrintTo(e.texto, os);
}
}  // namespace testing_support

namespace {

// kVersionLine spells this nickname out, so the two must change together. A session that was not
// given a nickname answers with "ChatNick ..." instead, as the connecting-side ranking case shows.
const QString kNick = QStringLiteral("Ana");
// The line that answers every ranking message, with the nickname typed.
const QString kVersionLine = QStringLiteral("ChatAna esta usando Zafrena Versión 1.9");

// Goes through fromUtf8 because the expected texts may hold accented letters. The title is fixed,
// so error boxes, which are titled "Error", are written out by the cases that expect them.
ShownBox infoBox(const char* text) { return {QString::fromUtf8(text), modelo::mb::Information, QStringLiteral("Zafrena")}; }

// Compared character by character with what the session shows, so the spelling and the \r\n are
// part of the expectation. Yes must lead to "AnularOK" on the wire, No to "AnularC".
const ShownBox kAnularQuestion{QStringLiteral("El contrincate pide anular la jugada.\r\n¿Admite la petición?"), 36,
                               QStringLiteral("Zafrena")};
// Yes must lead to "RehacerOK" and a reset of the game, No to "RehacerC" with the game left as it
// was.
const ShownBox kRehacerQuestion{QStringLiteral("El contrincante pide Rehacer el juego\r\n¿Desea Rehacer el juego?"), 36,
                                QStringLiteral("Zafrena")};

// Compares the complete list in order of showing: a box too many fails just as a missing one does,
// and an empty expected list means that no box may appear.
void expectBoxes(const SesionDePrueba& t, const std::vector<ShownBox>& expected) {
  const auto& shown = t.cajas.shown;
  // ASSERT here keeps the loop from indexing past the shorter list. It returns from this helper
  // only, so the calling test goes on with its remaining checks.
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text);
    EXPECT_EQ(shown[i].flags, expected[i].flags);
    EXPECT_EQ(shown[i].title, expected[i].title);
  }
}

// The opponent's four ranking labels in the order of the wire fields: "R12/5/6/1" on blank labels
// gives 12, 5, 6, 1. Blank labels compare equal to four empty strings.
QStringList contrario(const SesionDePrueba& t) {
  const auto& c = t.s.ranking().contrario();
  return {c[0], c[1], c[2], c[3]};
}

// Counts the cells of both colours, so 0 means an empty board whatever the column heights say; the
// heights are checked apart.
int piezas(const modelo::Tablero& b) { return b.fichas(Ficha::Amarilla) + b.fichas(Ficha::Roja); }

// What was recorded while arranging is not what a case asserts.
void olvidarTodo(SesionDePrueba& t) {
  // Counters such as vista.cambiosRanking and vista.atenciones are not reset here. A case that
  // looks at them takes their value after arranging and compares with that.
  t.red.olvidar();
  t.cajas.clear();
  t.vista.eventos.clear();
  t.vista.sonidos.clear();
  t.vista.chat.clear();
}

// The hosting side in a friendly game its peer set up: it plays `propia` (red waits for
// yellow's first move).
void jugando(SesionDePrueba& t, Ficha propia) {
  // The nickname goes in first because the session puts it into its answer to a ranking message;
  // kVersionLine expects "Ana" there.
  t->nickCargado(kNick);
  t.alojar();
  // The colour in the message is the one the peer takes, so this side gets the other: "EAmarillas"
  // makes it red and waiting, "ERojas" makes it yellow and on turn.
  t.recibir(propia == Ficha::Roja ? QStringLiteral("EAmarillas") : QStringLiteral("ERojas"));
  t.recibir(QStringLiteral("EAmistoso"));
  olvidarTodo(t);
}

// The opponent's ranking shown, as after the greeting.
void conRankingContrario(SesionDePrueba& t) {
  // Gives the leaving cases labels that can be seen to go blank. The ranking is answered with the
  // version line, which is why the records are dropped afterwards.
  t.recibir(QStringLiteral("R9/4/3/2"));
  olvidarTodo(t);
}

// The state after a game has been cleared: no colour, no kind, no pieces, and the LAG request
// withdrawn. The turn is not part of this check.
void expectReset(const SesionDePrueba& t) {
  const modelo::Partida& p = t.s.partida();
  EXPECT_FALSE(p.activa());
  EXPECT_FALSE(p.enCurso());
  EXPECT_FALSE(p.marcaRoja());
  EXPECT_FALSE(p.marcaAmarilla());
  EXPECT_EQ(p.tipo(), Tipo::Ninguno);
  EXPECT_FALSE(p.lagPermitido());
  EXPECT_EQ(piezas(t.s.tablero()), 0);
  // Looks for the event anywhere in the list, because a move may have been recorded before it, as
  // in "41Pierdes". Events from the arrangement must be forgotten first, or an older reset could
  // satisfy this.
  EXPECT_TRUE(t.vista.eventos.contains(QStringLiteral("reiniciada")));
}

// A connection that has ended is a reset game plus both connection flags down and the opponent's
// labels blank. The label check only proves something if a ranking was shown before, hence
// conRankingContrario in the cases that end here.
void expectLeft(const SesionDePrueba& t) {
  EXPECT_FALSE(t.s.servidorConectado());
  EXPECT_FALSE(t.s.clienteConectado());
  EXPECT_EQ(contrario(t), QStringList(4, QString()));
  expectReset(t);
}

// Order is played, won, lost, drawn, the same as in a ranking message: cuentas(12, 5, 6, 1) is
// sent as "R12/5/6/1".
modelo::Cuentas cuentas(qint32 partidas, qint32 ganadas, qint32 perdidas, qint32 empatadas) {
  return {partidas, ganadas, perdidas, empatadas};
}

// ---------------------------------------------------------------- the dispatcher, one message at a time

struct DispatchCase {
  const char* name;
  // Read as UTF-8 and delivered as one received text on the hosting side.
  const char* text;
  // After the arrangement: the host plays red in a friendly game, before yellow's first move.
  std::function<void(SesionDePrueba&)> before;
  // Replies for the question boxes, in the order in which the boxes come up. Cases that show only
  // information boxes leave this empty.
  std::vector<int> answers;
  // The full list of boxes the message may show, in order. Empty means none at all.
  std::vector<ShownBox> boxes;
  // The full list of texts the session may send in reply, all of them on the hosting side.
  QStringList sent;
  // Must be set in each case: the test calls it without looking, and calling an empty
  // std::function throws. Only `before` may be nullptr.
  std::function<void(SesionDePrueba&)> check;
};

// Without this gtest would print the parameter as raw bytes, since the struct holds std::function
// members it cannot show.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

// Each case runs in the same order: common position, the case's own arrangement, records cleared,
// answers queued, message received, then boxes, sends and finally the state. A new case only has
// to describe what differs.
TEST_P(Dispatch, EffectOnTheReceiver) {
  const DispatchCase& c = GetParam();
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  if (c.before) c.before(t);
  // jugando has cleared the records already, but `before` may have left moves, sounds and sends of
  // its own. Without this second clearing they would be taken for effects of the message.
  olvidarTodo(t);
  // Queued before the message is received, because a question box is shown and answered inside
  // recibir.
  for (int a : c.answers) t.cajas.answer(a);
  t.s.recibir(QString::fromUtf8(c.text), Lado::Servidor);
  expectBoxes(t, c.boxes);
  EXPECT_EQ(t.red.textos(), c.sent);
  // A reply has to leave through the side the request came in on.
  for (const Envio& e : t.red.envios) EXPECT_EQ(e.lado, Lado::Servidor);
  c.check(t);
}

// Yellow's first move, at the foot of column 4.
void yellowMoved(SesionDePrueba& t) { t.recibir(QStringLiteral("41")); }

// Yellow's move, then red's answer on top of it.
void bothMoved(SesionDePrueba& t) {
  // Yellow goes first because its code hands red the turn. The own piece then lands on top of it,
  // at column 4, row 2, which is the "42" that the Lag case expects to be sent again.
  t.recibir(QStringLiteral("41"));
  t->pulsarTablero(4);
}

// The counts of a session for which no game has been counted, used to show that a message left the
// own ranking alone.
const modelo::Cuentas kNinguna{};

// A nullptr arrangement means the bare position from jugando: empty board, this side red, yellow
// to move. With yellowMoved there is one yellow piece at column 4, row 1, and red is on turn.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, Dispatch,
    ::testing::Values(
        DispatchCase{"AnularAccepted", "Anular", yellowMoved, {modelo::mb::Yes}, {kAnularQuestion}, {"AnularOK"},
                     [](SesionDePrueba& t) {
                       // The move asked back leaves the board; the asking side moves again.
                       EXPECT_EQ(t->tablero().letra(4, 1), QString());
                       // The count drops from 1 to 0 together with the cell; a count left at 1
                       // would make the next piece of this column float.
                       EXPECT_EQ(t->tablero().altura(4), 0);
                       EXPECT_TRUE(t->tablero().ultimaJugada().isEmpty());
                       // Yellow's "41" had given red the turn, and taking it back gives the turn
                       // to yellow again.
                       EXPECT_FALSE(t->partida().turno());
                       EXPECT_EQ(t.vista.eventos, QStringList{"quitada a"});
                       EXPECT_TRUE(t.vista.amarillasMostradas.empty());
                     }},
        DispatchCase{"AnularRefused", "Anular", yellowMoved, {modelo::mb::No}, {kAnularQuestion}, {"AnularC"},
                     [](SesionDePrueba& t) {
                       // A refusal leaves the piece, the last move and the turn exactly as "41"
                       // had set them; only the answer goes out.
                       EXPECT_EQ(t->tablero().letra(4, 1), QStringLiteral("a"));
                       EXPECT_EQ(t->tablero().ultimaJugada(), QStringLiteral("41"));
                       EXPECT_TRUE(t->partida().turno());
                       EXPECT_TRUE(t.vista.eventos.isEmpty());
                     }},
        DispatchCase{"AnularWithNoMoveFallsThrough", "Anular", nullptr, {}, {}, {},
                     [](SesionDePrueba& t) {
                       // With no move to take back there is neither a question nor an answer, and
                       // the game stays active.
                       EXPECT_EQ(piezas(t->tablero()), 0);
                       EXPECT_FALSE(t->partida().turno());
                       EXPECT_TRUE(t->partida().activa());
                       EXPECT_TRUE(t.vista.eventos.isEmpty());
                     }},
        DispatchCase{"AnularOK", "AnularOK", nullptr, {}, {infoBox("Ya puede hacer el nuevo movimiento.")}, {},
                     [](SesionDePrueba& t) {
                       // In this position red was waiting. The permission sets its turn even
                       // though it has no piece on the board to remove, so no event is recorded.
                       EXPECT_TRUE(t->partida().turno());
                       EXPECT_TRUE(t.vista.eventos.isEmpty());
                     }},
        DispatchCase{"AnularOKTakesTheOwnMoveBack", "AnularOK", bothMoved, {}, {infoBox("Ya puede hacer el nuevo movimiento.")},
                     {},
                     [](SesionDePrueba& t) {
                       // Only the own piece, at row 2, is taken off. The yellow one below it
                       // stays, so the height goes from 2 to 1.
                       EXPECT_EQ(t->tablero().letra(4, 2), QString());
                       EXPECT_EQ(t->tablero().letra(4, 1), QStringLiteral("a"));
                       EXPECT_EQ(t->tablero().altura(4), 1);
                       // Taken back, it is no longer there for a LAG request to send again.
                       EXPECT_TRUE(t->tablero().jugadaLag().isEmpty());
                       EXPECT_TRUE(t->partida().turno());
                       EXPECT_EQ(t.vista.eventos, QStringList{"quitada r"});
                     }},
        DispatchCase{"AnularC", "AnularC", nullptr, {}, {infoBox("No a sido aceptado el retroceso de la jugada.")}, {},
                     [](SesionDePrueba& t) { EXPECT_TRUE(t->partida().activa()); }},
        DispatchCase{"LagWithAMoveToResend", "Lag", bothMoved, {}, {}, {"42"},
                     [](SesionDePrueba& t) { EXPECT_EQ(t->tablero().letra(4, 2), QStringLiteral("r")); }},
        DispatchCase{"LagWithNothingToResend", "Lag", yellowMoved, {}, {}, {},
                     [](SesionDePrueba& t) { EXPECT_TRUE(t->tablero().jugadaLag().isEmpty()); }},
        DispatchCase{"SCloseR", "SCloseR", conRankingContrario, {}, {infoBox("Ud. gana.")}, {},
                     [](SesionDePrueba& t) {
                       // The peer's departure is counted as one game won and saved. Unlike
                       // "CloseR", this message does not close the socket; the Leaving table below
                       // checks that difference.
                       EXPECT_EQ(t->ranking().propias(), cuentas(1, 1, 0, 0));
                       EXPECT_EQ(t.vista.rankingGuardado, 1);
                       expectLeft(t);
                     }},
        DispatchCase{"Close", "Close", conRankingContrario, {}, {}, {},
                     [](SesionDePrueba& t) {
                       // A plain "Close" ends the connection without counting a game, so nothing
                       // is saved and no box comes up.
                       EXPECT_EQ(t->ranking().propias(), kNinguna);
                       EXPECT_EQ(t.vista.rankingGuardado, 0);
                       EXPECT_EQ(t->estado(), Estado::Cerrado);
                       EXPECT_FALSE(t.red.servidorAbierto);
                       // all_of also holds for an empty list, so this only rules out that the
                       // connecting side's socket was closed. That the host's own one was closed
                       // is shown by servidorAbierto above.
                       EXPECT_TRUE(std::ranges::all_of(t.red.cierres, [](Lado l) { return l == Lado::Servidor; }));
                       expectLeft(t);
                     }},
        DispatchCase{"CloseR", "CloseR", conRankingContrario, {}, {infoBox("Ud. gana.")}, {},
                     [](SesionDePrueba& t) {
                       // The ending of "SCloseR", with its box, counted win and save, joined to
                       // the closed socket of "Close".
                       EXPECT_EQ(t->ranking().propias(), cuentas(1, 1, 0, 0));
                       EXPECT_EQ(t.vista.rankingGuardado, 1);
                       EXPECT_EQ(t->estado(), Estado::Cerrado);
                       EXPECT_FALSE(t.red.servidorAbierto);
                       expectLeft(t);
                     }},
        DispatchCase{"Pierdes", "Pierdes", yellowMoved, {}, {infoBox("Ud. pierde.")}, {},
                     [](SesionDePrueba& t) {
                       // Without the trailing R the loss is shown but not counted. The yellow
                       // piece that was on the board must also leave the pictures, not just the
                       // cells.
                       EXPECT_EQ(t->ranking().propias(), kNinguna);
                       EXPECT_TRUE(t.vista.amarillasMostradas.empty());
                       expectReset(t);
                     }},
        DispatchCase{"PierdesR", "PierdesR", nullptr, {}, {infoBox("Ud. pierde.")}, {},
                     [](SesionDePrueba& t) {
                       // The message alone decides whether the loss counts: the game set up by
                       // jugando is a friendly one, and still one game played and one lost are
                       // recorded.
                       EXPECT_EQ(t->ranking().propias(), cuentas(1, 0, 1, 0));
                       EXPECT_EQ(t.vista.rankingGuardado, 1);
                       expectReset(t);
                     }},
        DispatchCase{"RehacerC", "RehacerC", nullptr, {}, {infoBox("Rehacer rechazado.")}, {},
                     [](SesionDePrueba& t) { EXPECT_TRUE(t->partida().activa()); }},
        DispatchCase{"RehacerOKUnasked", "RehacerOK", yellowMoved, {}, {infoBox("Ya puede poner juego nuevo.")}, {},
                     expectReset},
        DispatchCase{"RehacerAccepted", "Rehacer", yellowMoved, {modelo::mb::Yes}, {kRehacerQuestion}, {"RehacerOK"},
                     expectReset},
        DispatchCase{"RehacerRefused", "Rehacer", yellowMoved, {modelo::mb::No}, {kRehacerQuestion}, {"RehacerC"},
                     [](SesionDePrueba& t) {
                       // Refusing must not touch the game: yellow's piece stays and play goes on.
                       EXPECT_TRUE(t->partida().activa());
                       EXPECT_EQ(t->tablero().letra(4, 1), QStringLiteral("a"));
                     }},
        DispatchCase{"EmpateR", "EmpateR", nullptr, {}, {infoBox("Empate.")}, {},
                     [](SesionDePrueba& t) {
                       // The draw goes into the fourth count: one game played, none won, none
                       // lost, one drawn.
                       EXPECT_EQ(t->ranking().propias(), cuentas(1, 0, 0, 1));
                       expectReset(t);
                     }},
        DispatchCase{"Empate", "Empate", nullptr, {}, {infoBox("Empate.")}, {},
                     [](SesionDePrueba& t) {
                       // Same box and same reset as "EmpateR", but the counts stay as they were.
                       EXPECT_EQ(t->ranking().propias(), kNinguna);
                       expectReset(t);
                     }},
        DispatchCase{"RankingOnBlankLabels", "R12/5/6/1", nullptr, {}, {}, {kVersionLine},
                     [](SesionDePrueba& t) { EXPECT_EQ(contrario(t), (QStringList{"12", "5", "6", "1"})); }},
        DispatchCase{"RankingOfTwoFields", "R7/8", nullptr, {}, {}, {kVersionLine},
                     [](SesionDePrueba& t) { EXPECT_EQ(contrario(t), (QStringList{"7", "8", "", ""})); }},
        DispatchCase{"RankingOfFiveFields", "R1/2/3/4/5", nullptr, {}, {}, {kVersionLine},
                     [](SesionDePrueba& t) { EXPECT_EQ(contrario(t), (QStringList{"1", "2", "3", "4"})); }},
        // Each message is read from its first field again.
        DispatchCase{"RankingAppends", "R12/5/6/1", [](SesionDePrueba& t) { t.recibir(QStringLiteral("R12/5/6/1")); }, {},
                     {}, {kVersionLine},
                     [](SesionDePrueba& t) { EXPECT_EQ(contrario(t), (QStringList{"1212", "55", "66", "11"})); }},
        DispatchCase{"RankingWithAJoinedTail", "R12/5/6/1Hola", nullptr, {}, {}, {kVersionLine},
                     [](SesionDePrueba& t) { EXPECT_EQ(contrario(t), (QStringList{"12", "5", "6", "1Hola"})); }},
        DispatchCase{"RankingMarkupStaysAsItCame", "R<b>1<i>/2/3/4", nullptr, {}, {}, {kVersionLine},
                     [](SesionDePrueba& t) { EXPECT_EQ(contrario(t), (QStringList{"<b>1<i>", "2", "3", "4"})); }},
        DispatchCase{"ChatAloneIsDropped", "Chat", nullptr, {}, {}, {},
                     [](SesionDePrueba& t) { EXPECT_TRUE(t.vista.chat.isEmpty()); }},
        DispatchCase{"ChatLine", "Chat<Pepe>hola", nullptr, {}, {}, {},
                     [](SesionDePrueba& t) { EXPECT_EQ(t.vista.chat, QStringList{"<Pepe>hola"}); }},
        DispatchCase{"ChatMarkupStaysAsItCame", "Chat<b>negrita</b><img src=x>", nullptr, {}, {}, {},
                     [](SesionDePrueba& t) { EXPECT_EQ(t.vista.chat, QStringList{"<b>negrita</b><img src=x>"}); }},
        DispatchCase{"CellCode", "41", nullptr, {}, {}, {},
                     [](SesionDePrueba& t) {
                       // "41" is column 4, row 1. The piece takes the peer's colour, here yellow,
                       // and the turn passes to red.
                       EXPECT_EQ(t->tablero().letra(4, 1), QStringLiteral("a"));
                       EXPECT_EQ(t->tablero().altura(4), 1);
                       EXPECT_EQ(t->tablero().ultimaJugada(), QStringLiteral("41"));
                       EXPECT_TRUE(t->partida().turno());
                       EXPECT_EQ(t.vista.eventos, QStringList{"puesta a 41"});
                       EXPECT_EQ(t.vista.sonidos, std::vector<modelo::Sonido>{modelo::Sonido::Poner});
                     }},
        DispatchCase{"CellCodeLandsOnItsRow", "43", nullptr, {}, {}, {},
                     [](SesionDePrueba& t) {
                       // The row in the code is obeyed even with rows 1 and 2 empty; the piece
                       // does not drop to the lowest free cell.
                       EXPECT_EQ(t->tablero().letra(4, 3), QStringLiteral("a"));
                       EXPECT_EQ(t->tablero().letra(4, 1), QString());
                     }},
        DispatchCase{"CellCodeOnATakenCellIsDropped", "41", yellowMoved, {}, {}, {},
                     [](SesionDePrueba& t) {
                       // The second "41" must not be stacked as row 2 either: it is dropped whole,
                       // without event or sound.
                       EXPECT_EQ(t->tablero().letra(4, 2), QString());
                       EXPECT_EQ(t->tablero().altura(4), 1);
                       EXPECT_TRUE(t.vista.eventos.isEmpty());
                       EXPECT_TRUE(t.vista.sonidos.empty());
                     }}));

// The mirror of the table above, with this side yellow and on turn from the start: the own piece
// lands at 11, and the peer's "76" goes down as red at column 7, row 6.
TEST(DispatchYellow, ACellCodeFromRedIsARedPiece) {
  SesionDePrueba t;
  jugando(t, Ficha::Amarilla);
  ASSERT_TRUE(t->partida().turno());
  t->pulsarTablero(1);
  t.recibir(QStringLiteral("76"));
  EXPECT_EQ(t->tablero().letra(7, 6), QStringLiteral("r"));
  EXPECT_TRUE(t->partida().turno());
  EXPECT_EQ(t.vista.eventos, (QStringList{"puesta a 11", "puesta r 76"}));
}

// Hosting with no set-up message received: there is no opponent's colour yet, so a valid cell code
// has nothing to place and must leave height, events and sounds untouched.
TEST(DispatchNoGame, ACellCodeWithNoColourSetUpPlacesNothing) {
  SesionDePrueba t;
  t.alojar();
  olvidarTodo(t);
  t.recibir(QStringLiteral("41"));
  EXPECT_EQ(t->partida().colorContrario(), Ficha::Ninguna);
  EXPECT_EQ(piezas(t->tablero()), 0);
  EXPECT_EQ(t->tablero().altura(4), 0);
  EXPECT_TRUE(t.vista.eventos.isEmpty());
  EXPECT_TRUE(t.vista.sonidos.empty());
}

// ---------------------------------------------------------------- received moves and the column counts

// A peer's code names its row, whatever this side's count was. A code below a piece the column
// already holds (a peer out of step) must not bring the count under that piece: the next own
// move would land on it, and board and pictures would part.
struct CountCase {
  const char* name;
  // Texts received in turn, and "+c" for an own move into column c.
  QStringList steps;
  // The count of column 1 after the texts, and where the next own piece then lands.
  int count;
  int ownRow;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class ReceivedCount : public ::testing::TestWithParam<CountCase> {};

// Plays the steps, checks the count of column 1, then makes one more own move there and verifies
// that it filled the expected row and overwrote nothing.
TEST_P(ReceivedCount, TheNextOwnMoveLandsOnAFreeCell) {
  const CountCase& c = GetParam();
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  // Every question is answered Yes.
  for (int i = 0; i < 4; ++i) t.cajas.answer(modelo::mb::Yes);
  for (const QString& paso : c.steps) {
    // mid(1) skips the plus sign, so "+2" is a click on column 2. Such a step sits between two of
    // yellow's moves to hand the turn back.
    if (paso.startsWith(QLatin1Char('+'))) t->pulsarTablero(paso.mid(1).toInt());
    else t.recibir(paso);
  }
  EXPECT_EQ(t->tablero().altura(1), c.count);
  // A copy taken before the last own move, so that the cells of column 1 can be compared
  // afterwards.
  const modelo::Tablero antes = t->tablero();
  // After an accepted take-back it is yellow's turn, and red could not move. Yellow plays in
  // column 7, which leaves column 1 as it was.
  if (!t->partida().turno()) t.recibir(QStringLiteral("71"));
  t->pulsarTablero(1);
  EXPECT_EQ(t->tablero().letra(1, c.ownRow), QStringLiteral("r"));
  for (int r = 1; r <= modelo::kFilas; ++r) {
    if (r == c.ownRow) continue;
    // An own piece put on a taken cell would change that cell's colour and show up here or in the
    // check of ownRow.
    EXPECT_EQ(t->tablero().en(1, r), antes.en(1, r)) << "row " << r;
  }
  // Each colour shows as many pieces as it has cells.
  EXPECT_EQ(t.vista.rojasMostradas.size(), size_t(t->tablero().fichas(Ficha::Roja)));
  // Taken together with the red check, this catches a piece whose picture stayed after its cell
  // was overwritten or emptied.
  EXPECT_EQ(t.vista.amarillasMostradas.size(), size_t(t->tablero().fichas(Ficha::Amarilla)));
}

// In TakenBackBelowAPiece, "14" makes the count 4 and "13" fills row 3 without lowering it. Taking
// 13 back would give 2, but the piece at row 4 holds the count at 4, so the next own piece lands
// on row 5. On an empty column "13" taken back does leave 2, and the next piece goes to row 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ReceivedCount,
    ::testing::Values(CountCase{"OnAnEmptyColumn", {"13"}, 3, 4},
                      CountCase{"BelowAPiece", {"14", "+2", "13"}, 4, 5},
                      CountCase{"TakenBackOnAnEmptyColumn", {"13", "Anular"}, 2, 3},
                      CountCase{"TakenBackBelowAPiece", {"14", "+2", "13", "Anular"}, 4, 5},
                      CountCase{"TakenBackAboveAPiece", {"11", "+2", "13", "Anular"}, 2, 3}));

// ---------------------------------------------------------------- texts that change nothing

class Dropped : public ::testing::TestWithParam<QString> {};

// Sends the text into the position of jugando and checks that every part of it is still as jugando
// left it: red, waiting, active, connected, with an empty board.
TEST_P(Dropped, NothingChanges) {
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  // Taken after the arrangement, since olvidarTodo does not reset this counter.
  const int cambiosRanking = t.vista.cambiosRanking;
  t.s.recibir(GetParam(), Lado::Servidor);
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_TRUE(t.vista.chat.isEmpty());
  EXPECT_TRUE(t.vista.eventos.isEmpty());
  EXPECT_TRUE(t.vista.sonidos.empty());
  EXPECT_EQ(t.vista.cambiosRanking, cambiosRanking);
  EXPECT_EQ(contrario(t), QStringList(4, QString()));
  EXPECT_TRUE(t->partida().activa());
  EXPECT_TRUE(t->partida().marcaRoja());
  EXPECT_FALSE(t->partida().turno());
  EXPECT_EQ(t->estado(), Estado::Conectado);
  // Checked besides the pieces because a wrongly handled code could raise a height without placing
  // anything.
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(t->tablero().altura(c), 0);
  EXPECT_EQ(piezas(t->tablero()), 0);
}

// More messages than one read may hold: the text is handled whole, and matches nothing.
const QString kTooManyMovesAndLosses = QStringLiteral("41Pierdes").repeated(modelo::kMaxPartes / 2 + 1);
// Two messages per repeat, so the total is over the limit for even and odd values: a limit of 8
// gives 5 repeats and 10 messages, a limit of 7 gives 4 repeats and 8.
const QString kTooManySetUps = QStringLiteral("EAmarillasEAmistoso").repeated(modelo::kMaxPartes / 2 + 1);

// Matching is exact. A small letter, a blank before or after, column 8 and row 0 each make a text
// unknown, and one stray character, as in "41xPierdes", also keeps the valid messages around it
// from being handled.
INSTANTIATE_TEST_SUITE_P(Table, Dropped,
                         ::testing::Values(QStringLiteral("anular"), QStringLiteral("41 "), QStringLiteral(" 41"),
                                           QStringLiteral("Chat"), QStringLiteral("81"), QStringLiteral("40"),
                                           QString(), QStringLiteral("pierdes"), QStringLiteral("41xPierdes"),
                                           QStringLiteral("EAmarillas "), kTooManyMovesAndLosses, kTooManySetUps));

// ---------------------------------------------------------------- set-up messages

struct SetUpCase {
  const char* name;
  const char* text;
  bool hosting;
  // Expected marks of this side and its turn. The colour named in the message is the peer's, so
  // "EAmarillas" expects red here and no turn.
  bool yellow, red, turn;
  Tipo kind;
  // Expected activa(), which is not the same as enCurso(): each row expects the latter to be true,
  // even where the game is not active yet.
  bool active;
};

void PrintTo(const SetUpCase& c, std::ostream* os) { *os << c.name; }

class SetUp : public ::testing::TestWithParam<SetUpCase> {};

// Runs one set-up message on a fresh connection and checks the resulting game flags, and that no
// box, send, chat line or board change comes with it.
TEST_P(SetUp, OnlySetsTheGameUp) {
  const SetUpCase& c = GetParam();
  SesionDePrueba t;
  t->nickCargado(kNick);
  if (c.hosting) {
    t.alojar();
  } else {
    t.conectar();
    // While the opponent's labels are blank the connecting side answers a received text with its
    // own ranking. Filling them first keeps that send out of the case.
    conRankingContrario(t);
  }
  olvidarTodo(t);
  t.recibir(QString::fromUtf8(c.text));
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_TRUE(t.vista.chat.isEmpty());
  EXPECT_TRUE(t.vista.eventos.isEmpty());
  EXPECT_EQ(piezas(t->tablero()), 0);
  const modelo::Partida& p = t->partida();
  EXPECT_EQ(p.marcaAmarilla(), c.yellow);
  EXPECT_EQ(p.marcaRoja(), c.red);
  EXPECT_EQ(p.turno(), c.turn);
  EXPECT_EQ(p.tipo(), c.kind);
  // Taking a move back is allowed in a friendly game only; a challenge, or a colour with no kind
  // yet, leaves it off.
  EXPECT_EQ(p.anularPermitido(), c.kind == Tipo::Amistoso);
  EXPECT_TRUE(p.enCurso());
  EXPECT_EQ(p.activa(), c.active);
  // Each new game of the connection brings the LAG request back.
  EXPECT_TRUE(p.lagPermitido());
}

// The connecting side's game becomes active with the colour message, never with the kind alone.
INSTANTIATE_TEST_SUITE_P(
    Table, SetUp,
    ::testing::Values(SetUpCase{"EAmarillas", "EAmarillas", true, false, true, false, Tipo::Ninguno, true},
                      SetUpCase{"ERojas", "ERojas", true, true, false, true, Tipo::Ninguno, true},
                      SetUpCase{"EAmistosoHosting", "EAmistoso", true, false, false, true, Tipo::Amistoso, true},
                      SetUpCase{"ERetoHosting", "EReto", true, false, false, true, Tipo::Reto, true},
                      SetUpCase{"EAmistosoConnecting", "EAmistoso", false, false, false, true, Tipo::Amistoso, false},
                      SetUpCase{"ERetoConnecting", "EReto", false, false, false, true, Tipo::Reto, false},
                      SetUpCase{"EAmarillasConnecting", "EAmarillas", false, false, true, false, Tipo::Ninguno, true}));

// ---------------------------------------------------------------- sending

TEST(Enviar, NothingWithoutAConnectionFlag) {
  SesionDePrueba t;
  t->enviar(QStringLiteral("41"));
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_TRUE(t.red.envios.empty());
  // The yield happens even though there is no side to send on; the text is then dropped without a
  // box.
  EXPECT_EQ(t.red.cesiones, 1);
}

TEST(Enviar, OnTheSideThatIsConnected) {
  for (bool hosting : {true, false}) {
    SesionDePrueba t;
    hosting ? t.alojar() : t.conectar();
    t->enviar(QStringLiteral("41"));
    EXPECT_EQ(t.red.envios, (std::vector<Envio>{{hosting ? Lado::Servidor : Lado::Cliente, QStringLiteral("41")}}));
    EXPECT_TRUE(t.cajas.shown.empty());
  }
}

TEST(Enviar, AFailedSendIsReportedAndLost) {
  for (bool hosting : {true, false}) {
    SesionDePrueba t;
    hosting ? t.alojar() : t.conectar();
    t.cajas.clear();
    // Makes the recorded transport turn sends down from here on.
    t.red.acepta = false;
    t->enviar(QStringLiteral("41"));
    expectBoxes(t, {{QStringLiteral("El puerto no acepta sendas."), modelo::mb::Critical, QStringLiteral("Error")}});
    // The refused attempt is recorded too, so exactly one entry shows that the text was tried once
    // and not repeated.
    EXPECT_EQ(t.red.envios.size(), 1u);
    // A failed send does not count as a lost connection: the flag of the side in use stays up.
    EXPECT_EQ(hosting, t->servidorConectado());
    EXPECT_EQ(!hosting, t->clienteConectado());
  }
}

TEST(Enviar, YieldsBeforeSending) {
  SesionDePrueba t;
  t.alojar();
  std::vector<size_t> sentAtYield;
  // Notes how many texts had gone out at the moment of the yield.
  t.red.alCeder = [&] { sentAtYield.push_back(t.red.envios.size()); };
  t->enviar(QStringLiteral("41"));
  // A list with the single element 0: one yield, and nothing sent by then.
  EXPECT_EQ(sentAtYield, std::vector<size_t>{0});
  EXPECT_EQ(t.red.textos(), QStringList{"41"});
}

// A send made by a handler that runs while a send yields goes out first; each keeps its text.
TEST(Enviar, ANestedSendKeepsEachText) {
  SesionDePrueba t;
  t.alojar();
  int yields = 0;
  t.red.alCeder = [&] {
    // Only the first yield sends. The nested send yields as well, and without the counter it would
    // call itself again without end.
    if (yields++ == 0) t->enviar(QStringLiteral("Lag"));
  };
  t->enviar(QStringLiteral("Pierdes"));
  // "Pierdes" was asked for first but is still inside its yield when "Lag" goes out.
  EXPECT_EQ(t.red.textos(), (QStringList{"Lag", "Pierdes"}));
}

// ---------------------------------------------------------------- the receive path

TEST(Receive, MoveThenLossBothTakeEffect) {
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  QString atTheBox;
  // The board is read while the box is up, because the reset that follows the loss empties it and
  // would hide whether the move had been placed.
  t.cajas.onShow = [&](const testing_support::ShownBox&) { atTheBox = t->tablero().letra(4, 1); };
  t.recibir(QStringLiteral("41Pierdes"));
  expectBoxes(t, {infoBox("Ud. pierde.")});
  EXPECT_EQ(atTheBox, QStringLiteral("a"));
  EXPECT_EQ(t.vista.eventos, (QStringList{"puesta a 41", "reiniciada"}));
  expectReset(t);
}

// Two messages read as one text must give a complete game on either side. The colour makes the
// connecting side's game active, and the kind adds the take-back permission.
TEST(Receive, ColourThenKindSetsTheGameUp) {
  for (bool hosting : {true, false}) {
    SesionDePrueba t;
    hosting ? t.alojar() : t.conectar();
    t.recibir(QStringLiteral("EAmarillasEAmistoso"));
    const modelo::Partida& p = t->partida();
    EXPECT_TRUE(p.marcaRoja());
    EXPECT_FALSE(p.marcaAmarilla());
    // The colour message has cleared the turn, and the kind message after it must not set it
    // again.
    EXPECT_FALSE(p.turno());
    EXPECT_EQ(p.tipo(), Tipo::Amistoso);
    EXPECT_TRUE(p.anularPermitido());
    EXPECT_TRUE(p.lagPermitido());
    EXPECT_TRUE(p.enCurso());
    EXPECT_TRUE(p.activa());
  }
}

TEST(Receive, RankingThenVersionLine) {
  SesionDePrueba t;
  t->nickCargado(kNick);
  t.alojar();
  t.recibir(QStringLiteral("R12/5/6/1ChatLuis esta usando Zafrena Versión 1.9"));
  // The last field ends where the chat message begins: it is "1", not "1Chat...". Compare
  // "R12/5/6/1Hola", where no message starts and the tail stays in the label.
  EXPECT_EQ(contrario(t), (QStringList{"12", "5", "6", "1"}));
  EXPECT_EQ(t.vista.chat, QStringList{"Luis esta usando Zafrena Versión 1.9"});
  // The ranking was answered with the own version line.
  EXPECT_EQ(t.red.textos(), QStringList{kVersionLine});
}

TEST(Receive, TextsNoSplitExplainsAreHandledWhole) {
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  t.recibir(QStringLiteral("41xPierdes"));
  EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_EQ(piezas(t->tablero()), 0);
  EXPECT_TRUE(t->partida().activa());
  t.recibir(QStringLiteral("R12/5/6/1Hola"));
  // Without a split the whole text is still a ranking message, so the tail ends up in the fourth
  // label.
  EXPECT_EQ(contrario(t), (QStringList{"12", "5", "6", "1Hola"}));
}

TEST(Receive, ConnectingSideAnswersWithItsRankingWhileItHasNone) {
  SesionDePrueba t;
  t->cargarRanking(cuentas(3, 2, 1, 0));
  t.conectar();
  // The labels are still blank, so any text arriving on the connecting side, here a chat line,
  // sets off the own ranking.
  t.s.recibir(QStringLiteral("ChatX"), Lado::Cliente);
  EXPECT_EQ(t.red.envios, (std::vector<Envio>{{Lado::Cliente, QStringLiteral("R3/2/1/0")}}));
  t.red.olvidar();
  t.s.recibir(QStringLiteral("ChatY"), Lado::Servidor);
  EXPECT_TRUE(t.red.envios.empty()) << "the hosting side sends its ranking only on accepting";
  // Its answer goes out before the ranking message that fills the labels is read.
  t.s.recibir(QStringLiteral("R7/1/1/1"), Lado::Cliente);
  // Both sends come from one received text: first the own ranking, because the labels were still
  // blank, then the version line that answers the ranking. "Nick" appears because no nickname was
  // loaded.
  EXPECT_EQ(t.red.textos(), (QStringList{"R3/2/1/0", "ChatNick esta usando Zafrena Versión 1.9"}));
  t.red.olvidar();
  // With the labels filled the exchange is over, and a further text is answered with nothing.
  t.s.recibir(QStringLiteral("ChatZ"), Lado::Cliente);
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_EQ(t.vista.chat, (QStringList{"X", "Y", "Z"}));
}

TEST(Receive, TextsReadDuringASendWaitForTheEarlierOnes) {
  SesionDePrueba t;
  t.alojar();
  // The ranking's answer yields; a text read then is handled after the chat line before it.
  int yields = 0;
  t.red.alCeder = [&] {
    // Only the first yield, the one inside the version line's send, brings in the extra text.
    if (yields++ == 0) t.recibir(QStringLiteral("ChatB"));
  };
  t.recibir(QStringLiteral("R1/1/1/1ChatA"));
  // "B" came in while the ranking was still being handled, yet "A", which was already waiting from
  // the same read, goes first.
  EXPECT_EQ(t.vista.chat, (QStringList{"A", "B"}));
}

// A text read while a request is answered is handled after the request, with its own text.
TEST(Receive, AnArrivalDuringAnAnswerComesAfterIt) {
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  t.recibir(QStringLiteral("41"));
  t->pulsarTablero(4);
  olvidarTodo(t);
  int yields = 0;
  t.red.alCeder = [&] {
    if (yields++ == 0) t.recibir(QStringLiteral("Pierdes"));
  };
  // The answer to the request yields; the loss read then comes after the request's reset.
  QList<qsizetype> resetsAtBox;
  // Notes at each box how many resets have happened so far; comparing the final events alone would
  // not tell their order against the boxes.
  t.cajas.onShow = [&](const testing_support::ShownBox&) { resetsAtBox << t.vista.eventos.count(QStringLiteral("reiniciada")); };
  t.cajas.answer(modelo::mb::Yes);
  t.recibir(QStringLiteral("Rehacer"));
  EXPECT_EQ(t.red.textos(), QStringList{"RehacerOK"});
  expectBoxes(t, {kRehacerQuestion, infoBox("Ud. pierde.")});
  // No reset when the question is asked, one when the loss is shown. A loss handled inside the
  // yield would have found 0 at its box as well.
  EXPECT_EQ(resetsAtBox, (QList<qsizetype>{0, 1}));
  expectReset(t);
}

struct LeavingCase {
  const char* name;
  const char* text;
  // Whether the message closes the socket it came on, and with that whether the chat line glued
  // behind it is lost.
  bool closes;
};

void PrintTo(const LeavingCase& c, std::ostream* os) { *os << c.name; }

class Leaving : public ::testing::TestWithParam<LeavingCase> {};

// A leaving message that closed the socket: nothing after it would ever have been read.
TEST_P(Leaving, LaterTextsOfAClosedSocketAreDropped) {
  const LeavingCase& c = GetParam();
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  // Leaving message and chat line come as one text, so the second is already queued when the first
  // is handled.
  t.recibir(QString::fromUtf8(c.text) + QStringLiteral("ChatTarde"));
  EXPECT_EQ(t.red.servidorAbierto, !c.closes);
  EXPECT_EQ(t.vista.chat.contains(QStringLiteral("Tarde")), !c.closes);
}

// "SCloseR" drops the connection flags but leaves the socket open, so what follows is still shown,
// as it is after a plain loss.
INSTANTIATE_TEST_SUITE_P(Table, Leaving,
                         ::testing::Values(LeavingCase{"Close", "Close", true}, LeavingCase{"CloseR", "CloseR", true},
                                           LeavingCase{"SCloseR", "SCloseR", false},
                                           LeavingCase{"Pierdes", "Pierdes", false}));

TEST(Leaving, TextsOfTheOtherSocketStay) {
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  t.red.clienteAbierto = true;
  // Read while the leaving message's box waits: one text from each socket.
  int boxes = 0;
  t.cajas.onShow = [&](const testing_support::ShownBox&) {
    // Only the first box brings in the two texts.
    if (boxes++ > 0) return;
    t.s.recibir(QStringLiteral("ChatServidor"), Lado::Servidor);
    t.s.recibir(QStringLiteral("ChatCliente"), Lado::Cliente);
  };
  t.s.recibir(QStringLiteral("CloseR"), Lado::Servidor);
  // "CloseR" closes the hosting socket, so the text queued from it goes. The one from the
  // connecting socket is not affected and is shown.
  EXPECT_EQ(t.vista.chat, QStringList{"Cliente"});
}

// ---------------------------------------------------------------- bounds against a flooding peer

TEST(Bounds, RankingLabelsStopGrowing) {
  SesionDePrueba t;
  t.alojar();
  const QString digits = QStringLiteral("R") + QString(1 << 20, QLatin1Char('9')) + QStringLiteral("/") +
                         QString(1 << 20, QLatin1Char('8')) + QStringLiteral("/7/6");
  // Labels are appended to, so the limit must hold for the sum of several messages and not only
  // for one long field.
  for (int i = 0; i < 3; ++i) t.recibir(digits);
  for (int i = 0; i < 1000; ++i) t.recibir(QStringLiteral("R1/2/3/4"));
  const auto& c = t->ranking().contrario();
  // Nines alone: the start of the first message fills the label, and the "1" of the later messages
  // finds no room.
  EXPECT_EQ(c[0], QString(modelo::kMaxEtiquetaRanking, QLatin1Char('9')));
  EXPECT_EQ(c[1], QString(modelo::kMaxEtiquetaRanking, QLatin1Char('8')));
  // Filled in small steps: three single characters and then a thousand more, 1003 in all. The
  // check therefore needs a limit of at most 1003; raise the loop count if kMaxEtiquetaRanking
  // grows beyond that.
  EXPECT_EQ(c[2].size(), modelo::kMaxEtiquetaRanking);
  EXPECT_EQ(c[3].size(), modelo::kMaxEtiquetaRanking);
}

TEST(Bounds, AChatTextIsCut) {
  SesionDePrueba t;
  t.alojar();
  // Over the limit the beginning is kept and the rest is cut; the second line, exactly as long as
  // the limit, must come through whole.
  t.recibir(QStringLiteral("Chat") + QString(1 << 20, QLatin1Char('x')));
  t.recibir(QStringLiteral("Chat") + QString(modelo::kMaxTextoChat, QLatin1Char('y')));
  EXPECT_EQ(t.vista.chat,
            (QStringList{QString(modelo::kMaxTextoChat, QLatin1Char('x')), QString(modelo::kMaxTextoChat, QLatin1Char('y'))}));
}

TEST(Bounds, AFloodOfCellCodesPlacesNothing) {
  SesionDePrueba t;
  jugando(t, Ficha::Roja);
  // 32768 codes in one text, more than one read may hold, so it is handled as a single unknown
  // message and not even the first "11" is placed.
  t.recibir(QStringLiteral("11").repeated(32 * 1024));
  EXPECT_EQ(piezas(t->tablero()), 0);
  EXPECT_TRUE(t.vista.eventos.isEmpty());
  EXPECT_TRUE(t.vista.sonidos.empty());
}

// ---------------------------------------------------------------- connection events

struct EndCase {
  const char* name;
  bool error;
  bool cliente;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ConnectionEnd : public ::testing::TestWithParam<EndCase> {};

// An end by error and an end by closing must leave the same cleared session on either side; they
// differ only in the final state and in the error box.
TEST_P(ConnectionEnd, BackToIdle) {
  const EndCase c = GetParam();
  SesionDePrueba t;
  const Lado lado = c.cliente ? Lado::Cliente : Lado::Servidor;
  c.cliente ? t.conectar() : t.alojar();
  // Gives the session a ranking, a game and a colour, so that the checks for blank labels and a
  // reset game have something to find cleared.
  t.s.recibir(QStringLiteral("R9/4/3/2"), lado);
  t.s.recibir(QStringLiteral("EAmarillasEAmistoso"), lado);
  // The menu mark of the role in use has to be on beforehand, or finding it off at the end would
  // prove nothing.
  ASSERT_TRUE(c.cliente ? t->conectarMarcado() : t->esperaMarcada());
  ASSERT_TRUE(t->partida().lagPermitido());
  olvidarTodo(t);
  // olvidarTodo leaves this counter alone, so the later check is for one more call than here.
  const int llamadas = t.vista.atenciones;
  const QString description = QStringLiteral("Conexión rechazada");
  if (c.error) t->fallo(lado, description);
  else t->cerrada(lado);

  // An error goes back to the idle state, a closed connection to its own state.
  EXPECT_EQ(t->estado(), c.error ? Estado::Inactivo : Estado::Cerrado);
  if (c.error) expectBoxes(t, {{description, modelo::mb::Critical, QStringLiteral("Error")}});
  else EXPECT_TRUE(t.cajas.shown.empty());
  EXPECT_TRUE(t.vista.sonidos.empty());
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_FALSE(t->esperaMarcada());
  EXPECT_FALSE(t->conectarMarcado());
  // Exactly one close, and of the socket that ended; the other side's is not touched.
  EXPECT_EQ(t.red.cierres, std::vector<Lado>{lado});
  expectLeft(t);
  // As the window showed it: the caption of the state, a player looking elsewhere called once.
  EXPECT_EQ(modelo::titulo(t->estado()), modelo::titulo(c.error ? Estado::Inactivo : Estado::Cerrado));
  EXPECT_FALSE(t->partida().marcaRoja());
  EXPECT_EQ(t.vista.atenciones, llamadas + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ConnectionEnd,
                         ::testing::Values(EndCase{"ServidorClose", false, false}, EndCase{"ClienteClose", false, true},
                                           EndCase{"ServidorError", true, false}, EndCase{"ClienteError", true, true}));

TEST(Connected, EachSideGreets) {
  for (bool hosting : {true, false}) {
    SesionDePrueba t;
    t->cargarRanking(cuentas(12, 5, 6, 1));
    if (hosting) {
      // The hosting path in its order: waiting chosen, listening begun, peer accepted. The
      // connecting side needs the single call conectada.
      t->empezarEspera();
      t->esperando();
      // The case drives the session's events by hand, so the recorded transport has to be told
      // that the host's socket is open.
      t.red.servidorAbierto = true;
      t->aceptada();
    } else {
      t->conectada();
    }
    EXPECT_EQ(t->estado(), Estado::Conectado);
    EXPECT_EQ(t->servidorConectado(), hosting);
    EXPECT_EQ(t->clienteConectado(), !hosting);
    EXPECT_TRUE(t->partida().lagPermitido());
    EXPECT_EQ(t.vista.sonidos, std::vector<modelo::Sonido>{modelo::Sonido::Conexion});
    EXPECT_EQ(t.vista.eventos, QStringList{"saludo"});
    // The host introduces itself; the connecting side waits for the host's ranking.
    EXPECT_EQ(t.red.textos(), hosting ? QStringList{"R12/5/6/1"} : QStringList{});
  }
}

// Covers both directions with a fresh session each, because the first choice stays in force. A
// refused role must leave its own mark off and show no box.
TEST(Menus, EachRoleRefusesWhileTheOtherIsChosen) {
  SesionDePrueba t;
  ASSERT_TRUE(t->abrirConectar());
  EXPECT_FALSE(t->empezarEspera());
  EXPECT_FALSE(t->esperaMarcada());
  EXPECT_EQ(t->estado(), Estado::Inactivo);

  SesionDePrueba u;
  ASSERT_TRUE(u->empezarEspera());
  EXPECT_FALSE(u->abrirConectar());
  EXPECT_FALSE(u->conectarMarcado());
  EXPECT_FALSE(u->dialogoConectar());
  // Already waiting: a second click does nothing either.
  EXPECT_FALSE(u->empezarEspera());
  EXPECT_TRUE(u.cajas.shown.empty());
}

TEST(Menus, ActivationChecksTheConnectItemAfterAConnectWasIssued) {
  SesionDePrueba t;
  // Without a connect request, activation leaves the item unmarked.
  t->activada();
  EXPECT_FALSE(t->conectarMarcado());
  t->conexionSolicitada();
  t->activada();
  EXPECT_TRUE(t->conectarMarcado());
}


// ---------------------------------------------------------------- folded from the window's tests
// What the window's copies of Enviar and Menus asserted beyond the blocks above; its
// ConnectionEnd's are in ConnectionEnd.BackToIdle.

// A send yields once, before the text goes out, and shows no box.
TEST(EnviarAsTheWindowSawIt, YieldsOnceWithoutABox) {
  for (bool hosting : {true, false}) {
    SesionDePrueba t;
    hosting ? t.alojar() : t.conectar();
    t.cajas.clear();
    // The arrangement may have yielded too, so only the difference is compared.
    const int before = t.red.cesiones;
    t->enviar(QStringLiteral("41"));
    EXPECT_EQ(t.red.cesiones, before + 1);
    EXPECT_TRUE(t.cajas.shown.empty());
  }
}

// The window kept "Esperar el Host" enabled and left its listening socket closed when a role
// was refused: the session refused it and the connect dialog did not own the state.
TEST(MenusAsTheWindowSawIt, ARefusedRoleLeavesTheOtherAsItWas) {
  SesionDePrueba t;
  ASSERT_TRUE(t->abrirConectar());
  ASSERT_TRUE(t->conectarMarcado());
  EXPECT_FALSE(t->empezarEspera());
  // The refusal must not clear the mark of the role chosen first.
  EXPECT_TRUE(t->conectarMarcado());
  EXPECT_TRUE(t.red.envios.empty());
  EXPECT_TRUE(t.cajas.shown.empty());

  SesionDePrueba u;
  ASSERT_TRUE(u->empezarEspera());
  EXPECT_FALSE(u->abrirConectar());
  EXPECT_TRUE(u->esperaMarcada());
  EXPECT_FALSE(u->dialogoConectar());
  // Having chosen to wait sets the mark only; the state is still idle, as the listening step has
  // not been reported through esperando.
  EXPECT_EQ(u->estado(), Estado::Inactivo);
}

}  // namespace
