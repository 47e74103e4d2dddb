#include "main/Zafrena.h"
#include "net/Nuevo.h"

namespace {

const QString kZafrena = QStringLiteral("Zafrena");
const QString kCrLf = QStringLiteral("\r\n");
const QString kRanking = QStringLiteral("Ranking.dat");
const QString kNick = QStringLiteral("Nick.dat");

bool retoEnMarcha(const Zafrena& z) { return z.Partida->Caption() == QStringLiteral("Reto") && z.Partida_Activa; }

}  // namespace

void Zafrena::mnuNJuego_Click() {
  if (Partida_En_Curso) {
    MsgBox(QStringLiteral("No a terminado el juego, si quiere empezar") + kCrLf +
               QStringLiteral("un juego nuevo, presione Rehacer."),
           platform::mb::Information, kZafrena);
    return;
  }
  if (!connected()) return;
  // The dialog is created on each opening and destroyed when it closes, so it always
  // starts from its design values; an open one only comes back to the front.
  if (!Nuevo) {
    auto* dlg = new ::Nuevo(*this);
    Nuevo = dlg;
    dlg->Form_Load();
  }
  Nuevo->Show();
}

void Zafrena::mnuAJugada_Click() {
  // Only after an own move in a friendly game: the opponent has something of ours to take back.
  if (!connected() || Partida->Caption() != QStringLiteral("Amistoso") || Trans->Enabled()) return;
  Envio = QStringLiteral("Anular");
  Enviar();
}

void Zafrena::mnuRehacer_Click() {
  if (!Partida_Activa) return;
  Envio = QStringLiteral("Rehacer");
  Enviar();
}

void Zafrena::mnuRecargar_Click() {
  if (!connected() || !Partida_Activa || Trans->Enabled()) return;
  Envio = QStringLiteral("Lag");
  Enviar();
}

void Zafrena::mnuDesconectar_Click() {
  // Idle, or the connect dialog is open and owns the connection state.
  if (Caption() == caption::Idle || !mnuEhost->Enabled()) return;

  if (retoEnMarcha(*this)) {
    Respuesta = MsgBox(QStringLiteral("Esta en una partida de Reto si desconecta perderá.") + kCrLf +
                           QStringLiteral("¿Seguro que quiere desconectar?"),
                       platform::mb::QuestionYesNoDefaultNo, kZafrena);
    if (Respuesta != platform::mb::Yes) return;
    if (Cliente_Conectado) {
      Envio = QStringLiteral("CloseR");
      Enviar();
      Timer->setEnabled(true);
      Salir_Al_Cerrar = 0;
    }
    if (Servidor_Conectado) {
      Envio = QStringLiteral("SCloseR");
      Enviar();
    }
    Sonido_Desconectado();
    Nombre_Fichero = kRanking;
    Ranking_Perder();
    MsgBox(QStringLiteral("Ud. pierde."), platform::mb::Information, kZafrena);
    mnuEhost->setChecked(false);
    mnuChost->setChecked(false);
    Conexion_Abierta = false;
    Servidor_Conectado = false;
    Cliente_Conectado = false;
    Reiniciar_Partida();
    // On the connecting side this only shows the closed caption: its own socket stays open
    // until the host answers "CloseR" by closing it.
    Servidor->Close();
    Servidor_Close();
    Ranking_Contrario_0();
    return;
  }

  if (!connected()) {
    if (mnuEhost->Checked()) Servidor->Close();
    mnuEhost->setChecked(false);
    mnuChost->setChecked(false);
    Conexion_Abierta = false;
    setCaption(caption::Disconnected);
    Reiniciar_Partida();
    Servidor_Conectado = false;
    Cliente_Conectado = false;
    Ranking_Contrario_0();
    return;
  }

  Respuesta = MsgBox(QStringLiteral("Esta en una conexión.") + kCrLf + QStringLiteral("¿Seguro que quiere desconectar?"),
                     platform::mb::QuestionYesNoDefaultNo, kZafrena);
  if (Respuesta != platform::mb::Yes) return;
  if (Cliente_Conectado) {
    Envio = QStringLiteral("Close");
    Enviar();
    Timer->setEnabled(true);
    Salir_Al_Cerrar = 0;
  }
  if (Servidor_Conectado) {
    Servidor->Close();
    Servidor_Close();
  }
  Sonido_Desconectado();
  Nombre_Fichero = kRanking;
  Guardar_Ranking();
  Conexion_Abierta = false;
  Servidor_Conectado = false;
  Cliente_Conectado = false;
  mnuEhost->setChecked(false);
  mnuChost->setChecked(false);
  Reiniciar_Partida();
  Ranking_Contrario_0();
}

