// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ficheros/Opciones.h"

#include <QSettings>

namespace ficheros {

namespace {
const QString kClaveRouter = QStringLiteral("Router/AbrirPuerto");
}

modelo::Interruptor leerInterruptorRouter(const QString& ruta) {
  const QSettings s(ruta, QSettings::IniFormat);
  if (s.status() != QSettings::NoError) return modelo::Interruptor::Encendido;
  const QString valor = s.value(kClaveRouter).toString().trimmed();
  return valor.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ? modelo::Interruptor::Apagado
                                                                          : modelo::Interruptor::Encendido;
}

bool guardarInterruptorRouter(const QString& ruta, modelo::Interruptor interruptor) {
  QSettings s(ruta, QSettings::IniFormat);
  s.setValue(kClaveRouter, interruptor == modelo::Interruptor::Encendido);
  s.sync();
  // A damaged file reads as a format error, yet is written over all the same.
  return s.status() != QSettings::AccessError;
}

}  // namespace ficheros
