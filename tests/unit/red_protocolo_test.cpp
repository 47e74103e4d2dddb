// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window shows of the wire: the transcript, the opponent's labels, the marks, the
// caption and the menus after a message or a connection event, and its own sockets' sends.
// What each message does to the game is tested on the session (modelo_sesion_protocolo_test).

#include <gtest/gtest.h>

#include <QLabel>
#include <QTimer>
#include <functional>

#include "Casillas.h"
#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDobles.h"
#include "ParEnRed.h"
#include "VentanaDePrueba.h"
#include "vista/Transcripcion.h"
#include "modelo/Mensajes.h"

using modelo::Estado;
using modelo::Lado;
using testing_support::Acceso;
using testing_support::VentanaDeJuego;
using testing_support::ShownBox;
using testing_support::TransporteGrabado;
using testing_support::versionLine;

namespace {

// Drives a test window through its session, or through its client socket's handler, and reads the
// result back from its controls. The table cases share one path: ConnectedWindow connects a
// session over a recording transport and clears what connecting left behind, an optional step
// prepares the state, one text is received, and a check looks at the labels, pictures, menus,
// boxes and sounds. The tests after the table cover the size limits, the yield before a send and
// the greeting of a new connection.
const QString kCrLf = QStringLiteral("\r\n");

// Returns the captions in the order of the ranking message's fields, so a test can compare them
// with "R12/5/6/1" as {"12", "5", "6", "1"}.
QStringList opponentLabels(const VentanaDeJuego& g) {
  return {g->etiqueta(QStringLiteral("Partidas3"))->Caption(), g->etiqueta(QStringLiteral("Ganadas3"))->Caption(), g->etiqueta(QStringLiteral("Perdidas3"))->Caption(), g->etiqueta(QStringLiteral("Empatadas3"))->Caption()};
}

// Counts the visible ones among the 42 piece pictures, whose indices start at 1. A check can then
// tell that one piece appeared and no other did.
int piecesShown(const VentanaDeJuego& g) {
  int n = 0;
  for (int i = 1; i <= 42; ++i) n += g->imagen(QStringLiteral("Pieza"), i)->Visible() ? 1 : 0;
  return n;
}

// A window whose session sends through a recording transport, connected as host or as the
// connecting side, with an empty transcript.
struct ConnectedWindow {
  // The side is kept because recibir passes it to the session with every text; it has to match the
  // way the session was connected.
  explicit ConnectedWindow(bool hosting = true) : lado(hosting ? Lado::Servidor : Lado::Cliente) {
    hosting ? testing_support::alojarCon(sesion(), red) : testing_support::conectarCon(sesion(), red);
    // Connecting may itself leave boxes, sounds and transcript lines. They are cleared so that a
    // check sees only what the case caused; CellCode, for one, expects exactly one sound.
    g.h.boxes.clear();
    g.h.sound.played.clear();
    g->texto(QStringLiteral("LChat"))->setText(QString());
  }
  modelo::Sesion& sesion() { return Acceso::sesion(*g.w); }
  // A text read from the peer, as the data-arrival handler hands it on.
  void recibir(const QString& texto) { sesion().recibir(texto, lado); }

