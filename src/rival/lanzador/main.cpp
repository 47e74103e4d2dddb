// "Jugar contra el ordenador": becomes the game, told to wait for the computer opponent and to
// start it beside itself (see the game's --contra-ordenador), at --nivel N or at the level the
// player chooses in the game.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
  QString carpeta;
  QByteArray opcion = "--contra-ordenador";
  {
    QCoreApplication app(argc, argv);
    carpeta = QCoreApplication::applicationDirPath();
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption nivel(QStringLiteral("nivel"), QString(), QStringLiteral("N"));
    parser.addOption(nivel);
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
      QTextStream(stderr) << QStringLiteral("Uso: zafrena-contra-ordenador [--nivel N]\n");
      return 2;
    }
    // The game checks the level.
    if (parser.isSet(nivel)) opcion += '=' + parser.value(nivel).toLocal8Bit();
  }

  // The game takes this process's place, so the desktop sees the game it started.
  const QByteArray juego = QFile::encodeName(carpeta + QStringLiteral("/zafrena"));
  char* const argumentos[] = {const_cast<char*>(juego.constData()), opcion.data(), nullptr};
  ::execv(juego.constData(), argumentos);
  QTextStream(stderr) << QStringLiteral("No se pudo iniciar el juego: %1\n").arg(QString::fromLocal8Bit(std::strerror(errno)));
  return 1;
}
