// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Conectar > Jugar contra el ordenador" over a double of the process service: the level
// dialog, the wait on the real port (on loopback only), the opponent's program and arguments,
// the game that starts when it connects, the choice kept for the next run, and the opponent's
// end with its connection or with the program.

#include <gtest/gtest.h>

#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QSettings>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "Acceso.h"
#include "RedPrivada.h"
#include "VentanaDePrueba.h"
#include "ficheros/Opciones.h"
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

QString texto(const plataforma::OptionButton& o) { return qobject_cast<const QRadioButton*>(o.widget())->text(); }

}  // namespace

TEST(ContraOrdenador, TheDialogOffersLevelsOneToFiveFromThreeAndCancelStartsNothing) {
  VentanaDeJuego g;
  ASSERT_TRUE(g.loaded);
  vista::dialogos::Ordenador* d = abrir(g);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Caption(), QStringLiteral("Jugar contra el ordenador"));
  for (int nivel = 1; nivel <= 5; ++nivel) EXPECT_EQ(d->Nivel[nivel - 1]->Value(), nivel == 3) << nivel;
  // The New Game dialog's choices beside the level, and one more: the computer draws the colour.
  EXPECT_EQ(d->Frame2->Caption(), QStringLiteral("Fichas "));
  EXPECT_EQ(texto(*d->EAmarillas), QStringLiteral("&Amarillas"));
  EXPECT_EQ(texto(*d->ERojas), QStringLiteral("&Rojas"));
  EXPECT_EQ(texto(*d->EOrdenador), QStringLiteral("&Que elija el ordenador"));
  EXPECT_TRUE(d->EAmarillas->Value());
  EXPECT_EQ(d->Frame3->Caption(), QStringLiteral("Tipo de partida "));
  EXPECT_EQ(texto(*d->EAmistoso), QStringLiteral("A&mistoso"));
  EXPECT_EQ(texto(*d->EReto), QStringLiteral("R&eto"));
  EXPECT_TRUE(d->EAmistoso->Value()) << "friendly by default";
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

namespace {

// A socket standing for the opponent's program: it connects from loopback, as the program does,
// and keeps what the game sends.
struct RivalDePrueba {
  QTcpSocket socket;
  QByteArray recibido;
  RivalDePrueba() {
    QObject::connect(&socket, &QTcpSocket::readyRead, [this] { recibido += socket.readAll(); });
    socket.bind(QHostAddress::LocalHost, 0);
    socket.connectToHost(QHostAddress::LocalHost, 1500);
  }
};

QString textoDeFicha(modelo::Ficha f) { return f == modelo::Ficha::Amarilla ? QStringLiteral("EAmarillas") : QStringLiteral("ERojas"); }

}  // namespace

// The game starts once the opponent connects, with the pieces and the kind chosen in the level
// dialog, and no other step: no New Game dialog; the set-up, then the host's ranking.
TEST(ContraOrdenador, TheChosenGameStartsWhenTheRivalConnects) {
  using modelo::Ficha;
  using modelo::Tipo;
  using D = vista::dialogos::Ordenador;
  struct Caso {
    const char* que;
    std::unique_ptr<plataforma::OptionButton> D::*fichas;  // the option button chosen
    int sorteo;                                            // what the computer's draw gives
    bool reto;
    Ficha propia;
  };
  const Caso casos[] = {
      {"yellow, friendly", &D::EAmarillas, 1, false, Ficha::Amarilla},
      {"red, challenge", &D::ERojas, 0, true, Ficha::Roja},
      {"the computer draws yellow", &D::EOrdenador, 0, true, Ficha::Amarilla},
      {"the computer draws red", &D::EOrdenador, 1, false, Ficha::Roja},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    g.h.process.drawn = c.sorteo;
    vista::dialogos::Ordenador* d = abrir(g);
    ASSERT_NE(d, nullptr);
    (d->*c.fichas)->setValue(true);
    (c.reto ? d->EReto : d->EAmistoso)->setValue(true);
    d->Command1->click();
    ASSERT_EQ(g->Caption(), modelo::titulo(modelo::Estado::Esperando));
    EXPECT_FALSE(g->sesion().partida().hayPartida()) << "nothing before the opponent connects";

    RivalDePrueba rival;
    const QString esperado = textoDeFicha(c.propia) + (c.reto ? QStringLiteral("EReto") : QStringLiteral("EAmistoso"));
    const QString ranking = g->sesion().ranking().mensaje();
    ASSERT_TRUE(waitFor([&] { return QString::fromLatin1(rival.recibido) == esperado + ranking; }))
        << rival.recibido.toStdString();
    EXPECT_EQ(g->sesion().partida().propia(), c.propia);
    EXPECT_EQ(g->sesion().partida().tipo(), c.reto ? Tipo::Reto : Tipo::Amistoso);
    EXPECT_EQ(g->sesion().partida().turno(), c.propia == Ficha::Amarilla);
    EXPECT_EQ(g->dialogo(QStringLiteral("Nuevo")), nullptr);
    // A second game is asked for as before: "Nuevo juego" once this one is over.
    EXPECT_TRUE(g->menu(QStringLiteral("mnuNJuego"))->Enabled());
    rival.socket.abort();
    ASSERT_TRUE(waitFor([&] { return !g->sesion().conectado(); }));
    g->enchufe(QStringLiteral("Servidor"))->Close();
  }
}