  Lado lado;
  // Declared before the window, which is given its address: members are built in this order and
  // destroyed in reverse, so the transport outlives the window.
  TransporteGrabado red;
  VentanaDeJuego g{true, true, &red};
};

// ---------------------------------------------------------------- what a message shows

struct ShowCase {
  const char* name;
  const char* text;
  // May be null when the freshly connected window is already the state the case needs.
  std::function<void(ConnectedWindow&)> before;
  std::function<void(VentanaDeJuego&)> check;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class Shown : public ::testing::TestWithParam<ShowCase> {};

TEST_P(Shown, OnTheReceivingWindow) {
  const ShowCase& c = GetParam();
  ConnectedWindow w;
  ASSERT_TRUE(w.g.loaded);
  // Calling an empty std::function throws, so a case without preparation is skipped here.
  if (c.before) c.before(w);
  w.recibir(QString::fromUtf8(c.text));
  c.check(w.g);
}

// The peer announces yellow for itself, which leaves red to this window, in a friendly game. Both
// messages arrive joined and the session splits them.
void playingRed(ConnectedWindow& w) { w.recibir(QStringLiteral("EAmarillasEAmistoso")); }

// Gives the four labels known values, so that a later check for empty labels proves they were
// cleared. The ASSERT ends only this helper, not the test that calls it.
void withOpponentLabels(ConnectedWindow& w) {
  w.recibir(QStringLiteral("R9/4/3/2"));
  ASSERT_EQ(opponentLabels(w.g), (QStringList{"9", "4", "3", "2"}));
}

INSTANTIATE_TEST_SUITE_P(
    Vocabulary, Shown,
    ::testing::Values(
        ShowCase{"ChatLine", "Chat<Pepe>hola", [](ConnectedWindow& w) { w.g->texto(QStringLiteral("LChat"))->setText(QStringLiteral("x\r\n")); },
                 [](VentanaDeJuego& g) {
                   // "Chat" is taken off, the rest is added after the line already there, and a
                   // line end is put behind it.
                   EXPECT_EQ(g->texto(QStringLiteral("LChat"))->Text(), QStringLiteral("x\r\n<Pepe>hola\r\n"));
                   // The caret stands after the last character, at the newest line.
                   EXPECT_EQ(g->texto(QStringLiteral("LChat"))->SelStart(), g->texto(QStringLiteral("LChat"))->Text().size());
                 }},
        ShowCase{"ChatAloneLeavesTheTranscript", "Chat",
                 [](ConnectedWindow& w) { w.g->texto(QStringLiteral("LChat"))->setText(QStringLiteral("x\r\n")); },
                 [](VentanaDeJuego& g) { EXPECT_EQ(g->texto(QStringLiteral("LChat"))->Text(), QStringLiteral("x\r\n")); }},
        ShowCase{"ChatMarkupIsPlainText", "Chat<b>negrita</b><img src=x>", nullptr,
                 [](VentanaDeJuego& g) { EXPECT_EQ(g->texto(QStringLiteral("LChat"))->Text(), QStringLiteral("<b>negrita</b><img src=x>\r\n")); }},
        ShowCase{"RankingLabels", "R12/5/6/1", nullptr,
                 [](VentanaDeJuego& g) { EXPECT_EQ(opponentLabels(g), (QStringList{"12", "5", "6", "1"})); }},
        ShowCase{"RankingLabelsAppend", "R12/5/6/1", [](ConnectedWindow& w) { w.recibir(QStringLiteral("R12/5/6/1")); },
                 [](VentanaDeJuego& g) { EXPECT_EQ(opponentLabels(g), (QStringList{"1212", "55", "66", "11"})); }},
        ShowCase{"RankingMarkupIsPlainText", "R<b>1<i>/2/3/4", nullptr,
                 [](VentanaDeJuego& g) {
                   // The fields are cut at the slashes alone, so the first one is "<b>1<i>", tags
                   // included.
                   EXPECT_EQ(g->etiqueta(QStringLiteral("Partidas3"))->Caption(), QStringLiteral("<b>1<i>"));
                   EXPECT_EQ(g->etiqueta(QStringLiteral("Partidas3"))->label()->text(), QStringLiteral("<b>1<i>"));
                   // The text alone would look the same under automatic format detection, which
                   // could still render the tags; the fixed format rules that out.
                   EXPECT_EQ(g->etiqueta(QStringLiteral("Partidas3"))->label()->textFormat(), Qt::PlainText);
                 }},
        ShowCase{"SetUp", "EAmarillasEAmistoso", nullptr,
                 [](VentanaDeJuego& g) {
                   EXPECT_TRUE(g->imagen(QStringLiteral("FR"))->Visible());
                   EXPECT_FALSE(g->imagen(QStringLiteral("FA"))->Visible());
                   // Yellow moves first and belongs to the peer here, so the board takes no click
                   // until a cell code arrives. CellCode shows it enabled after "41".
                   EXPECT_FALSE(g->zona(QStringLiteral("Trans"))->Enabled());
                   EXPECT_TRUE(g->etiqueta(QStringLiteral("Partida"))->Visible());
                   EXPECT_EQ(g->etiqueta(QStringLiteral("Partida"))->Caption(), QStringLiteral("Amistoso"));
                   EXPECT_TRUE(g->menu(QStringLiteral("mnuAJugada"))->Enabled());
                   EXPECT_TRUE(g->menu(QStringLiteral("mnuRecargar"))->Enabled());
                 }},
        ShowCase{"SetUpChallenge", "ERojasEReto", nullptr,
                 [](VentanaDeJuego& g) {
                   EXPECT_TRUE(g->imagen(QStringLiteral("FA"))->Visible());
                   EXPECT_FALSE(g->imagen(QStringLiteral("FR"))->Visible());
                   // The peer took red, so this window has yellow and may move at once.
                   EXPECT_TRUE(g->zona(QStringLiteral("Trans"))->Enabled());
                   EXPECT_EQ(g->etiqueta(QStringLiteral("Partida"))->Caption(), QStringLiteral("Reto"));
                   // A challenge keeps this entry disabled, where the friendly game in SetUp
                   // enables it.
                   EXPECT_FALSE(g->menu(QStringLiteral("mnuAJugada"))->Enabled());
                 }},
        ShowCase{"CellCode", "41", playingRed,
                 [](VentanaDeJuego& g) {
                   // Yellow's first picture, at the foot of column 4.
                   EXPECT_TRUE(g->imagen(QStringLiteral("Pieza"), 22)->Visible());
                   EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), 22)->Left(), testing_support::cellLeft(4));
                   EXPECT_EQ(g->imagen(QStringLiteral("Pieza"), 22)->Top(), testing_support::cellTop(1));
                   EXPECT_EQ(piecesShown(g), 1);
                   // The peer's move passes the turn to this window.
                   EXPECT_TRUE(g->zona(QStringLiteral("Trans"))->Enabled());
                   EXPECT_EQ(g.h.sound.played, std::vector<QString>{g->enRuta(QStringLiteral("Poner.wav"))});
                 }},
        ShowCase{"Pierdes", "Pierdes",
                 [](ConnectedWindow& w) {
                   playingRed(w);
                   // Puts one piece on the board, so that the count of 0 afterwards shows the
                   // board was cleared.
                   w.recibir(QStringLiteral("41"));
                 },
                 [](VentanaDeJuego& g) {
                   EXPECT_TRUE(g.h.boxes.saw(QStringLiteral("Ud. pierde.")));
                   EXPECT_EQ(piecesShown(g), 0);
                   EXPECT_FALSE(g->imagen(QStringLiteral("FR"))->Visible());
                   EXPECT_FALSE(g->etiqueta(QStringLiteral("Partida"))->Visible());
                   EXPECT_FALSE(g->zona(QStringLiteral("Trans"))->Enabled());
                   EXPECT_FALSE(g->menu(QStringLiteral("mnuRecargar"))->Enabled());
                 }},
        ShowCase{"Close", "Close",
                 [](ConnectedWindow& w) {
                   withOpponentLabels(w);
                   playingRed(w);
                 },
                 [](VentanaDeJuego& g) {
                   EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Cerrado));
                   // Four empty strings, one for each label; withOpponentLabels had filled them
                   // with 9, 4, 3 and 2.
                   EXPECT_EQ(opponentLabels(g), QStringList(4, QString()));
                   EXPECT_FALSE(g->imagen(QStringLiteral("FR"))->Visible());
                   // The window was connected as host, the default of ConnectedWindow, and the
                   // close takes the mark off that menu entry.
                   EXPECT_FALSE(g->menu(QStringLiteral("mnuEhost"))->Checked());
                   // The peer's close raises no message box, unlike "Pierdes".
                   EXPECT_TRUE(g.h.boxes.shown.empty());
                 }}));

