// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "ficheros/Ficheros.h"
#include "ficheros/Formatos.h"
#include "ficheros/Opciones.h"
#include "modelo/Arranque.h"
#include "vista/VistaCharla.h"
#include "vista/Zafrena_sesion.h"
#include "modelo/Textos.h"

namespace vista {

namespace {

using modelo::Fichero;
using modelo::kFicheroConfiguracion;
using modelo::kFicheroNick;
using modelo::kFicheroRanking;
using modelo::kSalto;

// Shared by the ranking reset and the general save. Both pass the bare file name, not the full
// path.
QString protegido(const QString& nombre) {
  return QStringLiteral("Tiene el disco protegido contra escritura") + kSalto + nombre +
         QStringLiteral(" no a sido guardado.");
}

// Two boxes in a row: the critical one first, then the one naming the full path that was not
// saved.
void noGuardado(Zafrena& z, const QString& ruta) {
  z.MsgBox(QStringLiteral("Error no esperado."), plataforma::mb::Critical, modelo::kError);
  z.MsgBox(QStringLiteral("El fichero ") + ruta + QStringLiteral(" no a sido guardado") + kSalto +
               QStringLiteral("ni su información."),
           plataforma::mb::Information, modelo::kZafrena);
}

}  // namespace

void Zafrena::guardarChat() { m_charla->Guardar_Chat(); }

void Zafrena::rankingACero() {
  // A protected file keeps the counts it holds, on disk and on the screen.
  const QString ruta = enRutaFicheros(kFicheroRanking);
  if (!ficheros::atributosNormales(ruta)) {
    MsgBox(protegido(kFicheroRanking), plataforma::mb::Information, modelo::kZafrena);
    return;
  }
  // The counts are zeroed before the save because guardar takes them from the session; the other
  // way round, the old counts would be written.
  m_sesion.ponerRankingACero();
  Guardar_Ranking(Fichero::Ranking);
}

// True tells the loader to carry on with default values; false means the program is ending and the
// loader must stop without saving. The choice among the three ways out is made in
// modelo::recuperar, which is handed the view.
bool Zafrena::recuperar(Fichero fichero) {
  switch (modelo::recuperar(fichero, *m_vista)) {
    case modelo::Recuperacion::Terminar:
      Terminar();
      return false;
    case modelo::Recuperacion::Crear:
      Crear_Ficheros(fichero);
      // Crear_Ficheros may itself end the program when the file cannot be created, and it returns
      // nothing, so the outcome is read from terminado().
      return !terminado();
    case modelo::Recuperacion::Defecto:
      Apariencia_Defecto();
      return true;
  }
  return true;
}

void Zafrena::Cargar_Nick() {
  const QString ruta = enRutaFicheros(kFicheroNick);
  // Kept optional to tell a nick that was not read from one that is empty. A missing or unreadable
  // file leaves it unset and goes to recovery; an empty nick counts as read and simply becomes
  // "Nick".
  std::optional<QString> leido;
  if (ficheros::existe(ruta)) {
    if (const auto bytes = ficheros::leer(ruta)) leido = ficheros::leerNick(*bytes);
  }
  if (leido) {
    m_preferencias.ponerNick(leido->isEmpty() ? QStringLiteral("Nick") : *leido);
    m_charla->mostrarNick(m_preferencias.nick());
    return;
  }
  if (!recuperar(Fichero::Nick)) return;
  // Set before the save, since guardar writes the nick held in the preferences.
  m_preferencias.ponerNick(QStringLiteral("Nick"));
  Guardar_Ranking(Fichero::Nick);
  m_charla->mostrarNick(m_preferencias.nick());
}

void Zafrena::Cargar_Ranking() {
  const QString ruta = enRutaFicheros(kFicheroRanking);
  std::optional<QByteArray> bytes;
  if (ficheros::existe(ruta)) bytes = ficheros::leer(ruta);
  if (bytes) {
    m_sesion.cargarRanking(ficheros::leerRanking(*bytes));
    return;
  }
  if (!recuperar(Fichero::Ranking)) return;
  // A default value stands in for the file's counts. It goes into the session first because the
  // save that follows reads the ranking from there.
  m_sesion.cargarRanking({});
  Guardar_Ranking(Fichero::Ranking);
}

void Zafrena::Cargar_Configuracion() {
  const QString ruta = enRutaFicheros(kFicheroConfiguracion);
  bool leida = false;
  if (ficheros::existe(ruta)) {
    if (const auto bytes = ficheros::leer(ruta)) {
      const ficheros::Configuracion c = ficheros::leerConfiguracion(*bytes);
      // What was read is taken over even when the file is incomplete; completa() only decides
      // whether recovery runs as well.
      m_preferencias.configuracionLeida(c.directorio, c.apariencia);
      leida = c.completa();
    }
  }
  // The result is not needed: unlike the nick and the ranking, nothing is set or saved afterwards.
  if (!leida) recuperar(Fichero::Configuracion);
}

void Zafrena::Cargar_Opciones() {
  const QString ruta = enRutaFicheros(ficheros::kFicheroOpciones);
  m_reenvio.interruptorLeido(ficheros::leerInterruptorRouter(ruta));
  m_preferencias.ponerContraOrdenador(ficheros::leerContraOrdenador(ruta));
  // Comes after the switch has been read, because it draws the menus and any open IP dialog from
  // m_reenvio.
  mostrarRouter();
}

void Zafrena::Guardar_Ranking(Fichero fichero) {
  // The ranking's save serves both of its files; any other is the ranking's.
  guardar(fichero == Fichero::Nick ? Fichero::Nick : Fichero::Ranking);
}

void Zafrena::Guardar_Configuracion() { guardar(Fichero::Configuracion); }

// Writes what the preferences and the session hold at this moment, so callers change those first.
// A file whose attributes cannot be made normal is reported and left alone; a write that fails
// later gets the two boxes of noGuardado.
void Zafrena::guardar(Fichero fichero) {
  const QString& nombre = modelo::nombreDe(fichero);
  const QString ruta = enRutaFicheros(nombre);
  if (!ficheros::atributosNormales(ruta)) {
    MsgBox(protegido(nombre), plataforma::mb::Information, modelo::kZafrena);
    return;
  }
  // Starts false so that only a write reporting success skips the error boxes.
  bool guardado = false;
  switch (fichero) {
    case Fichero::Nick: {
      const QString nick = m_preferencias.nick();
      guardado = ficheros::guardarEnSitio(ruta, [&nick](QByteArray b) { return ficheros::escribirNick(std::move(b), nick); });
      break;
    }
    case Fichero::Ranking: {
      const modelo::Cuentas c = m_sesion.ranking().propias();
      guardado = ficheros::guardarEnSitio(ruta, [&c](QByteArray b) { return ficheros::escribirRanking(std::move(b), c); });
      break;
    }
    case Fichero::Configuracion:
      // The configuration is built whole from the preferences, while the nick and the ranking go
      // through a function that takes bytes and returns bytes.
      guardado = ficheros::reemplazar(
          ruta, ficheros::escribirConfiguracion(m_preferencias.directorio(), m_preferencias.apariencia()));
      break;
  }
  if (!guardado) noGuardado(*this, ruta);
}

// Only the nick and ranking files are made here: Configuracion would create the ranking's file. On
// failure the program ends, which recuperar notices through terminado().
void Zafrena::Crear_Ficheros(Fichero fichero) {
  const QString ruta = enRutaFicheros(modelo::nombreDe(fichero == Fichero::Nick ? Fichero::Nick : Fichero::Ranking));
  if (!ficheros::crearVacio(ruta)) {
    MsgBox(QStringLiteral("Tiene el disco protegido contra escritura") + kSalto + ruta +
               QStringLiteral(" no a sido creado."),
           plataforma::mb::Information, modelo::kZafrena);
    Terminar();
  }
}

}  // namespace vista
