// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <optional>

class QWidget;

// Where the game's windows meet the screen: each one inside the screen's available area, a
// window that belongs to another centred on it, every title whole in its title bar.
namespace plataforma {

// The width, in pixels, a window manager's title bar needs for the title whole and its buttons.
int anchoDelTitulo(const QString& titulo);

// What the window manager puts round a window: the frame it has once shown, a fair guess before.
QMargins marcoDe(const QWidget& ventana);

// The size of a window cut to what fits the area with its frame.
QSize cabe(QSize tamano, const QMargins& marco, const QRect& area);

// Where the frame of a window of that size goes (as QWidget::move takes it): centred on its
// owner's frame, or on the area when it has none, and moved inside the area.
QPoint centrado(QSize tamano, const QMargins& marco, const QRect& area, const std::optional<QRect>& dueno);

// The available area of the screen the window is on, or its owner, or else the primary one.
QRect areaDe(const QWidget& ventana, const QWidget* dueno);

// A window that resizes: cut to the area and centred on its owner (on the screen without one).
void encajar(QWidget& ventana, const QWidget* dueno);

}  // namespace plataforma
