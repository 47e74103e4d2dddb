// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/QtServices.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

#include "plataforma/Avahi.h"
#include "plataforma/EventGate.h"
#include "plataforma/RouterDeCasa.h"
#include "plataforma/SdlSound.h"
#include "modelo/Textos.h"

namespace plataforma {

int QtMessageBoxes::show(const QString& text, int flags, const QString& title) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);
  QString shown = text;
  box.setText(shown.replace(modelo::kSalto, QStringLiteral("\n")));
  const int icon = flags & 0x70;
  box.setIcon(icon == mb::Critical ? QMessageBox::Critical
              : icon == mb::Question ? QMessageBox::Question
              : icon == 48 ? QMessageBox::Warning
              : icon == mb::Information ? QMessageBox::Information
                                        : QMessageBox::NoIcon);
  const bool yesNo = (flags & 0x0F) == mb::YesNo;
  if (yesNo) {
    QPushButton* yes = box.addButton(QStringLiteral("&Sí"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton((flags & mb::DefaultSecond) ? no : yes);
    box.setEscapeButton(no);
    const EventGate::Hold hold;
    box.exec();
    return box.clickedButton() == yes ? mb::Yes : mb::No;
  }
  box.setDefaultButton(box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
  const EventGate::Hold hold;
  box.exec();
  return mb::Ok;
}

QString QtFileDialogs::chooseFolder(QWidget* parent, const QString& title) {
  const EventGate::Hold hold;
  return QFileDialog::getExistingDirectory(parent, title);
}

QString QtFileDialogs::chooseSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter) {
  const EventGate::Hold hold;
  // The game asks before it replaces a file, so the dialog does not.
  return QFileDialog::getSaveFileName(parent, title, folder, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

bool QtShell::startProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

namespace {

class QtChildProgram : public ChildProgram {
 public:
  QtChildProgram(std::unique_ptr<QProcess> process, std::function<void()> onEnd)
      : m_process(std::move(process)), m_handle(std::make_unique<QObject>()) {
    // From an event of its own, not from inside the process's signal, so it may drop this
    // handle; a handle gone before then takes the pending call with it.
    QObject::connect(m_process.get(), &QProcess::finished, m_handle.get(),
                     [handle = m_handle.get(), onEnd = std::move(onEnd)] { QTimer::singleShot(0, handle, onEnd); });
  }
  ~QtChildProgram() override {
    m_handle.reset();
    // The process object outlives the handle until its program is gone, so the window never
    // waits here; the application deletes it at the latest.
    QProcess* p = m_process.release();
    p->setParent(QCoreApplication::instance());
    if (p->state() == QProcess::NotRunning) {
      p->deleteLater();
      return;
    }
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    QTimer::singleShot(2000, p, [p] { p->kill(); });
    p->terminate();
  }

 private:
  std::unique_ptr<QProcess> m_process;
  std::unique_ptr<QObject> m_handle;
};

}  // namespace

std::unique_ptr<ChildProgram> QtShell::startChild(const QString& program, const QStringList& arguments,
                                                  std::function<void()> onEnd) {
  auto process = std::make_unique<QProcess>();
  process->setProgram(program);
  process->setArguments(arguments);
  // What it says goes where the game's own messages go; nothing is left unread in a pipe.
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->setStandardInputFile(QProcess::nullDevice());
#ifdef Q_OS_LINUX
  // The game may end without running a destructor (its exit, a crash, a kill): the kernel then
  // ends the child. A game gone before this ran has already missed its chance to.
  const pid_t game = ::getpid();
  process->setChildProcessModifier([game] {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != game) ::_exit(1);
  });
#endif
  process->start();
  if (!process->waitForStarted(10000)) return nullptr;
  return std::make_unique<QtChildProgram>(std::move(process), std::move(onEnd));
}

bool QtShell::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

void QtShell::askAttention(QWidget* window) {
  // A box or a dialog of the game in front: the player is here already.
  if (QApplication::activeWindow()) return;
  QApplication::alert(window, 0);
}

void QtProcess::yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtProcess::endNow() {
  std::fflush(nullptr);
  ::_exit(0);
}

QDateTime QtProcess::now() { return QDateTime::currentDateTime(); }

void QtAccessibility::describe(QWidget* control, const QString& text) {
  // Qt hands the change to assistive technology itself (QAccessible::updateAccessibility with
  // a DescriptionChanged event) whenever a screen reader is listening.
  control->setAccessibleDescription(text);
}

RealServices::RealServices()
    : messages(std::make_unique<QtMessageBoxes>()),
      files(std::make_unique<QtFileDialogs>()),
      sound(std::make_unique<SdlSound>()),
      shell(std::make_unique<QtShell>()),
      process(std::make_unique<QtProcess>()),
      accessibility(std::make_unique<QtAccessibility>()),
      discovery(std::make_unique<Avahi>()),
      router(std::make_unique<RouterDeCasa>()) {}

RealServices::~RealServices() = default;

Services RealServices::services() const {
  return Services{messages.get(), files.get(), sound.get(), shell.get(), process.get(), accessibility.get(),
                  discovery.get(), router.get()};
}

}  // namespace plataforma
