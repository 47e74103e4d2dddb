// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "ficheros/Opciones.h"
#include "vista/dialogos/IP.h"

using testing_support::Acceso;
using testing_support::VentanaDeJuego;
using testing_support::TransporteGrabado;

namespace {

const QString kAbrir = QStringLiteral("abrir 3600");

// A window whose session sends nowhere, so it waits and hosts without a socket.
struct Ventana {
  // With load false the form is not loaded yet, so a test can write the options file first and
  // call Form_Load itself.
  explicit Ventana(bool load = true) : g(false, load, &transporte) {}
  modelo::Sesion& sesion() { return Acceso::sesion(*g.w); }
  void esperar() {
    // The session must agree to begin the wait before it is told that it is waiting. A failed
    // ASSERT leaves only this method, and the calling test goes on.
    ASSERT_TRUE(sesion().empezarEspera());
    sesion().esperando();
  }
  QString opciones() const { return g.h.file(ficheros::kFicheroOpciones); }
  // Stands before g because the window receives its address: it is built first and destroyed last.
  TransporteGrabado transporte;
  VentanaDeJuego g;
};

TEST(RouterSwitch, LastInTheConnectMenuAndOnByDefault) {
  Ventana v;
  const QMenu* conectar = v.g->findChild<QMenu*>(QStringLiteral("mnuConectar"));
  ASSERT_NE(conectar, nullptr);
  const QList<QAction*> items = conectar->actions();
  // Protects the index size() - 2 below.
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[items.size() - 2]->objectName(), QStringLiteral("mnuRalla12"));
  EXPECT_TRUE(items[items.size() - 2]->isSeparator());
  EXPECT_EQ(items.last()->objectName(), QStringLiteral("mnuPuerto"));
  EXPECT_EQ(items.last()->text(), QStringLiteral("Abrir el &puerto en el router"));
  EXPECT_TRUE(items.last()->isCheckable());
  EXPECT_TRUE(items.last()->isChecked());
  EXPECT_FALSE(QFile::exists(v.opciones())) << "nothing is written until the player changes it";
}

TEST(RouterSwitch, TurningItOffAndOnDuringAWait) {
  Ventana v;
  auto& router = v.g.h.router;
  v.esperar();
  EXPECT_EQ(router.tomar(), QStringList{kAbrir});
  router.onRespuesta(modelo::Puerta::Abierta, 3600);
  // The renewal is set for half the granted time: 3600 seconds give 1800.
  EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("renovarEn 1800")});

  QAction* puerto = v.g->findChild<QAction*>(QStringLiteral("mnuPuerto"));
  puerto->trigger();
  EXPECT_FALSE(puerto->isChecked());
  // Switching off during the wait withdraws the opening at once, without waiting for the end of
  // the wait.
  EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("quitar")});
  // Read from the file itself, not from the menu, to show that the change is stored as soon as it
  // is made.
  EXPECT_EQ(ficheros::leerInterruptorRouter(v.opciones()), modelo::Interruptor::Apagado);

  puerto->trigger();
  EXPECT_TRUE(puerto->isChecked());
  // The wait is still running, so switching on asks again without a new wait.
  EXPECT_EQ(router.tomar(), QStringList{kAbrir});
  EXPECT_EQ(ficheros::leerInterruptorRouter(v.opciones()), modelo::Interruptor::Encendido);

  v.g->menu(QStringLiteral("mnuDesconectar"))->click();
  // Ending the wait removes the opening that the second switch made.
  EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("quitar")});
}

TEST(RouterSwitch, StoredOffTheWaitAsksNothing) {
  Ventana v(false);
  // Has to come before Form_Load, which sets the menu mark from this file.
  ASSERT_TRUE(ficheros::guardarInterruptorRouter(v.opciones(), modelo::Interruptor::Apagado));
  ASSERT_TRUE(v.g->Form_Load());
  EXPECT_FALSE(v.g->findChild<QAction*>(QStringLiteral("mnuPuerto"))->isChecked());
  v.esperar();
  EXPECT_TRUE(v.g.h.router.tomar().isEmpty());
}

