#include "appearance/Acerca.h"
#include "main/Zafrena.h"
#include "modelo/Textos.h"

void Zafrena::mnuTayuda_Click() {
  // The viewer opens the file by itself; a missing help file is its to report.
  if (!svc.shell->startProgram(enRuta(QStringLiteral("zafrena-ayuda")), {enRuta(QStringLiteral("Zafrena.hlp"))})) {
    MsgBox(QStringLiteral("El fichero Winhlp32.EXE no se ha encontrado."), platform::mb::Critical,
           textos::kError);
  }
}

void Zafrena::mnuAcerca_Click() {
  if (!Acerca) {
    auto* box = new appearance::Acerca(*this);
    Acerca = box;
    box->Form_Load();
  }
  Acerca->Show();
}