// The level and the pieces go into "Opciones.ini" beside the router switch, and the next
// dialog, in this run or the next, starts from them; the kind starts friendly again.
TEST(ContraOrdenador, TheLevelAndThePiecesAreKeptForTheNextRun) {
  VentanaDeJuego g;
  ASSERT_TRUE(g.loaded);
  const QString opciones = g.h.file(ficheros::kFicheroOpciones);
  // A file the player already has keeps its keys.
  g->menu(QStringLiteral("mnuPuerto"))->click();
  ASSERT_TRUE(QFile::exists(opciones));
  vista::dialogos::Ordenador* d = abrir(g);
  ASSERT_NE(d, nullptr);
  d->Nivel[4]->setValue(true);
  d->EOrdenador->setValue(true);
  d->EReto->setValue(true);
  d->Command1->click();
  g->menu(QStringLiteral("mnuDesconectar"))->click();
  {
    const QSettings s(opciones, QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Ordenador/Nivel")).toString(), QStringLiteral("5"));
    EXPECT_EQ(s.value(QStringLiteral("Ordenador/Fichas")).toString(), QStringLiteral("ordenador"));
    EXPECT_EQ(s.value(QStringLiteral("Router/AbrirPuerto")).toString(), QStringLiteral("false"));
  }
  const auto comprobar = [&](const char* cuando) {
    vista::dialogos::Ordenador* otro = abrir(g);
    ASSERT_NE(otro, nullptr) << cuando;
    for (int nivel = 1; nivel <= 5; ++nivel) EXPECT_EQ(otro->Nivel[nivel - 1]->Value(), nivel == 5) << cuando;
    EXPECT_TRUE(otro->EOrdenador->Value()) << cuando;
    EXPECT_FALSE(otro->EAmarillas->Value()) << cuando;
    EXPECT_TRUE(otro->EAmistoso->Value()) << cuando;
    otro->Command2->click();
    waitFor([&] { return g->dialogo(QStringLiteral("Ordenador")) == nullptr; });
  };
  ASSERT_TRUE(waitFor([&] { return g->dialogo(QStringLiteral("Ordenador")) == nullptr; }));
  comprobar("the same run");
  g.w.reset();
  g.w = std::make_unique<ZafrenaDePrueba>(g.h.services(), g.h.folder());
  ASSERT_TRUE(g->Form_Load());
  comprobar("the next run");
  // The desktop action's level goes with the pieces chosen last.
  g->empezarContraOrdenador(2);
  EXPECT_EQ(g.h.shell.children.back().arguments, (QStringList{QStringLiteral("--nivel"), QStringLiteral("2")}));
  EXPECT_EQ(g->preferencias().contraOrdenador(),
            (modelo::ContraOrdenador{2, modelo::FichasContraOrdenador::ElOrdenadorElige}));
  g->menu(QStringLiteral("mnuDesconectar"))->click();
}

// What "Opciones.ini" may hold for the computer: anything missing or damaged reads as the first
// run's level 3 and yellow.
TEST(ContraOrdenador, WhatOpcionesIniHoldsForTheComputer) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("Opciones.ini"));
  using F = modelo::FichasContraOrdenador;
  const struct {
    const char* contenido;  // nullptr: no file
    modelo::ContraOrdenador leido;
  } kCasos[] = {
      {nullptr, {3, F::Amarillas}},
      {"[Ordenador]\nNivel=1\nFichas=rojas\n", {1, F::Rojas}},
      {"[Router]\nAbrirPuerto=false\n[Ordenador]\nNivel=4\nFichas=ordenador\n", {4, F::ElOrdenadorElige}},
      {"[Ordenador]\nNivel=9\nFichas=verdes\n", {3, F::Amarillas}},
      {"[Ordenador]\nNivel=0\n", {3, F::Amarillas}},
      {"[Ordenador]\nNivel=dos\nFichas=amarillas\n", {3, F::Amarillas}},
      {"\xff\xfe\x00garbage", {3, F::Amarillas}},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.contenido ? c.contenido : "(none)");
    QFile::remove(ruta);
    if (c.contenido) testing_support::writeBytes(ruta, QByteArray(c.contenido));
    EXPECT_EQ(ficheros::leerContraOrdenador(ruta), c.leido);
  }
  // Written the way the router switch is, each choice read back as it was.
  for (const F f : {F::Amarillas, F::Rojas, F::ElOrdenadorElige}) {
    ASSERT_TRUE(ficheros::guardarContraOrdenador(ruta, {2, f}));
    EXPECT_EQ(ficheros::leerContraOrdenador(ruta), (modelo::ContraOrdenador{2, f}));
  }
}

