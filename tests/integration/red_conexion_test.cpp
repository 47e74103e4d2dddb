// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include <sys/resource.h>
#include <unistd.h>

#include "Acceso.h"
#include "ParEnRed.h"
#include "vista/dialogos/TablaC.h"

using testing_support::VentanaDeJuego;
using testing_support::ParEnRed;
using testing_support::versionLine;
using testing_support::waitFor;

namespace {

// The tests compare the whole transcript with this text plus one version line, so both line ends
// count.
const QString kGreeting = QStringLiteral("*** Conectado al Host\r\nZafrena Versión 1.9\r\n");

using modelo::Estado;
using modelo::titulo;

// Puts the ranking straight into the session, in the order played, won, lost, drawn. It has to run
// before the connection, since the greeting carries these values to the other side. Keep played
// equal to the sum of the rest, as in 12 = 5 + 6 + 1.
void setRanking(VentanaDeJuego& g, const char* nick, int played, int won, int lost, int drawn) {
  g->texto(QStringLiteral("NChat"))->setText(QString::fromUtf8(nick));
  testing_support::Acceso::sesion(*g.w).cargarRanking({played, won, lost, drawn});
}

// Same label order as opponent(), so one window's list can be compared directly with the other's.
QStringList own(const VentanaDeJuego& g) {
  return {g->etiqueta(QStringLiteral("Partidas2"))->Caption(), g->etiqueta(QStringLiteral("Ganadas2"))->Caption(), g->etiqueta(QStringLiteral("Perdidas2"))->Caption(), g->etiqueta(QStringLiteral("Empatadas2"))->Caption()};
}

// Blank labels give four empty strings, not an empty list, which is why expectIdleAfterEnd()
// compares with a list of four.
QStringList opponent(const VentanaDeJuego& g) {
  return {g->etiqueta(QStringLiteral("Partidas3"))->Caption(), g->etiqueta(QStringLiteral("Ganadas3"))->Caption(), g->etiqueta(QStringLiteral("Perdidas3"))->Caption(), g->etiqueta(QStringLiteral("Empatadas3"))->Caption()};
}

// The result is null when no dialog opened, so callers assert on it before typing. Accepting takes
// the dialog away, so the pointer must not be used after that click.
vista::dialogos::TablaC* openConnect(VentanaDeJuego& g) {
  g->menu(QStringLiteral("mnuChost"))->click();
  return g->dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
}

// The caption is a parameter because the ways to become idle differ: a connection that ended
// leaves Cerrado, a wait or an attempt that failed leaves Inactivo. The checks are EXPECTs, so one
// failure does not hide the others.
void expectIdleAfterEnd(VentanaDeJuego& g, const QString& expectedCaption) {
  EXPECT_EQ(g->Caption(), expectedCaption);
  EXPECT_FALSE(g->menu(QStringLiteral("mnuEhost"))->Checked());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_FALSE(g->sesion().servidorConectado());
  EXPECT_FALSE(g->sesion().clienteConectado());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuRecargar"))->Enabled());
  EXPECT_EQ(opponent(g), QStringList(4, QString()));
}

// ---------------------------------------------------------------- the greeting

TEST(Greeting, TranscriptsRankingsAndOneVersionLineEach) {
  ParEnRed p;
  setRanking(p.host, "Ana", 12, 5, 6, 1);
  setRanking(p.client, "Luis", 3, 0, 2, 1);
  // Text from before the connection: the exact comparison below fails if the greeting is appended
  // to it instead of replacing it.
  p.host->texto(QStringLiteral("LChat"))->setText(QStringLiteral("antes\r\n"));
  p.client->texto(QStringLiteral("LChat"))->setText(QStringLiteral("antes\r\n"));
  // Drops what was shown before connecting, so the empty check further down speaks of the
  // connection alone.
  p.host.h.boxes.clear();
  p.client.h.boxes.clear();
  ASSERT_TRUE(p.connect());

  // The names cross over: the host's transcript ends with the client's nick, and the client's with
  // the host's.
  EXPECT_EQ(p.host->texto(QStringLiteral("LChat"))->Text(), kGreeting + versionLine(QStringLiteral("Luis")) + QStringLiteral("\r\n"));
  EXPECT_EQ(p.client->texto(QStringLiteral("LChat"))->Text(), kGreeting + versionLine(QStringLiteral("Ana")) + QStringLiteral("\r\n"));
  EXPECT_EQ(opponent(p.host), own(p.client));
  EXPECT_EQ(opponent(p.client), own(p.host));

  EXPECT_TRUE(p.host->menu(QStringLiteral("mnuEhost"))->Checked());
  EXPECT_FALSE(p.host->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_TRUE(p.client->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_FALSE(p.client->menu(QStringLiteral("mnuEhost"))->Checked());
  EXPECT_TRUE(p.client->menu(QStringLiteral("mnuEhost"))->Enabled());
  const modelo::Sesion& host = p.host->sesion();
  const modelo::Sesion& client = p.client->sesion();
  EXPECT_EQ(host.papel(), modelo::Papel::Anfitrion);
  // conexionPedida() stays true once connected; it is not a sign that the outcome is still
  // pending.
  EXPECT_TRUE(client.clienteConectado() && !client.servidorConectado() && client.conexionPedida());
  EXPECT_TRUE(p.client->dialogo(QStringLiteral("TablaC")) == nullptr);
  for (VentanaDeJuego* g : {&p.host, &p.client}) {
    EXPECT_TRUE((*g)->menu(QStringLiteral("mnuRecargar"))->Enabled());
    EXPECT_TRUE(g->h.boxes.shown.empty());
    // An ASSERT, because the next line reads element 0.
    ASSERT_EQ(g->h.sound.played.size(), 1u);
    EXPECT_EQ(g->h.sound.played[0], (*g)->enRuta(QStringLiteral("Conexión.wav")));
  }
  // The connecting side uses a fixed local port too, so two connecting windows cannot share a
  // machine. LocalPortInUse rests on this.
  EXPECT_EQ(p.client->enchufe(QStringLiteral("Cliente"))->socket()->localPort(), 1501);
  EXPECT_EQ(p.client->enchufe(QStringLiteral("Cliente"))->socket()->peerPort(), 1500);

  // Later data arrivals on the connecting side send no ranking again.
  p.host->enviar(QStringLiteral("ChatX"));
  // Seeing the X proves that the client has handled a later arrival, the moment at which a
  // repeated ranking would have gone out.
  ASSERT_TRUE(waitFor([&] { return p.client->texto(QStringLiteral("LChat"))->Text().endsWith(QStringLiteral("X\r\n")); }));
  // A ranking sent again would reach the host before this answer, and append to its labels.
  p.client->enviar(QStringLiteral("ChatY"));
  ASSERT_TRUE(waitFor([&] { return p.host->texto(QStringLiteral("LChat"))->Text().endsWith(QStringLiteral("Y\r\n")); }));
  EXPECT_EQ(opponent(p.host), own(p.client));
}

// ---------------------------------------------------------------- ways in

struct AddressCase {
  const char* address;
  // True sends key 13 to the address box, false clicks Command1.
  bool byEnter;
};

// GoogleTest finds this by argument type, so it stays in the same namespace as AddressCase. A case
// then reads as "::1 + Enter" in the test output.
void PrintTo(const AddressCase& c, std::ostream* os) { *os << c.address << (c.byEnter ? " + Enter" : " + Conectar"); }

class ConnectTo : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ConnectTo, TypedAddress) {
  const AddressCase c = GetParam();
  ParEnRed p;
  p.host->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(p.host->Caption(), titulo(Estado::Esperando));
  vista::dialogos::TablaC* d = openConnect(p.client);
  ASSERT_NE(d, nullptr);
  d->Ip->typeText(QString::fromLatin1(c.address));
  if (c.byEnter) d->Ip->typeKey(13);
  else d->Command1->click();
  // Issued: the dialog is gone and the item stays checked until the outcome.
  EXPECT_TRUE(p.client->sesion().conexionPedida());
  // These checks stand before the first waitFor, so they see the state between the request and its
  // outcome.
  EXPECT_TRUE(p.client->dialogo(QStringLiteral("TablaC")) == nullptr);
  EXPECT_TRUE(p.client->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_TRUE(p.client->menu(QStringLiteral("mnuEhost"))->Enabled());
  ASSERT_TRUE(waitFor([&] { return p.greeted(); }));
  EXPECT_TRUE(p.host->sesion().conectado());
  EXPECT_TRUE(p.client->sesion().conectado());
}

// Loopback in each accepted spelling: IPv4, short IPv6, IPv6 in brackets, the long form of ::1
// with blanks around it, and a name.
INSTANTIATE_TEST_SUITE_P(Table, ConnectTo,
                         ::testing::Values(AddressCase{"127.0.0.1", true}, AddressCase{"127.0.0.1", false},
                                           AddressCase{"::1", true}, AddressCase{"[::1]", false},
                                           AddressCase{" 0:0:0:0:0:0:0:1 ", true}, AddressCase{"localhost", false}));

// The near misses of the table above: three parts instead of four, brackets around an IPv4
// address, an IPv6 address with a zone, and a name with a semicolon. One box is expected for each,
// and the waiting host must notice nothing.
TEST(ConnectTo, TextThatIsNoAddressFailsAsAnUnknownHost) {
  for (const char* text : {"1.2.3", "[127.0.0.1]", "::1%lo", "casa;ls"}) {
    SCOPED_TRACE(text);
    // A new pair for each text, so the box count and the host's wait start afresh.
    ParEnRed p;
    p.host->menu(QStringLiteral("mnuEhost"))->click();
    vista::dialogos::TablaC* d = openConnect(p.client);
    ASSERT_NE(d, nullptr);
    d->Ip->typeText(QString::fromLatin1(text));
    d->Command1->click();
    ASSERT_TRUE(waitFor([&] { return p.client.h.boxes.saw(QStringLiteral("No se encuentra el host")); }));
    EXPECT_EQ(p.client.h.boxes.shown.size(), 1u);
    EXPECT_EQ(p.host->Caption(), titulo(Estado::Esperando));
  }
}

// Both windows want port 1500, and the first already listens there. The second must fall back to
// idle with one box, without disturbing the first one's wait.
TEST(Waiting, ASecondListenerGetsPuertoYaPreparado) {
  VentanaDeJuego first(true), second(true);
  first->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(first->Caption(), titulo(Estado::Esperando));
  EXPECT_TRUE(first->menu(QStringLiteral("mnuEhost"))->Checked());
  second.h.boxes.clear();
  second->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(second.h.boxes.shown.size(), 1u);
  EXPECT_EQ(second.h.boxes.shown[0].text, QStringLiteral("Puerto ya preparado."));
  EXPECT_EQ(second.h.boxes.shown[0].flags, plataforma::mb::Critical);
  EXPECT_EQ(second.h.boxes.shown[0].title, QStringLiteral("Error"));
  EXPECT_FALSE(second->menu(QStringLiteral("mnuEhost"))->Checked());
  EXPECT_EQ(second->Caption(), titulo(Estado::Inactivo));
  EXPECT_EQ(first->Caption(), titulo(Estado::Esperando));
}

// Makes accepting fail by lowering this process's descriptor limit, which affects the whole test
// program until it is restored.
TEST(Waiting, ASocketFailureWhileWaiting) {
  VentanaDeJuego host(true);
  host->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(host->Caption(), titulo(Estado::Esperando));
  host.h.boxes.clear();
  QTcpSocket peer;
  rlimit saved{};
  // Must succeed before going on, since the saved value is what gets put back.
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  {
    // No descriptor left for the waiting host to take the connection with.
    peer.connectToHost(QStringLiteral("127.0.0.1"), 1500);
    // dup() returns the lowest free number, and closing it frees it again. If 0 to 20 are taken it
    // gives 21, and a limit of 21 allows 0 to 20, so the next descriptor is refused. The peer
    // starts connecting before this because its own socket needs one.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    // Copying the saved limits keeps the hard one unchanged, so the soft one can be raised again
    // without privileges.
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    // The result is not asserted here: leaving the test at this point would skip the restore below
    // and starve the tests that follow. The box count is asserted afterwards.
    waitFor([&] { return !host.h.boxes.shown.empty(); });
    ::setrlimit(RLIMIT_NOFILE, &saved);
  }
  ASSERT_EQ(host.h.boxes.shown.size(), 1u);
  EXPECT_EQ(host.h.boxes.shown[0].text, QStringLiteral("Sin recursos para el socket"));
  EXPECT_EQ(host.h.boxes.shown[0].flags, plataforma::mb::Critical);
  EXPECT_EQ(host.h.boxes.shown[0].title, QStringLiteral("Error"));
  expectIdleAfterEnd(host, titulo(Estado::Inactivo));
  EXPECT_EQ(host->enchufe(QStringLiteral("Servidor"))->StateValue(), plataforma::Winsock::Closed);
  // Idle: it may wait again.
  host->menu(QStringLiteral("mnuEhost"))->click();
  EXPECT_EQ(host->Caption(), titulo(Estado::Esperando));
}

// Conectar from a local port 1501 that something live holds: "Dirección en uso." at once, and
// nothing later; the window is idle again.
namespace {
// Its ASSERTs leave this helper, not the calling test, which goes on with its next line.
void expectAddressInUseAtOnce() {
  VentanaDeJuego g(true);
  g.h.boxes.clear();
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  d->Ip->typeText(QStringLiteral("127.0.0.1"));
  d->Command1->click();
  // No waitFor before this: the box has to be there when the click returns.
  ASSERT_EQ(g.h.boxes.shown.size(), 1u) << "the refusal comes at once";
  EXPECT_EQ(g.h.boxes.shown[0].text, QStringLiteral("Dirección en uso.\r\nCierre Zafrena e inténtelo de nuevo."));
  EXPECT_EQ(g.h.boxes.shown[0].flags, plataforma::mb::Critical);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
  EXPECT_TRUE(g->dialogo(QStringLiteral("TablaC")) == nullptr);
  EXPECT_FALSE(g->sesion().conexionPedida());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_TRUE(g->menu(QStringLiteral("mnuEhost"))->Enabled());
  EXPECT_EQ(g->enchufe(QStringLiteral("Cliente"))->StateValue(), plataforma::Winsock::Closed);
  EXPECT_EQ(g->enchufe(QStringLiteral("Servidor"))->StateValue(), plataforma::Winsock::Closed);
  EXPECT_EQ(g->Caption(), titulo(Estado::Inactivo));
  // This wait is meant to run out. It keeps events flowing so that a late second report would show
  // up.
  EXPECT_FALSE(waitFor([&] { return g.h.boxes.shown.size() > 1; }, 500)) << "a second box came later";
}
}  // namespace

TEST(Connecting, LocalPortInUse) {
  {
    SCOPED_TRACE("a listener holds 1501");
    // Its destructor closes the listener at the end of the block, which frees 1501 for the pair in
    // the next one.
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any, 1501));
    expectAddressInUseAtOnce();
  }
  {
    SCOPED_TRACE("a second connecting copy while the first is connected from 1501");
    ParEnRed p;
    ASSERT_TRUE(p.connect());
    expectAddressInUseAtOnce();
    // The refused third window must leave the existing connection as it was.
    EXPECT_EQ(p.client->Caption(), titulo(Estado::Conectado));
  }
}

// Nothing listens on 1500, so the refusal arrives through the event loop, unlike the local port
// failure above, which is reported within the click.
TEST(Connecting, NobodyWaitingIsASocketError) {
  VentanaDeJuego g(true);
  g.h.boxes.clear();
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  d->Ip->typeText(QStringLiteral("127.0.0.1"));
  d->Command1->click();
  ASSERT_TRUE(waitFor([&] { return !g.h.boxes.shown.empty(); }));
  ASSERT_EQ(g.h.boxes.shown.size(), 1u);
  // The wording is left open here; the test asks just for some text.
  EXPECT_FALSE(g.h.boxes.shown[0].text.isEmpty());
  EXPECT_EQ(g.h.boxes.shown[0].flags, plataforma::mb::Critical);
  EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
  expectIdleAfterEnd(g, titulo(Estado::Inactivo));
  // Idle means free to try again: the item is no longer checked even after an activation.
  g->onActivate();
  EXPECT_FALSE(g->menu(QStringLiteral("mnuChost"))->Checked());
}

// ---------------------------------------------------------------- ways out

TEST(Ending, ClientVanishesThenTheHostTakesANewOpponent) {
  ParEnRed p;
  setRanking(p.client, "Luis", 3, 0, 2, 1);
  ASSERT_TRUE(p.connect());
  p.host.h.boxes.clear();
  // Destroys the client's window without any goodbye step, so p.client must not be used through
  // its arrow operator from here on.
  p.client.w.reset();
  ASSERT_TRUE(waitFor([&] { return p.host->Caption() == titulo(Estado::Cerrado); }));
  expectIdleAfterEnd(p.host, titulo(Estado::Cerrado));
  EXPECT_TRUE(p.host.h.boxes.shown.empty());
  EXPECT_EQ(p.host->enchufe(QStringLiteral("Servidor"))->StateValue(), plataforma::Winsock::Closed);

  // The former host waits again; the next opponent's ranking shows on blank labels.
  VentanaDeJuego next(true);
  // Figures that all differ from Luis's 3, 0, 2, 1, so anything left in the host's labels breaks
  // the final comparison.
  setRanking(next, "Eva", 40, 20, 10, 10);
  p.host->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(p.host->Caption(), titulo(Estado::Esperando));
  vista::dialogos::TablaC* d = openConnect(next);
  ASSERT_NE(d, nullptr);
  d->Ip->setText(QStringLiteral("127.0.0.1"));
  d->Command1->click();
  // Waits for both transcripts, since either side may finish its greeting first.
  ASSERT_TRUE(waitFor([&] {
    return p.host->texto(QStringLiteral("LChat"))->Text().contains(versionLine(QStringLiteral("Eva"))) &&
           next->texto(QStringLiteral("LChat"))->Text().contains(versionLine(p.host->texto(QStringLiteral("NChat"))->Text()));
  }));
  EXPECT_EQ(opponent(p.host), own(next));
}

TEST(Ending, HostClosesAndTheClientSeesTheEnd) {
  ParEnRed p;
  ASSERT_TRUE(p.connect());
  p.client.h.boxes.clear();
  // Close() shuts the socket but leaves the session believing it is connected, as the last test
  // shows. Calling onClose() by hand runs the end of the session, so the host can be checked at
  // once, while the client has to learn of it over the network.
  p.host->enchufe(QStringLiteral("Servidor"))->Close();
  p.host->enchufe(QStringLiteral("Servidor"))->onClose();
  expectIdleAfterEnd(p.host, titulo(Estado::Cerrado));
  ASSERT_TRUE(waitFor([&] { return p.client->Caption() == titulo(Estado::Cerrado); }));
  expectIdleAfterEnd(p.client, titulo(Estado::Cerrado));
  EXPECT_TRUE(p.client.h.boxes.shown.empty());
  EXPECT_EQ(p.client->enchufe(QStringLiteral("Cliente"))->StateValue(), plataforma::Winsock::Closed);
}

TEST(Ending, ASendOnAClosedConnectionIsReported) {
  ParEnRed p;
  ASSERT_TRUE(p.connect());
  p.host->enchufe(QStringLiteral("Servidor"))->Close();
  // Cleared after the close, so the single box expected below comes from the send.
  p.host.h.boxes.clear();
  p.host->enviar(QStringLiteral("41"));
  ASSERT_EQ(p.host.h.boxes.shown.size(), 1u);
  EXPECT_EQ(p.host.h.boxes.shown[0].text, QStringLiteral("El puerto no acepta sendas."));
  // A refused send reports and nothing more: the session stays connected until onClose() runs.
  EXPECT_TRUE(p.host->sesion().servidorConectado());
}

}  // namespace
