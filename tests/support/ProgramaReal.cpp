// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProgramaReal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include "Dobles.h"

namespace testing_support {

namespace {
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
}  // namespace

Xvfb::Xvfb(int firstDisplay) {
  // A display number is chosen here rather than by the server: a server started elsewhere
  // in a private /tmp can hold a socket whose lock file this one does not see.
  QRandomGenerator rng(static_cast<quint32>(QCoreApplication::applicationPid()));
  for (int attempt = 0; attempt < 12 && m_display < 0; ++attempt) {
    const int n = attempt == 0 && firstDisplay >= 0 ? firstDisplay : 100 + static_cast<int>(rng.bounded(800));
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      continue;
    start(n);
    if (m_display < 0) continue;
    // It answers, with its own screen: a client is not talking to some other server.
    const QString size = run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}, 30000).trimmed();
    if (size == QStringLiteral("%1 %2").arg(kScreenWidth).arg(kScreenHeight) && running()) return;
    m_display = -1;
    stop();
  }
}

void Xvfb::start(int display) {
  // -displayfd: the server writes its display number once it is ready for clients. -nopn: a
  // server that cannot take every socket of the display (another server, elsewhere on the
  // machine, holds one) exits rather than run half reachable.
  m_server.setProgram(QStringLiteral("Xvfb"));
  m_server.setArguments({QStringLiteral(":%1").arg(display), QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-nopn"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
  m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_server.start();
  if (!m_server.waitForStarted(10000)) return;
  QByteArray answer;
  QDeadlineTimer deadline(60000);
  while (!answer.contains('\n') && m_server.state() == QProcess::Running && !deadline.hasExpired()) {
    if (m_server.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) answer += m_server.readAllStandardOutput();
  }
  answer += m_server.readAllStandardOutput();
  if (m_server.state() == QProcess::Running && answer.trimmed() == QByteArray::number(display)) m_display = display;
}

void Xvfb::stop() {
  for (auto& c : m_clients) {
    c->kill();
    c->waitForFinished(3000);
  }
  m_clients.clear();
  if (m_server.state() == QProcess::NotRunning) return;
  m_server.terminate();
  if (!m_server.waitForFinished(3000)) m_server.kill();
  m_server.waitForFinished(3000);
}

Xvfb::~Xvfb() { stop(); }

QProcessEnvironment Xvfb::environment() const {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("DISPLAY"), display());
  env.remove(QStringLiteral("QT_QPA_PLATFORM"));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
  env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("0"));
  env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
  // The machine's own system bus is never reached: no bus unless the test made one.
  if (!env.contains(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS")))
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/zafrena-sin-bus"));
  return env;
}

QString Xvfb::run(const QString& program, const QStringList& args, int timeoutMs) const {
  // A client's connection now and then fails at once while the server runs: tried again.
  for (int attempt = 0;; ++attempt) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
      p.kill();
      p.waitForFinished(1000);
    }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QByteArray err = p.readAllStandardError();
    const bool noDisplay = p.exitCode() != 0 && (err.contains("open display") || err.contains("connect to display"));
    if (!noDisplay || attempt >= 4 || !running()) return out;
  }
}

QStringList Xvfb::windows(const QString& titleRegex, bool onlyVisible) const {
  QStringList args;
  args << QStringLiteral("search");
  if (onlyVisible) args << QStringLiteral("--onlyvisible");
  args << QStringLiteral("--name") << titleRegex;
  return run(QStringLiteral("xdotool"), args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString Xvfb::title(const QString& windowId) const {
  return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), windowId}).trimmed();
}

bool Xvfb::startOn(QProcess& p, const QString& program, const QStringList& args, const std::function<bool()>& ready) {
  // A client's connection now and then fails at once while the server runs: started again.
  for (int attempt = 0; attempt < 4 && running(); ++attempt) {
    p.setProcessEnvironment(environment());
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.start(program, args);
    if (!p.waitForStarted(10000)) return false;
    waitFor([&] { return p.state() == QProcess::NotRunning || ready(); }, 30000);
    if (p.state() == QProcess::Running) return ready();
    const QByteArray err = p.readAllStandardError();
    std::fwrite(err.constData(), 1, static_cast<size_t>(err.size()), stderr);
    // Xlib's clients say "open display", openbox "open the display".
    if (!err.contains("open display") && !err.contains("open the display") && !err.contains("connect to display"))
      return false;
  }
  return false;
}

