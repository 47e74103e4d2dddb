// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "vista/dialogos/Acerca.h"
#include "vista/dialogos/Ajustes.h"
#include "plataforma/Twips.h"

using testing_support::VentanaDeJuego;
using testing_support::waitFor;

namespace {

// Opens the box the way a player does, through its menu entry, then looks it up in the window by
// name. Callers assert the pointer before using it. While a box is open, a second call hands back
// the same one.
vista::dialogos::Acerca* abrir(VentanaDeJuego& g) {
  g->menu(QStringLiteral("mnuAcerca"))->click();
  return g->dialogo<vista::dialogos::Acerca>(QStringLiteral("Acerca"));
}

// Sends a press and then a release straight to the widget. sendEvent delivers before it returns,
// so a handler's effects can be checked on the next line. The release names the left button as its
// cause but reports no button still held, as a real one does.
void clicIzquierdo(QWidget* w) {
  const QPointF at(3, 3);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// Expected object name, place in twips and parent of one control; left and top count from the
// corner of padre.
struct Sitio {
  const char* nombre;
  int left, top, width, height;
  QWidget* padre;
};

}  // namespace

TEST(AboutBox, CaptionSizeControlsAndLooks) {
  VentanaDeJuego g(true);
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(a->Caption(), QStringLiteral("Acerca de Zafrena"));
  EXPECT_EQ(a->Width(), 4335);
  EXPECT_EQ(a->Height(), 3855);
  EXPECT_EQ(a->minimumSize(), a->maximumSize()) << "fixed size";
  EXPECT_TRUE(a->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The type shares its bits with the window hints, so the mask cuts those away first. An exact
  // comparison is needed because Qt::Tool is itself made of several bits that other window types
  // share.
  EXPECT_EQ(a->windowFlags() & Qt::WindowType_Mask, Qt::Tool) << "no task bar entry";
  EXPECT_FALSE(a->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(a->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

  // Label5 and Label6 are children of the frame, so their 100 and 240 or 720 and 600 are measured
  // inside Frame1, not from the corner of the box.
  const Sitio sitios[] = {{"Image1", 120, 120, 540, 540, a},         {"Label1", 720, 120, 3375, 495, a},
                          {"Label2", 60, 840, 4215, 255, a},         {"Label3", 480, 1200, 3495, 255, a},
                          {"Label4", 960, 1560, 2532, 252, a},       {"Label7", 1080, 1920, 2295, 255, a},
                          {"Frame1", 480, 2160, 3375, 975, a},       {"Label5", 100, 240, 3240, 252, a->Frame1->widget()},
                          {"Label6", 720, 600, 2055, 255, a->Frame1->widget()}, {"Command1", 1560, 3360, 1455, 375, a}};
  // Must keep the order of sitios, since entry i of both arrays describes one control. The object
  // name is compared first in the loop, so a swapped pair shows up by name.
  const plataforma::Control* controles[] = {a->Image1.get(), a->Label1.get(), a->Label2.get(), a->Label3.get(),
                                          a->Label4.get(), a->Label7.get(), a->Frame1.get(), a->Label5.get(),
                                          a->Label6.get(), a->Command1.get()};
  for (size_t i = 0; i < std::size(sitios); ++i) {
    const Sitio& s = sitios[i];
    const plataforma::Control* c = controles[i];
    EXPECT_EQ(c->widget()->objectName(), QString::fromLatin1(s.nombre));
    EXPECT_EQ(c->Left(), s.left) << s.nombre;
    EXPECT_EQ(c->Top(), s.top) << s.nombre;
    EXPECT_EQ(c->Width(), s.width) << s.nombre;
    EXPECT_EQ(c->Height(), s.height) << s.nombre;
    EXPECT_EQ(c->widget()->parentWidget(), s.padre) << s.nombre;
    // The twips above are what the control reports; this checks the pixels Qt really uses. At 15
    // twips a pixel, Image1 at 120 with a width of 540 starts at pixel 8 and is 36 wide.
    EXPECT_EQ(c->widget()->geometry(), plataforma::twips::toPixels(s.left, s.top, s.width, s.height)) << s.nombre;
  }

  EXPECT_EQ(a->Label1->Caption(), QStringLiteral("Zafrena"));
  EXPECT_EQ(a->Label2->Caption(), QStringLiteral("Zafrena Versión 1.9 para Windows 95,98 y NT"));
  // Label3 and Label4 need some text, but its wording is left open, so it can change without
  // breaking the test.
  EXPECT_FALSE(a->Label3->Caption().isEmpty());
  EXPECT_FALSE(a->Label4->Caption().isEmpty());
  EXPECT_EQ(a->Label7->Caption(), QStringLiteral("Para obtener mas información :"));
  EXPECT_EQ(a->Frame1->Caption(), QString());
  EXPECT_EQ(a->Label5->Caption(), vista::dialogos::PaginaWeb);
  EXPECT_EQ(a->Label6->Caption(), QStringLiteral("E-Mail : ") + vista::dialogos::Correo);
  EXPECT_EQ(a->Command1->Caption(), QStringLiteral("Aceptar"));

  const QFont titulo = a->Label1->label()->font();
  EXPECT_EQ(titulo.family(), QStringLiteral("Comic Sans MS"));
  EXPECT_EQ(titulo.pointSize(), 18);
  EXPECT_TRUE(titulo.bold());
  EXPECT_TRUE(titulo.italic());
  const QColor azul(0, 0, 255);
  EXPECT_EQ(a->Label1->label()->palette().color(QPalette::WindowText), azul);
  for (plataforma::Label* enlace : {a->Label5.get(), a->Label6.get()}) {
    EXPECT_TRUE(enlace->label()->font().underline());
    EXPECT_EQ(enlace->label()->palette().color(QPalette::WindowText), azul);
    EXPECT_EQ(enlace->label()->cursor().shape(), Qt::PointingHandCursor);
  }
  // The picture keeps its own 32 pixels although its control is 540 twips wide, which is 36
  // pixels.
  EXPECT_EQ(a->Image1->Picture().size(), QSize(32, 32));
}

TEST(AboutBox, EveryTextFitsItsLabel) {
  VentanaDeJuego g(true);
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  for (plataforma::Label* l : {a->Label1.get(), a->Label2.get(), a->Label3.get(), a->Label4.get(), a->Label5.get(),
                             a->Label6.get(), a->Label7.get()}) {
    const QFontMetrics m(l->label()->font());
    // horizontalAdvance measures the caption as a single line, so a text that would fit only by
    // wrapping fails here. contentsRect leaves out the label's frame and margins, where no text is
    // drawn.
    EXPECT_LE(m.horizontalAdvance(l->Caption()), l->label()->contentsRect().width()) << l->Caption().toStdString();
    EXPECT_LE(m.height(), l->label()->contentsRect().height()) << l->Caption().toStdString();
  }
}

TEST(AboutBox, CentredOnTheScreenAndOpenedOnlyOnce) {
  VentanaDeJuego g(true);
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(testing_support::centradoEnLaPantalla(*a));
  // The second click must give the box already open; a new one would have another address, as the
  // first still exists.
  EXPECT_EQ(abrir(g), a);
}

// One way to close the box. A plain function pointer is enough because the lambdas in the table
// capture nothing.
struct Cierre {
  const char* nombre;
  void (*cerrar)(vista::dialogos::Acerca&);
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Cierre& c, std::ostream* os) { *os << c.nombre; }

class AboutClose : public ::testing::TestWithParam<Cierre> {};

TEST_P(AboutClose, UnloadsTheBoxAndForgetsAnAcceptedGame) {
  testing_support::TransporteGrabado red;
  VentanaDeJuego g(true, true, &red);
  testing_support::alojarCon(testing_support::Acceso::sesion(*g.w), red);
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  testing_support::Acceso::sesion(*g.w).nuevoAceptado(modelo::Ficha::Amarilla, modelo::Tipo::Amistoso);
  // Without a pending acceptance here, the check after closing would pass whatever the box did.
  // Between the two checks nothing runs but the close.
  ASSERT_TRUE(g->sesion().partida().aceptacionPendiente());
  GetParam().cerrar(*a);
  EXPECT_FALSE(g->sesion().partida().aceptacionPendiente());
  EXPECT_TRUE(g->dialogo(QStringLiteral("Acerca")) == nullptr);
  // A QPointer turns null when its object is destroyed, so it can tell a box that was deleted from
  // one merely hidden. The old box still holds its address when the next one is made, which makes
  // comparing the two pointers meaningful.
  QPointer<vista::dialogos::Acerca> vieja = a;
  // A new box starts from its load step again, even before the old one is gone.
  vista::dialogos::Acerca* otra = abrir(g);
  ASSERT_NE(otra, nullptr);
  EXPECT_NE(otra, a);
  EXPECT_TRUE(waitFor([&] { return vieja.isNull(); }));
  EXPECT_TRUE(otra->isVisible());
  EXPECT_EQ(g->dialogo(QStringLiteral("Acerca")), otra);
  EXPECT_TRUE(g.h.boxes.shown.empty());
}

// The name of each row ends the test's name, as in
// Table/AboutClose.UnloadsTheBoxAndForgetsAnAcceptedGame/Aceptar, so names must be unique and free
// of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, AboutClose,
                         ::testing::Values(Cierre{"Aceptar", [](vista::dialogos::Acerca& a) { a.Command1->button()->click(); }},
                                           Cierre{"CloseBox", [](vista::dialogos::Acerca& a) { a.close(); }}),
                         [](const auto& i) { return std::string(i.param.nombre); });

// One click on a link: correo picks Label6 over Label5, abre is what the desktop double answers,
// and error is the message expected when abre is false; it is not read otherwise.
struct Enlace {
  const char* nombre;
  bool correo;
  bool abre;
  const char* error;
};

void PrintTo(const Enlace& e, std::ostream* os) { *os << e.nombre; }

class AboutLink : public ::testing::TestWithParam<Enlace> {};

TEST_P(AboutLink, OpensWithTheDesktopsHandlerOrSaysWhyNot) {
  const Enlace e = GetParam();
  VentanaDeJuego g(true);
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  // Must be set before the click, because the link is opened while the release is being delivered.
  g.h.shell.succeed = e.abre;
  clicIzquierdo((e.correo ? a->Label6 : a->Label5)->label());
  const QString url = e.correo ? QStringLiteral("mailto:") + vista::dialogos::Correo : vista::dialogos::PaginaWeb;
  // One address is expected even when opening fails, which shows there is no second try. The mail
  // row expects the mailto: prefix, which the label's visible text does not carry.
  EXPECT_EQ(g.h.shell.urls, std::vector<QString>{url});
  EXPECT_TRUE(g.h.shell.started.empty());
  if (e.abre) {
    EXPECT_TRUE(g.h.boxes.shown.empty());
  } else {
    ASSERT_EQ(g.h.boxes.shown.size(), 1u);
    EXPECT_EQ(g.h.boxes.shown[0].text, QString::fromUtf8(e.error));
    EXPECT_EQ(g.h.boxes.shown[0].flags, 16);
    EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
  }
  EXPECT_TRUE(a->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, AboutLink,
                         ::testing::Values(Enlace{"Web", false, true, ""},
                                           Enlace{"WebFails", false, false, "El navegador predeterminado no a sido hallado."},
                                           Enlace{"Mail", true, true, ""},
                                           Enlace{"MailFails", true, false, "El correo predeterminado no a sido hallado."}),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(AboutBox, OtherClicksOnTheLabelsOpenNothing) {
  VentanaDeJuego g(true);
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  for (QLabel* l : {a->Label1->label(), a->Label7->label()}) clicIzquierdo(l);
  const QPointF at(3, 3);
  // Only the release is sent, so a link that reacted to any released button would open here.
  QMouseEvent right(QEvent::MouseButtonRelease, at, a->Label5->label()->mapToGlobal(at), Qt::RightButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(a->Label5->label(), &right);
  EXPECT_TRUE(g.h.shell.urls.empty());
}

TEST(AboutBox, TakesTheActivationBackFromTheMainWindow) {
  // Activation changes arrive later; this sees the main window's turn, however short.
  struct Spy : QObject {
    bool mainActivated = false;
    // Notes the activation and returns false, so the event still reaches the window and its own
    // reaction can run.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::WindowActivate) mainActivated = true;
      return false;
    }
  } spy;
  // Declared after the spy, so the window is destroyed before the filter object it may still refer
  // to.
  VentanaDeJuego g(true);
  g->Show();
  ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == g.w.get(); }));
  vista::dialogos::Acerca* a = abrir(g);
  ASSERT_NE(a, nullptr);
  ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == a; }));
  // Installed once the box is active, so the activation that came with Show does not count as the
  // one being tested.
  g->installEventFilter(&spy);
  g->activateWindow();
  // The box was already the active window before this step, so that condition alone could hold at
  // once. The spy's flag makes the wait last until the main window has had its turn.
  EXPECT_TRUE(waitFor([&] { return spy.mainActivated && QApplication::activeWindow() == a; }));
  g->removeEventFilter(&spy);
}
