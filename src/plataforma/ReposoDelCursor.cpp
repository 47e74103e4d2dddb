// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/ReposoDelCursor.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace plataforma {

// A single-shot timer, restarted by a key press, mouse press, input-method event or focus change,
// sets the application's cursor flash time to zero when it runs out. The next such event goes
// through wake(), which puts back the value read at construction.
ReposoDelCursor::ReposoDelCursor(int quietMs, QObject* parent) : QObject(parent), m_flashMs(QApplication::cursorFlashTime()) {
  m_quiet.setSingleShot(true);
  m_quiet.setInterval(quietMs);
  connect(&m_quiet, &QTimer::timeout, this, [this] {
    m_resting = true;
    QApplication::setCursorFlashTime(0);
  });
  connect(qApp, &QApplication::focusChanged, this, [this] { wake(); });
  qApp->installEventFilter(this);
  m_quiet.start();
}

ReposoDelCursor::~ReposoDelCursor() {
  if (qApp) qApp->removeEventFilter(this);
  // The flash time belongs to the whole application, so a zero left here would outlast this
  // object.
  if (m_resting) QApplication::setCursorFlashTime(m_flashMs);
}

bool ReposoDelCursor::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
      wake();
      break;
    default:
      break;
  }
  // The filter only watches: the event still goes on to its receiver.
  return QObject::eventFilter(watched, event);
}

void ReposoDelCursor::wake() {
  if (m_resting) {
    m_resting = false;
    QApplication::setCursorFlashTime(m_flashMs);
  }
  m_quiet.start();
}

}  // namespace plataforma
