// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help viewer: shows the help file named by its one argument, read-only.

#include <QApplication>

#include "Visor.h"
#include "modelo/Linea.h"
#include "modelo/Version.h"
#include "plataforma/Idioma.h"

namespace {

const QString kPrograma = QStringLiteral("zafrena-ayuda");

const QString kUso = QStringLiteral(
    "Uso: zafrena-ayuda [FICHERO]\n"
    "  o: zafrena-ayuda --help | --version\n"
    "\n"
    "Muestra el texto de ayuda de Zafrena que hay en FICHERO (el juego le da su\n"
    "Zafrena.hlp desde «Ayuda > Tema de ayuda»).\n"
    "\n"
    "Opciones:\n"
    "  -h, --help     Muestra esta ayuda y termina.\n"
    "  -v, --version  Muestra la versión y la licencia y termina.\n"
    "\n"
    "Estado de salida: 0 al cerrar la ventana; 2 si la línea de órdenes no es válida.\n");

// Read before anything needs a display. -1 lets the viewer start, with the file in `fichero`.
int leerLinea(int argc, char** argv, QString& fichero) {
  modelo::LineaDeOrdenes linea(kPrograma, argc, argv);
  if (const int fin = linea.leer(kUso); fin >= 0) return fin;
  const QStringList resto = linea.parser.positionalArguments();
  if (resto.size() > 1) return linea.error(modelo::motivoDeArgumento(resto.at(1)));
  fichero = resto.value(0);
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  QString path;
  if (const int fin = leerLinea(argc, argv, path); fin >= 0) return fin;
  QApplication app(argc, argv);

  plataforma::traducirQt(app);

  ayuda::Visor window;
  if (!window.cargar(path)) {
    modelo::escribir(stderr, QStringLiteral("%1: no se ha podido leer el fichero de ayuda %2\n")
                                 .arg(kPrograma, modelo::entreComillas(path)));
  }
  window.show();
  return app.exec();
}
