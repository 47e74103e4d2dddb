/*
 * Turns the text that arrives on the host's or the client's socket into game actions, and brings
 * connections up and down. The arrival handlers read a text, recibir cuts it into queued messages,
 * and each one runs through the set-up tests, the dispatcher and the set-up post-check, with
 * Recibido carrying it between them. Replies go out through Envio and Enviar, which writes to the
 * side whose connected flag is set. Those flags go up when a connection is made and come down when
 * a leaving message, a close or an error ends it.
 */
#include <QObject>
#include <deque>

#include "chat/Transcripcion.h"
#include "main/Zafrena.h"
#include "net/IP.h"
#include "net/Mensajes.h"
#include "net/Recepcion.h"
#include "net/TablaC.h"

namespace {

const QString kZafrena = QStringLiteral("Zafrena");
const QString kError = QStringLiteral("Error");
const QString kVersion = QStringLiteral("Zafrena Versión 1.9");
const QString kRanking = QStringLiteral("Ranking.dat");
const QString kCrLf = QStringLiteral("\r\n");

// Messages read but not handled yet, in the order they came; it lives on the window.
class Recepcion : public QObject {
 public:
  // The side a message was read from stays with it, as the ranking answer and the clearing of the
  // queue after a close both depend on it.
  struct Parte {
    QString texto;
    bool cliente;
  };
  explicit Recepcion(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("net_recepcion")); }
  std::deque<Parte> cola;
  bool enCurso = false;
};

// Found by object name among the window's direct children and made on first use; the window, as
// parent, destroys it. The class has no Q_OBJECT, so the cast is unchecked and no other direct
// child may bear that name.
Recepcion& recepcion(Zafrena& z) {
  auto* r = static_cast<Recepcion*>(z.findChild<QObject*>(QStringLiteral("net_recepcion"), Qt::FindDirectChildrenOnly));
  return r ? *r : *new Recepcion(&z);
}

// Captions 12, 7, 4 and 1 give "R12/7/4/1"; Procesar_Mensaje fills the opponent's labels in this
// same order.
QString mensajeRanking(const Zafrena& z) {
  return QStringLiteral("R") + z.Partidas2->Caption() + QLatin1Char('/') + z.Ganadas2->Caption() + QLatin1Char('/') +
         z.Perdidas2->Caption() + QLatin1Char('/') + z.Empatadas2->Caption();
}

void saludo(Zafrena& z) {
  z.LChat->setText(QString());
  z.LChat->setText(QStringLiteral("*** Conectado al Host") + z.Salto + kVersion + z.Salto);
  z.LChat->setSelStart(static_cast<int>(z.LChat->Text().size()));
}

void leer(Zafrena& z, bool cliente) {
  z.Recibido.clear();
  const QString text = (cliente ? z.Cliente : z.Servidor)->GetData();
  net::recibir(z, text, cliente);
}

}  // namespace

namespace net {

void recibir(Zafrena& z, const QString& text, bool cliente) {
  Recepcion& r = recepcion(z);
  for (const QString& parte : dividir(text)) r.cola.push_back({parte, cliente});
  // Called again from inside a send's yield: the outer call takes these after its own.
  if (r.enCurso) return;
  r.enCurso = true;
  // Lowers the flag on every way out, an exception included; left up, later texts would be queued
  // and never handled.
  struct Fin {
    Recepcion& r;
    ~Fin() { r.enCurso = false; }
  } fin{r};
  while (!r.cola.empty()) {
    const Recepcion::Parte p = r.cola.front();
    r.cola.pop_front();
    platform::Winsock* socket = p.cliente ? z.Cliente : z.Servidor;
    // Noted before the handlers run, so that only a close made by this message empties the queue
    // of its side.
    const bool abierta = socket->isConnected();

    z.Recibido = p.texto;
    z.Preparacion_Recibir();
    // The client side answers with its own counts as long as the opponent's first label is empty;
    // once a ranking message has put text there, the answer stops until the label is emptied
    // again.
    if (p.cliente && z.Partidas3->Caption().isEmpty()) {
      z.Envio.clear();
      z.Envio = mensajeRanking(z);
      z.Enviar();
      z.Envio.clear();
    }
    z.Procesar_Mensaje();
    z.Preparacion_Comprobar();

    // A leaving message closed this socket: nothing after it would ever have been read.
    if (abierta && !socket->isConnected()) {
      std::erase_if(r.cola, [&](const Recepcion::Parte& q) { return q.cliente == p.cliente; });
    }
  }
}

}  // namespace net