void Zafrena::mnuSalir_Click() {
  if (NChat->Text().isEmpty()) {
    MsgBox(QStringLiteral("Introduzca un Nick."), platform::mb::Information, kZafrena);
    NChat->setText(Nick_Anterior);
    return;
  }

  if (retoEnMarcha(*this)) {
    Respuesta = MsgBox(QStringLiteral("Esta en una partida de Reto si sale perderá.") + kCrLf +
                           QStringLiteral("¿Seguro que quiere salir?"),
                       platform::mb::QuestionYesNoDefaultNo, kZafrena);
    if (Respuesta != platform::mb::Yes) return;
    if (Cliente_Conectado) {
      Envio = QStringLiteral("CloseR");
      Enviar();
      Timer->setEnabled(true);
      Salir_Al_Cerrar = -1;
    }
    if (Servidor_Conectado) {
      Envio = QStringLiteral("SCloseR");
      Enviar();
    }
    Sonido_Desconectado();
    Nombre_Fichero = kRanking;
    Ranking_Perder();
    MsgBox(QStringLiteral("Ud. pierde."), platform::mb::Information, kZafrena);
    Nick = NChat->Text();
    Nombre_Fichero = kNick;
    Guardar_Ranking();
    if (Servidor_Conectado) {
      Servidor->Close();
      Servidor_Close();
      Terminar();
      return;
    }
    // The connecting side ends when its timer sees the host close the connection.
    return;
  }

  if (!connected()) {
    if (mnuEhost->Checked()) Servidor->Close();
    Nombre_Fichero = kRanking;
    Guardar_Ranking();
    Nick = NChat->Text();
    Nombre_Fichero = kNick;
    Guardar_Ranking();
    Terminar();
    return;
  }

  Respuesta = MsgBox(QStringLiteral("Esta en una conecxión. ") + kCrLf + QStringLiteral("¿Seguro que quiere salir?"),
                     platform::mb::QuestionYesNoDefaultNo, kZafrena);
  if (Respuesta != platform::mb::Yes) return;
  if (Cliente_Conectado) {
    Envio = QStringLiteral("Close");
    Enviar();
    Timer->setEnabled(true);
    Salir_Al_Cerrar = -1;
  }
  Sonido_Desconectado();
  Nombre_Fichero = kRanking;
  Guardar_Ranking();
  Nick = NChat->Text();
  Nombre_Fichero = kNick;
  Guardar_Ranking();
  if (Servidor_Conectado) {
    Servidor->Close();
    Servidor_Close();
    Salir_Al_Cerrar = 0;
  }
  if (Salir_Al_Cerrar == 0) {
    Terminar();
    return;
  }
}

void Zafrena::Form_Unload(int& cancel) {
  // The close box never closes the window itself: it asks for the way out of the exit command.
  cancel = -1;
  if (!NChat->Text().isEmpty()) {
    mnuSalir_Click();
    return;
  }
  MsgBox(QStringLiteral("Introduzca un Nick."), platform::mb::Information, kZafrena);
  NChat->setText(Nick_Anterior);
}

void Zafrena::Timer_Timer() {
  if (Caption() != caption::Closed) return;
  if (Salir_Al_Cerrar == -1) {
    Terminar();
    return;
  }
  if (Salir_Al_Cerrar == 0) Timer->setEnabled(false);
}
