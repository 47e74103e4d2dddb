#include "RealProgram.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

#include "Doubles.h"

namespace testing_support {

Xvfb::Xvfb() {
  int fds[2];
  if (::pipe(fds) != 0) return;
  // Xvfb picks a free display and writes its number to the descriptor.
  m_server.setProgram(QStringLiteral("Xvfb"));
  m_server.setArguments({QStringLiteral("-displayfd"), QString::number(fds[1]), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                         QStringLiteral("tcp")});
  m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_server.setStandardOutputFile(QProcess::nullDevice());
  m_server.setChildProcessModifier([fd = fds[1]] { ::fcntl(fd, F_SETFD, 0); });
  m_server.start();
  ::close(fds[1]);
  QByteArray number;
  QDeadlineTimer deadline(15000);
  ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
  while (!deadline.hasExpired() && !number.endsWith('\n')) {
    char c;
    const ssize_t n = ::read(fds[0], &c, 1);
    if (n == 1) number.append(c);
    else if (n == 0) break;
    else QThread::msleep(10);
  }
  ::close(fds[0]);
  bool ok = false;
  const int d = number.trimmed().toInt(&ok);
  if (ok) m_display = d;
}

Xvfb::~Xvfb() {
  m_server.terminate();
  if (!m_server.waitForFinished(3000)) m_server.kill();
  m_server.waitForFinished(3000);
}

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

ProgramCopy::~ProgramCopy() = default;
QString ProgramCopy::folder() const { return d->dir.path(); }
QString ProgramCopy::executable() const { return file(QStringLiteral("zafrena")); }
QString ProgramCopy::file(const QString& name) const { return QDir(d->dir.path()).filePath(name); }

RunningProgram::RunningProgram(const Xvfb& x, const QString& executable) {
  m_process.setProcessEnvironment(x.environment());
  m_process.setProcessChannelMode(QProcess::ForwardedChannels);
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
  if (m_process.state() == QProcess::NotRunning) return true;
  return m_process.waitForFinished(waitMs);
}

}  // namespace testing_support
