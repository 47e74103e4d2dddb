// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/TablaC.h"
#include "plataforma/Twips.h"

using testing_support::TransporteGrabado;
using testing_support::VentanaDeJuego;
using testing_support::waitFor;

namespace {

// Opens the connect and own-address dialogs through the window's menu, as a player would, and
// checks their layout, texts, keys and closing. The helpers compare each control's place and
// caption and the window flags the two dialogs share. The address tests fill a recording transport
// with own addresses before the menu click, since the dialog reads them on opening. Closing is
// checked in two steps: the window forgets the dialog at once, and the object itself is deleted
// later, once events have run.
struct Place {
  const plataforma::Control* control;
  QString caption;
  const char* expectedCaption;
  int left, top, width, height;
};

// The caption is passed in beside the control because a label's text comes from Caption and a text
// box's from Text. Positions and sizes are in twips, not pixels.
void expectPlaces(const std::vector<Place>& places) {
  for (const Place& p : places) {
    SCOPED_TRACE(p.expectedCaption);
    EXPECT_EQ(p.caption, QString::fromUtf8(p.expectedCaption));
    EXPECT_EQ(p.control->Left(), p.left);
    EXPECT_EQ(p.control->Top(), p.top);
    EXPECT_EQ(p.control->Width(), p.width);
    EXPECT_EQ(p.control->Height(), p.height);
  }
}

void expectFixedToolWindow(const plataforma::Form* d) {
  EXPECT_TRUE(d->isVisible());
  EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
  // Window types share bits, so the whole type field is masked out and compared; testing the
  // Qt::Tool bits alone would also accept an ordinary window.
  EXPECT_EQ(d->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Gives a null pointer when the window has no such dialog, so callers assert on it before use.
vista::dialogos::TablaC* openConnect(VentanaDeJuego& g) {
  g->menu(QStringLiteral("mnuChost"))->click();
  return g->dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
}

// ---------------------------------------------------------------- TablaC

TEST(ConnectDialog, LayoutAndPlace) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  expectFixedToolWindow(d);
  EXPECT_EQ(d->Caption(), QStringLiteral("Conectando al Host"));
  EXPECT_EQ(d->Width(), 7125);
  EXPECT_EQ(d->Height(), 1050);
  expectPlaces({{d->Label1.get(), d->Label1->Caption(), "Dirección IP :", 120, 120, 975, 255},
                {d->Ip.get(), d->Ip->Text(), "", 1200, 120, 5835, 285},
                {d->Command1.get(), d->Command1->Caption(), "Conectar", 2190, 600, 975, 375},
                {d->Command2.get(), d->Command2->Caption(), "Cancelar", 3870, 600, 975, 375}});
  EXPECT_TRUE(testing_support::centradoEnLaPantalla(*d, 500));
  // While the dialog is open its own menu item is checked and the other connection item,
  // "mnuEhost", is disabled.
  EXPECT_TRUE(g->menu(QStringLiteral("mnuChost"))->Checked());
  EXPECT_FALSE(g->menu(QStringLiteral("mnuEhost"))->Enabled());
}

TEST(ConnectDialog, TheLongestAddressShowsWholeAndAHostNameFits) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  // An IPv6 address with an embedded IPv4 part, a zone name and brackets, close to the longest
  // text a player could paste.
  const QString largest = QStringLiteral("[0000:0000:0000:0000:0000:ffff:255.255.255.255%br-0123456789ab]");
  d->Ip->typeText(largest);
  EXPECT_EQ(d->Ip->Text(), largest);
  const QLineEdit* line = d->Ip->lineEdit();
  // Measured in pixels with the box's own font, with 4 to spare, so the address is seen without
  // scrolling.
  EXPECT_LT(line->fontMetrics().horizontalAdvance(largest), line->contentsRect().width() - 4);
  // A host name is at most 253 characters and a final dot.
  d->Ip->setText(QString());
  // Typing stops at the limit: of 300 characters, 254 stay, which is 253 for the name and one for
  // the dot.
  d->Ip->typeText(QString(300, u'a'));
  EXPECT_EQ(d->Ip->Text(), QString(254, u'a'));
  EXPECT_EQ(d->Ip->MaxLength(), 254);
}

TEST(ConnectDialog, EmptyAddressAsksForOneByButtonAndByEnter) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  g.h.boxes.clear();
  d->Command1->click();
  // 13 is the Enter key; it must lead to the same box as the button, hence two boxes in all.
  d->Ip->typeKey(13);
  ASSERT_EQ(g.h.boxes.shown.size(), 2u);
  for (const auto& b : g.h.boxes.shown) {
    EXPECT_EQ(b.text, QStringLiteral("Introduzca el ip."));
    EXPECT_EQ(b.flags, plataforma::mb::Critical);
    EXPECT_EQ(b.title, QStringLiteral("Error"));
  }
  // The dialog stays, nothing was issued.
  EXPECT_EQ(g->dialogo(QStringLiteral("TablaC")), d);
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(g->sesion().conexionPedida());
  EXPECT_EQ(g->enchufe(QStringLiteral("Cliente"))->StateValue(), plataforma::Winsock::Closed);
  // Enter is swallowed: it never reaches the box as text.
  EXPECT_TRUE(d->Ip->Text().isEmpty());
}

