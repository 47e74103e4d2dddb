// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Apariencia.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include "vista/VistaRanking.h"
#include "vista/VistaTablero.h"
#include "vista/Zafrena.h"
#include "modelo/Textos.h"
#include "ficheros/Formatos.h"

// Q_INIT_RESOURCE names the resource's own function, which lies outside every namespace.
// The built-in pictures live in a static library; this pulls their resource in.
static void registrarImagenesIncorporadas() {
  static const bool hecho = [] {
    Q_INIT_RESOURCE(builtin);
    return true;
  }();
  (void)hecho;
}

namespace vista {

QString carpetaApariencia(const Zafrena& z, int index) {
  const QString sep = QDir::separator();
  if (index == kUsuario) {
    const QString& d = z.preferencias().directorio();
    return d.endsWith(sep) ? d : d + sep;
  }
  const QString sub = index == kCuadrados ? QStringLiteral("Cuadrados") : QStringLiteral("Defecto - X");
  return z.enRuta(QStringLiteral("Apariencias") + sep + sub + sep);
}

bool cargarImagen(const QString& path, QPixmap& picture) {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) return false;
  picture = QPixmap::fromImage(image);
  return !picture.isNull();
}

QPixmap imagenIncorporada(int i) {
  registrarImagenesIncorporadas();
  QPixmap p;
  cargarImagen(QStringLiteral(":/builtin/Defecto%1.gif").arg(i), p);
  return p;
}

void Zafrena::Cargar_Apariencia(int index) {
  if (index == kPorDefecto) {
    m_preferencias.aparienciaPuesta(kPorDefecto);
    mostrarApariencia();
    Guardar_Configuracion();
    Apariencia_Defecto();
    return;
  }
  if (index < kCuadrados || index > kUsuario) return;

  const QString carpeta = carpetaApariencia(*this, index);
  const LectorDeImagen leer = [&carpeta](const QString& fichero) -> std::optional<QPixmap> {
    QPixmap p;
    if (!cargarImagen(carpeta + fichero, p)) return std::nullopt;
    return p;
  };
  if (!m_tablero->ponerApariencia(leer) || !m_ranking->ponerApariencia(leer)) {
    MsgBox(QStringLiteral("Error, en la carga de la apariencia."), plataforma::mb::Critical, modelo::kError);
    Apariencia_Defecto();
    m_preferencias.aparienciaFallida();
    Guardar_Configuracion();
    mostrarApariencia();
    return;
  }
  m_preferencias.aparienciaPuesta(index);
  mostrarApariencia();
  Guardar_Configuracion();
}

void Zafrena::mostrarApariencia() { m_menus->mostrarApariencia(m_preferencias); }

void Zafrena::Apariencia_Defecto() {
  m_tablero->ponerDefecto();
  m_ranking->ponerMarcas(m_tablero->imagenDefecto(4), m_tablero->imagenDefecto(2));
}

void Zafrena::elegirApariencia(int index) {
  if (index < 0 || index > 2 || m_preferencias.marcada() == index) return;
  Cargar_Apariencia(index);
}

void Zafrena::cargarApariencia(int index) {
  if (index == 2) {
    if (m_preferencias.marcada() != vista::kUsuario) Cargar_Apariencia(vista::kUsuario);
    return;
  }
  if (index != 0) return;
  // A cancelled choice keeps the folder remembered before, so "Definido por el usuario"
  // still brings it back.
  const QString carpeta = Elegir_Directorio(*svc.files, this, QStringLiteral("Seleccione el directorio..."));
  if (carpeta == vista::kCancelar) return;
  // A folder the settings file cannot hold would be lost at the next start: refused now.
  if (!ficheros::cabeEnConfiguracion(carpeta)) {
    MsgBox(vista::kCarpetaNoValida, plataforma::mb::Critical, modelo::kError);
    return;
  }
  m_preferencias.ponerDirectorio(carpeta);
  Cargar_Apariencia(vista::kUsuario);
}

QString Elegir_Directorio(plataforma::DialogosDeFichero& dialogos, QWidget* dueno, const QString& title) {
  QString carpeta = dialogos.chooseFolder(dueno, title);
  carpeta.truncate(carpeta.indexOf(QChar(0)) < 0 ? carpeta.size() : carpeta.indexOf(QChar(0)));
  const QString sep = QDir::separator();
  // Here a root folder is one character long, so only an empty answer means "cancelled".
  if (carpeta.isEmpty()) return vista::kCancelar;
  return carpeta.endsWith(sep) ? carpeta : carpeta + sep;
}

}  // namespace vista
