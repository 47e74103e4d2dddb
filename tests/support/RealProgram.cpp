/*
 * Runs the real program for tests: it starts a virtual X server on an unused display, copies the
 * program folder to a temporary directory and launches an executable as a child process.
 * environment() carries the display number to the helper commands and to a program started on that
 * server, so the server must be up first. The window queries run command-line tools through run()
 * and parse their text output. Destructors end the server and the program, and the copied folder
 * goes with its ProgramCopy, which should therefore outlive the program started from it.
 */
#include "RealProgram.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include "Doubles.h"

namespace testing_support {

// Seeding with the process id gives parallel test processes different sequences. A second server
// in the same process draws the same numbers again and gets past the taken ones through the file
// checks.
Xvfb::Xvfb() {
  // A display number is chosen here rather than by the server: a server started elsewhere
  // in a private /tmp can hold a socket whose lock file this one does not see.
  QRandomGenerator rng(static_cast<quint32>(QCoreApplication::applicationPid()));
  for (int attempt = 0; attempt < 8 && m_display < 0; ++attempt) {
    // bounded(800) yields 0 to 799, so the displays tried are 100 to 899.
    const int n = 100 + static_cast<int>(rng.bounded(800));
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      continue;
    start(n);
    if (m_display < 0) continue;
    QProcess probe;
    probe.setProcessEnvironment(environment());
    probe.start(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")});
    // A socket file alone does not prove that the server accepts clients, so a real client has to
    // succeed while our own server process is still running.
    const bool answers = probe.waitForFinished(5000) && probe.exitCode() == 0 && m_server.state() == QProcess::Running;
    if (answers) return;
    // Without this reset the loop condition would end the search on the number of a stopped
    // server.
    m_display = -1;
    stop();
  }
}

void Xvfb::start(int display) {
  m_server.setProgram(QStringLiteral("Xvfb"));
  m_server.setArguments({QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
  m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_server.setStandardOutputFile(QProcess::nullDevice());
  m_server.start();
  if (!m_server.waitForStarted(5000)) return;
  // Ready once its socket is there; a server that lost the display exits instead.
  QDeadlineTimer deadline(15000);
  const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
  while (!deadline.hasExpired() && m_server.state() == QProcess::Running) {
    if (QFile::exists(socket)) {
      m_display = display;
      return;
    }
    QThread::msleep(20);
  }
}

void Xvfb::stop() {
  if (m_server.state() == QProcess::NotRunning) return;
  // A polite termination lets the server remove its socket and lock file; the kill comes only
  // after three seconds.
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
  return env;
}

// On a timeout the command is killed and whatever it had printed is returned. The exit code is not
// reported, so an empty result can also mean failure.
QString Xvfb::run(const QString& program, const QStringList& args, int timeoutMs) const {
  QProcess p;
  p.setProcessEnvironment(environment());
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(1000);
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList Xvfb::windows(const QString& titleRegex, bool onlyVisible) const {
  QStringList args;
  args << QStringLiteral("search");
  if (onlyVisible) args << QStringLiteral("--onlyvisible");
  args << QStringLiteral("--name") << titleRegex;
  // One id per line: "12\n34\n" gives two entries, and no output gives an empty list.
  return run(QStringLiteral("xdotool"), args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString Xvfb::title(const QString& windowId) const {
  return run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), windowId}).trimmed();
}

bool Xvfb::screenshot(const QString& pngPath) const {
  run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), pngPath}, 20000);
  return QFile::exists(pngPath);
}

struct ProgramCopy::Impl {
  QTemporaryDir dir;
};

ProgramCopy::ProgramCopy() : d(std::make_unique<Impl>()) {
  const QString from = programDir();
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString rel = QDir(from).relativeFilePath(src);
    const QString dst = file(rel);
    QDir().mkpath(QFileInfo(dst).absolutePath());
    QFile::copy(src, dst);
    // The copy takes over the source's permissions, so a read-only source would otherwise leave a
    // file its owner cannot write.
    QFile(dst).setPermissions(QFileInfo(src).permissions() | QFile::WriteOwner);
  }
  // A fresh player: the first-run files, not whatever the build folder has by now.
  for (const char* name : {"Nick.dat", "Ranking.dat", "zafrena.cfg"}) {
    const QString dst = file(QLatin1String(name));
    // QFile::copy does not overwrite an existing file.
    QFile::remove(dst);
    QFile::copy(sourceDir() + QStringLiteral("/assets/") + QLatin1String(name), dst);
    QFile(dst).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
}

// Defaulted here because unique_ptr needs the complete Impl to delete it.
ProgramCopy::~ProgramCopy() = default;
QString ProgramCopy::folder() const { return d->dir.path(); }
QString ProgramCopy::executable() const { return file(QStringLiteral("zafrena")); }
QString ProgramCopy::file(const QString& name) const { return QDir(d->dir.path()).filePath(name); }

// Returns once the process has started, which may be before any window shows; callers wait for the
// window themselves.
RunningProgram::RunningProgram(const Xvfb& x, const QString& executable) {
  m_process.setProcessEnvironment(x.environment());
  m_process.setProcessChannelMode(QProcess::ForwardedChannels);
  m_process.start(executable, {});
  m_process.waitForStarted(10000);
}

RunningProgram::RunningProgram(const QProcessEnvironment& env, const QString& executable, const Account& as) {
  m_process.setProcessEnvironment(env);
  m_process.setProcessChannelMode(QProcess::ForwardedChannels);
  runAs(m_process, as);
  m_process.start(executable, {});
  m_process.waitForStarted(10000);
}

RunningProgram::~RunningProgram() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.kill();
    m_process.waitForFinished(5000);
  }
}

bool RunningProgram::finished(int waitMs) {
  // waitForFinished returns false for a process that is not running, which would read as still
  // busy.
  if (m_process.state() == QProcess::NotRunning) return true;
  return m_process.waitForFinished(waitMs);
}

}  // namespace testing_support
