// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFileInfo>

#include "modelo/Textos.h"
#include "vista/Zafrena.h"

namespace vista {

namespace {

const QString kErrorSonido = QStringLiteral(
    "Error, en la configuración del sonido, puede ser debido a: \r\n"
    "No hay tarjeta de sonido, el fichero winmm.dll no a sido hallado\r\n"
    "o  no asido hallado el fichero del sonido.");

}  // namespace

// A sound that cannot be played turns them off for the rest of the run.
void Zafrena::tocar(const QString& fichero) {
  if (!m_preferencias.sonidoActivado()) return;
  const QString path = enRuta(fichero);
  bool bien = QFileInfo::exists(path);
  if (bien) bien = svc.sound->play(path);
  if (bien) return;
  MsgBox(kErrorSonido, plataforma::mb::Critical, modelo::kError);
  m_preferencias.sonidoFallido();
  mostrarSonido();
}

void Zafrena::Sonido_Conexion() { tocar(QStringLiteral("Conexión.wav")); }

void Zafrena::Sonido_Poner() { tocar(QStringLiteral("Poner.wav")); }

void Zafrena::Sonido_Desconectado() { tocar(QStringLiteral("Desconectado.wav")); }

void Zafrena::alternarSonido() {
  m_preferencias.alternarSonido();
  mostrarSonido();
}

void Zafrena::mostrarSonido() {
  m_menus->mostrarSonido(m_preferencias);
}

}  // namespace vista