TEST(RouterSwitch, TheConnectionKeepsItAndItsEndRemovesIt) {
  Ventana v;
  auto& router = v.g.h.router;
  v.esperar();
  // A granted time of 0 asks for no renewal: the log below holds the opening alone, with no
  // "renovarEn".
  router.onRespuesta(modelo::Puerta::Abierta, 0);
  v.sesion().aceptada();
  ASSERT_TRUE(v.g->sesion().conectado());
  // A "quitar" here would mean that accepting the connection had closed the port.
  EXPECT_EQ(router.tomar(), QStringList{kAbrir});
  v.sesion().cerrada(modelo::Lado::Servidor);
  EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("quitar")});
}

TEST(RouterSwitch, TheExitRemovesItBeforeTheProgramEnds) {
  // Both ways out must behave alike, and each gets a window of its own.
  for (const bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Salir");
    Ventana v;
    auto& router = v.g.h.router;
    v.esperar();
    router.onRespuesta(modelo::Puerta::Abierta, 3600);
    // Discards the opening and the renewal, so that the next call returns only what the exit asks
    // for.
    router.tomar();
    if (cierre) {
      v.g->close();
    } else {
      v.g->menu(QStringLiteral("mnuSalir"))->click();
    }
    // The exit asks for "quitarYa", where disconnecting asks for "quitar".
    EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("quitarYa")});
    // Exactly one end of the program, whichever way was taken.
    EXPECT_EQ(v.g.h.process.endCalls, 1);
  }
}

TEST(RouterSwitch, SigtermRemovesIt) {
  Ventana v;
  auto& router = v.g.h.router;
  v.esperar();
  router.onRespuesta(modelo::Puerta::Abierta, 3600);
  router.tomar();
  // Calls the handler directly; no signal is raised in the test process.
  v.g->Senal_Terminar();
  EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("quitarYa")});
}

// ---------------------------------------------------------------- "Obtener mi IP"

vista::dialogos::IP* abrirIP(Ventana& v) {
  // As the menu item opens it, on a machine with a network address.
  v.transporte.propias = {{*modelo::Direccion::leer(u"192.168.1.2")}};
  v.g->menu(QStringLiteral("mnuIP"))->click();
  return v.g->dialogo<vista::dialogos::IP>(QStringLiteral("IP"));
}

TEST(RouterAddress, TheDialogGrowsWhenTheRouterAnswers) {
  Ventana v;
  auto& router = v.g.h.router;
  auto* d = abrirIP(v);
  // Opening the dialog is enough to ask for the address; no wait has begun.
  EXPECT_EQ(router.tomar(), QStringList{QStringLiteral("direccion")});
  EXPECT_EQ(d->Width(), 2175) << "as it always was until the router answers";
  // The second label does not exist until the answer comes, so the dialog must not be assumed to
  // have it.
  EXPECT_EQ(d->Label2, nullptr);

  router.onDireccion(*modelo::Direccion::leer(u"203.0.113.5"));
  // An ASSERT, since the lines below read through the pointer.
  ASSERT_NE(d->Label2, nullptr);
  EXPECT_EQ(d->Label2->Caption(), QStringLiteral("Dirección en Internet"));
  EXPECT_TRUE(d->Label2->widget()->isVisible());
  EXPECT_EQ(d->Text2->Text(), QStringLiteral("203.0.113.5"));
  EXPECT_TRUE(d->Text2->lineEdit()->isReadOnly());
  EXPECT_EQ(d->Label3->Caption(), QStringLiteral("El puerto 1500 se abre en el router mientras espera la conexión."));
  EXPECT_TRUE(d->Label3->label()->wordWrap());
  EXPECT_EQ(d->Label3->label()->textFormat(), Qt::PlainText);
  EXPECT_GT(d->Width(), 2175);
  EXPECT_EQ(d->Label1->Caption(), QStringLiteral("Tu dirección IP"));
  EXPECT_EQ(d->Command1->Caption(), QStringLiteral("Aceptar"));

  // It follows the mapping while it is open.
  v.esperar();
  // The same open dialog must change its text from "se abre" to "está abierto" when the router
  // grants the port.
  router.onRespuesta(modelo::Puerta::Abierta, 3600);
  EXPECT_EQ(d->Label3->Caption(), QStringLiteral("El puerto 1500 está abierto en el router."));

  // The longest status fits, wrapped, in its label.
  router.onDireccion(*modelo::Direccion::leer(u"100.64.0.1"));
  // This address belongs to the range set aside for carriers' shared NAT. It is shown as given,
  // and the status says it is not public.
  EXPECT_EQ(d->Text2->Text(), QStringLiteral("100.64.0.1"));
  const QLabel* estado = d->Label3->label();
  EXPECT_TRUE(estado->text().startsWith(QStringLiteral("Su router no tiene una dirección pública")));
  // heightForWidth gives the height the wrapped text needs at the label's present width, so this
  // fails if a line would be cut off.
  EXPECT_LE(estado->heightForWidth(estado->width()), estado->height());
  const QLabel* titulo = d->Label2->label();
  // The title is measured as a single line, by the right edge of its drawn glyphs.
  EXPECT_LE(titulo->fontMetrics().tightBoundingRect(titulo->text()).right(), titulo->width());
}

