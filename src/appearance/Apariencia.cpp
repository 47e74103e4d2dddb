/*
 * Changes the pictures of the board and its pieces, and keeps the menu marks and the saved
 * configuration in step with them. The menu handlers choose a skin and pass its index to
 * Cargar_Apariencia, which loads the files from that skin's folder or falls back on the built-in
 * pictures. The preferences object is the shared state: it must be updated before
 * mostrarApariencia and Guardar_Configuracion, which follow it in each outcome. A user folder must
 * likewise be stored there before its skin is loaded, because the path is built from it.
 */
#include "appearance/Apariencia.h"

#include <QDir>
#include <QImage>
#include <QImageReader>

#include "main/Zafrena.h"
#include "modelo/Textos.h"
#include "ranking/Formatos.h"

// The built-in pictures live in a static library; this pulls their resource in.
static void registrarImagenesIncorporadas() {
  // The static initialiser makes the registration run once. The function stays outside any
  // namespace because Q_INIT_RESOURCE declares an external function that must be found at global
  // scope.
  static const bool hecho = [] {
    Q_INIT_RESOURCE(builtin);
    return true;
  }();
  (void)hecho;
}

namespace appearance {

// The result ends in a separator, so callers can append a file name directly. An index other than
// kUsuario or kCuadrados gives the "Defecto - X" folder.
QString carpetaApariencia(const Zafrena& z, int index) {
  const QString sep = QDir::separator();
  if (index == kUsuario) {
    const QString& d = z.preferencias().directorio();
    return d.endsWith(sep) ? d : d + sep;
  }
  const QString sub = index == kCuadrados ? QStringLiteral("Cuadrados") : QStringLiteral("Defecto - X");
  return z.enRuta(QStringLiteral("Apariencias") + sep + sub + sep);
}

// An unreadable file leaves picture as it was, so the caller's old image survives a false result.
bool cargarImagen(const QString& path, QPixmap& picture) {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) return false;
  picture = QPixmap::fromImage(image);
  return !picture.isNull();
}

// Returns a null pixmap when the resource cannot be read. Index 3 reads ":/builtin/Defecto3.gif".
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

// Loads into a local pixmap first, so destino keeps its picture when the exception is thrown.
void ponerImagen(platform::Image& destino, const QString& path) {
  QPixmap p;
  if (!appearance::cargarImagen(path, p)) throw AparienciaFallida{};
  destino.setPicture(p);
}

}  // namespace

// Pictures are replaced one at a time, so a failure midway leaves a mixture of two skins on
// screen. The catch block clears it with Apariencia_Defecto, which sets the same pictures again.
// The new index reaches the preferences only once the last file has loaded.
void Zafrena::Cargar_Apariencia(int index) {
  using namespace appearance;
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
    ponerImagen(*Tablero, carpeta + QStringLiteral("Tablero.gif"));
    // Each piece reads its file again, as a missing file must fail at the first piece.
    for (int Indice = 1; Indice <= 21; ++Indice) ponerImagen(*Pieza[Indice], carpeta + QStringLiteral("Rojo.gif"));
    // Pieces 1 to 21 are red and 22 to 42 yellow; Apariencia_Defecto relies on the same split.
    for (int Indice = 22; Indice <= 42; ++Indice) ponerImagen(*Pieza[Indice], carpeta + QStringLiteral("Amarilla.gif"));
    ponerImagen(*FR, carpeta + QStringLiteral("RojoT.gif"));
    ponerImagen(*FA, carpeta + QStringLiteral("AmarillaT.gif"));
  } catch (const AparienciaFallida&) {
    MsgBox(QStringLiteral("Error, en la carga de la apariencia."), platform::mb::Critical, textos::kError);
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

// The user entries appear only while the preferences offer a user skin, and their captions are set
// before they are made visible.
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
  mnuSCargar[2]->setChecked(marcada == appearance::kUsuario);
}

// Each built-in picture is loaded only while its Defecto holder is empty, so later calls reuse it.
// Holder 0 is the board, 3 and 1 the two halves of the pieces, 4 and 2 the pictures for FR and FA.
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

// Choosing the skin already marked does nothing, which spares a reload and a save.
void Zafrena::mnuSDefecto_Click(int index) {
  if (index < 0 || index > 2 || m_preferencias.marcada() == index) return;
  Cargar_Apariencia(index);
}

// Entry 2 brings back the remembered folder, entry 0 asks for a new one, and other indexes are
// ignored.
void Zafrena::mnuSCargar_Click(int index) {
  if (index == 2) {
    if (m_preferencias.marcada() != appearance::kUsuario) Cargar_Apariencia(appearance::kUsuario);
    return;
  }
  if (index != 0) return;
  // A cancelled choice keeps the folder remembered before, so "Definido por el usuario"
  // still brings it back.
  const QString carpeta = Elegir_Directorio(QStringLiteral("Seleccione el directorio..."));
  if (carpeta == appearance::kCancelar) return;
  // A folder the settings file cannot hold would be lost at the next start: refused now.
  if (!formatos::cabeEnConfiguracion(carpeta)) {
    MsgBox(appearance::kCarpetaNoValida, platform::mb::Critical, textos::kError);
    return;
  }
  // Stored first because carpetaApariencia takes the user folder from the preferences. The load
  // runs even if the user skin is already marked, as the folder may have changed.
  m_preferencias.ponerDirectorio(carpeta);
  Cargar_Apariencia(appearance::kUsuario);
}

// Returns kCancelar or a path ending in a separator: with "/" as separator, "/home/a" becomes
// "/home/a/" and "/" stays as it is.
QString Zafrena::Elegir_Directorio(const QString& title) {
  QString carpeta = svc.files->chooseFolder(this, title);
  // Cuts the answer at its first null character, if it has one, so text after it cannot get into
  // the path.
  carpeta.truncate(carpeta.indexOf(QChar(0)) < 0 ? carpeta.size() : carpeta.indexOf(QChar(0)));
  const QString sep = QDir::separator();
  // Here a root folder is one character long, so only an empty answer means "cancelled".
  if (carpeta.isEmpty()) return appearance::kCancelar;
  return carpeta.endsWith(sep) ? carpeta : carpeta + sep;
}