// ---------------------------------------------------------------- bounds against a flooding peer

TEST(Bounds, AChatTextIsCutAndTheTranscriptStaysWithinItsCapacity) {
  ConnectedWindow w;
  const QString huge = QStringLiteral("Chat") + QString(1 << 20, QLatin1Char('x'));
  w.recibir(huge);
  // The limit counts the text after "Chat"; the line end comes on top, so the line holds
  // kMaxTextoChat + 2 characters.
  EXPECT_EQ(w.g->texto(QStringLiteral("LChat"))->Text(), QString(modelo::kMaxTextoChat, QLatin1Char('x')) + kCrLf);
  // With the first one, 41 lines of the greatest length are received.
  for (int i = 0; i < 40; ++i) w.recibir(huge);
  EXPECT_LE(w.g->texto(QStringLiteral("LChat"))->Text().size(), vista::kCapacidadChat);
  // Emptying the transcript would also satisfy the limit, so some text has to remain.
  EXPECT_FALSE(w.g->texto(QStringLiteral("LChat"))->Text().isEmpty());
}

TEST(Bounds, RankingLabelsShowAtMostTheirBound) {
  ConnectedWindow w;
  w.recibir(QStringLiteral("R") + QString(1000, QLatin1Char('9')) + QStringLiteral("/1/2/3"));
  // The 1000 digits are cut to the label's limit, and the next field still reaches its own label.
  EXPECT_EQ(w.g->etiqueta(QStringLiteral("Partidas3"))->Caption(), QString(modelo::kMaxEtiquetaRanking, QLatin1Char('9')));
  EXPECT_EQ(w.g->etiqueta(QStringLiteral("Ganadas3"))->Caption(), QStringLiteral("1"));
}

