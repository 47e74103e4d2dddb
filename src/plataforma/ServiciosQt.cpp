// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/ServiciosQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpacerItem>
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
#include "plataforma/CompuertaEventos.h"
#include "plataforma/Pantalla.h"
#include "plataforma/RouterDeCasa.h"
#include "plataforma/SonidoSdl.h"
#include "modelo/Textos.h"

namespace plataforma {

namespace {

// Qt widens a box for its title by its own font's measure, narrower than a window manager's
// title bar: a row that holds nothing but that width goes under everything else.
void anchoDelTitulo(QMessageBox& box) {
  auto* rejilla = qobject_cast<QGridLayout*>(box.layout());
  if (!rejilla) return;
  rejilla->addItem(new QSpacerItem(plataforma::anchoDelTitulo(box.windowTitle()), 0, QSizePolicy::Minimum,
                                   QSizePolicy::Fixed),
                   rejilla->rowCount(), 0, 1, rejilla->columnCount());
}

// Qt's file dialog, made inside the screen and centred on its window.
QString elegir(QFileDialog& dialogo, QWidget* parent) {
  encajar(dialogo, parent);
  const CompuertaEventos::Retencion hold;
  if (dialogo.exec() != QDialog::Accepted) return {};
  return dialogo.selectedFiles().value(0);
}

}  // namespace

int CajasDeMensajeQt::show(const QString& text, int flags, const QString& title) {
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
    anchoDelTitulo(box);
    const CompuertaEventos::Retencion hold;
    box.exec();
    return box.clickedButton() == yes ? mb::Yes : mb::No;
  }
  box.setDefaultButton(box.addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole));
  anchoDelTitulo(box);
  const CompuertaEventos::Retencion hold;
  box.exec();
  return mb::Ok;
}

QString DialogosDeFicheroQt::chooseFolder(QWidget* parent, const QString& title) {
  QFileDialog dialogo(parent, title);
  dialogo.setFileMode(QFileDialog::Directory);
  dialogo.setOption(QFileDialog::ShowDirsOnly);
  return elegir(dialogo, parent);
}

QString DialogosDeFicheroQt::chooseSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter) {
  QFileDialog dialogo(parent, title, folder, filter);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  // The game asks before it replaces a file, so the dialog does not.
  dialogo.setOption(QFileDialog::DontConfirmOverwrite);
  return elegir(dialogo, parent);
}

bool EscritorioQt::startProgram(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

namespace {

class ProgramaHijoQt : public ProgramaHijo {
 public:
  ProgramaHijoQt(std::unique_ptr<QProcess> process, std::function<void()> onEnd)
      : m_process(std::move(process)), m_handle(std::make_unique<QObject>()) {
    // From an event of its own, not from inside the process's signal, so it may drop this
    // handle; a handle gone before then takes the pending call with it.
    QObject::connect(m_process.get(), &QProcess::finished, m_handle.get(),
                     [handle = m_handle.get(), onEnd = std::move(onEnd)] { QTimer::singleShot(0, handle, onEnd); });
  }
  ~ProgramaHijoQt() override {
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

std::unique_ptr<ProgramaHijo> EscritorioQt::startChild(const QString& program, const QStringList& arguments,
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
  return std::make_unique<ProgramaHijoQt>(std::move(process), std::move(onEnd));
}

bool EscritorioQt::openUrl(const QString& url) { return QDesktopServices::openUrl(QUrl(url)); }

void EscritorioQt::askAttention(QWidget* window) {
  // A box or a dialog of the game in front: the player is here already.
  if (QApplication::activeWindow()) return;
  QApplication::alert(window, 0);
}

void ProcesoQt::yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void ProcesoQt::endNow() {
  std::fflush(nullptr);
  ::_exit(0);
}

QDateTime ProcesoQt::now() { return QDateTime::currentDateTime(); }

int ProcesoQt::draw(int cases) { return static_cast<int>(QRandomGenerator::global()->bounded(cases)); }

void AccesibilidadQt::describe(QWidget* control, const QString& text) {
  // Qt hands the change to assistive technology itself (QAccessible::updateAccessibility with
  // a DescriptionChanged event) whenever a screen reader is listening.
  control->setAccessibleDescription(text);
}

ServiciosReales::ServiciosReales()
    : messages(std::make_unique<CajasDeMensajeQt>()),
      files(std::make_unique<DialogosDeFicheroQt>()),
      sound(std::make_unique<SonidoSdl>()),
      shell(std::make_unique<EscritorioQt>()),
      process(std::make_unique<ProcesoQt>()),
      accessibility(std::make_unique<AccesibilidadQt>()),
      discovery(std::make_unique<Avahi>()),
      router(std::make_unique<RouterDeCasa>()) {}

ServiciosReales::~ServiciosReales() = default;

Servicios ServiciosReales::services() const {
  return Servicios{messages.get(), files.get(), sound.get(), shell.get(), process.get(), accessibility.get(),
                  discovery.get(), router.get()};
}

}  // namespace plataforma