TEST(RouterAddress, WithTheSwitchOffTheRouterIsNotAsked) {
  Ventana v;
  // The switch is on by default, so one trigger turns it off.
  v.g->findChild<QAction*>(QStringLiteral("mnuPuerto"))->trigger();
  abrirIP(v);
  EXPECT_TRUE(v.g.h.router.tomar().isEmpty());
}

// ---------------------------------------------------------------- "Opciones.ini"

TEST(RouterSwitch, WhatOpcionesIniHolds) {
  QTemporaryDir dir;
  const QString ruta = dir.filePath(QStringLiteral("Opciones.ini"));
  const struct {
    const char* contenido;  // nullptr: no file
    // The expected reading. In the rows with readable text, only "false" under [Router] turns the
    // switch off: "quizas" and the same key under [Otro] both leave it on.
    modelo::Interruptor leido;
  } kCasos[] = {
      {nullptr, modelo::Interruptor::Encendido},
      {"[Router]\nAbrirPuerto=false\n", modelo::Interruptor::Apagado},
      {"[Router]\nAbrirPuerto=true\n", modelo::Interruptor::Encendido},
      {"[Router]\nAbrirPuerto=quizas\n", modelo::Interruptor::Encendido},
      {"[Otro]\nAbrirPuerto=false\n", modelo::Interruptor::Encendido},
      {"\xff\xfe\x00garbage", modelo::Interruptor::Encendido},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.contenido ? c.contenido : "(none)");
    // Each row starts without the file of the row before, which the row with no file depends on.
    QFile::remove(ruta);
    if (c.contenido) testing_support::writeBytes(ruta, QByteArray(c.contenido));
    EXPECT_EQ(ficheros::leerInterruptorRouter(ruta), c.leido);
  }
  // A damaged file is written over.
  ASSERT_TRUE(ficheros::guardarInterruptorRouter(ruta, modelo::Interruptor::Apagado));
  // The raw bytes are checked as well as the value read back, so the section and key names on disk
  // cannot change unnoticed.
  EXPECT_TRUE(testing_support::readBytes(ruta).contains("[Router]\nAbrirPuerto=false")) << testing_support::readBytes(ruta).toStdString();
  EXPECT_EQ(ficheros::leerInterruptorRouter(ruta), modelo::Interruptor::Apagado);
  // A folder that cannot be: its name is a file's.
  EXPECT_FALSE(ficheros::guardarInterruptorRouter(ruta + QStringLiteral("/Opciones.ini"), modelo::Interruptor::Apagado));
}

}  // namespace
