// "Jugar contra el ordenador": starts the computer opponent beside the game, then becomes the
// game. The rival tries for five minutes to reach a game waiting on this machine, so the player
// has time to choose "Conectar > Esperar el Host".

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
  QString carpeta;
  QStringList opcionesRival;
  {
    QCoreApplication app(argc, argv);
    carpeta = QCoreApplication::applicationDirPath();
    // Options given here are the rival's (--nivel N).
    opcionesRival = QCoreApplication::arguments().mid(1);
  }
  if (!QProcess::startDetached(carpeta + QStringLiteral("/zafrena-rival"), opcionesRival))
    QTextStream(stderr) << QStringLiteral("No se pudo iniciar el rival; el juego se abre sin él.\n");

  // The game takes this process's place, so the desktop sees the game it started.
  const QByteArray juego = QFile::encodeName(carpeta + QStringLiteral("/zafrena"));
  char* const argumentos[] = {const_cast<char*>(juego.constData()), nullptr};
  ::execv(juego.constData(), argumentos);
  QTextStream(stderr) << QStringLiteral("No se pudo iniciar el juego: %1\n").arg(QString::fromLocal8Bit(std::strerror(errno)));
  return 1;
}
