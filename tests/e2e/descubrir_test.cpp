// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A game waiting as host found on the local network by the connect dialog of a second copy,
// through a real Avahi daemon. Everything runs in a network namespace of the test's own, with a
// veth pair as its multicast link and a system bus of its own, so the machine's interfaces and
// its system bus are never reached. The host is the real program on a private X server; the
// second copy is a window of this process with the real discovery.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "Dobles.h"
#include "JugadorEnPantalla.h"
#include "RedPrivada.h"
#include "ProgramaReal.h"
#include "ZafrenaDePrueba.h"
#include "plataforma/Avahi.h"
#include "vista/dialogos/TablaC.h"

using namespace testing_support;

namespace {

const QString kWaiting = QStringLiteral("Zafrena - Esperando la Conexión.");
const QString kConnected = QStringLiteral("Zafrena - Conexión efectuada.");
const QString kAddress = QStringLiteral("169.254.10.1");

bool run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool writeText(const QString& path, const QString& text) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(text.toUtf8()) > 0;
}

// The system bus of the test and an Avahi daemon on it, on the link d0 of the namespace.
class Discovery : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString why = enterPrivateNetwork();
    if (!why.isEmpty()) GTEST_SKIP() << why.toStdString();
    ASSERT_TRUE(run(QStringLiteral("ip"), {"link", "add", "d0", "type", "veth", "peer", "name", "d1"}));
    ASSERT_TRUE(run(QStringLiteral("ip"), {"link", "set", "d0", "up"}));
    ASSERT_TRUE(run(QStringLiteral("ip"), {"link", "set", "d1", "up"}));
    ASSERT_TRUE(run(QStringLiteral("ip"), {"addr", "add", kAddress + QStringLiteral("/16"), "dev", "d0"}));

    ASSERT_TRUE(dir.isValid());
    const QString socket = dir.filePath(QStringLiteral("system_bus_socket"));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("bus.conf")),
                          QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                         "<busconfig><type>system</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>\n"
                                         "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                                         "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n")
                              .arg(socket)));
    ASSERT_TRUE(writeText(dir.filePath(QStringLiteral("avahi.conf")),
                          QStringLiteral("[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=d0\nenable-dbus=yes\n"
                                         "[wide-area]\nenable-wide-area=no\n"
                                         "[publish]\npublish-hinfo=no\npublish-workstation=no\n")));
    // Every program the test starts, and this process, take this bus as the system bus.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QStringLiteral("unix:path=%1").arg(socket).toUtf8());
    bus.setProgram(QStringLiteral("dbus-daemon"));
    bus.setArguments({QStringLiteral("--config-file=") + dir.filePath(QStringLiteral("bus.conf")), "--nofork", "--nopidfile"});
    bus.start();
    ASSERT_TRUE(waitFor([&] { return QFile::exists(socket); }, 10000)) << "the test's system bus did not start";
  }

  // The daemon keeps its pid file and socket in /run/avahi-daemon: a /run of its own.
  void startAvahi() {
    avahi.setProgram(QStringLiteral("unshare"));
    avahi.setArguments({"--mount", "--propagation", "private", "sh", "-c",
                        "mount -t tmpfs zafrena /run && mkdir /run/avahi-daemon && "
                        "exec avahi-daemon --no-drop-root --no-chroot -f \"$0\"",
                        dir.filePath(QStringLiteral("avahi.conf"))});
    avahi.start();
    ASSERT_TRUE(waitFor([&] {
      QDBusMessage m = QDBusMessage::createMethodCall("org.freedesktop.Avahi", "/", "org.freedesktop.Avahi.Server", "GetState");
      const QDBusMessage r = QDBusConnection::systemBus().call(m, QDBus::Block, 1000);
      return r.type() == QDBusMessage::ReplyMessage && r.arguments().value(0).toInt() == 2;  // running
    }, 20000)) << "avahi-daemon did not start: " << avahi.readAllStandardError().toStdString();
  }

  // A service published by anyone on the network, with its TXT record's lines.
  void publish(const QString& name, const QStringList& txt) {
    auto p = std::make_unique<QProcess>();
    p->start(QStringLiteral("avahi-publish"), QStringList{"-s", name, "_zafrena._tcp", "1500"} + txt);
    ASSERT_TRUE(p->waitForStarted());
    publishers.push_back(std::move(p));
  }

  void TearDown() override {
    for (auto& p : publishers) {
      p->kill();
      p->waitForFinished(5000);
    }
    for (QProcess* p : {&avahi, &bus}) {
      p->kill();
      p->waitForFinished(5000);
    }
  }

  QTemporaryDir dir;
  QProcess bus, avahi;
  std::vector<std::unique_ptr<QProcess>> publishers;
};

