/*
 * Drives the game window through the text protocol, from a single message to whole reads and the
 * end of a connection. Procesar_Mensaje handles the one text in Recibido, while net::recibir first
 * splits a read into messages and then has them handled in order. Replies are left in Envio and
 * pass through Enviar into Dato_Envio, which lets most tests read them without a socket. Boxes are
 * recorded and answered by a scripted double, so answers must be queued before the message that
 * asks.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <functional>

#include "NetPair.h"
#include "WindowFixture.h"
#include "modelo/Mensajes.h"
#include "net/Recepcion.h"

using testing_support::GameWindow;
using testing_support::ShownBox;
using testing_support::versionLine;

// Stands outside the unnamed namespace because GoogleTest looks it up in the namespace of QString,
// the global one.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A box double that also lets the test look at the window at the moment a box shows.
struct WatchedBoxes : platform::MessageBoxes {
  // Keeps only a reference, so the scripted boxes must outlive this object.
  explicit WatchedBoxes(testing_support::ScriptedMessageBoxes& inner) : inner(inner) {}
  int show(const QString& text, int flags, const QString& title) override {
    // The callback runs before the box is recorded and answered, so it sees the window as the
    // player would while the box is open. The answer itself still comes from the scripted double.
    if (onShow) onShow(text);
    return inner.show(text, flags, title);
  }
  testing_support::ScriptedMessageBoxes& inner;
  std::function<void(const QString&)> onShow;
};

// The side that plays red in a running friendly game; its opponent plays yellow ("a").
void playingRed(GameWindow& g) {
  // Sets the window's state directly instead of playing the opening messages. The visible red
  // marker is what makes received pieces yellow, and the two flags mark the game as running and
  // open to moves.
  g->setCaption(caption::Connected);
  g->FR->setVisible(true);
  g->Partida->setVisible(true);
  g->Partida->setCaption(QStringLiteral("Amistoso"));
  g->Partida_En_Curso = true;
  g->Partida_Activa = true;
}

void expectBoxes(const GameWindow& g, const std::vector<ShownBox>& expected) {
  const auto& shown = g.h.boxes.shown;
  // Leaves this helper when the counts differ, since the loop reads both lists by the same index.
  // The calling test goes on after that.
  ASSERT_EQ(shown.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(shown[i].text, expected[i].text);
    EXPECT_EQ(shown[i].flags, expected[i].flags);
    EXPECT_EQ(shown[i].title, expected[i].title);
  }
}

ShownBox infoBox(const char* text) { return {QString::fromUtf8(text), platform::mb::Information, QStringLiteral("Zafrena")}; }

// Keeps the order of the fields in a ranking message: games, won, lost, drawn.
QStringList opponentLabels(const GameWindow& g) {
  return {g->Partidas3->Caption(), g->Ganadas3->Caption(), g->Perdidas3->Caption(), g->Empatadas3->Caption()};
}

void fillOpponentLabels(GameWindow& g) {
  // Any non-blank values would do; they make it visible when a leave clears the labels.
  g->Partidas3->setCaption(QStringLiteral("9"));
  g->Ganadas3->setCaption(QStringLiteral("4"));
  g->Perdidas3->setCaption(QStringLiteral("3"));
  g->Empatadas3->setCaption(QStringLiteral("2"));
}

// ---------------------------------------------------------------- the dispatcher, one text at a time

struct DispatchCase {
  const char* name;
  const char* text;
  // May be null when the row needs nothing beyond the running game.
  std::function<void(GameWindow&)> before;
  std::vector<int> answers;
  // Compared in full, so an empty list states that the message shows no box.
  std::vector<ShownBox> boxes;
  std::function<void(GameWindow&)> check;
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, EffectOnTheReceiver) {
  const DispatchCase& c = GetParam();
  GameWindow g(true);
  ASSERT_TRUE(g.loaded);
  // Starts the record empty, so the comparison below covers only the boxes of this one message.
  g.h.boxes.clear();
  playingRed(g);
  // Runs after the common setup, so a row can override it, as the yellow side's row does with the
  // two markers.
  if (c.before) c.before(g);
  for (int a : c.answers) g.h.boxes.answer(a);
  // The text goes straight to the handler, without the splitting done by net::recibir, so joined
  // messages count as one text here.
  g->Recibido = QString::fromUtf8(c.text);
  g->Procesar_Mensaje();
  expectBoxes(g, c.boxes);
  c.check(g);
  // The working values never outlive one call.
  EXPECT_EQ(g->Campo_Ranking, 0);
  EXPECT_TRUE(g->Texto_Chat.isEmpty());
  EXPECT_TRUE(g->Caracter_Ranking.isEmpty());
}

const ShownBox kAnularQuestion{QStringLiteral("El contrincate pide anular la jugada.\r\n¿Admite la petición?"), 36,
                               QStringLiteral("Zafrena")};
const ShownBox kRehacerQuestion{QStringLiteral("El contrincante pide Rehacer el juego\r\n¿Desea Rehacer el juego?"), 36,
                                QStringLiteral("Zafrena")};

// The game is over for this side: both flags are down and its colour marker is hidden.
void expectReset(GameWindow& g) {
  EXPECT_FALSE(g->Partida_Activa);
  EXPECT_FALSE(g->Partida_En_Curso);
  EXPECT_FALSE(g->FR->Visible());
}

// Goes further than expectReset: the connection flags and the opponent's four labels must be
// cleared as well.
void expectLeft(GameWindow& g) {
  EXPECT_FALSE(g->Conexion_Abierta);
  EXPECT_FALSE(g->Servidor_Conectado);
  EXPECT_FALSE(g->Cliente_Conectado);
  EXPECT_EQ(opponentLabels(g), QStringList(4, QString()));
  expectReset(g);
}

void connectedFlags(GameWindow& g) {
  g->Servidor_Conectado = false;  // no socket behind: nothing is sent
  // Raised so that a leaving message has something to take down; otherwise expectLeft could pass
  // without any change.
  g->Conexion_Abierta = true;
  fillOpponentLabels(g);
}

// One row per text of the protocol, with variants where the state decides the outcome. Texts
// ending in R count towards the own ranking, their plain forms do not.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, Dispatch,
    ::testing::Values(
        DispatchCase{"AnularAccepted", "Anular",
                     [](GameWindow& g) {
                       // A last move must exist for the request to be asked about at all; a later
                       // row shows the same text without one.
                       g->Ultima_Jugada = QStringLiteral("41");
                       g->Trans->setEnabled(true);
                     },
                     {platform::mb::Yes}, {kAnularQuestion},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Respuesta, 6);
                       EXPECT_EQ(g->Envio, QStringLiteral("AnularOK"));
                       // Granting the take-back gives the turn back to the opponent, so this
                       // side's board is locked; refusing it leaves the board enabled.
                       EXPECT_FALSE(g->Trans->Enabled());
                     }},
        DispatchCase{"AnularRefused", "Anular",
                     [](GameWindow& g) {
                       g->Ultima_Jugada = QStringLiteral("41");
                       g->Trans->setEnabled(true);
                     },
                     {platform::mb::No}, {kAnularQuestion},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Respuesta, 7);
                       EXPECT_EQ(g->Envio, QStringLiteral("AnularC"));
                       EXPECT_TRUE(g->Trans->Enabled());
                     }},
        DispatchCase{"AnularWithNoMoveFallsThrough", "Anular", [](GameWindow& g) { g->Envio = QStringLiteral("x"); },
                     {}, {},
                     [](GameWindow& g) {
                       // With no move to take back the text is not treated as a request: no
                       // question, no reply, and it runs on to the last step, which only sets
                       // Color from the visible marker.
                       EXPECT_EQ(g->Envio, QStringLiteral("x"));
                       EXPECT_EQ(g->Color, QStringLiteral("a"));
                     }},
        DispatchCase{"AnularOK", "AnularOK", nullptr, {}, {infoBox("Ya puede hacer el nuevo movimiento.")},
                     [](GameWindow& g) { EXPECT_TRUE(g->Trans->Enabled()); }},
        DispatchCase{"AnularC", "AnularC", nullptr, {}, {infoBox("No a sido aceptado el retroceso de la jugada.")},
                     [](GameWindow& g) { EXPECT_TRUE(g->Partida_Activa); }},
        DispatchCase{"LagWithAMoveToResend", "Lag", [](GameWindow& g) { g->Jugada_Lag = QStringLiteral("35"); }, {}, {},
                     [](GameWindow& g) { EXPECT_EQ(g->Envio, QStringLiteral("35")); }},
        DispatchCase{"LagWithNothingToResend", "Lag", [](GameWindow& g) { g->Envio = QStringLiteral("x"); }, {}, {},
                     [](GameWindow& g) { EXPECT_EQ(g->Envio, QStringLiteral("x")); }},
        DispatchCase{"SCloseR", "SCloseR", connectedFlags, {}, {infoBox("Ud. gana.")},
                     [](GameWindow& g) {
                       // The opponent left a challenge game, so it counts as a win here before the
                       // connection state is cleared.
                       EXPECT_EQ(g->Total_Ganadas, 1);
                       expectLeft(g);
                     }},
        DispatchCase{"Close", "Close", connectedFlags, {}, {},
                     [](GameWindow& g) {
                       // The same departure without the R: the game ends, but nothing is counted.
                       EXPECT_EQ(g->Total_Partidas, 0);
                       EXPECT_EQ(g->Caption(), caption::Closed);
                       expectLeft(g);
                     }},
        DispatchCase{"CloseR", "CloseR", connectedFlags, {}, {infoBox("Ud. gana.")},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Total_Ganadas, 1);
                       EXPECT_EQ(g->Caption(), caption::Closed);
                       expectLeft(g);
                     }},
        DispatchCase{"Pierdes", "Pierdes", nullptr, {}, {infoBox("Ud. pierde.")},
                     [](GameWindow& g) {
                       // A loss in a friendly game is announced but does not reach the total; the
                       // R variant below raises it to 1.
                       EXPECT_EQ(g->Total_Perdidas, 0);
                       expectReset(g);
                     }},
        DispatchCase{"PierdesR", "PierdesR", nullptr, {}, {infoBox("Ud. pierde.")},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Total_Perdidas, 1);
                       expectReset(g);
                     }},
        DispatchCase{"RehacerC", "RehacerC", nullptr, {}, {infoBox("Rehacer rechazado.")},
                     [](GameWindow& g) { EXPECT_TRUE(g->Partida_Activa); }},
        DispatchCase{"RehacerOKUnasked", "RehacerOK", nullptr, {}, {infoBox("Ya puede poner juego nuevo.")}, expectReset},
        DispatchCase{"RehacerAccepted", "Rehacer", nullptr, {platform::mb::Yes}, {kRehacerQuestion}, expectReset},
        DispatchCase{"RehacerRefused", "Rehacer", nullptr, {platform::mb::No}, {kRehacerQuestion},
                     [](GameWindow& g) {
                       // A refusal is answered and the running game goes on; only an acceptance
                       // resets it.
                       EXPECT_EQ(g->Envio, QStringLiteral("RehacerC"));
                       EXPECT_TRUE(g->Partida_Activa);
                     }},
        DispatchCase{"EmpateR", "EmpateR", nullptr, {}, {infoBox("Empate.")},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Total_Empatadas, 1);
                       expectReset(g);
                     }},
        DispatchCase{"Empate", "Empate", nullptr, {}, {infoBox("Empate.")},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Total_Empatadas, 0);
                       expectReset(g);
                     }},
        DispatchCase{"RankingOnBlankLabels", "R12/5/6/1", nullptr, {}, {},
                     [](GameWindow& g) {
                       EXPECT_EQ(opponentLabels(g), (QStringList{"12", "5", "6", "1"}));
                       // A ranking that arrives on blank labels is answered with this side's
                       // version line.
                       EXPECT_EQ(g->Envio, QStringLiteral("Chat") + versionLine(g->NChat->Text()));
                     }},
        DispatchCase{"RankingOfTwoFields", "R7/8", nullptr, {}, {},
                     [](GameWindow& g) { EXPECT_EQ(opponentLabels(g), (QStringList{"7", "8", "", ""})); }},
        DispatchCase{"RankingOfFiveFields", "R1/2/3/4/5", nullptr, {}, {},
                     [](GameWindow& g) { EXPECT_EQ(opponentLabels(g), (QStringList{"1", "2", "3", "4"})); }},
        DispatchCase{"RankingAppends", "R12/5/6/1",
                     [](GameWindow& g) {
                       // Handles a first ranking in the setup so the row's own text is the second
                       // one. Fields are appended rather than replaced, so 12 becomes 1212.
                       g->Recibido = QStringLiteral("R12/5/6/1");
                       g->Procesar_Mensaje();
                     },
                     {}, {},
                     [](GameWindow& g) { EXPECT_EQ(opponentLabels(g), (QStringList{"1212", "55", "66", "11"})); }},
        DispatchCase{"RankingWithAJoinedTail", "R12/5/6/1Hola", nullptr, {}, {},
                     [](GameWindow& g) { EXPECT_EQ(opponentLabels(g), (QStringList{"12", "5", "6", "1Hola"})); }},
        DispatchCase{"ChatAloneIsDropped", "Chat", [](GameWindow& g) { g->LChat->setText(QStringLiteral("x\r\n")); },
                     {}, {}, [](GameWindow& g) { EXPECT_EQ(g->LChat->Text(), QStringLiteral("x\r\n")); }},
        DispatchCase{"ChatLine", "Chat<Pepe>hola", [](GameWindow& g) { g->LChat->setText(QStringLiteral("x\r\n")); },
                     {}, {},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->LChat->Text(), QStringLiteral("x\r\n<Pepe>hola\r\n"));
                       // The caret ends up behind the new line, so the transcript stays scrolled
                       // to its end.
                       EXPECT_EQ(g->LChat->SelStart(), g->LChat->Text().size());
                     }},
        DispatchCase{"ChatMarkupIsPlainText", "Chat<b>negrita</b><img src=x>", nullptr, {}, {},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->LChat->Text(), QStringLiteral("<b>negrita</b><img src=x>\r\n"));
                     }},
        DispatchCase{"RankingMarkupIsPlainText", "R<b>1<i>/2/3/4", nullptr, {}, {},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Partidas3->Caption(), QStringLiteral("<b>1<i>"));
                       // Checks the real Qt label too: it must hold the text as received and show
                       // it as plain text, so markup from the opponent is not rendered. The sample
                       // has no slash inside its tags, as that would split the field.
                       EXPECT_EQ(g->Partidas3->label()->text(), QStringLiteral("<b>1<i>"));
                       EXPECT_EQ(g->Partidas3->label()->textFormat(), Qt::PlainText);
                     }},
        DispatchCase{"CellCode", "41", nullptr, {}, {},
                     [](GameWindow& g) {
                       EXPECT_EQ(g->Color, QStringLiteral("a"));
                       // The first digit gives the column and the second the row, so 41 fills
                       // column 4, row 1 and then enables this side's board.
                       EXPECT_EQ(g->Columna, 4);
                       EXPECT_EQ(g->Casillas[4][1], QStringLiteral("a"));
                       EXPECT_TRUE(g->Trans->Enabled());
                     }},
        DispatchCase{"CellCodeLandsOnItsRow", "43", nullptr, {}, {},
                     [](GameWindow& g) {
                       // The received row is used as it stands: the piece goes to row 3 although
                       // the rows below it are empty.
                       EXPECT_EQ(g->Casillas[4][3], QStringLiteral("a"));
                       EXPECT_TRUE(g->Casillas[4][1].isEmpty());
                     }},
        DispatchCase{"CellCodeForYellowSide", "76",
                     [](GameWindow& g) {
                       // With the yellow marker showing instead, the opponent is red and the piece
                       // is stored as r.
                       g->FR->setVisible(false);
                       g->FA->setVisible(true);
                     },
                     {}, {}, [](GameWindow& g) { EXPECT_EQ(g->Casillas[7][6], QStringLiteral("r")); }}));

// Texts that reach the last step and change nothing but Color.
class Dropped : public ::testing::TestWithParam<const char*> {};

TEST_P(Dropped, OnlyColourChanges) {
  GameWindow g(true);
  playingRed(g);
  g.h.boxes.clear();
  // A marker value that any reply would overwrite, so finding it unchanged shows that no answer
  // was prepared.
  g->Envio = QStringLiteral("x");
  g->Recibido = QString::fromUtf8(GetParam());
  g->Procesar_Mensaje();
  EXPECT_EQ(g->Color, QStringLiteral("a"));
  EXPECT_EQ(g->Columna, 0);
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(g->Envio, QStringLiteral("x"));
  EXPECT_TRUE(g->LChat->Text().isEmpty());
  EXPECT_TRUE(g->Partida_Activa);
  // No column may have grown, which rules out a piece placed without a trace in the other fields.
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(g->Altura[c], 0);
}

// Holds wrong case, stray spaces, cells off the board, the empty text and joined messages.
// 41Pierdes is dropped here because the handler takes it whole; through net::recibir the same text
// gives a move and a loss.
INSTANTIATE_TEST_SUITE_P(Table, Dropped,
                         ::testing::Values("anular", "41 ", " 41", "EAmarillas", "ERojas", "EAmistoso", "EReto", "Chat",
                                           "81", "40", "", "41Pierdes", "EAmarillasEAmistoso", "pierdes"));

// Color is derived from whichever marker is visible. With neither showing, the old value has to
// stay, even for a text that means nothing.
TEST(DroppedColour, UnchangedWhenNoMarkerShows) {
  GameWindow g;
  g->Color = QStringLiteral("z");
  g->Recibido = QStringLiteral("nada");
  g->Procesar_Mensaje();
  EXPECT_EQ(g->Color, QStringLiteral("z"));
}

// ---------------------------------------------------------------- sending

TEST(Enviar, NothingWithoutAConnectionFlag) {
  GameWindow g;
  g.h.boxes.clear();
  g->Envio = QStringLiteral("41");
  g->Enviar();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  // The text is taken over into Dato_Envio even when no side is connected. Several tests below
  // rely on this to see what would have been sent.
  EXPECT_EQ(g->Dato_Envio, QStringLiteral("41"));
}

TEST(Enviar, AFailedSendIsReportedAndLost) {
  for (bool hosting : {true, false}) {
    GameWindow g;
    g.h.boxes.clear();
    (hosting ? g->Servidor_Conectado : g->Cliente_Conectado) = true;
    // The flag claims a connection but no socket stands behind it, which forces the send to fail.
    g->Envio = QStringLiteral("41");
    g->Enviar();
    expectBoxes(g, {{QStringLiteral("El puerto no acepta sendas."), platform::mb::Critical, QStringLiteral("Error")}});
    // A failed send is only reported: the side that was connected keeps its flag, and the other
    // one is not raised.
    EXPECT_EQ(hosting, g->Servidor_Conectado);
    EXPECT_EQ(!hosting, g->Cliente_Conectado);
  }
}

TEST(Enviar, YieldsBeforeSending) {
  GameWindow g;
  bool ran = false;
  // A zero timer fires only when events are processed, so it has run by the end only if Enviar
  // gave way to the event loop.
  QTimer::singleShot(0, [&] { ran = true; });
  g->Envio = QStringLiteral("41");
  g->Enviar();
  EXPECT_TRUE(ran);
}

// ---------------------------------------------------------------- the receive path

TEST(Receive, MoveThenLossBothTakeEffect) {
  GameWindow g(true);
  playingRed(g);
  g.h.boxes.clear();
  WatchedBoxes watched(g.h.boxes);
  QString atTheBox;
  // Reads the cell while the box is open, because the loss resets the game afterwards. This proves
  // that the move was handled before the loss.
  watched.onShow = [&](const QString&) { atTheBox = g->Casillas[4][1]; };
  g->svc.messages = &watched;
  net::recibir(*g.w, QStringLiteral("41Pierdes"), false);
  expectBoxes(g, {infoBox("Ud. pierde.")});
  EXPECT_EQ(atTheBox, QStringLiteral("a"));
  expectReset(g);
}

TEST(Receive, ColourThenKindSetsTheGameUp) {
  for (bool cliente : {false, true}) {
    GameWindow g(true);
    g->setCaption(caption::Connected);
    (cliente ? g->Cliente_Conectado : g->Servidor_Conectado) = true;
    // With a blank label the connecting side would first answer with its own ranking; a filled one
    // keeps that send out of this test.
    g->Partidas3->setCaption(QStringLiteral("0"));
    g->Trans->setEnabled(true);
    // Colour and kind arrive in one read and have to be handled in that order, for either role.
    net::recibir(*g.w, QStringLiteral("EAmarillasEAmistoso"), cliente);
    // The sender announced yellow, so this side shows the red marker. Its board stays disabled, as
    // the opponent moves first.
    EXPECT_TRUE(g->FR->Visible());
    EXPECT_FALSE(g->FA->Visible());
    EXPECT_FALSE(g->Trans->Enabled());
    EXPECT_TRUE(g->Partida->Visible());
    EXPECT_EQ(g->Partida->Caption(), QStringLiteral("Amistoso"));
    EXPECT_TRUE(g->mnuAJugada->Enabled());
    EXPECT_TRUE(g->Partida_En_Curso);
    EXPECT_TRUE(g->Partida_Activa);
  }
}

TEST(Receive, RankingThenVersionLine) {
  GameWindow g(true);
  net::recibir(*g.w, QStringLiteral("R12/5/6/1Chat") + versionLine(QStringLiteral("Ana")), false);
  // The split falls before Chat, so the last field is 1 and does not swallow the chat text.
  EXPECT_EQ(opponentLabels(g), (QStringList{"12", "5", "6", "1"}));
  EXPECT_EQ(g->LChat->Text(), versionLine(QStringLiteral("Ana")) + kCrLf);
  // The ranking was answered with the own version line.
  EXPECT_EQ(g->Envio, QStringLiteral("Chat") + versionLine(g->NChat->Text()));
}

TEST(Receive, TextsNoSplitExplainsAreHandledWhole) {
  GameWindow g(true);
  playingRed(g);
  g.h.boxes.clear();
  // The x belongs to no message, so the read cannot be divided. Neither the move at its start nor
  // the loss at its end may then take effect.
  net::recibir(*g.w, QStringLiteral("41xPierdes"), false);
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(g->Columna, 0);
  EXPECT_TRUE(g->Partida_Activa);
  net::recibir(*g.w, QStringLiteral("R12/5/6/1Hola"), false);
  // An unknown tail stays attached to the last field, since the read is passed on as one ranking
  // message.
  EXPECT_EQ(opponentLabels(g), (QStringList{"12", "5", "6", "1Hola"}));
}

TEST(Receive, ConnectingSideAnswersWithItsRankingWhileItHasNone) {
  GameWindow g(true);
  g->Partidas2->setCaption(QStringLiteral("3"));
  g->Ganadas2->setCaption(QStringLiteral("2"));
  g->Perdidas2->setCaption(QStringLiteral("1"));
  g->Empatadas2->setCaption(QStringLiteral("0"));
  // The ranking answer is sent and Envio emptied; the chat line does not touch Envio.
  net::recibir(*g.w, QStringLiteral("ChatX"), true);
  // Built from the four own labels in protocol order. No connection flag is set, so Dato_Envio is
  // the only place where the reply shows.
  EXPECT_EQ(g->Dato_Envio, QStringLiteral("R3/2/1/0"));
  EXPECT_TRUE(g->Envio.isEmpty());
  // Emptied so that the next two checks can tell a new reply from the old one.
  g->Dato_Envio.clear();
  net::recibir(*g.w, QStringLiteral("ChatY"), false);
  EXPECT_TRUE(g->Dato_Envio.isEmpty()) << "the hosting side sends its ranking only on accepting";
  // Once the opponent's ranking is known, further messages no longer trigger the reply.
  g->Partidas3->setCaption(QStringLiteral("7"));
  net::recibir(*g.w, QStringLiteral("ChatZ"), true);
  EXPECT_TRUE(g->Dato_Envio.isEmpty());
}

TEST(Receive, TextsReadDuringASendWaitForTheEarlierOnes) {
  GameWindow g(true);
  // The ranking's answer yields; a text read then is handled after the chat line before it.
  QTimer::singleShot(0, [&] { net::recibir(*g.w, QStringLiteral("ChatB"), false); });
  // The sequence is: the ranking is handled, its reply yields, the timer delivers ChatB in a
  // nested call, and ChatA is still waiting. ChatB must therefore queue behind ChatA instead of
  // being handled on the spot.
  net::recibir(*g.w, QStringLiteral("R1/1/1/1ChatA"), false);
  EXPECT_EQ(g->LChat->Text(), QStringLiteral("A\r\nB\r\n"));
}

// ---------------------------------------------------------------- bounds against a flooding peer

TEST(Bounds, RankingLabelsStopGrowing) {
  GameWindow g(true);
  // Two fields of 1 << 20 = 1,048,576 characters hit the limit in one message, while the other two
  // add a single character each time.
  const QString digits = QStringLiteral("R") + QString(1 << 20, QLatin1Char('9')) + QStringLiteral("/") +
                         QString(1 << 20, QLatin1Char('8')) + QStringLiteral("/7/6");
  for (int i = 0; i < 3; ++i) net::recibir(*g.w, digits, false);
  // Small messages have to be bounded as well: the third label gets 3 + 1000 = 1003 characters
  // offered and must still stop at the limit.
  for (int i = 0; i < 1000; ++i) net::recibir(*g.w, QStringLiteral("R1/2/3/4"), false);
  // Only nines remain, so what came first is kept and later digits are refused once the label is
  // full.
  EXPECT_EQ(g->Partidas3->Caption(), QString(net::kMaxEtiquetaRanking, QLatin1Char('9')));
  EXPECT_EQ(g->Ganadas3->Caption(), QString(net::kMaxEtiquetaRanking, QLatin1Char('8')));
  EXPECT_EQ(g->Perdidas3->Caption().size(), net::kMaxEtiquetaRanking);
  EXPECT_EQ(g->Empatadas3->Caption().size(), net::kMaxEtiquetaRanking);
}

TEST(Bounds, AChatTextIsCutAndTheTranscriptStaysWithinItsCapacity) {
  GameWindow g(true);
  g.h.boxes.clear();
  const QString huge = QStringLiteral("Chat") + QString(1 << 20, QLatin1Char('x'));
  net::recibir(*g.w, huge, false);
  // The text is cut before the line break is added, so the line still ends properly.
  EXPECT_EQ(g->LChat->Text(), QString(net::kMaxTextoChat, QLatin1Char('x')) + kCrLf);
  for (int i = 0; i < 40; ++i) net::recibir(*g.w, huge, false);
  // After 41 oversized texts the transcript must fit its capacity, yet not have been emptied to
  // get there.
  EXPECT_LE(g->LChat->Text().size(), 65535);
  EXPECT_FALSE(g->LChat->Text().isEmpty());
}

TEST(Bounds, AFloodOfCellCodesPlacesNothing) {
  GameWindow g(true);
  playingRed(g);
  // This makes 65,536 characters of repeated cell codes. They are not split into moves, so no
  // piece is placed and no sound is played.
  net::recibir(*g.w, QStringLiteral("11").repeated(32 * 1024), false);
  EXPECT_EQ(g->Columna, 0);
  EXPECT_TRUE(g->Casillas[1][1].isEmpty());
  EXPECT_TRUE(g.h.sound.played.empty());
}

// ---------------------------------------------------------------- connection events without sockets

struct EndCase {
  const char* name;
  // Chooses between an error and an orderly close; cliente chooses the side that reports it.
  bool error;
  bool cliente;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ConnectionEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ConnectionEnd, BackToIdle) {
  const EndCase c = GetParam();
  GameWindow g(true);
  playingRed(g);
  (c.cliente ? g->mnuChost : g->mnuEhost)->setChecked(true);
  // Only the role under test is connected, and expectLeft later requires both flags to be down.
  g->Servidor_Conectado = !c.cliente;
  g->Cliente_Conectado = c.cliente;
  g->Conexion_Abierta = true;
  fillOpponentLabels(g);
  g.h.boxes.clear();
  g.h.sound.played.clear();
  const QString description = QStringLiteral("Conexión rechazada");
  // Enabled beforehand so that its being disabled at the end is a real change.
  g->mnuRecargar->setEnabled(true);
  Zafrena& z = *g.w;
  // Picks the handler as a member pointer from the row's two flags. The outer parentheses are
  // needed because a call binds more tightly than the member access.
  if (c.error) (z.*(c.cliente ? &Zafrena::Cliente_Error : &Zafrena::Servidor_Error))(10061, description);
  else (z.*(c.cliente ? &Zafrena::Cliente_Close : &Zafrena::Servidor_Close))();

  // An error returns the window to idle and shows its description; a close gives the closed
  // caption without any box.
  EXPECT_EQ(g->Caption(), c.error ? caption::Idle : caption::Closed);
  if (c.error) expectBoxes(g, {{description, platform::mb::Critical, QStringLiteral("Error")}});
  else EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_TRUE(g.h.sound.played.empty());
  EXPECT_FALSE(g->mnuEhost->Checked());
  EXPECT_FALSE(g->mnuChost->Checked());
  EXPECT_FALSE(g->mnuRecargar->Enabled());
  expectLeft(g);
  // Both sockets must read as closed, not just the one that reported the end.
  EXPECT_EQ(g->Servidor->StateValue(), platform::Winsock::Closed);
  EXPECT_EQ(g->Cliente->StateValue(), platform::Winsock::Closed);
}

INSTANTIATE_TEST_SUITE_P(Table, ConnectionEnd,
                         ::testing::Values(EndCase{"ServidorClose", false, false}, EndCase{"ClienteClose", false, true},
                                           EndCase{"ServidorError", true, false}, EndCase{"ClienteError", true, true}));

TEST(Connected, ClientGreetingLines) {
  GameWindow g(true);
  // An old line that must be gone afterwards: connecting starts a new transcript instead of adding
  // to the last one.
  g->LChat->setText(QStringLiteral("viejo\r\n"));
  g.h.sound.played.clear();
  g->Cliente_Connect();
  EXPECT_EQ(g->Caption(), caption::Connected);
  EXPECT_EQ(g->LChat->Text(), QStringLiteral("*** Conectado al Host\r\nZafrena Versión 1.9\r\n"));
  EXPECT_EQ(g->LChat->SelStart(), g->LChat->Text().size());
  EXPECT_TRUE(g->Cliente_Conectado);
  EXPECT_FALSE(g->Servidor_Conectado);
  EXPECT_TRUE(g->mnuRecargar->Enabled());
  // Stops before reading the first entry if no sound, or more than one, was played.
  ASSERT_EQ(g.h.sound.played.size(), 1u);
  EXPECT_EQ(g.h.sound.played[0], g->enRuta(QStringLiteral("Conexión.wav")));
}

TEST(Menus, EachRoleRefusesWhileTheOtherIsChosen) {
  GameWindow g;
  // The connect item is marked, so a click on the wait item must neither mark it nor start
  // listening.
  g->mnuChost->setChecked(true);
  g->mnuEhost_Click();
  EXPECT_FALSE(g->mnuEhost->Checked());
  EXPECT_EQ(g->Caption(), caption::Idle);
  EXPECT_EQ(g->Servidor->StateValue(), platform::Winsock::Closed);

  g->mnuChost->setChecked(false);
  // Now the roles are swapped. The mark is set by hand without opening the port, so a port still
  // closed at the end shows that neither click opened it.
  g->mnuEhost->setChecked(true);
  g->mnuChost_Click();
  EXPECT_FALSE(g->mnuChost->Checked());
  EXPECT_TRUE(g->mnuEhost->Enabled());
  // No connect table may have been created by the refused click.
  EXPECT_TRUE(g->TablaC.isNull());
  // Already waiting: a second click does nothing either.
  g->mnuEhost_Click();
  EXPECT_EQ(g->Servidor->StateValue(), platform::Winsock::Closed);
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

TEST(Menus, ActivationChecksTheConnectItemAfterAConnectWasIssued) {
  GameWindow g;
  g->Form_Activate();
  EXPECT_FALSE(g->mnuChost->Checked());
  // Activation alone leaves the item unmarked; only with this flag raised does the same call mark
  // it.
  g->Conexion_Pedida = true;
  g->Form_Activate();
  EXPECT_TRUE(g->mnuChost->Checked());
}

}  // namespace
