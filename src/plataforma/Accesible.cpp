// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Accesible.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

#include "plataforma/Controles.h"
#include "plataforma/Servicios.h"

namespace plataforma {

namespace {

// Names of dynamic properties: the choices are kept on the widget itself, so they outlast an
// interface that is thrown away.
constexpr const char* kRol = "zafrenaRolAccesible";
constexpr const char* kOculto = "zafrenaOcultoAccesible";
constexpr const char* kAyuda = "zafrenaAyudaAccesible";

class Interfaz : public QAccessibleWidget {
 public:
  Interfaz(QWidget* w, QAccessible::Role rol) : QAccessibleWidget(w, rol) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Help) {
      // A help text that was set wins even when it is empty; without one, Qt's own answer stands.
      const QVariant ayuda = widget()->property(kAyuda);
      if (ayuda.isValid()) return ayuda.toString();
    }
    return QAccessibleWidget::text(t);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (widget()->property(kOculto).toBool()) s.invisible = true;
    return s;
  }
};

// Returning nullptr leaves the widget to Qt's other factories, so only one with a role property
// gets an Interfaz.
QAccessibleInterface* fabrica(const QString&, QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return nullptr;
  const QVariant rol = w->property(kRol);
  if (!rol.isValid()) return nullptr;
  return new Interfaz(w, static_cast<QAccessible::Role>(rol.toInt()));
}

void marcar(QWidget* w, const char* propiedad, const QVariant& valor, QAccessible::Role rolPorDefecto) {
  // The static runs the lambda once, so the factory is installed with the first marked widget and
  // not again.
  static const bool instalada = [] {
    QAccessible::installFactory(fabrica);
    return true;
  }();
  (void)instalada;
  // Where no role was chosen, the one Qt would have given.
  if (!w->property(kRol).isValid()) {
    // Asked while the role property is still missing, so fabrica declines and Qt's own role comes
    // back; the default serves a widget without an interface.
    QAccessibleInterface* antes = QAccessible::queryAccessibleInterface(w);
    w->setProperty(kRol, static_cast<int>(antes ? antes->role() : rolPorDefecto));
  }
  w->setProperty(propiedad, valor);
  // An interface made before this is thrown away; the next question makes one from the factory.
  if (QAccessibleInterface* hecha = QAccessible::queryAccessibleInterface(w)) {
    // An Interfaz already in place is kept, as it reads the help text and the hidden mark from the
    // widget at each question.
    if (!dynamic_cast<Interfaz*>(hecha)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(hecha));
  }
}

}  // namespace

void exponerComo(QWidget* w, QAccessible::Role rol) {
  marcar(w, kRol, static_cast<int>(rol), rol);
}

void ocultarAccesible(QWidget* w) { marcar(w, kOculto, true, QAccessible::StaticText); }

void ponerAyudaAccesible(QWidget* w, const QString& ayuda) { marcar(w, kAyuda, ayuda, QAccessible::Client); }

void exponerComo(const Control& c, QAccessible::Role rol) { exponerComo(c.widget(), rol); }
void ocultarAccesible(const Control& c) { ocultarAccesible(c.widget()); }
void ponerAyudaAccesible(const Control& c, const QString& ayuda) { ponerAyudaAccesible(c.widget(), ayuda); }

void Accesibilidad::describe(const Control& control, const QString& text) { describe(control.widget(), text); }

}  // namespace plataforma
