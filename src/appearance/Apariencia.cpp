#include "appearance/Apariencia.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include "main/Zafrena.h"
#include "modelo/Textos.h"
#include "ranking/Formatos.h"

// The built-in pictures live in a static library; this pulls their resource in.
static void registrarImagenesIncorporadas() {
  static const bool hecho = [] {
    Q_INIT_RESOURCE(builtin);
    return true;
  }();
  (void)hecho;
}

namespace appearance {

QString carpetaApariencia(const Zafrena& z, int index) {
  const QString sep = QDir::separator();
  if (index == kUsuario) {
    return z.Directorio_Apariencia.endsWith(sep) ? z.Directorio_Apariencia : z.Directorio_Apariencia + sep;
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

}  // namespace appearance

namespace {

// A picture that cannot be read ends the skin change.
struct AparienciaFallida {};

void ponerImagen(platform::Image& destino, const QString& path) {
  QPixmap p;
  if (!appearance::cargarImagen(path, p)) throw AparienciaFallida{};
  destino.setPicture(p);
}

}  // namespace

void Zafrena::Cargar_Apariencia(int index) {
  using namespace appearance;
  if (index == kPorDefecto) {
    if (mnuSCargar[2]->Visible()) mnuSCargar[2]->setChecked(false);
    mnuSDefecto[0]->setChecked(true);
    mnuSDefecto[1]->setChecked(false);
    mnuSDefecto[2]->setChecked(false);
    Apariencia = kPorDefecto;
    Guardar_Configuracion();
    Apariencia_Defecto();
    return;
  }
  if (index < kCuadrados || index > kUsuario) return;

  const QString carpeta = carpetaApariencia(*this, index);
  try {
    ponerImagen(*Tablero, carpeta + QStringLiteral("Tablero.gif"));
    // Each piece reads its file again, as a missing file must fail at the first piece.
    for (int Indice = 1; Indice <= 21; ++Indice) ponerImagen(*Pieza[Indice], carpeta + QStringLiteral("Rojo.gif"));
    for (int Indice = 22; Indice <= 42; ++Indice) ponerImagen(*Pieza[Indice], carpeta + QStringLiteral("Amarilla.gif"));
    ponerImagen(*FR, carpeta + QStringLiteral("RojoT.gif"));
    ponerImagen(*FA, carpeta + QStringLiteral("AmarillaT.gif"));
  } catch (const AparienciaFallida&) {
    MsgBox(QStringLiteral("Error, en la carga de la apariencia."), platform::mb::Critical, textos::kError);
    Apariencia_Defecto();
    Directorio_Apariencia.clear();
    Apariencia = kPorDefecto;
    Guardar_Configuracion();
    mnuSCargar[2]->setVisible(false);
    mnuSCargar[1]->setVisible(false);
    mnuSCargar[2]->setChecked(false);
    mnuSDefecto[0]->setChecked(true);
    mnuSDefecto[1]->setChecked(false);
    mnuSDefecto[2]->setChecked(false);
    return;
  }

  if (index == kUsuario) {
    mnuSCargar[1]->setCaption(QStringLiteral("-"));
    mnuSCargar[1]->setVisible(true);
    mnuSCargar[2]->setCaption(QStringLiteral("Definido por el usuario"));
    mnuSCargar[2]->setVisible(true);
    mnuSCargar[2]->setChecked(true);
    for (auto& item : mnuSDefecto) item->setChecked(false);
  } else {
    if (mnuSCargar[2]->Visible()) mnuSCargar[2]->setChecked(false);
    for (int i = 0; i < 3; ++i) mnuSDefecto[i]->setChecked(i == index);
  }
  Apariencia = index;
  Guardar_Configuracion();
}

void Zafrena::Apariencia_Defecto() {
  for (int i = 0; i <= 4; ++i) {
    if (Defecto[i]->Picture().isNull()) Defecto[i]->setPicture(appearance::imagenIncorporada(i));
  }
  Tablero->setPicture(Defecto[0]->Picture());
  for (int Indice = 1; Indice <= 21; ++Indice) Pieza[Indice]->setPicture(Defecto[3]->Picture());
  for (int Indice = 22; Indice <= 42; ++Indice) Pieza[Indice]->setPicture(Defecto[1]->Picture());
  FR->setPicture(Defecto[4]->Picture());
  FA->setPicture(Defecto[2]->Picture());
}

void Zafrena::mnuSDefecto_Click(int index) {
  if (index < 0 || index > 2 || mnuSDefecto[index]->Checked()) return;
  Cargar_Apariencia(index);
}

void Zafrena::mnuSCargar_Click(int index) {
  if (index == 2) {
    if (!mnuSCargar[2]->Checked()) Cargar_Apariencia(appearance::kUsuario);
    return;
  }
  if (index != 0) return;
  // A cancelled choice keeps the folder remembered before, so "Definido por el usuario"
  // still brings it back.
  const QString anterior = Directorio_Apariencia;
  Directorio_Apariencia.clear();
  Elegir_Directorio(QStringLiteral("Seleccione el directorio..."));
  if (Directorio_Apariencia == appearance::kCancelar) {
    Directorio_Apariencia = anterior;
    return;
  }
  // A folder the settings file cannot hold would be lost at the next start: refused now.
  if (!formatos::cabeEnConfiguracion(Directorio_Apariencia)) {
    MsgBox(appearance::kCarpetaNoValida, platform::mb::Critical, textos::kError);
    Directorio_Apariencia = anterior;
    return;
  }
  Cargar_Apariencia(appearance::kUsuario);
}

void Zafrena::Elegir_Directorio(const QString& title) {
  Directorio_Apariencia.clear();
  QString carpeta = svc.files->chooseFolder(this, title);
  carpeta.truncate(carpeta.indexOf(QChar(0)) < 0 ? carpeta.size() : carpeta.indexOf(QChar(0)));
  const QString sep = QDir::separator();
  // Here a root folder is one character long, so only an empty answer means "cancelled".
  if (carpeta.isEmpty()) {
    Directorio_Apariencia = appearance::kCancelar;
  } else if (carpeta.endsWith(sep)) {
    Directorio_Apariencia = carpeta;
  } else {
    Directorio_Apariencia = carpeta + sep;
  }
}
