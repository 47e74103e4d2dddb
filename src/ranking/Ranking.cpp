/*
 * Keeps the nick, the four game counts and the appearance settings in three stored files, and
 * shows the counts in labels. The loaders for the nick and the ranking offer to replace a missing
 * or unreadable file, through Crear_Ficheros and then Guardar_Ranking. Those two choose their file
 * by comparing Nombre_Fichero with the bare nick file name and then overwrite it with the result
 * of enRuta, so the name has to be set again between them. A finished game raises the totals,
 * saves them, and then raises the labels of both players.
 */
#include "main/Zafrena.h"
#include "ranking/Ficheros.h"
#include "ranking/Formatos.h"
#include "ranking/Numeros.h"

namespace {

const QString kNick = QStringLiteral("Nick.dat");
const QString kRanking = QStringLiteral("Ranking.dat");
const QString kConfiguracion = QStringLiteral("zafrena.cfg");
const QString kSalto = QStringLiteral("\r\n");
const QString kTituloError = QStringLiteral("Error");
const QString kTituloJuego = QStringLiteral("Zafrena");

// No file stays open between calls, so the first free file number is always this one.
constexpr int kCanalLibre = 1;

using Etiqueta = std::unique_ptr<platform::Label> Zafrena::*;

QString protegido(const QString& nombre) {
  return QStringLiteral("Tiene el disco protegido contra escritura") + kSalto + nombre +
         QStringLiteral(" no a sido guardado.");
}

// Shows the name held in Nombre_Fichero, so the caller must have set it to the file that failed.
void noGuardado(Zafrena& z) {
  z.MsgBox(QStringLiteral("Error no esperado."), platform::mb::Critical, kTituloError);
  z.MsgBox(QStringLiteral("El fichero ") + z.Nombre_Fichero + QStringLiteral(" no a sido guardado") + kSalto +
               QStringLiteral("ni su información."),
           platform::mb::Information, kTituloJuego);
}

void ponerCuentas(Zafrena& z) {
  z.Partidas2->setCaption(QString::number(z.Total_Partidas));
  z.Ganadas2->setCaption(QString::number(z.Total_Ganadas));
  z.Perdidas2->setCaption(QString::number(z.Total_Perdidas));
  z.Empatadas2->setCaption(QString::number(z.Total_Empatadas));
}

void mostrarNick(Zafrena& z) {
  z.NChat->setText(z.Nick);
  // Read back from the box instead of copied from Nick, so it matches what the box holds.
  z.Nick_Anterior = z.NChat->Text();
}

// Played goes up with the label of the result; the other two are rewritten as numbers,
// in the order won, lost, drawn.
void subirEtiquetas(Zafrena& z, Etiqueta partidas, const std::array<Etiqueta, 3>& resultados, Etiqueta subida) {
  // The captions themselves are the counters here, not the Total_ members. With 10 played, 6 won,
  // 3 lost and 1 drawn, and the won label as subida, the row becomes 11, 7, 3, 1.
  platform::Label& jugadas = *(z.*partidas);
  jugadas.setCaption(numeros::textoDe(numeros::masUno(numeros::numeroDe(jugadas.Caption()))));
  platform::Label& resultado = *(z.*subida);
  resultado.setCaption(numeros::textoDe(numeros::masUno(numeros::numeroDe(resultado.Caption()))));
  for (Etiqueta e : resultados) {
    if (e == subida) continue;
    platform::Label& otra = *(z.*e);
    otra.setCaption(numeros::textoDe(numeros::numeroDe(otra.Caption())));
  }
}

// The totals rise before the save so that the file includes this game. Guardar_Ranking returns no
// result, so the labels rise even when the save failed. The opponent's row is raised in its
// captions alone; this save does not store it.
void contarResultado(Zafrena& z, qint32 Zafrena::*cuenta, Etiqueta propia, Etiqueta contraria) {
  z.Total_Partidas = numeros::masUno(z.Total_Partidas);
  z.*cuenta = numeros::masUno(z.*cuenta);
  z.Guardar_Ranking();
  subirEtiquetas(z, &Zafrena::Partidas2, {&Zafrena::Ganadas2, &Zafrena::Perdidas2, &Zafrena::Empatadas2}, propia);
  subirEtiquetas(z, &Zafrena::Partidas3, {&Zafrena::Ganadas3, &Zafrena::Perdidas3, &Zafrena::Empatadas3},
                 contraria);
}

}  // namespace

// One player's win is the other's loss, so the opponent's lost label rises with the player's won
// label.
void Zafrena::Ranking_Ganar() { contarResultado(*this, &Zafrena::Total_Ganadas, &Zafrena::Ganadas2, &Zafrena::Perdidas3); }