TEST(ConnectDialog, OtherKeysPassToTheBox) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  // No key has this value, so a handler that was never called is told apart from one that passed
  // the key on.
  int seen = -1;
  // Copied before the member is replaced, so that the dialog's own handler still runs inside the
  // wrapper. The handler takes the key by reference and may change it, which is why the value is
  // recorded after the call.
  auto original = d->Ip->onKeyPress;
  d->Ip->onKeyPress = [&](int& k) {
    original(k);
    seen = k;
  };
  d->Ip->typeKey('7');
  EXPECT_EQ(seen, '7');
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("7"));
}

// The button and the window's close box must end alike: no dialog, the menu item unchecked and the
// other one enabled again.
TEST(ConnectDialog, CancelGoesBackToIdle) {
  for (bool byCloseBox : {false, true}) {
    VentanaDeJuego g;
    // A QPointer turns null when its object is deleted, which lets the test watch for the deletion
    // without touching freed memory.
    QPointer<vista::dialogos::TablaC> d = openConnect(g);
    ASSERT_FALSE(d.isNull());
    if (byCloseBox) d->close();
    else d->Command2->click();
    EXPECT_TRUE(g->dialogo(QStringLiteral("TablaC")) == nullptr);
    EXPECT_FALSE(g->menu(QStringLiteral("mnuChost"))->Checked());
    EXPECT_TRUE(g->menu(QStringLiteral("mnuEhost"))->Enabled());
    // The deletion is not expected at once; waiting lets pending events run first.
    EXPECT_TRUE(waitFor([&] { return d.isNull(); }));
    // A new opening is a new dialog with an empty address.
    vista::dialogos::TablaC* again = openConnect(g);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Ip->Text().isEmpty());
  }
}

TEST(ConnectDialog, TakesTheActivationBack) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  // Asserted first, because calling an empty std::function throws.
  ASSERT_TRUE(d->onDeactivate);
  g->show();
  g->activateWindow();
  // Called directly, so that the test does not depend on the platform reporting the loss of
  // activation.
  d->onDeactivate();
  EXPECT_TRUE(waitFor([&] { return d->isVisible() && QApplication::activeWindow() == d; }));
}

// ---------------------------------------------------------------- IP

modelo::DireccionPropia propia(const char* texto) { return {*modelo::Direccion::leer(QString::fromLatin1(texto))}; }

// A link-local address such as fe80::1 counts as little as the loopback: with only these, or with
// none, the menu shows an error and no dialog opens.
TEST(MyAddress, NoConnectionWithOnlyTheLoopback) {
  for (const QList<modelo::DireccionPropia>& propias :
       {QList<modelo::DireccionPropia>{}, {propia("127.0.0.1"), propia("::1"), propia("fe80::1")}}) {
    TransporteGrabado red;
    red.propias = propias;
    VentanaDeJuego g(false, true, &red);
    g.h.boxes.clear();
    g->menu(QStringLiteral("mnuIP"))->click();
    ASSERT_EQ(g.h.boxes.shown.size(), 1u);
    EXPECT_EQ(g.h.boxes.shown[0].text, QStringLiteral("No hay conexión."));
    EXPECT_EQ(g.h.boxes.shown[0].flags, plataforma::mb::Critical);
    EXPECT_EQ(g.h.boxes.shown[0].title, QStringLiteral("Error"));
    EXPECT_TRUE(g->dialogo(QStringLiteral("IP")) == nullptr);
  }
}

