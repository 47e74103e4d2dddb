// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace plataforma {

// How a widget shows to assistive technology where Qt's own guess is wrong. Each may be called
// at any time: an interface already made for the widget is made again.

// The role a screen reader announces (a window is a frame, a dialog a dialog).
void exponerComo(QWidget* w, QAccessible::Role rol);
// Not shown: a helper the player never sees, or a caption its value's name already says.
void ocultarAccesible(QWidget* w);
// The help text: what the keys do there.
void ponerAyudaAccesible(QWidget* w, const QString& ayuda);

// The same for a control of the game.
class Control;
void exponerComo(const Control& c, QAccessible::Role rol);
void ocultarAccesible(const Control& c);
void ponerAyudaAccesible(const Control& c, const QString& ayuda);

}  // namespace plataforma