QStringList shown(const plataforma::TextBox& box) {
  QStringList out;
  for (const auto& c : box.choices()) out << c.shown;
  return out;
}

TEST_F(Discovery, TheWaitingGameIsListedChosenAndConnectedAndStrangersShowSafely) {
  auto x = std::make_unique<Xvfb>();
  ASSERT_TRUE(x->ok());
  CopiaDelPrograma hostCopy;
  ProgramaEnMarcha host(*x, hostCopy.executable());
  JugadorEnPantalla H(*x, host);
  ASSERT_TRUE(H.findMainWindow());

  JuegoDeDobles h;
  h.layOut(true);
  plataforma::Avahi discovery;
  plataforma::Servicios services = h.services();
  services.discovery = &discovery;
  ZafrenaDePrueba guest(services, h.folder());
  ASSERT_TRUE(guest.Form_Load());

  // No daemon yet (the bus is there): the dialog opens at once, lists nothing, and takes a typed
  // address as always. (With no bus at all, the two players' test connects by typed address.)
  H.menu(QStringLiteral("c"), QStringLiteral("e"));
  ASSERT_TRUE(H.waitTitle(kWaiting));
  // Opened within the click, with no wait for the bus.
  guest.menu(QStringLiteral("mnuChost"))->click();
  auto* d = guest.dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
  ASSERT_NE(d, nullptr);
  d->Ip->typeText(QStringLiteral("127.0.0.1"));
  EXPECT_EQ(d->Ip->Text(), QStringLiteral("127.0.0.1"));
  EXPECT_TRUE(d->Ip->choices().isEmpty());
  d->Command2->click();
  ASSERT_TRUE(waitFor([&] { return guest.dialogo(QStringLiteral("TablaC")) == nullptr; }));
  H.menu(QStringLiteral("c"), QStringLiteral("d"));
  ASSERT_TRUE(H.waitTitle(QStringLiteral("Zafrena - Desconectado.")));

  startAvahi();
  if (HasFatalFailure()) return;
  // Strangers on the network: not ours (no version, another version), too long, control
  // characters, markup.
  publish(QStringLiteral("sin version"), {"nick=Intruso"});
  publish(QStringLiteral("otra version"), {"nick=Futuro", "version=2.0"});
  publish(QStringLiteral("largo"), {"nick=Abcdefghijklmnopqrstuvwxyz", "version=1.9"});
  publish(QStringLiteral("control"), {QStringLiteral("nick=Ma\x01l\x1bo\x7f"), "version=1.9"});
  publish(QStringLiteral("marcas"), {"nick=<b>Hola</b>", "version=1.9"});
  H.menu(QStringLiteral("c"), QStringLiteral("e"));
  ASSERT_TRUE(H.waitTitle(kWaiting));

  guest.menu(QStringLiteral("mnuChost"))->click();
  d = guest.dialogo<vista::dialogos::TablaC>(QStringLiteral("TablaC"));
  ASSERT_NE(d, nullptr);
  const QStringList all{QStringLiteral("<b>Hola</ (%1)").arg(kAddress), QStringLiteral("Abcdefghi (%1)").arg(kAddress),
                        QStringLiteral("Malo (%1)").arg(kAddress), QStringLiteral("Nick (%1)").arg(kAddress)};
  ASSERT_TRUE(waitFor([&] { return shown(*d->Ip) == all; }, 20000)) << shown(*d->Ip).join(" | ").toStdString();
  // The list draws its lines as plain text: markup shows as written.
  EXPECT_EQ(d->Ip->comboBox()->itemData(0, Qt::DisplayRole).toString(), all[0]);

  // The host stops waiting: its line goes; it waits again: the line is back.
  H.menu(QStringLiteral("c"), QStringLiteral("d"));
  ASSERT_TRUE(waitFor([&] { return !shown(*d->Ip).contains(all[3]); }, 20000));
  EXPECT_EQ(shown(*d->Ip), all.mid(0, 3));
  H.menu(QStringLiteral("c"), QStringLiteral("e"));
  ASSERT_TRUE(H.waitTitle(kWaiting));
  ASSERT_TRUE(waitFor([&] { return shown(*d->Ip).contains(all[3]); }, 20000));

  // Choosing it fills the address, and Conectar connects to it.
  d->Ip->choose(static_cast<int>(shown(*d->Ip).indexOf(all[3])));
  EXPECT_EQ(d->Ip->Text(), kAddress);
  d->Command1->click();
  ASSERT_TRUE(H.waitTitle(kConnected));
  ASSERT_TRUE(waitFor([&] { return guest.sesion().conectado(); }));
  EXPECT_TRUE(h.boxes.shown.empty());
}

}  // namespace
