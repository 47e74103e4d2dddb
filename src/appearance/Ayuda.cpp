#include "appearance/Acerca.h"
#include "main/Zafrena.h"

void Zafrena::mnuTayuda_Click() {
  // The viewer opens the file by itself; a missing help file is its to report.
  if (!svc.shell->startProgram(enRuta(QStringLiteral("zafrena-ayuda")), {enRuta(QStringLiteral("Zafrena.hlp"))})) {
    MsgBox(QStringLiteral("El fichero Winhlp32.EXE no se ha encontrado."), platform::mb::Critical,
           QStringLiteral("Error"));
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
