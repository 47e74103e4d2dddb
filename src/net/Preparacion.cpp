#include "main/Zafrena.h"

namespace {

const QString kAmistoso = QStringLiteral("Amistoso");
const QString kReto = QStringLiteral("Reto");

}  // namespace

// The opponent's choice arrives as a colour message and then a kind message; this side takes
// the other colour. Each test stands alone, as a joined text matches none of them.
void Zafrena::Preparacion_Recibir() {
  const bool setUp = Recibido == QStringLiteral("EAmarillas") || Recibido == QStringLiteral("ERojas") ||
                     Recibido == QStringLiteral("EAmistoso") || Recibido == QStringLiteral("EReto");
  if (Recibido == QStringLiteral("EAmarillas")) {
    Trans->setEnabled(false);
    FR->setVisible(true);
    Partida_En_Curso = true;
    Partida_Activa = true;
  }
  if (Recibido == QStringLiteral("ERojas")) {
    Trans->setEnabled(true);
    FA->setVisible(true);
    Partida_En_Curso = true;
    Partida_Activa = true;
  }
  if (Recibido == QStringLiteral("EAmistoso")) {
    Partida->setVisible(true);
    Partida->setCaption(kAmistoso);
    Preparacion_Recibida = 1;
    Partida_En_Curso = true;
    if (Servidor_Conectado) Partida_Activa = true;
    mnuAJugada->setEnabled(true);
  }
  if (Recibido == QStringLiteral("EReto")) {
    Partida->setVisible(true);
    Partida->setCaption(kReto);
    Preparacion_Recibida = 1;
    Partida_En_Curso = true;
    if (Servidor_Conectado) Partida_Activa = true;
    mnuAJugada->setEnabled(false);
  }
  // Every reset disables the LAG request; each new game of the connection brings it back.
  if (setUp && connected()) mnuRecargar->setEnabled(true);
}

void Zafrena::Preparacion_Comprobar() {
  // The side that plays red waits for yellow's first move.
  if (Preparacion_Recibida == 1 && FR->Visible() && Partida_Activa) {
    Trans->setEnabled(false);
    Preparacion_Recibida = 0;
  }
}

void Zafrena::Form_Activate_Preparacion() {
  if (!Nuevo_Aceptado || !(mnuChost->Checked() || mnuEhost->Checked())) return;
  // Once per acceptance of the dialog: sending again at a later activation (another dialog
  // closing, the player coming back from another program) would give yellow the move again
  // in the middle of the game. Cleared before sending, as Enviar lets pending events run.
  Nuevo_Aceptado = false;
  if (Color_Elegido == QStringLiteral("A")) {
    FA->setVisible(true);
    Envio = QStringLiteral("EAmarillas");
    Trans->setEnabled(true);
    Enviar();
  }
  if (Color_Elegido == QStringLiteral("R")) {
    FR->setVisible(true);
    Envio = QStringLiteral("ERojas");
    Trans->setEnabled(false);
    Enviar();
  }
  if (Tipo_Elegido == QStringLiteral("A")) {
    Partida->setVisible(true);
    Partida->setCaption(kAmistoso);
    Envio = QStringLiteral("EAmistoso");
    Enviar();
    mnuAJugada->setEnabled(true);
  }
  if (Tipo_Elegido == QStringLiteral("R")) {
    Partida->setVisible(true);
    Partida->setCaption(kReto);
    Envio = QStringLiteral("EReto");
    Enviar();
    mnuAJugada->setEnabled(false);
  }
  if (connected()) mnuRecargar->setEnabled(true);
}