// ---------------------------------------------------------------- wire protocol

void Zafrena::Enviar() {
  // This call's own copy: a send made by a handler that runs during the yield does not change it.
  const QString dato = Envio;
  Dato_Envio = dato;
  try {
    svc.process->yield();
    // The flags are read after the yield, so a connection ended by an event during it is not
    // written to.
    if (Servidor_Conectado) Servidor->SendData(dato);
    if (Cliente_Conectado) Cliente->SendData(dato);
  } catch (const platform::SocketError&) {
    MsgBox(QStringLiteral("El puerto no acepta sendas."), platform::mb::Critical, kError);
  }
}

void Zafrena::Servidor_DataArrival(long) { leer(*this, false); }

void Zafrena::Cliente_DataArrival(long) { leer(*this, true); }

// The first match wins: whole words, then the prefixes R and Chat, and last the square code. A
// text that matches nothing ends in the last branch, where only a valid code places a piece.
void Zafrena::Procesar_Mensaje() {
  using platform::mb::Information;
  // Campo_Ranking must be back at 0 for the next ranking message, which counts its fields from the
  // value it finds there.
  auto fin = [this] {
    Longitud = 0;
    Primera_Letra.clear();
    Texto_Chat.clear();
    Caracter_Ranking.clear();
    Campo_Ranking = 0;
  };
  // Lowers the flags only and leaves the socket alone; from here on Enviar sends nothing.
  auto desconectar = [this] {
    Conexion_Abierta = false;
    Servidor_Conectado = false;
    Cliente_Conectado = false;
  };
  // A reference, not a copy: leer clears Recibido when a text arrives during a send's yield, so a
  // branch has to finish reading m before it sends.
  const QString& m = Recibido;

  // With no last move on record the request gets no answer.
  if (m == QLatin1String("Anular") && !Ultima_Jugada.isEmpty()) {
    Respuesta = MsgBox(QStringLiteral("El contrincate pide anular la jugada.") + kCrLf + QStringLiteral("¿Admite la petición?"),
                       platform::mb::QuestionYesNo, kZafrena);
    if (Respuesta == platform::mb::Yes) {
      Envio = QStringLiteral("AnularOK");
      Enviar();
      Deshacer_Contrario();
      // The asking side moves again.
      Trans->setEnabled(false);
    } else {
      Envio = QStringLiteral("AnularC");
      Enviar();
    }
  } else if (m == QLatin1String("AnularOK")) {
    MsgBox(QStringLiteral("Ya puede hacer el nuevo movimiento."), Information, kZafrena);
    Deshacer_Propia();
    Trans->setEnabled(true);
  } else if (m == QLatin1String("AnularC")) {
    MsgBox(QStringLiteral("No a sido aceptado el retroceso de la jugada."), Information, kZafrena);
  } else if (m == QLatin1String("Lag")) {
    // The kept text is sent again as it stands; with none kept, the request goes unanswered.
    if (!Jugada_Lag.isEmpty()) {
      Envio = Jugada_Lag;
      Enviar();
    }
  } else if (m == QLatin1String("SCloseR")) {
    // Unlike CloseR, this branch makes no Close call of its own; it lowers the flags and resets
    // the game.
    Nombre_Fichero = kRanking;
    Ranking_Ganar();
    MsgBox(QStringLiteral("Ud. gana."), Information, kZafrena);
    desconectar();
    Reiniciar_Partida();
    Ranking_Contrario_0();
  } else if (m == QLatin1String("Close")) {
    desconectar();
    Servidor->Close();
    // Called directly, so that the menu marks, the caption and the game are put back as after a
    // close event.
    Servidor_Close();
    Ranking_Contrario_0();
  } else if (m == QLatin1String("CloseR")) {
    Nombre_Fichero = kRanking;
    Ranking_Ganar();
    MsgBox(QStringLiteral("Ud. gana."), Information, kZafrena);
    desconectar();
    Reiniciar_Partida();
    Servidor->Close();
    Servidor_Close();
    Ranking_Contrario_0();
  } else if (m == QLatin1String("Pierdes")) {
    MsgBox(QStringLiteral("Ud. pierde."), Information, kZafrena);
    Reiniciar_Partida();
  } else if (m == QLatin1String("PierdesR")) {
    Nombre_Fichero = kRanking;
    Ranking_Perder();
    MsgBox(QStringLiteral("Ud. pierde."), Information, kZafrena);
    Reiniciar_Partida();
  } else if (m == QLatin1String("RehacerC")) {
    MsgBox(QStringLiteral("Rehacer rechazado."), Information, kZafrena);
  } else if (m == QLatin1String("RehacerOK")) {
    Reiniciar_Partida();
    MsgBox(QStringLiteral("Ya puede poner juego nuevo."), Information, kZafrena);
  } else if (m == QLatin1String("Rehacer")) {
    Respuesta = MsgBox(QStringLiteral("El contrincante pide Rehacer el juego") + kCrLf + QStringLiteral("¿Desea Rehacer el juego?"),
                       platform::mb::QuestionYesNo, kZafrena);
    if (Respuesta == platform::mb::Yes) {
      Envio = QStringLiteral("RehacerOK");
      Enviar();
      Reiniciar_Partida();
    } else {
      Envio = QStringLiteral("RehacerC");
      Enviar();
    }
  } else if (m == QLatin1String("EmpateR")) {
    Nombre_Fichero = kRanking;
    Ranking_Empate();
    MsgBox(QStringLiteral("Empate."), Information, kZafrena);
    Reiniciar_Partida();
  } else if (m == QLatin1String("Empate")) {
    MsgBox(QStringLiteral("Empate."), Information, kZafrena);
    Reiniciar_Partida();
  } else if (m.startsWith(QLatin1Char('R'))) {
    // With empty labels, "R12/7/4/1" leaves 12, 7, 4 and 1, each slash moving on to the next
    // label. The Rehacer words begin with R too, so they have to be tested before this branch.
    Primera_Letra = m.left(1);
    Longitud = static_cast<int>(m.size());
    // Appended character by character as they come; each label is written once at the end,
    // and none grows past kMaxEtiquetaRanking.
    platform::Label* etiquetas[4] = {Partidas3.get(), Ganadas3.get(), Perdidas3.get(), Empatadas3.get()};
    QString textos[4];
    // Reading goes on from what the labels show: a 13 arriving on a label that still holds 12
    // makes it 1213.
    for (int k = 0; k < 4; ++k) textos[k] = etiquetas[k]->Caption();
    // Characters of a fifth or later field are dropped, so the reading can stop there.
    for (int i = 0; i < Longitud && Campo_Ranking < 4; ++i) {
      const QChar caracter = m.at(i);
      if (caracter == QLatin1Char('R')) continue;
      if (caracter == QLatin1Char('/')) {
        ++Campo_Ranking;
        continue;
      }
      if (textos[Campo_Ranking].size() < net::kMaxEtiquetaRanking) textos[Campo_Ranking] += caracter;
    }
    for (int k = 0; k < 4; ++k) {
      if (textos[k] != etiquetas[k]->Caption()) etiquetas[k]->setCaption(textos[k]);
    }
    Envio = QStringLiteral("Chat") + NChat->Text() + QStringLiteral(" esta usando ") + kVersion;
    Enviar();
  } else if (m.size() > 4 && m.startsWith(QLatin1String("Chat"))) {
    // Drops the four letters of the prefix; a bare "Chat" carries no text and does not reach this
    // branch.
    Texto_Chat = m.mid(4, net::kMaxTextoChat);
    // Within the transcript's capacity, with the transcript-full question as for every line.
    chat::Escribir_Chat(*this, Texto_Chat);
  } else {
    // The opponent's colour: the side that shows FA places an r piece for the other player.
    if (FA->Visible()) Color = QStringLiteral("r");
    if (FR->Visible()) Color = QStringLiteral("a");
    if (net::esCodigoCasilla(m)) {
      // A code 35 would give Columna 3 and Altura[3] = 4. The test above has to come first, as the
      // digits are used here unchecked, one of them as an index.
      Columna = m.at(0).digitValue();
      Altura[Columna] = m.at(1).digitValue() - 1;
      Poner_Ficha_Contrario();
    }
  }
  fin();
}

