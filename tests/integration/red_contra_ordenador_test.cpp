// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Conectar > Jugar contra el ordenador" over a double of the process service: the level
// dialog, the wait on the real port, the opponent's program and arguments, and the opponent's
// end with its connection or with the program.

#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QTcpSocket>
#include <QTest>

#include "Acceso.h"
#include "VentanaDePrueba.h"
#include "plataforma/InstanciaUnica.h"
#include "vista/dialogos/Ordenador.h"

using modelo::Estado;
using testing_support::VentanaDeJuego;
using testing_support::waitFor;

namespace {

vista::dialogos::Ordenador* abrir(VentanaDeJuego& g) {
  g->menu(QStringLiteral("mnuOrdenador"))->click();
  return g->dialogo<vista::dialogos::Ordenador>(QStringLiteral("Ordenador"));
}

// The item chosen, level `nivel` picked in the dialog and accepted: the window waits.
::testing::AssertionResult jugar(VentanaDeJuego& g, int nivel) {
  vista::dialogos::Ordenador* d = abrir(g);
  if (!d) return ::testing::AssertionFailure() << "no level dialog";
  d->Nivel[nivel - 1]->setValue(true);
  d->Command1->click();
  if (g->Caption() != modelo::titulo(Estado::Esperando)) return ::testing::AssertionFailure() << "not waiting";
  return ::testing::AssertionSuccess();
}

QString rival() { return plataforma::programFolder() + QStringLiteral("/zafrena-rival"); }

}  // namespace

TEST(ContraOrdenador, TheDialogOffersLevelsOneToFiveFromThreeAndCancelStartsNothing) {
  VentanaDeJuego g;
  ASSERT_TRUE(g.loaded);
  vista::dialogos::Ordenador* d = abrir(g);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Caption(), QStringLiteral("Jugar contra el ordenador"));
  for (int nivel = 1; nivel <= 5; ++nivel) EXPECT_EQ(d->Nivel[nivel - 1]->Value(), nivel == 3) << nivel;
  EXPECT_EQ(d->Command1->Caption(), QStringLiteral("Aceptar"));
  EXPECT_EQ(d->Command2->Caption(), QStringLiteral("Cancelar"));
  d->Nivel[0]->setValue(true);
  const QPointer<QWidget> cerrado(d);
  d->Command2->click();
  EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Inactivo));
  EXPECT_FALSE(g->menu(QStringLiteral("mnuEhost"))->Checked());
  EXPECT_TRUE(g.h.shell.children.empty());
  // Opened again at once: a new dialog, from level 3 again.
  vista::dialogos::Ordenador* otro = abrir(g);
  ASSERT_NE(otro, nullptr);
  EXPECT_NE(otro, d);
  EXPECT_TRUE(otro->isVisible());
  EXPECT_TRUE(otro->Nivel[2]->Value());
  EXPECT_TRUE(waitFor([&] { return cerrado.isNull(); }));
}

TEST(ContraOrdenador, AcceptingWaitsAsHostAndStartsTheRivalAtTheChosenLevel) {
  for (int nivel : {1, 3, 5}) {
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    EXPECT_FALSE(g->menu(QStringLiteral("mnuPista"))->Visible());
    ASSERT_TRUE(jugar(g, nivel));
    // The hint is there against the opponent this window started, once a game gives a turn.
    EXPECT_TRUE(g->menu(QStringLiteral("mnuPista"))->Visible());
    EXPECT_FALSE(g->menu(QStringLiteral("mnuPista"))->Enabled());
    EXPECT_TRUE(g->menu(QStringLiteral("mnuEhost"))->Checked());
    EXPECT_FALSE(g->menu(QStringLiteral("mnuOrdenador"))->Enabled());
    ASSERT_EQ(g.h.shell.children.size(), 1u);
    EXPECT_EQ(g.h.shell.children[0].program, rival());
    EXPECT_EQ(g.h.shell.children[0].arguments, (QStringList{QStringLiteral("--nivel"), QString::number(nivel)}));
    EXPECT_TRUE(*g.h.shell.children[0].running);
    EXPECT_TRUE(g.h.shell.started.empty());
    EXPECT_TRUE(g.h.boxes.shown.empty());
    // Another click while it waits opens nothing and starts nothing more.
    ASSERT_TRUE(waitFor([&] { return g->dialogo(QStringLiteral("Ordenador")) == nullptr; }));
    g->menu(QStringLiteral("mnuOrdenador"))->click();
    EXPECT_TRUE(g->dialogo(QStringLiteral("Ordenador")) == nullptr);
    g->empezarContraOrdenador(nivel);
    EXPECT_EQ(g.h.shell.children.size(), 1u);
    g->menu(QStringLiteral("mnuDesconectar"))->click();
    EXPECT_FALSE(g->menu(QStringLiteral("mnuPista"))->Visible());
  }
}

