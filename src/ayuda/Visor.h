// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace ayuda {

// The help viewer's window: the help text, read-only, whose index lines lead to their sections;
// a search box (Ctrl+F; Intro or F3 the next match, Mayúsculas with them the previous one) and
// "Cerrar". Escape closes it.
class Visor : public QWidget {
  Q_OBJECT
 public:
  Visor();
  // False when the file could not be read: the text then says so.
  bool cargar(const QString& path);
  // The next match of the search box's text from the selection, or the previous one; round the
  // end of the text to its start. False when there is none.
  bool buscar(bool atras);

 private:
  QTextBrowser* m_texto;
  QLineEdit* m_buscar;
  QPushButton* m_anterior;
  QPushButton* m_siguiente;
  QLabel* m_aviso;
};

}  // namespace ayuda
