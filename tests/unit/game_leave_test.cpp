/*
 * Exercises the ways out of the main window: disconnecting or exiting while not connected, exiting
 * without a nickname, and leaving a live connection, where a timer waits for the host to close.
 * Most cases bring the session to a given state over a recording transport, forget the message
 * boxes shown so far, and then use a menu command or the close box. The outcome is read from
 * captions, menu marks and boxes, and from Ranking.dat and Nick.dat on disk. A connected window
 * leaves in two steps: the command sends its message first, and the timer finishes the job once
 * the session is closed.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDoubles.h"
#include "WindowFixture.h"

using modelo::Estado;
using testing_support::GameWindow;
using testing_support::TransporteGrabado;

namespace {

// The member order is a rule: storedCounts and setCounts both fill or pass the four values by
// position. Equality and the stream operator are there for EXPECT_EQ, which compares the values
// and prints them on failure.
struct Counts {
  qint32 played, won, lost, drawn;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << c.played << "/" << c.won << "/" << c.lost << "/" << c.drawn;
}

// Reads the file rather than the session, so a match proves that the counts were really saved.
Counts storedCounts(const GameWindow& g) {
  const auto c = testing_support::cuentasGuardadas(g.h.file(QStringLiteral("Ranking.dat")));
  return {c[0], c[1], c[2], c[3]};
}

// The length is a little-endian 16-bit number at offset 4 and the Latin-1 text starts at offset 6,
// so "Pepe" has the length bytes 4 and 0 before its four letters. Fewer than six bytes give an
// empty string, and mid stops at the end of the data if the length is too large.
QString storedNick(const GameWindow& g) {
  const QByteArray b = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  if (b.size() < 6) return {};
  const int n = qFromLittleEndian<quint16>(b.constData() + 4);
  return QString::fromLatin1(b.mid(6, n));
}

// A main window whose session sends through a recording transport.
struct Window {
  // Must be declared before g, which is given its address: members are built in this order and
  // destroyed in reverse, so the transport outlives the window.
  TransporteGrabado red;
  GameWindow g{true, true, &red};
  ZafrenaDePrueba* operator->() const { return g.w.get(); }
  modelo::Sesion& sesion() { return testing_support::Acceso::sesion(*g.w); }
  testing_support::Harness& h() { return g.h; }
};

void setCounts(Window& g, Counts c) { g.sesion().cargarRanking({c.played, c.won, c.lost, c.drawn}); }

// The opponent's ranking, as it arrives.
void fillOpponent(Window& g) { g.sesion().recibir(QStringLiteral("R3/3/3/3"), modelo::Lado::Cliente); }

// True needs all four captions empty; a single filled one makes it false.
bool opponentBlank(Window& g) {
  for (auto* l : {g->Partidas3.get(), g->Ganadas3.get(), g->Perdidas3.get(), g->Empatadas3.get()})
    if (!l->Caption().isEmpty()) return false;
  return true;
}

}  // namespace

// ---------------------------------------------------------------- disconnect while not connected

using Arrange = std::function<void(Window&)>;

// arrange brings the window to its starting state, and acts tells whether the command should
// change anything there.
struct DisconnectCase {
  const char* name;
  Arrange arrange;
  bool acts;
};
void PrintTo(const DisconnectCase& c, std::ostream* os) { *os << c.name; }

class DisconnectNotConnected : public ::testing::TestWithParam<DisconnectCase> {};

TEST_P(DisconnectNotConnected, GivesUpWithoutAQuestion) {
  const DisconnectCase& c = GetParam();
  Window g;
  // Taken before arrange runs, so the comparison at the end covers the arrangement and the
  // incoming messages as well as the command.
  const QByteArray ranking = testing_support::readBytes(g.h().file(QStringLiteral("Ranking.dat")));
  c.arrange(g);
  // This message makes FA visible and the ranking fills the four labels, so the command has
  // something to clear. On a blank window the rows that act would pass without doing anything.
  g.sesion().recibir(QStringLiteral("ERojas"), modelo::Lado::Cliente);
  fillOpponent(g);
  ASSERT_TRUE(g->FA->Visible());
  g.h().boxes.clear();
  const QString before = g->Caption();
  // The marks are recorded and not assumed to be off, since an arrangement may have set one.
  const bool ehostChecked = g->mnuEhost->Checked(), chostChecked = g->mnuChost->Checked();

  g->mnuDesconectar_Click();

  EXPECT_TRUE(g.h().boxes.shown.empty());
  EXPECT_FALSE(g->terminado());
  EXPECT_EQ(testing_support::readBytes(g.h().file(QStringLiteral("Ranking.dat"))), ranking);
  if (c.acts) {
    EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Desconectado));
    EXPECT_FALSE(g->mnuEhost->Checked());
    EXPECT_FALSE(g->mnuChost->Checked());
    EXPECT_FALSE(g->FA->Visible());
    EXPECT_TRUE(opponentBlank(g));
  } else {
    EXPECT_EQ(g->Caption(), before);
    EXPECT_EQ(g->mnuEhost->Checked(), ehostChecked);
    EXPECT_EQ(g->mnuChost->Checked(), chostChecked);
    EXPECT_TRUE(g->FA->Visible());
    EXPECT_FALSE(opponentBlank(g));
  }
}

// "connect_dialog_open" and "closed" both start from Estado::Cerrado. They differ in the click on
// mnuChost, and that alone turns a command that clears the window into one that leaves it as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Table, DisconnectNotConnected,
    ::testing::Values(DisconnectCase{"idle", [](Window&) {}, false},
                      DisconnectCase{"idle_checked", [](Window& g) { g.sesion().empezarEspera(); }, false},
                      DisconnectCase{"connect_dialog_open",
                                     [](Window& g) {
                                       testing_support::llevarA(g.sesion(), g.red, Estado::Cerrado);
                                       g->mnuChost_Click();
                                       // Confirms that the click took effect. A failure leaves
                                       // this lambda and not the test body, which still runs on.
                                       ASSERT_FALSE(g->mnuEhost->Enabled());
                                     },
                                     false},
                      DisconnectCase{"waiting", [](Window& g) { testing_support::llevarA(g.sesion(), g.red, Estado::Esperando); }, true},
                      DisconnectCase{"closed", [](Window& g) { testing_support::llevarA(g.sesion(), g.red, Estado::Cerrado); }, true},
                      DisconnectCase{"disconnected",
                                     [](Window& g) { testing_support::llevarA(g.sesion(), g.red, Estado::Desconectado); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- exit while not connected

class ExitNotConnected : public ::testing::TestWithParam<Estado> {};

TEST_P(ExitNotConnected, StoresBothFilesAndEndsAtOnce) {
  Window g;
  testing_support::llevarA(g.sesion(), g.red, GetParam());
  g.h().boxes.clear();
  // Set after the session has reached its state, and unlike the counts of a new ranking, so
  // finding them in the file shows that the exit wrote it.
  setCounts(g, {7, 3, 2, 2});
  g->NChat->setText(QStringLiteral("Pepe"));
  g->mnuSalir->click();
  EXPECT_TRUE(g.h().boxes.shown.empty());
  EXPECT_TRUE(g->terminado());
  EXPECT_EQ(g.h().process.endCalls, 1);
  EXPECT_EQ(storedCounts(g.g), (Counts{7, 3, 2, 2}));
  EXPECT_EQ(storedNick(g.g), QStringLiteral("Pepe"));
  EXPECT_FALSE(g->Timer->Enabled());
}

// The connected state is missing because exit then asks a question and waits for the host, which
// CloseTimer covers.
INSTANTIATE_TEST_SUITE_P(States, ExitNotConnected,
                         ::testing::Values(Estado::Inactivo, Estado::Esperando, Estado::Cerrado, Estado::Desconectado),
                         [](const auto& info) { return std::string(testing_support::nombre(info.param)); });

// The exit command and the close box, with no nickname typed.
enum class Way { Menu, CloseBox };
void PrintTo(Way w, std::ostream* os) { *os << (w == Way::Menu ? "menu" : "close_box"); }

class ExitWithoutNick : public ::testing::TestWithParam<Way> {};

TEST_P(ExitWithoutNick, RefusedAndThePreviousNickComesBack) {
  GameWindow g;
  const QByteArray nick = testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat")));
  // The announced nickname is the one that has to return to the field after the refusal.
  g->anunciarNick(QStringLiteral("Antes"));
  g->NChat->setText(QString());
  if (GetParam() == Way::Menu) {
    g->mnuSalir->click();
  } else {
    // Form_Unload reports through this reference: a value other than 0 refuses the unloading.
    int cancel = 0;
    g->Form_Unload(cancel);
    EXPECT_NE(cancel, 0);
  }
  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  EXPECT_EQ(g.h.boxes.shown[0].text, QStringLiteral("Introduzca un Nick."));
  EXPECT_EQ(g.h.boxes.shown[0].flags, plataforma::mb::Information);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  EXPECT_EQ(g->NChat->Text(), QStringLiteral("Antes"));
  EXPECT_FALSE(g->terminado());
  EXPECT_EQ(testing_support::readBytes(g.h.file(QStringLiteral("Nick.dat"))), nick);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitWithoutNick, ::testing::Values(Way::Menu, Way::CloseBox));

// The close event is refused with and without a nickname. What differs is whether the program is
// ended, so terminado and not the window's visibility tells the two apart.
TEST(CloseBox, NeverClosesTheWindowItself) {
  for (const bool withNick : {true, false}) {
    SCOPED_TRACE(withNick);
    GameWindow g;
    g->NChat->setText(withNick ? QStringLiteral("Pepe") : QString());
    g->anunciarNick(QStringLiteral("Nick"));
    g->show();
    EXPECT_FALSE(g->close());
    EXPECT_TRUE(g->isVisible());
    // With a nickname the close box is the exit command: idle, it ends the program.
    EXPECT_EQ(g->terminado(), withNick);
    EXPECT_EQ(g.h.boxes.saw(QStringLiteral("Introduzca un Nick.")), !withNick);
  }
}

// ---------------------------------------------------------------- the close timer

// The window's timer is the session's watch for the host's close: on while it watches.
struct TimerCase {
  // exits picks the exit command over disconnect; the other two fields hold what is expected after
  // the second tick.
  bool exits;
  bool ends, stillEnabled;
};
void PrintTo(const TimerCase& c, std::ostream* os) { *os << (c.exits ? "exit" : "disconnect"); }

class CloseTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(CloseTimer, WatchesUntilTheHostCloses) {
  const TimerCase c = GetParam();
  Window g;
  testing_support::conectarCon(g.sesion(), g.red);
  g->NChat->setText(QStringLiteral("Pepe"));
  // A connected window asks before it leaves, so the answer has to be ready before the click.
  g.h().boxes.answer(plataforma::mb::Yes);
  if (c.exits) g->mnuSalir->click();
  else g->mnuDesconectar->click();
  // "Close" is the one text sent, and from here on the window waits for the other side.
  EXPECT_EQ(g.red.textos(), QStringList{QStringLiteral("Close")});
  ASSERT_TRUE(g->Timer->Enabled());
  g.h().boxes.clear();
  // Still connected: nothing yet.
  g->Timer->fire();
  EXPECT_FALSE(g->terminado());
  EXPECT_TRUE(g->Timer->Enabled());
  // The host closed.
  g->Cliente_Close();
  EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Cerrado));
  g->Timer->fire();
  EXPECT_EQ(g->terminado(), c.ends);
  EXPECT_EQ(g->Timer->Enabled(), c.stillEnabled);
  EXPECT_TRUE(g.h().boxes.shown.empty());
}

// After an exit the program ends and the timer is left on; after a disconnect the program goes on
// and the timer has to be off.
INSTANTIATE_TEST_SUITE_P(Table, CloseTimer, ::testing::Values(TimerCase{true, true, true}, TimerCase{false, false, false}));

TEST(CloseTimer, TicksEveryTwoSecondsAndIsOffAtStart) {
  GameWindow g;
  EXPECT_EQ(g->Timer->Interval(), 2000);
  EXPECT_FALSE(g->Timer->Enabled());
}
