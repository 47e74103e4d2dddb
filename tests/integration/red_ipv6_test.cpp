// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A machine with IPv6 only, as behind a provider that shares its IPv4 addresses: a network
// namespace of the test's own whose loopback link also holds a global IPv6 address.

#include <gtest/gtest.h>

#include <QProcess>

#include "ParEnRed.h"
#include "RedPrivada.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/TablaC.h"

using testing_support::ParEnRed;
using testing_support::waitFor;

namespace {

// The longest form of the address, as a player may paste it.
const QString kGlobal = QStringLiteral("2001:db8:85a3:1234:5678:8a2e:370:7334");
const QString kGlobalCompleta = QStringLiteral("2001:0db8:85a3:1234:5678:8a2e:0370:7334");

class SoloIPv6 : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString why = testing_support::enterPrivateNetwork();
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("-6"), QStringLiteral("address"), QStringLiteral("add"),
                                    kGlobal + QStringLiteral("/128"), QStringLiteral("dev"), QStringLiteral("lo"),
                                    QStringLiteral("nodad")});
    ASSERT_TRUE(ip.waitForFinished(10000));
    ASSERT_EQ(ip.exitCode(), 0) << ip.readAllStandardError().toStdString();
  }
};

TEST_F(SoloIPv6, MyAddressShowsTheGlobalAddress) {
  ParEnRed p;
  p.host.h.boxes.clear();
  p.host->menu(QStringLiteral("mnuIP"))->click();
  EXPECT_TRUE(p.host.h.boxes.shown.empty()) << "not \"No hay conexión.\"";
  auto* d = p.host->dialogo<vista::dialogos::IP>(QStringLiteral("IP"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Text1->Text(), kGlobal);
  EXPECT_TRUE(d->Text1Mas.empty());
}

TEST_F(SoloIPv6, TheFriendConnectsByTheFullAddress) {
  ParEnRed p;
  p.host->menu(QStringLiteral("mnuEhost"))->click();
  p.client->menu(QStringLiteral("mnuChost"))->click();
  auto* d = p.client->dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
  ASSERT_NE(d, nullptr);
  d->Ip->typeText(kGlobalCompleta);
  EXPECT_EQ(d->Ip->Text(), kGlobalCompleta);
  d->Command1->click();
  ASSERT_TRUE(waitFor([&] { return p.greeted(); }));
  EXPECT_TRUE(p.host->sesion().conectado());
  EXPECT_TRUE(p.client->sesion().conectado());
}

}  // namespace
