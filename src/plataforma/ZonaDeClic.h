// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QWidget>
#include <functional>

namespace plataforma {

// An invisible widget that takes clicks and pointer moves over whatever lies below it. It takes
// the keyboard focus with Tab (a click leaves the focus where it was) and hands its keys on.
class ZonaDeClic : public QWidget {
  Q_OBJECT
 public:
  explicit ZonaDeClic(QWidget* parent);
  std::function<void()> clicked;
  std::function<void(double xTwips, double yTwips)> moved;
  // A key pressed without modifiers (Qt::Key); false when it means nothing here.
  std::function<bool(int key)> keyPressed;
  // The chosen column's mark, in pixels within the area (empty: none). It shows while the area
  // has the keyboard focus or, enabled, the pointer: where a key or a click would drop.
  void setMarca(const QRect& marca);
  QRect marca() const { return m_marca; }
  bool marcaVisible() const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  bool m_pressed = false;
  QRect m_marca;
};

}  // namespace plataforma
