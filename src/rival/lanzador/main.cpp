// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// "Jugar contra el ordenador": becomes the game, told to wait for the computer opponent and to
// start it beside itself (the game's --contra-ordenador), at --nivel N or at the level the
// player chooses in the game.

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "modelo/Linea.h"
#include "modelo/Version.h"
#include "rival/programa/Opciones.h"

namespace {

const QString kPrograma = QStringLiteral("zafrena-contra-ordenador");

QString textoDeUso() {
  return QStringLiteral(
      "Uso: zafrena-contra-ordenador [--nivel N]\n"
      "  o: zafrena-contra-ordenador --help | --version\n"
      "\n"
      "Inicia el juego, que espera la conexión y pone en marcha un rival que juega el\n"
      "ordenador (zafrena-rival), como «Conectar > Jugar contra el ordenador». El\n"
      "rival se une, la partida empieza sola y el rival termina con la conexión.\n"
      "\n"
      "Opciones:\n"
      "      --nivel N      Nivel del rival, de 1 a 5, con las fichas de la última vez\n"
      "                     y una partida amistosa. Sin él, el juego lo pregunta todo.\n"
      "  -h, --help         Muestra esta ayuda y termina.\n"
      "  -v, --version      Muestra la versión y la licencia y termina.\n"
      "\n"
      "Estado de salida: el del juego; 1 si no se pudo iniciar el juego; 2 si la línea\n"
      "de órdenes no es válida.\n");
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
          modelo::escribir(stderr, modelo::errorDeLinea(kPrograma, QStringLiteral("la opción «--direccion» no vale aquí: "
                                                                                   "el juego espera en este ordenador")));
          return 2;
        }
        if (dada("nivel")) contraOrdenador += '=' + QByteArray::number(lectura.opciones->nivel);
        break;
      case Pedido::Ayuda:
        modelo::escribir(stdout, textoDeUso());
        return 0;
      case Pedido::Version:
        modelo::escribir(stdout, modelo::textoDeVersion(kPrograma));
        return 0;
      case Pedido::Error:
        modelo::escribir(stderr, modelo::errorDeLinea(kPrograma, lectura.motivo));
        return 2;
    }
  }

  // The game takes this process's place, so the desktop sees the game it started.
  const QByteArray juego = QFile::encodeName(carpeta + QStringLiteral("/zafrena"));
  char* const argumentos[] = {const_cast<char*>(juego.constData()), contraOrdenador.data(), nullptr};
  ::execv(juego.constData(), argumentos);
  modelo::escribir(stderr, QStringLiteral("%1: no se pudo iniciar el juego: %2\n")
                               .arg(kPrograma, QString::fromLocal8Bit(std::strerror(errno))));
  return 1;
}
