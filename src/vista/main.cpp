#include <QApplication>

#include "vista/Zafrena.h"
#include "plataforma/CursorRest.h"
#include "plataforma/Form.h"
#include "plataforma/QtServices.h"
#include "plataforma/SingleInstance.h"

int main(int argc, char** argv) {
  // The menu bar stays in the window; asking the desktop for a global one costs a bus call.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QApplication::setFont(plataforma::Form::windowFont());
  QApplication::setApplicationName(QStringLiteral("Zafrena"));
  // The window decides when the program ends (the close box runs the exit command).
  QApplication::setQuitOnLastWindowClosed(false);
  plataforma::RealServices real;
  vista::Zafrena window(real.services(), plataforma::programFolder());
  if (!window.Form_Load()) return 0;
  window.show();
  plataforma::CursorRest cursor;
  return app.exec();
}
