// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Pantalla.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace plataforma {

namespace {

// The window manager draws the title in a font of its own, which Qt cannot ask for: the
// desktop's title font, bold as most themes have it, is near enough.
QFontMetrics metricaDelTitulo() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  f.setBold(true);
  return QFontMetrics(f);
}

}  // namespace

int anchoDelTitulo(const QString& titulo) {
  const QFontMetrics fm = metricaDelTitulo();
  // The icon and three buttons, each about as wide as the bar is high, and the bar's margins.
  const int boton = fm.height() + 8;
  return fm.horizontalAdvance(titulo) + 4 * boton + 2 * 8;
}

QMargins marcoDe(const QWidget& ventana) {
  if (ventana.isVisible() && ventana.frameGeometry() != ventana.geometry()) {
    const QRect f = ventana.frameGeometry(), g = ventana.geometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
  }
  const int borde = 4;
  return {borde, metricaDelTitulo().height() + 12, borde, borde};
}

QSize cabe(QSize tamano, const QMargins& marco, const QRect& area) {
  const QSize libre = area.marginsRemoved(marco).size();
  return tamano.boundedTo(libre);
}

QPoint centrado(QSize tamano, const QMargins& marco, const QRect& area, const std::optional<QRect>& dueno) {
  const QRect fuera(QPoint(), tamano.grownBy(marco));
  const QPoint centro = dueno ? dueno->center() : area.center();
  QRect r = fuera;
  r.moveCenter(centro);
  // Inside the area: the right and bottom edges first, so a window larger than it keeps its title.
  r.moveRight(std::min(r.right(), area.right()));
  r.moveBottom(std::min(r.bottom(), area.bottom()));
  r.moveLeft(std::max(r.left(), area.left()));
  r.moveTop(std::max(r.top(), area.top()));
  return r.topLeft();
}

QRect areaDe(const QWidget& ventana, const QWidget* dueno) {
  const QScreen* pantalla = nullptr;
  if (dueno && dueno->isVisible()) pantalla = dueno->screen();
  if (!pantalla && ventana.isVisible()) pantalla = ventana.screen();
  if (!pantalla) pantalla = QGuiApplication::primaryScreen();
  return pantalla ? pantalla->availableGeometry() : QRect();
}

void encajar(QWidget& ventana, const QWidget* dueno) {
  const QRect area = areaDe(ventana, dueno);
  if (area.isEmpty()) return;
  const QMargins marco = marcoDe(ventana);
  const QSize tamano = cabe(ventana.size(), marco, area);
  ventana.setMaximumSize(area.marginsRemoved(marco).size());
  ventana.resize(tamano);
  const QWidget* visible = dueno && dueno->isVisible() ? dueno->window() : nullptr;
  ventana.move(centrado(tamano, marco, area, visible ? std::optional<QRect>(visible->frameGeometry()) : std::nullopt));
}

}  // namespace plataforma
