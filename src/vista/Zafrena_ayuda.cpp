// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Acerca.h"
#include "vista/Zafrena.h"
#include "modelo/Textos.h"
#include "plataforma/CarpetaGuardada.h"

namespace vista {

void Zafrena::abrirAyuda() {
  // The viewer opens the file by itself; a missing help file is its to report.
  const QString visor = plataforma::installedHelper(Ruta, QStringLiteral("zafrena-ayuda"));
  if (!svc.shell->startProgram(visor.isEmpty() ? enRuta(QStringLiteral("zafrena-ayuda")) : visor,
                               {enRuta(QStringLiteral("Zafrena.hlp"))})) {
    MsgBox(QStringLiteral("El fichero Winhlp32.EXE no se ha encontrado."), plataforma::mb::Critical,
           modelo::kError);
  }
}

void Zafrena::abrirAcerca() {
  mostrarDialogo(Acerca, [this] { return new dialogos::Acerca(*this); });
}

}  // namespace vista
