#include <QApplication>

#include "main/Zafrena.h"
#include "platform/QtServices.h"
#include "platform/SingleInstance.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zafrena"));
  // The window decides when the program ends (the close box runs the exit command).
  QApplication::setQuitOnLastWindowClosed(false);
  platform::RealServices real;
  Zafrena window(real.services(), platform::programFolder());
  if (!window.Form_Load()) return 0;
  window.show();
  return app.exec();
}
