// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Acerca.h"

#include <QFont>
#include <QPainter>

#include "vista/dialogos/Ajustes.h"
#include "vista/Zafrena.h"
#include "modelo/Textos.h"

namespace vista::dialogos {

namespace {

// Builds the About box and answers its few events. The constructor places the controls at fixed
// coordinates, turns two labels into links and connects the form's events to the methods below. A
// click on a link hands an address to the desktop through the main window's services, and a
// refusal ends in a message box owned by the main window. Closing goes through Unload to
// Form_Unload, which detaches the box from the main window before it is deleted.
void asEnlace(plataforma::Label& l, std::function<void()> click) {
  QFont f = l.font();
  f.setUnderline(true);
  l.setFont(f);
  l.setColor(QColor(0, 0, 255));
  l.setPuntero(Qt::PointingHandCursor);
  l.onClick = std::move(click);
}

// Makes a control from its constructor arguments and names it in one step. The form is passed as
// the parent, but the unique_ptr member is the owner: the members are destroyed before the base
// class, so the parent no longer lists these children when its own turn comes.
template <typename T, typename... A>
std::unique_ptr<T> control(const char* name, A&&... args) {
  auto c = std::make_unique<T>(std::forward<A>(args)...);
  c->setName(QString::fromLatin1(name));
  return c;
}

}  // namespace

QPixmap imagenPrograma() {
  QPixmap p(32, 32);
  p.fill(QColor(0, 0, 255));
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(0xFF, 0x00, 0x33));
  // With antialiasing, a pen one pixel wide covers whole pixels only when its path runs through
  // pixel centres. The edge at 2.5 is drawn from 2 to 3 and the one at 19.5 from 19 to 20, so the
  // outline stays sharp.
  painter.drawEllipse(QRectF(2.5, 2.5, 17, 17));
  painter.setBrush(QColor(0xFF, 0xFF, 0x00));
  // Drawn second, the yellow disc covers the red one where they overlap, between 12.5 and 19.5 on
  // both axes.
  painter.drawEllipse(QRectF(12.5, 12.5, 17, 17));
  return p;
}

Acerca::Acerca(Zafrena& main) : plataforma::Form(plataforma::Form::Kind::Dialog, &main), m_main(main) {
  setObjectName(QStringLiteral("Acerca"));
  setCaption(QStringLiteral("Acerca de Zafrena"));

  Image1 = control<plataforma::Image>("Image1", this, false);
  Image1->Move(120, 120, 540, 540);
  Image1->setBordeHundido(true);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPicture(imagenPrograma());

  Label1 = control<plataforma::Label>("Label1", this, QStringLiteral("Zafrena"));
  Label1->Move(720, 120, 3375, 495);
  QFont titulo;
  // Without Comic Sans the "fantasy" fallback can be a font of symbols: fall back to plain sans.
  titulo.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"), QStringLiteral("Liberation Sans")});
  titulo.setStyleHint(QFont::SansSerif);
  titulo.setPointSize(18);
  titulo.setBold(true);
  titulo.setItalic(true);
  Label1->setFont(titulo);
  Label1->setColor(QColor(0, 0, 255));

  Label2 = control<plataforma::Label>("Label2", this, QStringLiteral("Zafrena Versión 1.9 para Windows 95,98 y NT"));
  Label2->Move(60, 840, 4215, 255);
  Label3 = control<plataforma::Label>("Label3", this, QStringLiteral("Programa de libre distribución."));
  Label3->Move(480, 1200, 3495, 255);
  Label4 = control<plataforma::Label>("Label4", this, QStringLiteral("Hecho por sus autores."));
  Label4->Move(960, 1560, 2532, 252);
  Label7 = control<plataforma::Label>("Label7", this, QStringLiteral("Para obtener mas información :"));
  Label7->Move(1080, 1920, 2295, 255);

  Frame1 = control<plataforma::Frame>("Frame1", this, QString());
  Frame1->Move(480, 2160, 3375, 975);
  // Labels inside a frame are placed relative to that frame, so 100, 240 is counted from the
  // corner of Frame1 and not from the form.
  Label5 = plataforma::dentro<plataforma::Label>(*Frame1, vista::dialogos::PaginaWeb);
  Label5->setName(QStringLiteral("Label5"));
  Label5->Move(100, 240, 3240, 252);
  Label6 = plataforma::dentro<plataforma::Label>(*Frame1, QStringLiteral("E-Mail : ") + vista::dialogos::Correo);
  Label6->setName(QStringLiteral("Label6"));
  Label6->Move(720, 600, 2055, 255);
  asEnlace(*Label5, [this] { Label5_Click(); });
  asEnlace(*Label6, [this] { Label6_Click(); });

  Command1 = control<plataforma::Boton>("Command1", this, QStringLiteral("Aceptar"));
  Command1->Move(1560, 3360, 1455, 375);
  Command1->setDefault(true);
  Command1->onClick = [this] { Command1_Click(); };

  onDeactivate = [this] { Form_Deactivate(); };
  onUnload = [this](int& cancel) { Form_Unload(cancel); };
  // The button ends at 3360 + 375 = 3735, so this height leaves a margin of 120 below it.
  setClientSize(4335, 3855);
}

Acerca::~Acerca() {
  // The window closes after the controls are gone; its handlers must not run then.
  onDeactivate = nullptr;
  onUnload = nullptr;
}

void Acerca::Form_Load() {
  // The dialog kind already keeps the box above every window.
  centre();
}

// Losing the activation is answered by asking for it back, so the box keeps the focus until it is
// closed.
void Acerca::Form_Deactivate() { reclaimActivation(); }

// The cancel argument is left untouched, so this handler does not refuse a close.
void Acerca::Form_Unload(int&) {
  m_main.acercaCerrado();
  // Unloaded at once: a click on the menu from now on loads a new box.
  m_main.olvidarDialogo(*this);
  // Deletion waits for the event loop, because the close may come from the click handler of
  // Command1, a control that this box owns and that is still running its callback.
  deleteLater();
}

void Acerca::Command1_Click() { Unload(); }

void Acerca::Label5_Click() {
  if (!m_main.servicios().shell->openUrl(vista::dialogos::PaginaWeb)) {
    m_main.MsgBox(QStringLiteral("El navegador predeterminado no a sido hallado."), plataforma::mb::Critical,
                  modelo::kError);
  }
}

void Acerca::Label6_Click() {
  // The mailto: scheme is what makes the desktop choose the mail program instead of the browser.
  Abrir_Correo(QStringLiteral("Open"), QStringLiteral("mailto:") + vista::dialogos::Correo, QString(), QString(), 1);
}

void Acerca::Abrir_Correo(const QString&, const QString& document, const QString&, const QString&, int) {
  // Opening is the only operation the desktop offers for a document.
  if (!m_main.servicios().shell->openUrl(document)) {
    m_main.MsgBox(QStringLiteral("El correo predeterminado no a sido hallado."), plataforma::mb::Critical,
                  modelo::kError);
  }
}

}  // namespace vista::dialogos