TEST(MyAddress, OneIPv4AddressAsAlways) {
  TransporteGrabado red;
  red.propias = {propia("127.0.0.1"), propia("192.168.1.2"), propia("fe80::1")};
  VentanaDeJuego g(false, true, &red);
  g.h.boxes.clear();
  g->menu(QStringLiteral("mnuIP"))->click();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  auto* d = g->dialogo<vista::dialogos::IP>(QStringLiteral("IP"));
  ASSERT_NE(d, nullptr);
  expectFixedToolWindow(d);
  EXPECT_EQ(d->Caption(), QStringLiteral("Obtener mi IP"));
  EXPECT_EQ(d->Width(), 2175);
  EXPECT_EQ(d->Height(), 1335);
  expectPlaces({{d->Label1.get(), d->Label1->Caption(), "Tu dirección IP", 480, 120, 1245, 255},
                {d->Text1.get(), d->Text1->Text(), "192.168.1.2", 120, 360, 1935, 285},
                {d->Command1.get(), d->Command1->Caption(), "Aceptar", 480, 840, 1095, 375}});
  EXPECT_TRUE(d->Text1Mas.empty());
  EXPECT_TRUE(testing_support::centradoEnLaPantalla(*d));
  // Exactly as long as the address, centred, and not editable.
  EXPECT_EQ(d->Text1->MaxLength(), 11);
  EXPECT_TRUE(d->Text1->lineEdit()->isReadOnly());
  EXPECT_EQ(d->Text1->lineEdit()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  // The box is read-only, so typed keys leave the address as it was.
  d->Text1->typeText(QStringLiteral("9"));
  EXPECT_EQ(d->Text1->Text(), QStringLiteral("192.168.1.2"));
  // A second choice brings the same dialog back.
  g->menu(QStringLiteral("mnuIP"))->click();
  // The same pointer: choosing the item again while the dialog is open makes no second one.
  EXPECT_EQ(g->dialogo(QStringLiteral("IP")), d);

  QPointer<vista::dialogos::IP> gone(d);
  d->Command1->click();
  EXPECT_TRUE(g->dialogo(QStringLiteral("IP")) == nullptr);
  EXPECT_TRUE(waitFor([&] { return gone.isNull(); }));
  // Nothing of the closed one stays: the next opening reads the addresses afresh.
  red.propias = {propia("10.0.0.7")};
  g->menu(QStringLiteral("mnuIP"))->click();
  auto* again = g->dialogo<vista::dialogos::IP>(QStringLiteral("IP"));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Text1->Text(), QStringLiteral("10.0.0.7"));
  EXPECT_EQ(again->Text1->MaxLength(), 8);
}

// The IPv6 address is given before the IPv4 ones but must come last: IPv4 addresses go first in
// their given order, and the loopback is left out. The first fills Text1 and the others go to
// Text1Mas.
TEST(MyAddress, EveryAddressInABoxOfItsOwn) {
  TransporteGrabado red;
  const QString larga = QStringLiteral("2001:db8:85a3:1234:5678:8a2e:370:7334");
  red.propias = {propia("::1"), propia("2001:db8:85a3:1234:5678:8a2e:370:7334"), propia("192.168.1.2"),
                 propia("10.8.0.2")};
  VentanaDeJuego g(false, true, &red);
  g->menu(QStringLiteral("mnuIP"))->click();
  auto* d = g->dialogo<vista::dialogos::IP>(QStringLiteral("IP"));
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->Text1Mas.size(), 2u);
  const std::vector<std::pair<const plataforma::TextBox*, QString>> cajas{
      {d->Text1.get(), QStringLiteral("192.168.1.2")},
      {d->Text1Mas[0].get(), QStringLiteral("10.8.0.2")},
      {d->Text1Mas[1].get(), larga}};
  // Holds the top of the box before, so each box must lie lower than the last; after the loop it
  // is the top of the lowest one.
  int arriba = 0;
  for (const auto& [caja, texto] : cajas) {
    SCOPED_TRACE(texto.toStdString());
    EXPECT_EQ(caja->Text(), texto);
    EXPECT_EQ(caja->MaxLength(), texto.size());
    EXPECT_TRUE(caja->lineEdit()->isReadOnly());
    EXPECT_TRUE(caja->lineEdit()->isVisible());
    EXPECT_GT(caja->Top(), arriba) << "one below the other";
    arriba = caja->Top();
    EXPECT_LT(caja->lineEdit()->fontMetrics().horizontalAdvance(texto), caja->lineEdit()->contentsRect().width() - 4);
    EXPECT_LE(caja->Left() + caja->Width(), d->Width());
  }
  // Names count on from the first box: index 1 of Text1Mas is "Text1_2".
  EXPECT_EQ(d->Text1Mas[1]->widget()->objectName(), QStringLiteral("Text1_2"));
  // Each can be selected to be copied.
  d->Text1Mas[1]->lineEdit()->selectAll();
  EXPECT_EQ(d->Text1Mas[1]->lineEdit()->selectedText(), larga);
  // The button moves down with the added boxes, and the dialog must be tall enough to hold it.
  EXPECT_GT(d->Command1->Top(), arriba);
  EXPECT_LE(d->Command1->Top() + d->Command1->Height(), d->Height());
}

}  // namespace
