// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Jugar contra el ordenador": becomes the game, told to wait for the computer opponent and to
// start it beside itself (the game's --contra-ordenador), at --nivel N or at the level the
// player chooses in the game.

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "modelo/Version.h"
#include "rival/programa/Opciones.h"

namespace {

QString textoDeUso() {
  return QStringLiteral(
      "Uso: zafrena-contra-ordenador [--nivel N]\n"
      "\n"
      "Inicia el juego, que espera la conexión y pone en marcha un rival manejado por el\n"
      "ordenador (zafrena-rival), como «Conectar > Jugar contra el ordenador». El rival se\n"
      "une a la partida y termina con la conexión.\n"
      "\n"
      "Opciones:\n"
      "  --nivel N      Fuerza del rival, de 1 a 5. Sin ella, el juego la pregunta.\n"
      "  -h, --help     Muestra esta ayuda.\n"
      "  -v, --version  Muestra la versión y la licencia.\n");
}

}  // namespace

int main(int argc, char** argv) {
  QString carpeta;
  QStringList opcionesRival;
  QByteArray contraOrdenador = "--contra-ordenador";
  {
    QCoreApplication app(argc, argv);
    carpeta = QCoreApplication::applicationDirPath();
    // Options given here are the rival's (--nivel N); the line is read here first, so that a
    // question or a mistake starts nothing.
    opcionesRival = QCoreApplication::arguments().mid(1);
    using Pedido = rival::LecturaOpciones::Pedido;
    const rival::LecturaOpciones lectura = rival::leerOpciones(QStringList{QStringLiteral("zafrena-rival")} + opcionesRival);
    const auto dada = [&](const char* opcion) {
      return !opcionesRival.filter(QRegularExpression(QStringLiteral("^--?%1(=|$)").arg(QLatin1String(opcion)))).isEmpty();
    };
    switch (lectura.pedido) {
      case Pedido::Jugar:
        // The game waits on this machine: the rival has no other address to go to.
        if (dada("direccion")) {
          modelo::escribir(stderr, QStringLiteral("La dirección no se elige: el juego espera en este ordenador.\n\n") +
                                       textoDeUso());
          return 2;
        }
        if (dada("nivel")) contraOrdenador += '=' + QByteArray::number(lectura.opciones->nivel);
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

  // The game takes this process's place, so the desktop sees the game it started.
  const QByteArray juego = QFile::encodeName(carpeta + QStringLiteral("/zafrena"));
  char* const argumentos[] = {const_cast<char*>(juego.constData()), contraOrdenador.data(), nullptr};
  ::execv(juego.constData(), argumentos);
  QTextStream(stderr) << QStringLiteral("No se pudo iniciar el juego: %1\n").arg(QString::fromLocal8Bit(std::strerror(errno)));
  return 1;
}
