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

#include "modelo/Version.h"
#include "rival/programa/Opciones.h"

namespace {

QString textoDeUso() {
  return QStringLiteral(
      "Uso: zafrena-contra-ordenador [--nivel N] [--direccion DIRECCION]\n"
      "\n"
      "Inicia un rival de Zafrena manejado por el ordenador (zafrena-rival) y después el\n"
      "juego. Elija «Conectar > Esperar el Host» antes de cinco minutos y el rival se une\n"
      "a la partida.\n"
      "\n"
      "Opciones:\n"
      "  --nivel N              Fuerza del rival, de 1 a 5. Por defecto, 3.\n"
      "  --direccion DIRECCION  Dirección del jugador que espera. Por defecto, 127.0.0.1.\n"
      "  -h, --help             Muestra esta ayuda.\n"
      "  -v, --version          Muestra la versión y la licencia.\n");
}

}  // namespace

int main(int argc, char** argv) {
  QString carpeta;
  QStringList opcionesRival;
  {
    QCoreApplication app(argc, argv);
    carpeta = QCoreApplication::applicationDirPath();
    // Options given here are the rival's (--nivel N); the line is read here first, so that a
    // question or a mistake starts nothing.
    opcionesRival = QCoreApplication::arguments().mid(1);
    using Pedido = rival::LecturaOpciones::Pedido;
    const rival::LecturaOpciones lectura = rival::leerOpciones(QStringList{QStringLiteral("zafrena-rival")} + opcionesRival);
    switch (lectura.pedido) {
      case Pedido::Jugar:
        break;
      case Pedido::Ayuda:
        modelo::escribir(stdout, textoDeUso());
        return 0;
      case Pedido::Version:
        modelo::escribir(stdout, modelo::textoDeVersion(QStringLiteral("zafrena-contra-ordenador")));
        return 0;
      case Pedido::Error:
        modelo::escribir(stderr, lectura.motivo + QStringLiteral("\n\n") + textoDeUso());
        return 2;
    }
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