// From the keyboard: the arrows choose the level and Enter accepts it, wherever the focus is
// but on Cancelar, where it cancels.
TEST(ContraOrdenador, EnterAcceptsTheLevelAndOnCancelarCancels) {
  for (const bool enCancelar : {false, true}) {
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    vista::dialogos::Ordenador* d = abrir(g);
    ASSERT_NE(d, nullptr);
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    QWidget* tres = d->Nivel[2]->widget();
    tres->setFocus();
    ASSERT_TRUE(tres->hasFocus());
    QTest::keyClick(tres, Qt::Key_Down);
    ASSERT_TRUE(d->Nivel[3]->Value());
    QWidget* foco = d->Nivel[3]->widget();
    if (enCancelar) {
      foco = d->Command2->widget();
      foco->setFocus();
    }
    QTest::keyClick(foco, Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return g->dialogo(QStringLiteral("Ordenador")) == nullptr; })) << enCancelar;
    if (enCancelar) {
      EXPECT_TRUE(g.h.shell.children.empty());
      EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Inactivo));
    } else {
      ASSERT_EQ(g.h.shell.children.size(), 1u);
      EXPECT_EQ(g.h.shell.children[0].arguments, (QStringList{QStringLiteral("--nivel"), QStringLiteral("4")}));
      g->menu(QStringLiteral("mnuDesconectar"))->click();
    }
  }
}

// The item is offered exactly while the session has no connection, no wait and no connect.
TEST(ContraOrdenador, OfferedOnlyWithNoConnectionOrWaitUnderWay) {
  struct Caso {
    const char* que;
    std::function<void(VentanaDeJuego&)> hacer;
    bool ofrecido;
  };
  const Caso casos[] = {
      {"idle", [](VentanaDeJuego&) {}, true},
      {"waiting", [](VentanaDeJuego& g) { g->menu(QStringLiteral("mnuEhost"))->click(); }, false},
      {"wait ended", [](VentanaDeJuego& g) { g->menu(QStringLiteral("mnuEhost"))->click(); g->menu(QStringLiteral("mnuDesconectar"))->click(); }, true},
      {"connect dialog open", [](VentanaDeJuego& g) { g->menu(QStringLiteral("mnuChost"))->click(); }, false},
      {"connected as host",
       [](VentanaDeJuego& g) {
         g->menu(QStringLiteral("mnuEhost"))->click();
         testing_support::Acceso::sesion(*g.w).aceptada();
       },
       false},
      {"connection closed",
       [](VentanaDeJuego& g) {
         g->menu(QStringLiteral("mnuEhost"))->click();
         testing_support::Acceso::sesion(*g.w).aceptada();
         g->enchufe(QStringLiteral("Servidor"))->onClose();
       },
       true},
  };
  for (const Caso& c : casos) {
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    c.hacer(g);
    EXPECT_EQ(g->menu(QStringLiteral("mnuOrdenador"))->Enabled(), c.ofrecido) << c.que;
    EXPECT_EQ(g->sesion().libre(), c.ofrecido) << c.que;
    g->menu(QStringLiteral("mnuOrdenador"))->click();
    EXPECT_EQ(g->dialogo(QStringLiteral("Ordenador")) != nullptr, c.ofrecido) << c.que;
    if (g->dialogo(QStringLiteral("Ordenador"))) g->dialogo(QStringLiteral("Ordenador"))->Unload();
    if (g->sesion().esperaMarcada() && !g->sesion().conectado()) g->menu(QStringLiteral("mnuDesconectar"))->click();
  }
}

// The rival's program goes with its connection, its wait, or the program.
TEST(ContraOrdenador, TheRivalEndsWithItsConnectionOrWaitOrTheProgram) {
  struct Caso {
    const char* que;
    std::function<void(VentanaDeJuego&)> terminar;
  };
  const Caso casos[] = {
      {"wait given up", [](VentanaDeJuego& g) { g->menu(QStringLiteral("mnuDesconectar"))->click(); }},
        {"program left while waiting", [](VentanaDeJuego& g) { g->menu(QStringLiteral("mnuSalir"))->click(); }},
      {"connection closed by the rival",
       [](VentanaDeJuego& g) {
         QTcpSocket rival;
         rival.bind(QHostAddress::LocalHost, 0);
         rival.connectToHost(QHostAddress::LocalHost, 1500);
         ASSERT_TRUE(waitFor([&] { return g->sesion().conectado(); }));
         EXPECT_TRUE(*g.h.shell.children[0].running) << "ended while connected";
         EXPECT_FALSE(g->menu(QStringLiteral("mnuOrdenador"))->Enabled());
         rival.disconnectFromHost();
         ASSERT_TRUE(waitFor([&] { return g->Caption() == modelo::titulo(Estado::Cerrado); }));
       }},
  };
  for (const Caso& c : casos) {
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    ASSERT_TRUE(jugar(g, 2)) << c.que;
    ASSERT_EQ(g.h.shell.children.size(), 1u);
    c.terminar(g);
    EXPECT_FALSE(*g.h.shell.children[0].running) << c.que;
    g->enchufe(QStringLiteral("Servidor"))->Close();
  }
}

