// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Arranque.h"

#include "modelo/Textos.h"

namespace modelo {

const QString& nombreDe(Fichero f) {
  switch (f) {
    case Fichero::Nick: return kFicheroNick;
    case Fichero::Ranking: return kFicheroRanking;
    case Fichero::Configuracion: break;
  }
  return kFicheroConfiguracion;
}

Recuperacion recuperar(Fichero f, MessageBoxes& cajas) {
  const QString defectuoso = QStringLiteral("El fichero ") + nombreDe(f) + QStringLiteral(" no se encuentra o esta defectuoso.");
  // The settings only choose a skin: without them the game starts with its own pictures.
  if (f == Fichero::Configuracion) {
    cajas.show(defectuoso, mb::Critical, kError);
    return Recuperacion::Defecto;
  }
  const QString pregunta = defectuoso + kSalto + QStringLiteral("¿Desea crear un nuevo ") + nombreDe(f) + QLatin1Char('?');
  return cajas.show(pregunta, mb::CriticalYesNo, kError) == mb::Yes ? Recuperacion::Crear : Recuperacion::Terminar;
}

}  // namespace modelo