// ---------------------------------------------------------------- connection lifecycle

void Zafrena::mnuEhost_Click() {
  // The two check marks record that a connection is being hosted or sought, so neither command
  // starts while one of them is set.
  if (mnuChost->Checked() || mnuEhost->Checked()) return;
  mnuEhost->setChecked(true);
  try {
    Servidor->LocalPort = QStringLiteral("1500").toInt();
    Servidor->RemotePort = QStringLiteral("1501").toInt();
    // The port is bound before listening; a SocketError from either call takes the mark off again,
    // so the command can be repeated.
    Servidor->Bind(1500);
    Servidor->Listen();
    setCaption(caption::Waiting);
  } catch (const platform::SocketError&) {
    MsgBox(QStringLiteral("Puerto ya preparado."), platform::mb::Critical, kError);
    mnuEhost->setChecked(false);
  }
}

void Zafrena::mnuChost_Click() {
  if (mnuEhost->Checked() || mnuChost->Checked()) return;
  mnuEhost->setEnabled(false);
  mnuChost->setChecked(true);
  if (!TablaC) {
    // The member TablaC hides the class of the same name here, hence the leading ::, as with IP
    // further down.
    auto* dlg = new ::TablaC(*this);
    TablaC = dlg;
    dlg->Form_Load();
  }
  TablaC->Show();
}

