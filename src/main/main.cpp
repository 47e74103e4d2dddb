#include <QApplication>

#include "main/Zafrena.h"
#include "platform/CursorRest.h"
#include "platform/Form.h"
#include "platform/QtServices.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
  // The menu bar stays in the window; asking the desktop for a global one costs a bus call.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  QApplication::setFont(platform::Form::windowFont());
  QApplication::setApplicationName(QStringLiteral("Zafrena"));
  // The window decides when the program ends (the close box runs the exit command).
  QApplication::setQuitOnLastWindowClosed(false);
  platform::RealServices real;
  Zafrena window(real.services(), platform::programFolder());
  if (!window.Form_Load()) return 0;
  window.show();
  platform::CursorRest cursor;
  return app.exec();
}