// ---------------------------------------------------------------- the window's sockets
// A send's rules are the model's (modelo_sesion_protocolo_test, Enviar.*); the window's part is
// that the yield before a send runs what waits in the event loop.

TEST(SocketsOfTheWindow, TheYieldBeforeASendRunsPendingEvents) {
  VentanaDeJuego g;
  bool ran = false;
  // A zero timer fires only when events are processed. The test runs no event loop itself, so the
  // flag can be set only from inside enviar.
  QTimer::singleShot(0, [&] { ran = true; });
  g->enviar(QStringLiteral("41"));
  EXPECT_TRUE(ran);
  // The window was never connected, and the send still shows no box.
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

// ---------------------------------------------------------------- connection events

TEST(Connected, ClientGreetingLines) {
  VentanaDeJuego g(true);
  // An old line that must be gone afterwards: the greeting replaces the transcript instead of
  // adding to it.
  g->texto(QStringLiteral("LChat"))->setText(QStringLiteral("viejo\r\n"));
  g.h.sound.played.clear();
  // Calls the client socket's handler directly, so no network is needed.
  g->enchufe(QStringLiteral("Cliente"))->onConnect();
  EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Conectado));
  EXPECT_EQ(g->texto(QStringLiteral("LChat"))->Text(), QStringLiteral("*** Conectado al Host\r\nZafrena Versión 1.9\r\n"));
  EXPECT_EQ(g->texto(QStringLiteral("LChat"))->SelStart(), g->texto(QStringLiteral("LChat"))->Text().size());
  EXPECT_TRUE(g->sesion().clienteConectado());
  EXPECT_FALSE(g->sesion().servidorConectado());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuRecargar"))->Enabled());
  // An ASSERT, because the next line reads element 0. The list was cleared before the event, so
  // the count covers the connection alone.
  ASSERT_EQ(g.h.sound.played.size(), 1u);
  EXPECT_EQ(g.h.sound.played[0], g->enRuta(QStringLiteral("Conexión.wav")));
  EXPECT_EQ(g.h.shell.attention, std::vector<QWidget*>{g.w.get()});
}

}  // namespace
