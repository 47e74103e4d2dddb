// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <functional>

namespace plataforma {

// A window of the game. Sizes are of the client area, in twips. Dialogs are tool windows
// that stay on top and take the activation back when another window of the game is activated.
class Form : public QWidget {
  Q_OBJECT
 public:
  enum class Kind { Main, Dialog };
  Form(Kind kind, QWidget* owner = nullptr);
  // The one font of every window of the game, the program's own boxes and menus included.
  static QFont windowFont();

  QString Caption() const { return m_caption; }
  void setCaption(const QString& c);
  int Left() const { return m_left; }
  int Top() const { return m_top; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  void setLeft(int v);
  void setTop(int v);
  // The size asked is the least a dialog gets (its title is shown whole), and the screen's
  // available area the most any window gets.
  void setClientSize(int widthTwips, int heightTwips);
  // A window with a menu bar sizes the widget under it, not the whole window.
  void setClientWidget(QWidget* client) { m_client = client; }
  enum class Centro { Dueno, Pantalla };
  // On the owner's window when it is in sight (or on the screen when asked), else on the screen,
  // and inside the screen; Left and Top read the place it took. Any place given is kept inside the
  // screen the same way.
  void centre(Centro sobre = Centro::Dueno);

  void Show();    // shows and activates; a shown form comes back to the front
  void Unload();  // runs onUnload; a cancel keeps the form open
  // A dialog's answer to losing the activation to another window of the game.
  void reclaimActivation();

  std::function<void()> onActivate;
  std::function<void()> onDeactivate;
  std::function<void(int& cancel)> onUnload;

 protected:
  bool event(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void colocar();
  void ajustarTamano();
  Kind m_kind;
  QWidget* m_client = nullptr;
  QString m_caption;
  int m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

}  // namespace plataforma
