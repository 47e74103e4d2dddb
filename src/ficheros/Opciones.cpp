// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ficheros/Opciones.h"

#include <QSettings>

namespace ficheros {

namespace {

// Keeps a few settings as text values in an INI file through QSettings. Each call opens the given
// path with its own QSettings object, so nothing is cached between calls. A read starts from the
// default and leaves it only for a value it recognises; a save sets its keys, then has escrito
// flush them and turn the status into the result.
const QString kClaveRouter = QStringLiteral("Router/AbrirPuerto");
const QString kClaveNivel = QStringLiteral("Ordenador/Nivel");
const QString kClaveFichas = QStringLiteral("Ordenador/Fichas");

using modelo::FichasContraOrdenador;
struct NombreDeFichas {
  FichasContraOrdenador fichas;
  const char* nombre;
};
constexpr NombreDeFichas kFichas[] = {
    {FichasContraOrdenador::Amarillas, "amarillas"},
    {FichasContraOrdenador::Rojas, "rojas"},
    {FichasContraOrdenador::ElOrdenadorElige, "ordenador"},
};

// A damaged file reads as a format error, yet is written over all the same.
bool escrito(QSettings& s) {
  // setValue only changes the copy in memory; sync writes it out now, so the status tested next
  // covers this write.
  s.sync();
  return s.status() != QSettings::AccessError;
}

}  // namespace

modelo::Interruptor leerInterruptorRouter(const QString& ruta) {
  const QSettings s(ruta, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) return modelo::Interruptor::Encendido;
  // The saved bool comes back as text. Only "false", in any letter case, switches off: a missing
  // key gives an empty string and "0" does not match, so both read as on.
  const QString valor = s.value(kClaveRouter).toString().trimmed();
  return valor.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ? modelo::Interruptor::Apagado
                                                                          : modelo::Interruptor::Encendido;
}

bool guardarInterruptorRouter(const QString& ruta, modelo::Interruptor interruptor) {
  QSettings s(ruta, QSettings::IniFormat);
  s.setValue(kClaveRouter, interruptor == modelo::Interruptor::Encendido);
  return escrito(s);
}

modelo::ContraOrdenador leerContraOrdenador(const QString& ruta) {
  modelo::ContraOrdenador c;
  const QSettings s(ruta, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) return c;
  bool ok = false;
  const int nivel = s.value(kClaveNivel).toString().trimmed().toInt(&ok);
  // A level outside the range is dropped, not clamped, and the default stays. The pieces are still
  // read after it, so one bad key does not spoil the other.
  if (ok && nivel >= modelo::kNivelMinimo && nivel <= modelo::kNivelMaximo) c.nivel = nivel;
  const QString fichas = s.value(kClaveFichas).toString().trimmed();
  for (const NombreDeFichas& f : kFichas)
    if (fichas.compare(QLatin1String(f.nombre), Qt::CaseInsensitive) == 0) c.fichas = f.fichas;
  return c;
}

bool guardarContraOrdenador(const QString& ruta, const modelo::ContraOrdenador& eleccion) {
  QSettings s(ruta, QSettings::IniFormat);
  s.setValue(kClaveNivel, eleccion.nivel);
  // The same table serves reading and writing, so a saved name is one the reader knows.
  for (const NombreDeFichas& f : kFichas)
    if (f.fichas == eleccion.fichas) s.setValue(kClaveFichas, QString::fromLatin1(f.nombre));
  return escrito(s);
}

}  // namespace ficheros
