// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Dobles.h"

#include <QtEndian>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QThread>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "plataforma/Pantalla.h"
#include "plataforma/Twips.h"

namespace testing_support {

std::array<qint32, 4> cuentasGuardadas(const QString& path) {
  const QByteArray b = readBytes(path);
  // 86 is where the last count ends: offset 82 plus 4 bytes. A missing file reads as empty and so
  // gives the four -1 too.
  if (b.size() < 86) return {-1, -1, -1, -1};
  // Reads byte by byte in effect, so an offset that is no multiple of 4, such as 41, is fine on
  // any machine.
  auto at = [&](int off) { return qFromLittleEndian<qint32>(b.constData() + off); };
  return {at(0), at(20), at(41), at(82)};
}

QString DialogosDeFicheroConGuion::chooseFolder(QWidget*, const QString& title) {
  // Recorded before the answer is looked up, so a cancelled dialog counts as a call too.
  folderTitles.push_back(title);
  if (folders.empty()) return {};
  QString f = folders.front();
  folders.pop_front();
  return f;
}

QString DialogosDeFicheroConGuion::chooseSaveFile(QWidget*, const QString& title, const QString& folder, const QString& filter) {
  saveCalls.push_back({title, folder, filter});
  if (saveFiles.empty()) return {};
  QString f = saveFiles.front();
  saveFiles.pop_front();
  return f;
}

bool AltavozGrabado::play(const QString& path) {
  // succeed changes only the result; the call is recorded either way.
  played.push_back(path);
  return succeed;
}

bool EscritorioGrabado::startProgram(const QString& program, const QStringList& arguments) {
  started.push_back({program, arguments});
  return succeed;
}

namespace {

// The handle the game holds. Its flag is shared with the Child record, which stays in children
// after the handle is gone, so a test can still read it.
class RecordedChild : public plataforma::ProgramaHijo {
 public:
  explicit RecordedChild(std::shared_ptr<bool> running) : m_running(std::move(running)) {}
  // From here on Child::end() does nothing, so onEnd is not called for a program the game has let
  // go.
  ~RecordedChild() override { *m_running = false; }

 private:
  std::shared_ptr<bool> m_running;
};

}  // namespace

std::unique_ptr<plataforma::ProgramaHijo> EscritorioGrabado::startChild(const QString& program, const QStringList& arguments,
                                                                     std::function<void()> onEnd) {
  // A failed start is recorded as well. Its flag begins as false, so end() on that record never
  // calls onEnd.
  children.push_back({program, arguments, std::make_shared<bool>(succeed), std::move(onEnd)});
  if (!succeed) return nullptr;
  return std::make_unique<RecordedChild>(children.back().running);
}

bool EscritorioGrabado::openUrl(const QString& url) {
  urls.push_back(url);
  return succeed;
}

// Handles the events that are pending and returns without waiting for new ones.
void ProcesoFalso::yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

JuegoDeDobles::JuegoDeDobles() { dir.setAutoRemove(true); }

// The pointers lead to members of this object, so it must outlive whatever uses the services.
plataforma::Servicios JuegoDeDobles::services() {
  return plataforma::Servicios{&boxes, &dialogs, &sound, &shell, &process, &accessibility, &discovery, &router};
}

std::unique_ptr<plataforma::Explorador> DescubrimientoConGuion::explorar() {
  struct Browser : plataforma::Explorador {
    explicit Browser(DescubrimientoConGuion& d) : owner(d) { owner.browser = this; }
    ~Browser() override {
      // A later browser may have taken the place. If A is made, then B, and A is destroyed,
      // browser must still point to B.
      if (owner.browser == this) owner.browser = nullptr;
    }
    DescubrimientoConGuion& owner;
  };
  return std::make_unique<Browser>(*this);
}

void AccesibilidadGrabada::describe(QWidget* control, const QString& text) {
  // Keeps the control's name rather than its pointer, so the record can be read after the control
  // is destroyed.
  described.push_back({control->objectName(), text});
  plataforma::AccesibilidadQt::describe(control, text);
}

QString sourceDir() { return QStringLiteral(ZAFRENA_SOURCE_DIR); }
QString programDir() { return QStringLiteral(ZAFRENA_PROGRAM_DIR); }

void JuegoDeDobles::layOut(bool all) {
  const QString assets = sourceDir() + QStringLiteral("/assets");
  for (const char* name : {"Nick.dat", "Ranking.dat", "zafrena.cfg"}) {
    QFile::copy(assets + QLatin1Char('/') + QLatin1String(name), file(QLatin1String(name)));
    // QFile::copy carries the source's permissions over; from a read-only source tree the copies
    // could not be written without this.
    QFile(file(QLatin1String(name))).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }
  if (!all) return;
  QDirIterator it(assets, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString rel = QDir(assets).relativeFilePath(src);
    // The files copied above, and those a test has already put there, are left as they are.
    if (QFile::exists(file(rel))) continue;
    // QFile::copy creates no folders, so a file in a subfolder needs its folder made first.
    QDir().mkpath(QFileInfo(file(rel)).absolutePath());
    QFile::copy(src, file(rel));
  }
}

QByteArray readBytes(const QString& path) {
  QFile f(path);
  // A file that cannot be opened and an empty one give the same result.
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

::testing::AssertionResult centradoEnLaPantalla(const plataforma::Form& f, int subida) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QMargins marco = plataforma::marcoDe(f);
  // pos() includes the window frame but size() does not, so the frame's margins are added to get
  // the centre of the whole window.
  const QPoint centro = QRect(f.pos(), f.size().grownBy(marco)).center();
  // Screen y grows downwards, so a positive subida moves the expected centre up.
  const QPoint esperado = area.center() - QPoint(0, plataforma::twips::toPixels(subida));
  // The frame the window manager adds is a guess until the window shows: up to a title bar's
  // height either way.
  if ((centro - esperado).manhattanLength() > 24)
    return ::testing::AssertionFailure() << "centred at " << centro.x() << "," << centro.y() << ", not at " << esperado.x()
                                         << "," << esperado.y();
  // Compared in pixels and with no tolerance, unlike the centre.
  if (plataforma::twips::toPixels(f.Left()) != f.x() || plataforma::twips::toPixels(f.Top()) != f.y())
    return ::testing::AssertionFailure() << "Left and Top " << f.Left() << "," << f.Top() << " are not the place "
                                         << f.x() << "," << f.y();
  return ::testing::AssertionSuccess();
}

bool waitFor(const std::function<bool()>& pred, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (!pred()) {
    // Asks once more, so a condition that came true since the last check still counts; pred must
    // bear being called again.
    if (deadline.hasExpired()) return pred();
    // At most 20 ms of events per round, so a steady stream of them cannot keep the deadline from
    // being checked.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(1);
  }
  return true;
}

}  // namespace testing_support
