// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "Acceso.h"
#include "ParEnRed.h"
#include "vista/dialogos/TablaC.h"

using testing_support::VentanaDeJuego;
using testing_support::ParEnRed;
using testing_support::waitFor;

namespace {

// Opens the connect dialog through its menu, as a player would, and looks it up by object name.
// The result may be null, so each test asserts on it before touching its controls.
vista::dialogos::TablaC* openConnect(VentanaDeJuego& g) {
  g->menu(QStringLiteral("mnuChost"))->click();
  return g->dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
}

// A game found over one link and family; its name is its nickname's.
plataforma::PartidaEncontrada partida(const char* clave, const char* nick, const char* direccion) {
  // The parsed address is dereferenced without a check, so the text passed must be a valid
  // address. The key names this announcement again when onPerdida withdraws it.
  return {QString::fromLatin1(clave), QString::fromLatin1(nick), QString::fromLatin1(nick),
          *modelo::Direccion::leer(QString::fromLatin1(direccion))};
}

// Keeps the list's own order, so comparing the result checks the order of the rows as well as
// their texts.
QStringList shown(const plataforma::TextBox& box) {
  QStringList out;
  for (const auto& c : box.choices()) out << c.shown;
  return out;
}

// ---------------------------------------------------------------- announced while waiting

TEST(Announce, FromWaitingAsHostUntilTheWaitEnds) {
  const struct {
    const char* name;
    std::function<void(ParEnRed&)> end;
  } kEnds[] = {
      {"a connection made", [](ParEnRed& p) { ASSERT_TRUE(p.connect()); }},
      {"Desconectar", [](ParEnRed& p) { p.host->menu(QStringLiteral("mnuDesconectar"))->click(); }},
      {"a socket failure", [](ParEnRed& p) { p.host->enchufe(QStringLiteral("Servidor"))->onError(10053, QStringLiteral("Fallo")); }},
  };
  for (const auto& e : kEnds) {
    SCOPED_TRACE(e.name);
    // A new pair for each row keeps one ending from leaving a connection or a held port to the
    // next.
    ParEnRed p;
    // The nickname the game announces is the one the player last confirmed.
    testing_support::Acceso::sesion(*p.host.w).nickCargado(QStringLiteral("Ana"));
    p.host->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Ana"));
    // Setting the nickname announces nothing, so the announcement seen next must come from the
    // menu click.
    EXPECT_FALSE(p.host.h.discovery.announced);
    p.host->menu(QStringLiteral("mnuEhost"))->click();
    EXPECT_EQ(p.host.h.discovery.announced, QStringLiteral("Ana"));
    e.end(p);
    EXPECT_FALSE(p.host.h.discovery.announced);
    EXPECT_FALSE(p.client.h.discovery.announced);
  }
}

TEST(Announce, WithdrawnWhenTheWindowGoes) {
  VentanaDeJuego g;
  g->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_TRUE(g.h.discovery.announced);
  // The window is destroyed below while the discovery double lives on, so this reference can still
  // show that the announcement was withdrawn.
  testing_support::DescubrimientoConGuion& discovery = g.h.discovery;
  g.w.reset();
  EXPECT_FALSE(discovery.announced);
}

TEST(Announce, NotWhenTheWaitFails) {
  // Both windows must live at once: the first keeps the port, which makes the second one's wait
  // fail with the box checked below.
  VentanaDeJuego first, second;
  first->menu(QStringLiteral("mnuEhost"))->click();
  second->menu(QStringLiteral("mnuEhost"))->click();
  ASSERT_TRUE(second.h.boxes.saw(QStringLiteral("Puerto ya preparado.")));
  EXPECT_FALSE(second.h.discovery.announced);
}

// ---------------------------------------------------------------- the connect dialog's list

TEST(ConnectList, GamesComeAndGoAndChoosingOneFillsTheAddress) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  plataforma::Explorador* browser = g.h.discovery.browser;
  ASSERT_NE(browser, nullptr);
  d->Ip->typeText(QStringLiteral("10.0"));
  // Luis is found before Ana but is listed after her, so the rows do not follow the order of
  // arrival.
  browser->onEncontrada(partida("b", "Luis", "10.0.0.9"));
  browser->onEncontrada(partida("a", "Ana", "10.0.0.7"));
  EXPECT_EQ(shown(*d->Ip), QStringList({QStringLiteral("Ana (10.0.0.7)"), QStringLiteral("Luis (10.0.0.9)")}));
  // What the player typed stays while the list changes, and typing goes on where it was.
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("10.0"));
  d->Ip->typeText(QStringLiteral(".1"));
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("10.0.1"));

  d->Ip->choose(1);
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("10.0.0.9"));
  // Losing the chosen game removes its row but keeps the address in the box; index -1 means that
  // no remaining row counts as chosen.
  browser->onPerdida(QStringLiteral("b"));
  EXPECT_EQ(shown(*d->Ip), QStringList({QStringLiteral("Ana (10.0.0.7)")}));
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("10.0.0.9"));
  EXPECT_EQ(d->Ip->comboBox()->currentIndex(), -1);

  d->Command2->click();
  EXPECT_TRUE(waitFor([&] { return g.h.discovery.browser == nullptr; }));
}