// A rival that does not start, or ends before it connects, will never play: the player is
// told, and the game stops waiting, so the item is offered again. One that ends with its
// connection changes nothing more.
TEST(ContraOrdenador, ARivalThatCannotPlayIsToldAndTheWaitEnds) {
  struct Caso {
    const char* que;
    bool arranca;
    bool conectado;
    bool aviso;
  };
  const Caso casos[] = {
      {"did not start", false, false, true},
      {"ended while the game waited", true, false, true},
      {"ended while connected", true, true, false},
  };
  const QString aviso = QStringLiteral("No se pudo poner en marcha el rival del ordenador (zafrena-rival).");
  for (const Caso& c : casos) {
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    g.h.shell.succeed = c.arranca;
    // The box comes after the wait is over: nobody can connect while it is up.
    bool esperabaConLaCaja = false;
    g.h.boxes.onShow = [&](const testing_support::ShownBox&) { esperabaConLaCaja = g->sesion().esperaMarcada(); };
    ASSERT_TRUE(c.arranca ? jugar(g, 3) : !jugar(g, 3)) << c.que;
    ASSERT_EQ(g.h.shell.children.size(), 1u);
    QTcpSocket rival;
    if (c.conectado) {
      rival.bind(QHostAddress::LocalHost, 0);
      rival.connectToHost(QHostAddress::LocalHost, 1500);
      ASSERT_TRUE(waitFor([&] { return g->sesion().conectado(); })) << c.que;
    }
    if (c.arranca) g.h.shell.children[0].end();
    // (A connection also tells that its sound is missing here.)
    EXPECT_EQ(g.h.boxes.saw(aviso), c.aviso) << c.que;
    if (c.aviso) {
      ASSERT_EQ(g.h.boxes.shown.size(), 1u) << c.que;
      EXPECT_EQ(g.h.boxes.shown[0].flags, plataforma::mb::Critical) << c.que;
      EXPECT_FALSE(esperabaConLaCaja) << c.que;
      EXPECT_EQ(g->Caption(), modelo::titulo(Estado::Desconectado)) << c.que;
      EXPECT_FALSE(g->menu(QStringLiteral("mnuEhost"))->Checked()) << c.que;
      EXPECT_TRUE(g->menu(QStringLiteral("mnuOrdenador"))->Enabled()) << c.que;
      EXPECT_FALSE(*g.h.shell.children[0].running) << c.que;
    } else {
      EXPECT_TRUE(g->sesion().conectado()) << c.que;
      EXPECT_TRUE(*g.h.shell.children[0].running) << c.que;
      rival.abort();
      ASSERT_TRUE(waitFor([&] { return !g->sesion().conectado(); })) << c.que;
    }
    g->enchufe(QStringLiteral("Servidor"))->Close();
  }
}

// The opponent runs on this machine: nobody outside needs the port forwarded.
TEST(ContraOrdenador, TheRouterIsNotAskedForTheComputer) {
  VentanaDeJuego g;
  g->empezarContraOrdenador(1);
  ASSERT_EQ(g->sesion().estado(), modelo::Estado::Esperando);
  EXPECT_TRUE(g.h.router.tomar().isEmpty());
  g->menu(QStringLiteral("mnuDesconectar"))->click();
  g->menu(QStringLiteral("mnuEhost"))->click();
  EXPECT_EQ(g.h.router.tomar(), QStringList{QStringLiteral("abrir 3600")}) << "a wait for a person afterwards asks";
  g->menu(QStringLiteral("mnuDesconectar"))->click();
}

// The item comes after the game's first items in "Conectar", so every one of them keeps its place.
TEST(ContraOrdenador, TheItemComesAfterTheOthersInTheConnectMenu) {
  VentanaDeJuego g(false, false);
  const QMenu* conectar = g->findChild<QMenu*>(QStringLiteral("mnuConectar"));
  ASSERT_NE(conectar, nullptr);
  QStringList nombres;
  for (const QAction* a : conectar->actions()) nombres << a->objectName();
  EXPECT_EQ(nombres, (QStringList{QStringLiteral("mnuNJuego"), QStringLiteral("mnuRalla3"), QStringLiteral("mnuEhost"),
                                  QStringLiteral("mnuChost"), QStringLiteral("mnuRalla4"), QStringLiteral("mnuRehacer"),
                                  QStringLiteral("mnuRalla5"), QStringLiteral("mnuDesconectar"),
                                  QStringLiteral("mnuRalla11"), QStringLiteral("mnuOrdenador"),
                                  QStringLiteral("mnuRalla12"), QStringLiteral("mnuPuerto")}));
}
