// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A friend at another home: the real game waits behind a home router made of network namespaces
// of the test's own (see CasaConRouter.h), with miniupnpd answering NAT-PMP and UPnP-IGD, and a
// second real copy on the Internet side reaches it at the router's Internet address. Both copies
// draw on one private X server: its path socket reaches every namespace.

#include <gtest/gtest.h>

#include <QSettings>
#include <csignal>
#include <functional>
#include <memory>

#include "CasaConRouter.h"
#include "Dobles.h"
#include "SesionDelContrario.h"
#include "JugadorEnPantalla.h"
#include "RedPrivada.h"
#include "ProgramaReal.h"
#include "plataforma/Twips.h"

using namespace testing_support;

namespace {

const QString kDisconnected = QStringLiteral("Zafrena - Desconectado.");
const QString kDialogIP = QStringLiteral("^Obtener mi IP$");

// The dialog IP as it has always been, and where its router lines sit once it has grown.
const QSize kIPDeSiempre = plataforma::twips::toPixels(2175, 1335);
constexpr int kText2X = 2280 + 1935 / 2, kText2Y = 360 + 285 / 2;
constexpr int kAceptarX = 1620 + 1095 / 2, kAceptarY = 1740 + 375 / 2;
constexpr int kAceptarDeSiempreX = 480 + 1095 / 2, kAceptarDeSiempreY = 840 + 375 / 2;

// A copy of the program running in one side of the test's network, and the player at it.
struct Copia {
  CopiaDelPrograma carpeta;
  std::unique_ptr<ProgramaEnMarcha> programa;
  std::unique_ptr<JugadorEnPantalla> jugador;
};

class HomeRouter : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString why = enterPrivateNetwork();
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    red = std::make_unique<CasaConRouter>();
    if (red->impedimento() == Impedimento::FaltaAqui)
      GTEST_SKIP() << "no home router can be built here: " << red->problema().toStdString();
    ASSERT_EQ(red->impedimento(), Impedimento::Ninguno) << red->problema().toStdString();
    x = std::make_unique<Xvfb>();
    ASSERT_TRUE(x->ok()) << "Xvfb did not start";
  }

  void TearDown() override {
    if (HasFailure() && x) {
      x->screenshot(QDir::temp().filePath(QStringLiteral("zafrena-router-failure.png")));
      if (red) {
        const QString registro = QDir::temp().filePath(QStringLiteral("zafrena-router-miniupnpd.log"));
        QFile f(registro);
        if (f.open(QIODevice::WriteOnly)) f.write(red->registroDaemon().toUtf8());
        std::fprintf(stderr, "What miniupnpd said is in %s\n", qPrintable(registro));
      }
    }
  }

  void arrancarDaemon(Protocolos protocolos = Protocolos::NatPmpYUpnp) {
    if (red->arrancarDaemon(protocolos)) return;
    if (red->impedimento() == Impedimento::FaltaAqui) GTEST_SKIP() << red->problema().toStdString();
    FAIL() << red->problema().toStdString();
  }

  ::testing::AssertionResult arrancar(Copia& c, Equipo equipo, int xPixels) {
    c.jugador.reset();
    c.programa =
        std::make_unique<ProgramaEnMarcha>(*x, c.carpeta.executable(), std::function<void()>(), red->dentroDe(equipo));
    c.jugador = std::make_unique<JugadorEnPantalla>(*x, *c.programa);
    if (!c.jugador->findMainWindow()) return ::testing::AssertionFailure() << "a copy shows no window";
    c.jugador->place(xPixels, 0);
    return ::testing::AssertionSuccess();
  }

  // The router ends up holding exactly one forwarding, of TCP 1500 to port 1500 of `a`.
  ::testing::AssertionResult reenvia1500A(const QString& a) {
    std::optional<std::vector<Mapeo>> m;
    const bool ok = waitFor(
        [&] {
          m = red->mapeos();
          return m && m->size() == 1 && m->front().protocolo == QLatin1String("TCP") && m->front().externo == 1500 &&
                 m->front().interno == a && m->front().puertoInterno == 1500;
        },
        30000);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the router does not forward 1500 to " << a.toStdString()
                                         << " alone: " << describir(m);
  }

  ::testing::AssertionResult sinReenvios() {
    std::optional<std::vector<Mapeo>> m;
    if (waitFor(
            [&] {
              m = red->mapeos();
              return m && m->empty();
            },
            15000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the router still forwards: " << describir(m);
  }

  static std::string describir(const std::optional<std::vector<Mapeo>>& m) {
    if (!m) return "(the router did not answer)";
    std::string s;
    for (const Mapeo& e : *m)
      s += QStringLiteral("[%1 %2 -> %3:%4 '%5' %6 s] ")
               .arg(e.protocolo)
               .arg(e.externo)
               .arg(e.interno)
               .arg(e.puertoInterno)
               .arg(e.descripcion)
               .arg(e.lease)
               .toStdString();
    return s.empty() ? "(none)" : s;
  }

  // Waits as host, from the menu.
  static ::testing::AssertionResult esperar(JugadorEnPantalla& p) {
    p.menu(QStringLiteral("c"), QStringLiteral("e"));
    if (p.waitTitle(titles::Waiting)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the wait did not start: " << p.title().toStdString();
  }

  // "Conectar al Host" with the address typed, until both sides show the connection.
  static ::testing::AssertionResult conectar(JugadorEnPantalla& invitado, JugadorEnPantalla& anfitrion, const QString& direccion) {
    invitado.menu(QStringLiteral("c"), QStringLiteral("h"));
    const QString dialogo = invitado.waitWindow(QStringLiteral("^Conectando al Host$"));
    if (dialogo.isEmpty()) return ::testing::AssertionFailure() << "no connect dialog";
    invitado.focus(dialogo);
    invitado.type(direccion);
    invitado.key(QStringLiteral("Return"));
    if (invitado.waitTitle(titles::Connected) && anfitrion.waitTitle(titles::Connected))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not connected: " << invitado.title().toStdString() << " / "
                                         << anfitrion.title().toStdString();
  }

  // "Obtener mi IP" opened; its window.
  static QString abrirIP(JugadorEnPantalla& p) {
    p.menu(QStringLiteral("o"), QStringLiteral("i"));
    return p.waitWindow(kDialogIP);
  }

  static bool cerrarIP(JugadorEnPantalla& p, const QString& dialogo, bool crecido) {
    p.click(dialogo, crecido ? kAceptarX : kAceptarDeSiempreX, crecido ? kAceptarY : kAceptarDeSiempreY);
    return p.waitNoWindow(kDialogIP);
  }

  // What a player copies from a box of a window: a click in it, select all, copy.
  QString copiar(JugadorEnPantalla& p, const QString& ventana, int xTwips, int yTwips) const {
    p.click(ventana, xTwips, yTwips);
    p.key(QStringLiteral("ctrl+a"));
    p.key(QStringLiteral("ctrl+c"));
    return x->clipboard().trimmed();
  }

  std::unique_ptr<CasaConRouter> red;
  std::unique_ptr<Xvfb> x;
  // Declared last: the programs end before the X server and the network they use.
  Copia anfitrion, amigo;
};

TEST_F(HomeRouter, AFriendOnTheInternetReachesTheGameWaitingAtHomeAndPlays) {
  arrancarDaemon();
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(arrancar(anfitrion, Equipo::Casa, 0));
  ASSERT_TRUE(arrancar(amigo, Equipo::Internet, 640));
  JugadorEnPantalla& H = *anfitrion.jugador;
  JugadorEnPantalla& G = *amigo.jugador;
  ASSERT_TRUE(waitFor([&] { return H.cellColour(1, 1) == G.cellColour(1, 1); }, 15000));
  const QColor empty = H.cellColour(1, 1);

  // Waiting at home opens the port on the router, for at most an hour.
  ASSERT_TRUE(esperar(H));
  ASSERT_TRUE(reenvia1500A(CasaConRouter::kCasa));
  const int lease = red->mapeos().value().front().lease;
  EXPECT_GT(lease, 0);
  EXPECT_LE(lease, 3600);

  // "Obtener mi IP" grows to give the address the friend must type.
  const QString dialogo = abrirIP(H);
  ASSERT_FALSE(dialogo.isEmpty()) << "no dialog IP";
  ASSERT_TRUE(waitFor([&] { return H.windowSize(dialogo).height() > kIPDeSiempre.height(); }, 15000))
      << "the dialog did not grow";
  QString copiado;
  waitFor(
      [&] {
        copiado = copiar(H, dialogo, kText2X, kText2Y);
        return copiado == CasaConRouter::kInternet;
      },
      15000);
  EXPECT_EQ(copiado, CasaConRouter::kInternet);
  ASSERT_TRUE(cerrarIP(H, dialogo, true));

  // The friend types it.
  ASSERT_TRUE(conectar(G, H, CasaConRouter::kInternet));

  // A challenge game with yellow for the friend, who moves first; a move each way.
  G.menu(QStringLiteral("c"), QStringLiteral("n"));
  const QString nuevo = G.waitWindow(QStringLiteral("^Nuevo Juego$"));
  ASSERT_FALSE(nuevo.isEmpty()) << "no New Game dialog";
  G.click(nuevo, 1440 + 120 + 200, 120 + 600 + 97);  // "Reto"
  G.click(nuevo, 240 + 487, 1200 + 187);             // "Aceptar"
  ASSERT_TRUE(G.waitNoWindow(QStringLiteral("^Nuevo Juego$")));
  const auto jugada = [&](JugadorEnPantalla& p, int columna, Shown color) {
    p.clickColumn(columna);
    return waitFor(
        [&] {
          return judge(H.cellColour(columna, 1), empty) == color && judge(G.cellColour(columna, 1), empty) == color;
        },
        15000);
  };
  EXPECT_TRUE(jugada(G, 1, Shown::Yellow)) << "the friend's move did not show on both boards";
  EXPECT_TRUE(jugada(H, 2, Shown::Red)) << "the host's move did not show on both boards";

  // The port stays open while they play, and closes with the connection.
  EXPECT_TRUE(reenvia1500A(CasaConRouter::kCasa));
  H.menu(QStringLiteral("c"), QStringLiteral("d"));
  ASSERT_TRUE(H.answer(titles::Box, QStringLiteral("alt+s"))) << "no confirmation for leaving the challenge";
  ASSERT_TRUE(H.answer(titles::Box, QStringLiteral("Return"))) << "no box for the challenge lost";
  ASSERT_TRUE(H.waitTitle(titles::Closed));
  EXPECT_TRUE(sinReenvios());
}

TEST_F(HomeRouter, EveryWayOutOfTheWaitTakesTheForwardingAway) {
  arrancarDaemon();
  if (HasFatalFailure() || IsSkipped()) return;
  const auto salirConfirmado = [](Copia& c) {
    c.jugador->menu(QStringLiteral("a"), QStringLiteral("s"));
    // Leaving while waiting may be confirmed first.
    waitFor([&] { return c.programa->finished(0) || !c.jugador->otherWindows(titles::Box).isEmpty(); }, 15000);
    if (!c.programa->finished(0)) c.jugador->answer(titles::Box, QStringLiteral("alt+s"));
    return c.programa->finished(20000);
  };
  const auto guardado = [&] {
    return QSettings(anfitrion.carpeta.file(QStringLiteral("Opciones.ini")), QSettings::IniFormat)
        .value(QStringLiteral("Router/AbrirPuerto"))
        .toString();
  };
  struct Caso {
    const char* como;
    std::function<bool(Copia&)> hacer;
    // Back to a copy that waits with the switch on, for the cases after it.
    std::function<void(Copia&)> despues;
  };
  const std::vector<Caso> casos{
      {"Desconectar",
       [](Copia& c) {
         c.jugador->menu(QStringLiteral("c"), QStringLiteral("d"));
         return c.jugador->waitTitle(kDisconnected);
       },
       {}},
      {"the switch turned off while waiting",
       [&](Copia& c) {
         c.jugador->menu(QStringLiteral("c"), QStringLiteral("p"));
         // The wait goes on, and the switch is remembered for the next start.
         return c.jugador->waitTitle(titles::Waiting) && waitFor([&] { return guardado() == QLatin1String("false"); });
       },
       [&](Copia& c) {
         c.jugador->menu(QStringLiteral("c"), QStringLiteral("d"));
         ASSERT_TRUE(c.jugador->waitTitle(kDisconnected));
         c.jugador->menu(QStringLiteral("c"), QStringLiteral("p"));
         ASSERT_TRUE(waitFor([&] { return guardado() == QLatin1String("true"); }));
       }},
      {"Salir", salirConfirmado, {}},
      {"SIGTERM",
       [](Copia& c) {
         ::kill(static_cast<pid_t>(c.programa->pid()), SIGTERM);
         return c.programa->finished(20000);
       },
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.como);
    if (!anfitrion.programa || anfitrion.programa->finished(0)) {
      ASSERT_TRUE(arrancar(anfitrion, Equipo::Casa, 0));
    }
    ASSERT_TRUE(esperar(*anfitrion.jugador));
    ASSERT_TRUE(reenvia1500A(CasaConRouter::kCasa));
    EXPECT_TRUE(caso.hacer(anfitrion));
    EXPECT_TRUE(sinReenvios());
    if (caso.despues) caso.despues(anfitrion);
    if (HasFatalFailure()) return;
  }
}

TEST_F(HomeRouter, ARouterWithoutNatPmpOpensThePortThroughUpnp) {
  arrancarDaemon(Protocolos::SoloUpnp);
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(arrancar(anfitrion, Equipo::Casa, 0));
  ASSERT_TRUE(esperar(*anfitrion.jugador));
  ASSERT_TRUE(reenvia1500A(CasaConRouter::kCasa));
  const Mapeo m = red->mapeos().value().front();
  EXPECT_FALSE(m.descripcion.startsWith(QLatin1String("NAT-PMP"))) << m.descripcion.toStdString();
  EXPECT_GT(m.lease, 0);
  EXPECT_LE(m.lease, 3600);
  anfitrion.jugador->menu(QStringLiteral("c"), QStringLiteral("d"));
  EXPECT_TRUE(sinReenvios());
}

TEST_F(HomeRouter, APortAlreadySentToAnotherMachineIsLeftAloneAndThePlayerIsTold) {
  arrancarDaemon();
  if (HasFatalFailure() || IsSkipped()) return;
  ASSERT_TRUE(red->mapearAlVecino(1500)) << "the neighbour could not take the port";
  ASSERT_TRUE(reenvia1500A(CasaConRouter::kVecino));
  ASSERT_TRUE(arrancar(anfitrion, Equipo::Casa, 0));
  JugadorEnPantalla& H = *anfitrion.jugador;
  ASSERT_TRUE(esperar(H));

  const QString caja = H.waitWindow(titles::Box, 30000);
  // Its words are the model's and their double's to check: X shows no text of a box.
  ASSERT_FALSE(caja.isEmpty()) << "the player was not told";
  H.focus(caja);
  H.key(QStringLiteral("Return"));
  ASSERT_TRUE(H.waitNoWindow(titles::Box));
  EXPECT_TRUE(H.waitTitle(titles::Waiting));
  EXPECT_TRUE(reenvia1500A(CasaConRouter::kVecino));
}

TEST_F(HomeRouter, WithNoRouterDaemonTheWaitIsAsItWasAndTheLocalNetworkPlays) {
  ASSERT_TRUE(arrancar(anfitrion, Equipo::Casa, 0));
  ASSERT_TRUE(arrancar(amigo, Equipo::Vecino, 640));
  JugadorEnPantalla& H = *anfitrion.jugador;
  JugadorEnPantalla& G = *amigo.jugador;
  ASSERT_TRUE(esperar(H));

  const QString dialogo = abrirIP(H);
  ASSERT_FALSE(dialogo.isEmpty()) << "no dialog IP";
  // As high as ever; at least as wide, as its title needs.
  EXPECT_EQ(H.windowSize(dialogo).height(), kIPDeSiempre.height());
  EXPECT_GE(H.windowSize(dialogo).width(), kIPDeSiempre.width());
  ASSERT_TRUE(cerrarIP(H, dialogo, false));

  // A player next door connects at the home address.
  ASSERT_TRUE(conectar(G, H, CasaConRouter::kCasa));
  EXPECT_TRUE(H.otherWindows(titles::Box).isEmpty()) << "a box for a router that is not there";
  EXPECT_EQ(H.titlesSeen, QStringList({titles::Idle, titles::Waiting, titles::Connected}));
}

}  // namespace
