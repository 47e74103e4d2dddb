// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program as a blind player has it: through the desktop's accessibility bus (a session
// D-Bus and at-spi2 of the test's own, the program with its accessibility on, a listener made
// with pyatspi as screen readers are). Tab leaves the nickname box and reaches the board; a
// whole game is won with the arrows and Enter on the board; the result is heard before its box
// is answered; the windows are a frame, a dialog and an alert.

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "PeerSession.h"

using namespace testing_support;

namespace {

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

}  // namespace

TEST(ScreenReader, AWholeGameWonFromTheBoardWithTheKeyboardAndHeard) {
  Buses buses;
  ASSERT_TRUE(buses.ok()) << buses.problem.toStdString();
  // The program and the listener find the accessibility bus through the session bus; the
  // program's bridge is on without a screen reader having said so on that bus.
  qputenv("DBUS_SESSION_BUS_ADDRESS", buses.sesion.toUtf8());
  qunsetenv("AT_SPI_BUS_ADDRESS");
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
  // Nor from some display's root window: only the test's own buses.
  entorno.remove(QStringLiteral("DISPLAY"));
  Oyente oyente(entorno);
  ASSERT_TRUE(oyente.listo) << "the listener did not start";

  PeerSession s;
  ASSERT_TRUE(s.ready) << s.problem.toStdString();
  s.player->focusMain();

  // From the nickname box, Tab goes through the chat frame to the board, in the main window.
  const int nick = oyente.foco(QStringLiteral("Nick"));
  ASSERT_GE(nick, 0) << "the nickname box never had the focus:\n" << oyente.todo();
  EXPECT_EQ(oyente.lineas[nick][3], QStringLiteral("frame")) << "the main window";
  int desde = nick;
  for (const char* siguiente : {"Borrar Chat", "Conversación", "Mensaje", "Tablero"}) {
    s.player->key(QStringLiteral("Tab"));
    const int i = oyente.foco(QString::fromUtf8(siguiente), desde + 1);
    ASSERT_GT(i, desde) << "Tab did not reach " << siguiente << ":\n" << oyente.todo();
    desde = i;
  }
  EXPECT_EQ(oyente.lineas[desde][1], QStringLiteral("canvas")) << "the board";

  // The connection's title is heard as the window's new name.
  desde = oyente.size();
  ASSERT_TRUE(s.hostAndGreet());
  EXPECT_GE(oyente.espera([](const QStringList& l) { return l.size() >= 3 && l[0] == QLatin1String("nombre") &&
                                                            l[2] == titles::Connected; },
                          15000, desde),
            0)
      << oyente.todo();
  ASSERT_TRUE(s.programPlaysYellow(true));

  // The first column, from the edge; each Enter drops there, the peer answers next to it.
  s.player->key(QStringLiteral("Home"));
  EXPECT_GE(oyente.descripcion(QStringLiteral("Columna 1, vacía."), desde), 0) << oyente.todo();
  // After each move the news comes first: whose turn, the move just made; then the rest.
  const auto tras = [](const QString& turno, const QString& noticia, const QString& otra) {
    QStringList frases{turno, noticia, QStringLiteral("Juegas con las amarillas. Partida de reto."), otra};
    frases.removeAll(QString());
    return frases.join(QLatin1Char(' '));
  };
  const auto propia = [](int fila) { return QStringLiteral("Tu última jugada: columna 1, fila %1.").arg(fila); };
  const auto contraria = [](int fila) {
    return fila ? QStringLiteral("Última jugada del adversario: columna 2, fila %1.").arg(fila) : QString();
  };
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    s.player->key(QStringLiteral("Return"));
    EXPECT_EQ(s.peer.read(2), QByteArray::number(10 + row));
    ASSERT_TRUE(s.shows(1, row, Shown::Yellow));
    EXPECT_GE(oyente.descripcion(tras(QStringLiteral("Le toca al adversario."), propia(row), contraria(row - 1)), desde), 0)
        << oyente.todo();
    ASSERT_TRUE(s.peerDrops(2, row, Shown::Red));
    EXPECT_GE(oyente.descripcion(tras(QStringLiteral("Te toca mover."), contraria(row), propia(row)), desde), 0)
        << oyente.todo();
  }
  s.player->key(QStringLiteral("Right"));
  EXPECT_GE(oyente.descripcion(QStringLiteral("Columna 2, 3 fichas, desde abajo: roja, roja, roja."), desde), 0)
      << oyente.todo();
  s.player->key(QStringLiteral("Left"));
  desde = oyente.size();
  s.player->key(QStringLiteral("Return"));
  EXPECT_EQ(s.peer.read(10), QByteArray("14PierdesR"));
  // Heard while the box is still up, and the box is an alert.
  const int ganado = oyente.descripcion(QStringLiteral("Has ganado."), desde);
  EXPECT_GE(ganado, 0) << oyente.todo();
  EXPECT_FALSE(s.player->waitWindow(titles::Box).isEmpty()) << "no \"Ud. gana.\" box";
  EXPECT_GE(oyente.espera([](const QStringList& l) { return l.size() >= 5 && l[0] == QLatin1String("foco") &&
                                                            l[3] == QLatin1String("alert"); },
                          15000, desde),
            0)
      << "the box is no alert:\n"
      << oyente.todo();
  EXPECT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return")));
  EXPECT_GT(oyente.descripcion(QStringLiteral("No hay ninguna partida en curso."), ganado), ganado) << oyente.todo();
  EXPECT_EQ(s.counts(), (Counts{1, 1, 0, 0}));

  // The About box is a dialog.
  desde = oyente.size();
  s.player->focusMain();
  s.player->menu(QStringLiteral("y"), QStringLiteral("c"));
  const int acerca = oyente.foco(QStringLiteral("Aceptar"), desde);
  ASSERT_GE(acerca, 0) << oyente.todo();
  EXPECT_EQ(oyente.lineas[acerca][3], QStringLiteral("dialog")) << oyente.todo();
  s.player->key(QStringLiteral("Return"));
}