bool Xvfb::startWindowManager() {
  auto wm = std::make_unique<QProcess>();
  const bool ok = startOn(*wm, QStringLiteral("openbox"), {QStringLiteral("--sm-disable")}, [&] {
    return run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
        .contains(QStringLiteral("window id"));
  });
  m_clients.push_back(std::move(wm));
  return ok;
}

QString Xvfb::startClient(const QString& program, const QStringList& args, const QString& titleRegex) {
  auto client = std::make_unique<QProcess>();
  QString id;
  startOn(*client, program, args, [&] {
    const QStringList ids = windows(titleRegex);
    id = ids.isEmpty() ? QString() : ids.last();
    return !id.isEmpty();
  });
  m_clients.push_back(std::move(client));
  return id;
}

QStringList Xvfb::wmState(const QString& windowId) const {
  // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_A, _NET_WM_STATE_B", or "... not found."
  const QString out = run(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_WM_STATE")});
  const qsizetype eq = out.indexOf(QLatin1Char('='));
  if (eq < 0) return {};
  QStringList atoms = out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (QString& a : atoms) a = a.trimmed();
  return atoms;
}

QString Xvfb::activeWindow() const { return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed(); }

bool Xvfb::screenshot(const QString& pngPath) const {
  run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), pngPath}, 20000);
  return QFile::exists(pngPath);
}

QString Xvfb::clipboard() const {
  return run(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}

struct CopiaDelPrograma::Impl {
  QTemporaryDir dir;
};

CopiaDelPrograma::CopiaDelPrograma() : d(std::make_unique<Impl>()) {
  const QString from = programDir();
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString rel = QDir(from).relativeFilePath(src);
    const QString dst = file(rel);
    QDir().mkpath(QFileInfo(dst).absolutePath());
    QFile::copy(src, dst);
    QFile(dst).setPermissions(QFileInfo(src).permissions() | QFile::WriteOwner);
  }
  // A fresh player: the first-run files, not whatever the build folder has by now.
  for (const char* name : {"Nick.dat", "Ranking.dat", "zafrena.cfg"}) {
    const QString dst = file(QLatin1String(name));
    QFile::remove(dst);
    QFile::copy(sourceDir() + QStringLiteral("/assets/") + QLatin1String(name), dst);
    QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
}

CopiaDelPrograma::~CopiaDelPrograma() = default;
QString CopiaDelPrograma::folder() const { return d->dir.path(); }
QString CopiaDelPrograma::executable() const { return file(QStringLiteral("zafrena")); }
QString CopiaDelPrograma::file(const QString& name) const { return QDir(d->dir.path()).filePath(name); }

ProgramaEnMarcha::ProgramaEnMarcha(const Xvfb& x, const QString& executable, const std::function<void()>& antesDeRepetir,
                               const std::function<void()>& enElHijo) {
  if (enElHijo) m_process.setChildProcessModifier(enElHijo);
  // What the program says on its error output is passed on, and kept to tell why it ended.
  QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process, [this] {
    const QByteArray e = m_process.readAllStandardError();
    m_errors += e;
    std::fwrite(e.constData(), 1, static_cast<size_t>(e.size()), stderr);
  });
  const auto showsAWindow = [&] {
    return !x.run(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--pid"), QString::number(pid())})
                .trimmed()
                .isEmpty();
  };
  // Started once it shows a window (its main window or a box). A client's connection now and
  // then fails at once while the server runs; such a start ends at once and is made again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt > 0 && antesDeRepetir) antesDeRepetir();
    m_errors.clear();
    m_process.setProcessEnvironment(x.environment());
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    m_process.start(executable, {});
    if (!m_process.waitForStarted(10000)) return;
    waitFor([&] { return m_process.state() == QProcess::NotRunning || showsAWindow(); }, 30000);
    if (m_process.state() == QProcess::NotRunning) m_errors += m_process.readAllStandardError();
    if (m_process.state() == QProcess::Running || !m_errors.contains("could not connect to display")) return;
  }
}

ProgramaEnMarcha::ProgramaEnMarcha(const QProcessEnvironment& env, const QString& executable, const Cuenta& as) {
  m_process.setProcessEnvironment(env);
  m_process.setProcessChannelMode(QProcess::ForwardedChannels);
  runAs(m_process, as);
  m_process.start(executable, {});
  m_process.waitForStarted(10000);
}

ProgramaEnMarcha::~ProgramaEnMarcha() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

bool ProgramaEnMarcha::finished(int waitMs) {
  if (m_process.state() == QProcess::NotRunning) return true;
  return m_process.waitForFinished(waitMs);
}

}  // namespace testing_support
