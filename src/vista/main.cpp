#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

#include "vista/Zafrena.h"
#include "plataforma/CursorRest.h"
#include "plataforma/Form.h"
#include "plataforma/QtServices.h"
#include "plataforma/SingleInstance.h"

namespace {

// --contra-ordenador[=NIVEL], the desktop's "Jugar contra el ordenador": the game waits for the
// computer opponent and starts it, at that level or at the one the player chooses.
const QString kContraOrdenador = QStringLiteral("--contra-ordenador");

}  // namespace

int main(int argc, char** argv) {
  // The menu bar stays in the window; asking the desktop for a global one costs a bus call.
  QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  bool contraOrdenador = false;
  std::optional<int> nivel;
  for (const QString& a : QCoreApplication::arguments().mid(1)) {
    if (a == kContraOrdenador) {
      contraOrdenador = true;
    } else if (a.startsWith(kContraOrdenador + QLatin1Char('='))) {
      bool ok = false;
      const int n = a.mid(kContraOrdenador.size() + 1).toInt(&ok);
      if (!ok || n < 1 || n > 5) {
        std::fputs("zafrena: el nivel del ordenador va de 1 a 5.\n", stderr);
        return 2;
      }
      contraOrdenador = true;
      nivel = n;
    }
  }
  QApplication::setFont(plataforma::Form::windowFont());
  QApplication::setApplicationName(QStringLiteral("Zafrena"));
  // The window decides when the program ends (the close box runs the exit command).
  QApplication::setQuitOnLastWindowClosed(false);
  plataforma::RealServices real;
  vista::Zafrena window(real.services(), plataforma::programFolder());
  if (!window.Form_Load()) return 0;
  window.show();
  // Once the window is up, as the player would choose the menu item.
  if (contraOrdenador) QTimer::singleShot(0, &window, [&window, nivel] { window.empezarContraOrdenador(nivel); });
  plataforma::CursorRest cursor;
  return app.exec();
}
