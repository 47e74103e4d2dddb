// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Apariencia.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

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

namespace {

// A picture that cannot be read ends the skin change.
struct AparienciaFallida {};

void ponerImagen(plataforma::Image& destino, const QString& path) {
  QPixmap p;
  if (!vista::cargarImagen(path, p)) throw AparienciaFallida{};
  destino.setPicture(p);
}

}  // namespace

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
  try {
    ponerImagen(*picTablero, carpeta + QStringLiteral("Tablero.gif"));
    // Each piece reads its file again, as a missing file must fail at the first piece.
    for (int Indice = 1; Indice <= 21; ++Indice) ponerImagen(*Pieza[Indice], carpeta + QStringLiteral("Rojo.gif"));
    for (int Indice = 22; Indice <= 42; ++Indice) ponerImagen(*Pieza[Indice], carpeta + QStringLiteral("Amarilla.gif"));
    ponerImagen(*FR, carpeta + QStringLiteral("RojoT.gif"));
    ponerImagen(*FA, carpeta + QStringLiteral("AmarillaT.gif"));
  } catch (const AparienciaFallida&) {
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

void Zafrena::mostrarApariencia() {
  const int marcada = m_preferencias.marcada();
  for (int i = 0; i < 3; ++i) mnuSDefecto[i]->setChecked(i == marcada);
  const bool usuario = m_preferencias.usuarioOfrecido();
  if (usuario) {
    mnuSCargar[1]->setCaption(QStringLiteral("-"));
    mnuSCargar[2]->setCaption(QStringLiteral("Definido por el usuario"));
  }
  mnuSCargar[1]->setVisible(usuario);
  mnuSCargar[2]->setVisible(usuario);
  mnuSCargar[2]->setChecked(marcada == vista::kUsuario);
}

void Zafrena::Apariencia_Defecto() {
  for (int i = 0; i <= 4; ++i) {
    if (Defecto[i]->Picture().isNull()) Defecto[i]->setPicture(vista::imagenIncorporada(i));
  }
  picTablero->setPicture(Defecto[0]->Picture());
  for (int Indice = 1; Indice <= 21; ++Indice) Pieza[Indice]->setPicture(Defecto[3]->Picture());
  for (int Indice = 22; Indice <= 42; ++Indice) Pieza[Indice]->setPicture(Defecto[1]->Picture());
  FR->setPicture(Defecto[4]->Picture());
  FA->setPicture(Defecto[2]->Picture());
}

void Zafrena::mnuSDefecto_Click(int index) {
  if (index < 0 || index > 2 || m_preferencias.marcada() == index) return;
  Cargar_Apariencia(index);
}

void Zafrena::mnuSCargar_Click(int index) {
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