void Zafrena::Ranking_Perder() {
  contarResultado(*this, &Zafrena::Total_Perdidas, &Zafrena::Perdidas2, &Zafrena::Ganadas3);
}

void Zafrena::Ranking_Empate() {
  contarResultado(*this, &Zafrena::Total_Empatadas, &Zafrena::Empatadas2, &Zafrena::Empatadas3);
}

void Zafrena::Ranking_Contrario_0() {
  // Blank, not 0: the ranking message is read by appending to these captions.
  Partidas3->setCaption(QString());
  Ganadas3->setCaption(QString());
  Perdidas3->setCaption(QString());
  Empatadas3->setCaption(QString());
}

void Zafrena::mnuRanking_Click() {
  // Disabled while the connect dialog is open.
  if (!mnuEhost->Enabled()) return;
  if (connected()) {
    MsgBox(QStringLiteral("No puede poner el ranking a 0 si esta en una conexión."), platform::mb::Critical,
           kTituloError);
    return;
  }
  if (numeros::numeroDe(Partidas2->Caption()) == 0) {
    MsgBox(QStringLiteral("El ranking ya esta a 0."), platform::mb::Information, kTituloJuego);
    return;
  }
  // The flags value 292 is YesNo 4 + Question 32 + DefaultSecond 256, which makes No the default
  // answer.
  Respuesta = MsgBox(QStringLiteral("Va ha borrar el Ranking, perderá todas las") + kSalto +
                         QStringLiteral("partidas Ganadas,Perdidas y Empatadas.") + kSalto +
                         QStringLiteral("¿Seguro que quiere ponerlo a 0?"),
                     platform::mb::QuestionYesNoDefaultNo, kTituloJuego);
  if (Respuesta != platform::mb::Yes) {
    Ranking_A_Cero = 0;
    return;
  }
  // Any non-zero value makes Guardar_Ranking clear the totals. It does so only after getting write
  // permission, so if that fails the counts survive and ponerCuentas shows them unchanged. The
  // flag must return to 0 afterwards, or the next ranking save would wipe the counts again.
  Ranking_A_Cero = -1;
  Nombre_Fichero = kRanking;
  Guardar_Ranking();
  Ranking_A_Cero = 0;
  ponerCuentas(*this);
}

void Zafrena::Cargar_Nick() {
  const QString ruta = enRuta(kNick);
  std::optional<QString> leido;
  if (ficheros::existe(ruta)) {
    Nombre_Fichero = ruta;
    Canal = kCanalLibre;
    if (const auto bytes = ficheros::leer(ruta)) leido = formatos::leerNick(*bytes);
  }
  // An empty nick in a readable file is not a failure: the default name is used in memory, with no
  // question asked and nothing written.
  if (leido) {
    Nick = leido->isEmpty() ? QStringLiteral("Nick") : *leido;
    mostrarNick(*this);
    return;
  }
  Respuesta = MsgBox(QStringLiteral("El fichero Nick.dat no se encuentra o esta defectuoso.") + kSalto +
                         QStringLiteral("¿Desea crear un nuevo Nick.dat?"),
                     platform::mb::CriticalYesNo, kTituloError);
  if (Respuesta != platform::mb::Yes) {
    Terminar();
    return;
  }
  Nombre_Fichero = kNick;
  Crear_Ficheros();
  // Crear_Ficheros reports failure by calling Terminar and then returns normally, so this test is
  // what stops the save that follows.
  if (terminado()) return;
  Nick = QStringLiteral("Nick");
  // Crear_Ficheros has replaced the bare name. Without setting it again, Guardar_Ranking would not
  // recognise the nick file and would save the ranking instead.
  Nombre_Fichero = kNick;
  Guardar_Ranking();
  mostrarNick(*this);
}

