// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help viewer: shows the help file named by its one argument, read-only.

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>

#include "TextoAyuda.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  const QString path = args.size() > 1 ? args.at(1) : QString();

  QWidget window;
  window.setWindowTitle(ayuda::kTitulo);
  auto* layout = new QVBoxLayout(&window);
  auto* texto = new QTextEdit(&window);
  texto->setObjectName(QStringLiteral("texto"));
  texto->setReadOnly(true);
  texto->setAcceptRichText(false);
  texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  layout->addWidget(texto);
  auto* botones = new QDialogButtonBox(&window);
  QPushButton* cerrar = botones->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
  QObject::connect(cerrar, &QPushButton::clicked, &window, &QWidget::close);
  layout->addWidget(botones);

  if (!ayuda::cargar(path, *texto->document())) {
    std::fprintf(stderr, "zafrena-ayuda: no se ha podido leer el fichero de ayuda: %s\n", qPrintable(path));
  }
  texto->moveCursor(QTextCursor::Start);

  window.resize(640, 560);
  window.show();
  return app.exec();
}
