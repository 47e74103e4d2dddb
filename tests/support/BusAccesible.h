// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The desktop's accessibility bus of a test's own, and a listener on it that writes what a
// screen reader would hear (see tests/tools/oyente_atspi.py).

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "Dobles.h"

namespace testing_support {

// A private session bus and the accessibility bus that at-spi-bus-launcher starts beside it.
// Programs find the accessibility bus as on a desktop, by asking org.a11y.Bus on the session
// bus: Qt 6.4 connects to an AT_SPI_BUS_ADDRESS given in the environment but never turns its
// bridge on, so the program would never register with the registry.
class Buses {
 public:
  Buses() {
    m_sesion.setProgram(QStringLiteral("dbus-daemon"));
    m_sesion.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    m_sesion.start();
    if (!waitFor([&] { return m_sesion.waitForReadyRead(100) && m_sesion.canReadLine(); }, 10000)) {
      problem = QStringLiteral("no session bus");
      return;
    }
    sesion = QString::fromUtf8(m_sesion.readLine().trimmed());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sesion);
    // Not on any display: it would write its address on that display's root window.
    env.remove(QStringLiteral("DISPLAY"));
    // Its socket in a folder of its own, not the shared ~/.cache/at-spi/bus of other runs.
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    m_lanzador.setProcessEnvironment(env);
    m_lanzador.setProcessChannelMode(QProcess::ForwardedChannels);
    m_lanzador.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"), {QStringLiteral("--launch-immediately")});
    const auto enviar = [&](const QStringList& args) {
      QProcess q;
      q.setProcessEnvironment(env);
      q.start(QStringLiteral("dbus-send"),
              QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply=literal")} + args);
      q.waitForFinished(5000);
      return q.exitCode() == 0 ? QString::fromUtf8(q.readAllStandardOutput().trimmed()) : QString();
    };
    // Asked only once the launcher holds its name: asked before, the session bus would start a
    // second launcher by activation, with the bus's environment.
    if (!waitFor(
            [&] {
              return m_lanzador.state() == QProcess::Running &&
                     enviar({QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                             QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:org.a11y.Bus")})
                         .endsWith(QLatin1String("true"));
            },
            15000)) {
      problem = QStringLiteral("no at-spi-bus-launcher on the session bus");
      return;
    }
    accesible = enviar({QStringLiteral("--dest=org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        QStringLiteral("org.a11y.Bus.GetAddress")});
    if (accesible.isEmpty()) problem = QStringLiteral("no accessibility bus");
  }
  ~Buses() {
    for (QProcess* p : {&m_lanzador, &m_sesion}) {
      p->terminate();
      if (!p->waitForFinished(3000)) p->kill();
      p->waitForFinished(3000);
    }
  }
  bool ok() const { return problem.isEmpty(); }
  // From now on the programs this test starts, and the listener in the environment returned,
  // find the accessibility bus through the session bus; the programs' bridge is on without a
  // screen reader having said so on that bus.
  QProcessEnvironment usar() const {
    qputenv("DBUS_SESSION_BUS_ADDRESS", sesion.toUtf8());
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    // Nor from some display's root window: only the test's own buses.
    entorno.remove(QStringLiteral("DISPLAY"));
    return entorno;
  }
  QString sesion, accesible, problem;

 private:
  QTemporaryDir m_runtime;
  QProcess m_sesion, m_lanzador;
};

// What a screen reader would hear, one line an event (see tests/tools/oyente_atspi.py).
class Oyente {
 public:
  explicit Oyente(const QProcessEnvironment& env) {
    m_p.setProcessEnvironment(env);
    m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_p.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral(ZAFRENA_SOURCE_DIR "/tests/tools/oyente_atspi.py")});
    listo = espera([](const QStringList& l) { return l.first() == QLatin1String("listo"); }, 15000) >= 0;
  }
  ~Oyente() {
    m_p.closeWriteChannel();
    if (!m_p.waitForFinished(3000)) m_p.kill();
    m_p.waitForFinished(3000);
  }
  // The index of the first line from `desde` on whose fields match; -1 when none came in time.
  int espera(const std::function<bool(const QStringList&)>& cumple, int timeoutMs = 15000, int desde = 0) {
    int hallada = -1;
    waitFor(
        [&] {
          m_p.waitForReadyRead(50);
          while (m_p.canReadLine()) lineas.push_back(QString::fromUtf8(m_p.readLine()).chopped(1).split(QLatin1Char('|')));
          for (int i = desde; i < int(lineas.size()) && hallada < 0; ++i)
            if (cumple(lineas[i])) hallada = i;
          return hallada >= 0;
        },
        timeoutMs);
    return hallada;
  }
  // The first focus event from `desde` on.
  int foco(const QString& nombre, int desde = 0) {
    return espera([&](const QStringList& l) { return l.size() >= 5 && l[0] == QLatin1String("foco") && l[2] == nombre; },
                  15000, desde);
  }
  int descripcion(const QString& texto, int desde = 0) {
    return espera(
        [&](const QStringList& l) { return l.size() >= 4 && l[0] == QLatin1String("descripcion") && l[3] == texto; }, 15000,
        desde);
  }
  int size() const { return int(lineas.size()); }
  std::string todo() const {
    QStringList t;
    for (const QStringList& l : lineas) t << l.join(QLatin1Char('|'));
    return t.join(QLatin1Char('\n')).toStdString();
  }
  std::vector<QStringList> lineas;
  bool listo = false;

 private:
  QProcess m_p;
};

}  // namespace testing_support