void Zafrena::Servidor_ConnectionRequest(long requestID) {
  if (Conexion_Abierta) Servidor->Close();
  // A request can only be accepted on a closed socket, and this one is still listening when the
  // request comes.
  if (Servidor->StateValue() != platform::Winsock::Closed) {
    Servidor->Close();
    Cliente->Close();
  }
  try {
    Servidor->Accept(requestID);
  } catch (const platform::SocketError& e) {
    // The peer gave up before it was taken: a socket failure like any other.
    Servidor_Error(e.number(), e.description());
    return;
  }
  Sonido_Conexion();
  mnuRecargar->setEnabled(true);
  setCaption(caption::Connected);
  saludo(*this);
  // Raised before the ranking is sent, as Enviar skips a side whose flag is down.
  Servidor_Conectado = true;
  Conexion_Abierta = true;
  Envio.clear();
  Envio = mensajeRanking(*this);
  Enviar();
  Envio.clear();
}

// Sends no counts itself: the host speaks first and recibir answers when that message arrives.
void Zafrena::Cliente_Connect() {
  Sonido_Conexion();
  mnuRecargar->setEnabled(true);
  setCaption(caption::Connected);
  saludo(*this);
  Cliente_Conectado = true;
}

namespace {

// Reached from the close events and, by direct call, from the Close and CloseR messages. Both
// connected flags fall whichever socket ended.
void cerrada(Zafrena& z, platform::Winsock* socket) {
  socket->Close();
  z.mnuEhost->setChecked(false);
  z.mnuChost->setChecked(false);
  z.Conexion_Abierta = false;
  z.setCaption(caption::Closed);
  z.Reiniciar_Partida();
  z.Cliente_Conectado = false;
  z.Servidor_Conectado = false;
  z.Ranking_Contrario_0();
}

// Also serves a failed Accept. The flags fall before Reiniciar_Partida, so a send asked for from
// there would go nowhere.
void fallo(Zafrena& z, platform::Winsock* socket, const QString& description) {
  z.setCaption(caption::Idle);
  z.MsgBox(description, platform::mb::Critical, kError);
  socket->Close();
  z.mnuEhost->setChecked(false);
  z.mnuChost->setChecked(false);
  z.Conexion_Abierta = false;
  z.Cliente_Conectado = false;
  z.Servidor_Conectado = false;
  z.Reiniciar_Partida();
  z.Ranking_Contrario_0();
}

}  // namespace

void Zafrena::Servidor_Close() { cerrada(*this, Servidor); }

void Zafrena::Cliente_Close() { cerrada(*this, Cliente); }

void Zafrena::Servidor_Error(int, const QString& description) { fallo(*this, Servidor, description); }

void Zafrena::Cliente_Error(int, const QString& description) { fallo(*this, Cliente, description); }

// ---------------------------------------------------------------- dialogs

void Zafrena::mnuIP_Click() {
  Mi_IP = Cliente->LocalIP();
  // Loopback as the local address is taken to mean no network, and the dialog is not opened.
  if (Mi_IP == QLatin1String("127.0.0.1")) {
    MsgBox(QStringLiteral("No hay conexión."), platform::mb::Critical, kError);
    return;
  }
  if (!IP) {
    auto* dlg = new ::IP(*this);
    IP = dlg;
    dlg->Form_Load();
  }
  IP->Show();
}

void Zafrena::Form_Activate() {
  // The mark has to be set first: Form_Activate_Preparacion does nothing unless one of the two
  // connection commands is checked.
  if (Conexion_Pedida) mnuChost->setChecked(true);
  Form_Activate_Preparacion();
}