TEST(ConnectList, OneRowPerGameAtItsBestAddress) {
  VentanaDeJuego g;
  vista::dialogos::TablaC* d = openConnect(g);
  ASSERT_NE(d, nullptr);
  plataforma::Explorador* browser = g.h.discovery.browser;
  ASSERT_NE(browser, nullptr);
  // Ana over IPv6 on two links, then over IPv4; Luis over IPv6 only.
  browser->onEncontrada(partida("a6-eth0", "Ana", "fe80::a%eth0"));
  browser->onEncontrada(partida("a6-wlan0", "Ana", "fe80::a%wlan0"));
  browser->onEncontrada(partida("l6", "Luis", "fe80::1:9%eth0"));
  EXPECT_EQ(shown(*d->Ip), QStringList({QStringLiteral("Ana (fe80::a%eth0)"), QStringLiteral("Luis (fe80::1:9%eth0)")}));
  // The IPv4 address takes over Ana's row from fe80::a%eth0, so four announcements still make two
  // rows.
  browser->onEncontrada(partida("a4", "Ana", "192.168.1.7"));
  EXPECT_EQ(shown(*d->Ip), QStringList({QStringLiteral("Ana (192.168.1.7)"), QStringLiteral("Luis (fe80::1:9%eth0)")}));
  d->Ip->choose(1);
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("fe80::1:9%eth0"));
  // The game stays while it answers over any of them.
  browser->onPerdida(QStringLiteral("a4"));
  // With a4 and a6-eth0 gone, a6-wlan0 is Ana's last key and her row falls back to its address.
  // Losing that one too removes the row.
  browser->onPerdida(QStringLiteral("a6-eth0"));
  EXPECT_EQ(shown(*d->Ip), QStringList({QStringLiteral("Ana (fe80::a%wlan0)"), QStringLiteral("Luis (fe80::1:9%eth0)")}));
  browser->onPerdida(QStringLiteral("a6-wlan0"));
  EXPECT_EQ(shown(*d->Ip), QStringList({QStringLiteral("Luis (fe80::1:9%eth0)")}));
}

TEST(ConnectList, ChoosingAGameConnectsToIt) {
  ParEnRed p;
  p.host->menu(QStringLiteral("mnuEhost"))->click();
  vista::dialogos::TablaC* d = openConnect(p.client);
  ASSERT_NE(d, nullptr);
  // The find is injected by hand, but the pair's host really waits on this machine, so the
  // connection that follows goes over real sockets.
  p.client.h.discovery.browser->onEncontrada(partida("k", "Ana", "127.0.0.1"));
  d->Ip->choose(0);
  d->Command1->click();
  EXPECT_TRUE(waitFor([&] { return p.greeted(); }));
}

}  // namespace
