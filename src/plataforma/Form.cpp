// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "plataforma/Accesible.h"
#include "plataforma/Controles.h"
#include "plataforma/Pantalla.h"
#include "plataforma/Twips.h"

namespace plataforma {

QFont Form::windowFont() {
  // The windows were laid out for an 8-point "MS Sans Serif"; Liberation Sans at 11 pixels
  // has nearly its widths, so the texts fit their controls. It comes first: a family the
  // system lacks costs a search for its replacements at start-up.
  QFont f;
  f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")});
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(11);
  return f;
}

Form::Form(Kind kind, QWidget* owner) : QWidget(owner), m_kind(kind) {
  setFont(windowFont());
  // Qt takes a plain widget for a filler, whatever its window.
  exponerComo(this, kind == Kind::Main ? QAccessible::Window : QAccessible::Dialog);
  if (kind == Kind::Dialog) {
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
  }
}

void Form::setCaption(const QString& c) {
  const bool cambia = c != windowTitle();
  m_caption = c;
  setWindowTitle(c);
  if (cambia && m_kind == Kind::Dialog && m_width > 0) ajustarTamano();
  // A window says its title: a new one is a new name, which Qt does not tell by itself.
  if (cambia && accessibleName().isEmpty()) {
    QAccessibleEvent e(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&e);
  }
}

void Form::setLeft(int v) {
  m_left = v;
  colocar();
}

void Form::setTop(int v) {
  m_top = v;
  colocar();
}

void Form::colocar() {
  // Where the game puts it, as far as the screen lets it: its properties keep what was asked.
  const QPoint pedido(plataforma::twips::toPixels(m_left), plataforma::twips::toPixels(m_top));
  const QRect area = areaDe(*this, parentWidget());
  if (area.isEmpty()) {
    move(pedido);
    return;
  }
  const QMargins marco = marcoDe(*this);
  move(centrado(size(), marco, area, QRect(pedido, size().grownBy(marco))));
}

void Form::setClientSize(int widthTwips, int heightTwips) {
  m_width = widthTwips;
  m_height = heightTwips;
  ajustarTamano();
}

void Form::ajustarTamano() {
  if (m_client) {
    m_client->setFixedSize(plataforma::twips::toPixels(m_width, m_height));
    adjustSize();
    setFixedSize(sizeHint());
    return;
  }
  QSize tamano = plataforma::twips::toPixels(m_width, m_height);
  // The given size is the least: a dialog is as wide as its title bar needs to show the title.
  if (m_kind == Kind::Dialog) tamano.setWidth(std::max(tamano.width(), anchoDelTitulo(m_caption)));
  const QRect area = areaDe(*this, parentWidget());
  if (!area.isEmpty()) tamano = cabe(tamano, marcoDe(*this), area);
  setFixedSize(tamano);
}

void Form::centre(Centro sobre) {
  const QRect area = areaDe(*this, parentWidget());
  if (area.isEmpty()) return;
  // A dialog of the main window in sight is centred on it, any other window on the screen.
  const bool enDueno = sobre == Centro::Dueno && parentWidget() && parentWidget()->isVisible();
  const QWidget* dueno = enDueno ? parentWidget()->window() : nullptr;
  const QPoint sitio =
      centrado(size(), marcoDe(*this), area, dueno ? std::optional<QRect>(dueno->frameGeometry()) : std::nullopt);
  m_left = static_cast<int>(plataforma::twips::fromPixels(sitio.x()));
  m_top = static_cast<int>(plataforma::twips::fromPixels(sitio.y()));
  move(sitio);
}

void Form::Show() {
  show();
  raise();
  activateWindow();
}

void Form::Unload() { close(); }

void Form::reclaimActivation() {
  QTimer::singleShot(0, this, [this] {
    QWidget* active = QApplication::activeWindow();
    if (isVisible() && active && active != this) Show();
  });
}

bool Form::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) {
    if (onActivate) onActivate();
  } else if (e->type() == QEvent::WindowDeactivate && m_kind == Kind::Dialog && isVisible()) {
    if (onDeactivate) onDeactivate();
  }
  return QWidget::event(e);
}

void Form::keyPressEvent(QKeyEvent* e) {
  // Outside Qt's own dialog class Enter and Escape press no button by itself: here Enter
  // presses the button with the focus, or else the dialog's default one, and Escape its cancel
  // button, or else closes it as its close box does, as in the system's dialogs.
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (m_kind == Kind::Dialog && mods == Qt::NoModifier) {
    const auto pulsable = [](QPushButton* b) { return b && b->isEnabled() && b->isVisible(); };
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      QPushButton* button = qobject_cast<QPushButton*>(focusWidget());
      if (!button) {
        for (QPushButton* b : findChildren<QPushButton*>())
          if (b->isDefault()) button = b;
      }
      if (pulsable(button)) {
        button->click();
        return;
      }
    } else if (e->key() == Qt::Key_Escape) {
      for (QPushButton* b : findChildren<QPushButton*>()) {
        if (Boton::esCancelar(b) && pulsable(b)) {
          b->click();
          return;
        }
      }
      close();
      return;
    }
  }
  QWidget::keyPressEvent(e);
}

void Form::closeEvent(QCloseEvent* e) {
  int cancel = 0;
  if (onUnload) onUnload(cancel);
  if (cancel != 0) e->ignore();
  else e->accept();
}

}  // namespace plataforma