// The wait for the computer listens on the loopback address alone; a wait for a person, on every
// address.
TEST(ContraOrdenador, TheWaitForTheComputerListensOnLoopbackOnly) {
  VentanaDeJuego g;
  ASSERT_TRUE(jugar(g, 1));
  EXPECT_EQ(g->enchufe(QStringLiteral("Servidor"))->ListenIP(), QStringLiteral("127.0.0.1"));
  g->menu(QStringLiteral("mnuDesconectar"))->click();
  g->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_EQ(g->sesion().estado(), modelo::Estado::Esperando);
  EXPECT_EQ(g->enchufe(QStringLiteral("Servidor"))->ListenIP(), QStringLiteral("0.0.0.0"));
  g->menu(QStringLiteral("mnuDesconectar"))->click();
}

// In a network of the test's own, where this machine has another address besides loopback: a
// connection to that address reaches a person's wait, and is refused while the game waits for
// the computer, whose own connection over loopback still comes in.
TEST(ContraOrdenador, AConnectionFromAnotherAddressIsRefusedWhileWaitingForTheComputer) {
  const QString sinRed = testing_support::enterPrivateNetwork();
  if (!sinRed.isEmpty()) GTEST_SKIP() << sinRed.toStdString();
  const QString otra = QStringLiteral("192.0.2.7");
  QProcess ip;
  ip.start(QStringLiteral("ip"), {QStringLiteral("address"), QStringLiteral("add"), otra + QStringLiteral("/32"),
                                  QStringLiteral("dev"), QStringLiteral("lo")});
  if (!ip.waitForFinished(10000) || ip.exitCode() != 0) GTEST_SKIP() << "no second address: " << ip.readAllStandardError().toStdString();

  struct Caso {
    const char* que;
    bool ordenador;
  };
  for (const Caso& c : {Caso{"a person's wait", false}, Caso{"the computer's wait", true}}) {
    SCOPED_TRACE(c.que);
    VentanaDeJuego g;
    ASSERT_TRUE(g.loaded);
    if (c.ordenador) {
      ASSERT_TRUE(jugar(g, 1));
    } else {
      g->menu(QStringLiteral("mnuEhost"))->click();
    }
    ASSERT_EQ(g->sesion().estado(), modelo::Estado::Esperando);
    QTcpSocket ajeno;
    ajeno.connectToHost(QHostAddress(otra), 1500);
    if (c.ordenador) {
      EXPECT_TRUE(waitFor([&] { return ajeno.error() == QAbstractSocket::ConnectionRefusedError; }))
          << ajeno.errorString().toStdString();
      EXPECT_EQ(g->sesion().estado(), modelo::Estado::Esperando);
      RivalDePrueba rival;
      EXPECT_TRUE(waitFor([&] { return g->sesion().conectado(); })) << "the opponent's own way in";
      rival.socket.abort();
    } else {
      EXPECT_TRUE(waitFor([&] { return g->sesion().conectado(); }));
      ajeno.abort();
    }
    ASSERT_TRUE(waitFor([&] { return !g->sesion().conectado(); }));
    g->enchufe(QStringLiteral("Servidor"))->Close();
  }
}