void Zafrena::Cargar_Ranking() {
  const QString ruta = enRuta(kRanking);
  std::optional<QByteArray> bytes;
  if (ficheros::existe(ruta)) {
    Nombre_Fichero = ruta;
    Canal = kCanalLibre;
    bytes = ficheros::leer(ruta);
  }
  // Being readable is enough: an empty file still gives a value, an empty array, and goes to
  // leerRanking without the question below.
  if (bytes) {
    const formatos::Cuentas c = formatos::leerRanking(*bytes);
    Total_Partidas = c.partidas;
    Total_Ganadas = c.ganadas;
    Total_Perdidas = c.perdidas;
    Total_Empatadas = c.empatadas;
    ponerCuentas(*this);
    return;
  }
  Respuesta = MsgBox(QStringLiteral("El fichero Ranking.dat no se encuentra o esta defectuoso.") + kSalto +
                         QStringLiteral("¿Desea crear un nuevo Ranking.dat?"),
                     platform::mb::CriticalYesNo, kTituloError);
  if (Respuesta != platform::mb::Yes) {
    Terminar();
    return;
  }
  Nombre_Fichero = kRanking;
  Crear_Ficheros();
  if (terminado()) return;
  // Cleared before the save, because Guardar_Ranking writes whatever the totals hold.
  Total_Partidas = Total_Ganadas = Total_Perdidas = Total_Empatadas = 0;
  Nombre_Fichero = kRanking;
  Guardar_Ranking();
  ponerCuentas(*this);
}

void Zafrena::Cargar_Configuracion() {
  const QString ruta = enRuta(kConfiguracion);
  bool leida = false;
  if (ficheros::existe(ruta)) {
    Nombre_Fichero = ruta;
    Canal = kCanalLibre;
    if (const auto bytes = ficheros::leer(ruta)) {
      const formatos::Configuracion c = formatos::leerConfiguracion(*bytes);
      // A first field read before the failure is kept, as a field-by-field read keeps it.
      if (c.directorio) Directorio_Apariencia = *c.directorio;
      if (c.completa()) {
        Apariencia = *c.apariencia;
        leida = true;
      }
    }
  }
  // A missing, unreadable or incomplete file ends in the same message and the default appearance;
  // unlike the other two loaders, this one does not offer to create the file.
  if (leida) return;
  MsgBox(QStringLiteral("El fichero zafrena.cfg no se encuentra o esta defectuoso."), platform::mb::Critical,
         kTituloError);
  Apariencia_Defecto();
}

void Zafrena::Guardar_Ranking() {
  Canal = kCanalLibre;
  // Only the exact bare name selects the nick. Any other value, such as the ranking path left by
  // an earlier save, selects the ranking, which is why contarResultado can call this without
  // setting a name.
  const bool esNick = Nombre_Fichero == kNick;
  const QString nombre = esNick ? kNick : kRanking;
  Nombre_Fichero = enRuta(nombre);
  if (!ficheros::atributosNormales(Nombre_Fichero)) {
    MsgBox(protegido(nombre), platform::mb::Information, kTituloJuego);
    return;
  }
  bool guardado = false;
  if (esNick) {
    const QString nick = Nick;
    guardado = ficheros::guardarEnSitio(Nombre_Fichero,
                                        [&nick](QByteArray b) { return formatos::escribirNick(std::move(b), nick); });
  } else {
    // Here a reset takes effect in memory, before the write, so the totals stay at 0 even if
    // guardarEnSitio then fails.
    if (Ranking_A_Cero) Total_Partidas = Total_Ganadas = Total_Perdidas = Total_Empatadas = 0;
    const formatos::Cuentas c{Total_Partidas, Total_Ganadas, Total_Perdidas, Total_Empatadas};
    guardado = ficheros::guardarEnSitio(Nombre_Fichero,
                                        [&c](QByteArray b) { return formatos::escribirRanking(std::move(b), c); });
  }
  if (!guardado) noGuardado(*this);
}

void Zafrena::Guardar_Configuracion() {
  Canal = kCanalLibre;
  Nombre_Fichero = enRuta(kConfiguracion);
  if (!ficheros::atributosNormales(Nombre_Fichero)) {
    MsgBox(protegido(kConfiguracion), platform::mb::Information, kTituloJuego);
    return;
  }
  // The settings are written whole from the two members, so the current content is not read first
  // as it is for the nick and the ranking.
  if (!ficheros::reemplazar(Nombre_Fichero, formatos::escribirConfiguracion(Directorio_Apariencia, Apariencia))) {
    noGuardado(*this);
  }
}

// Runs before Guardar_Ranking when a file is missing, since atributosNormales fails on a file that
// does not exist and the save would stop there.
void Zafrena::Crear_Ficheros() {
  const QString nombre = Nombre_Fichero == kNick ? kNick : kRanking;
  Nombre_Fichero = enRuta(nombre);
  Canal = kCanalLibre;
  if (!ficheros::crearVacio(Nombre_Fichero)) {
    MsgBox(QStringLiteral("Tiene el disco protegido contra escritura") + kSalto + Nombre_Fichero +
               QStringLiteral(" no a sido creado."),
           platform::mb::Information, kTituloJuego);
    // Control still returns to the loader, which has to check terminado() before going on.
    Terminar();
  }
}
