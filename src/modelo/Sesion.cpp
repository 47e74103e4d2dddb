// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Sesion.h"

#include "modelo/Descripcion.h"
#include "modelo/Mensajes.h"
#include "modelo/Textos.h"

namespace modelo {

namespace {

using modelo::kSalto;
using modelo::kZafrena;

// A third counted send within one interval shows the warning.
constexpr int kEnviosAviso = 3;

// The boxes that end a game.
const QString kCajaGana = QStringLiteral("Ud. gana.");
const QString kCajaPierde = QStringLiteral("Ud. pierde.");
const QString kCajaEmpate = QStringLiteral("Empate.");

}  // namespace

QString titulo(Estado e) {
  switch (e) {
    case Estado::Esperando:
      return QStringLiteral("Zafrena - Esperando la Conexión.");
    case Estado::Conectado:
      return QStringLiteral("Zafrena - Conexión efectuada.");
    case Estado::Cerrado:
      return QStringLiteral("Zafrena - Conexión cerada.");
    case Estado::Desconectado:
      return QStringLiteral("Zafrena - Desconectado.");
    case Estado::Inactivo:
      break;
  }
  return kZafrena;
}

Sesion::Sesion(Transporte& transporte, MessageBoxes& avisos, Vista& vista, Efectos& efectos)
    : m_transporte(transporte), m_avisos(avisos), m_vista(vista), m_efectos(efectos) {}

int Sesion::aviso(const QString& texto, int flags, const QString& titulo) { return m_avisos.show(texto, flags, titulo); }

void Sesion::estadoA(Estado e) {
  m_estado = e;
  m_vista.conexionCambiada();
}

// ---------------------------------------------------------------- nickname and chat

void Sesion::nickCargado(const QString& nick) {
  m_nick = nick;
  m_nickAnunciado = nick;
}

void Sesion::pedirNick() {
  aviso(QStringLiteral("Introduzca un Nick."), mb::Information, kZafrena);
  m_nick = m_nickAnunciado;
  m_vista.nickDevuelto(m_nick);
}

void Sesion::anunciarNick(bool enviarlo, const QString& final) {
  const QString nuevo = m_nick;
  const QString linea = QStringLiteral("*** ") + m_nickAnunciado + QStringLiteral(" es ahora conocido como ") + nuevo;
  m_vista.chatPropio(linea);
  if (enviarlo) enviar(kChat + linea + final);
  m_nickAnunciado = nuevo;
}

// The peer's transcript shows an empty line after an announcement made by a click in the chat.
bool Sesion::confirmarNick(bool conSalto) {
  if (m_nick.isEmpty()) {
    pedirNick();
    return false;
  }
  if (m_nick != m_nickAnunciado) anunciarNick(true, conSalto ? kSalto : QString());
  return true;
}

void Sesion::nickIntroducido() {
  // As it was when Enter came: the send lets events run.
  const bool enviarlo = conectado();
  if (!m_nick.isEmpty() && m_nick != m_nickAnunciado) {
    anunciarNick(enviarlo, QString());
    if (enviarlo) contarEnvio();
  }
  if (m_nick.isEmpty()) pedirNick();
}

void Sesion::enviarLineaChat(const QString& texto) {
  // Taken before the send yields, so the echo is the line that was sent.
  const QString linea = QStringLiteral("<") + m_nick + QStringLiteral(">") + texto;
  enviar(kChat + linea);
  // A full transcript is emptied first (with the offer to save it), as for a received line.
  m_vista.chatPropio(linea);
}

void Sesion::contarEnvio() {
  if (++m_envios == kEnviosAviso) {
    m_vista.demasiadosEnvios();
    m_envios = 0;
  }
}

// ---------------------------------------------------------------- ranking

void Sesion::cargarRanking(const Cuentas& c) {
  m_ranking.cargar(c);
  m_vista.rankingCambiado();
}

bool Sesion::puedePonerRankingACero() {
  if (conectado()) {
    aviso(QStringLiteral("No puede poner el ranking a 0 si esta en una conexión."), mb::Critical, modelo::kError);
    return false;
  }
  if (m_ranking.propias().partidas == 0) {
    aviso(QStringLiteral("El ranking ya esta a 0."), mb::Information, kZafrena);
    return false;
  }
  return aviso(QStringLiteral("Va ha borrar el Ranking, perderá todas las") + kSalto +
                   QStringLiteral("partidas Ganadas,Perdidas y Empatadas.") + kSalto +
                   QStringLiteral("¿Seguro que quiere ponerlo a 0?"),
               mb::QuestionYesNoDefaultNo, kZafrena) == mb::Yes;
}

void Sesion::ponerRankingACero() {
  m_ranking.ponerACero();
  m_vista.rankingCambiado();
}

void Sesion::contar(Resultado r) {
  m_ranking.contar(r);
  m_efectos.guardarRanking();
  m_vista.rankingCambiado();
}

void Sesion::borrarContrario() {
  m_ranking.borrarContrario();
  m_vista.rankingCambiado();
}

// ---------------------------------------------------------------- the wire

void Sesion::enviar(const QString& texto) {
  m_transporte.ceder();
  // The flags as they are after the events that ran.
  bool bien = true;
  if (m_papel == Papel::Anfitrion) bien = m_transporte.enviar(Lado::Servidor, texto);
  if (bien && m_papel == Papel::Invitado) bien = m_transporte.enviar(Lado::Cliente, texto);
  if (!bien) aviso(QStringLiteral("El puerto no acepta sendas."), mb::Critical, modelo::kError);
}

void Sesion::recibir(const QString& texto, Lado lado) {
  for (const QString& parte : modelo::dividir(texto)) m_cola.push_back({parte, lado});
  // Called again from inside a send's yield: the outer call takes these after its own.
  if (m_recibiendo) return;
  m_recibiendo = true;
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{m_recibiendo};
  while (!m_cola.empty()) {
    const Parte p = m_cola.front();
    m_cola.pop_front();
    const bool abierta = m_transporte.abierto(p.lado);

    prepararRecibida(p.texto);
    // The connecting side introduces itself when the host's ranking comes.
    if (p.lado == Lado::Cliente && m_ranking.contrarioEnBlanco()) enviar(m_ranking.mensaje());
    procesar(p.texto);
    m_partida.comprobarPreparacion();
    cambiada();

    // A leaving message closed this socket: nothing after it would ever have been read.
    if (abierta && !m_transporte.abierto(p.lado)) {
      std::erase_if(m_cola, [&](const Parte& q) { return q.lado == p.lado; });
    }
  }
}

void Sesion::contarFinContrario(Resultado r, const QString& caja) {
  // A win, a draw or a leave of this side crossed the peer's: this side already counted the
  // game and told the peer, whose own count stands for its side.
  if (m_retoContado) {
    m_retoContado = false;
    return;
  }
  contar(r);
  avisoFinal(r, caja);
}

void Sesion::avisoFinal(Resultado r, const QString& caja) {
  // Every end of a game passes here before the board is emptied; a leave after the board was
  // emptied keeps the game before.
  if (std::vector<Jugada> j = m_tablero.jugadas(); !j.empty()) m_terminada = std::move(j);
  m_vista.anunciar(anuncioResultado(r));
  aviso(caja, mb::Information, kZafrena);
}

void Sesion::procesar(const QString& m) {
  using mb::Information;
  if (m == QLatin1String("Anular") && m_tablero.ultima()) {
    // One that crossed a move of this side (or came out of turn) is refused unasked: granting
    // it would take nothing back here while the peer takes its own piece back.
    int r = mb::No;
    if (peticionDeshacible()) {
      atencion();
      r = aviso(QStringLiteral("El contrincate pide anular la jugada.") + kSalto + QStringLiteral("¿Admite la petición?"),
                mb::QuestionYesNo, kZafrena);
    }
    if (r == mb::Yes) {
      enviar(QStringLiteral("AnularOK"));
      m_vista.anunciar(kAnuncioContrariaAnulada);
      deshacerContrario();
      // The asking side moves again.
      m_partida.darTurno(false);
    } else {
      enviar(QStringLiteral("AnularC"));
    }
  } else if (m == QLatin1String("AnularOK")) {
    atencion();
    m_vista.anunciar(kAnuncioPropiaAnulada);
    aviso(QStringLiteral("Ya puede hacer el nuevo movimiento."), Information, kZafrena);
    deshacerPropia();
    m_partida.darTurno(true);
  } else if (m == QLatin1String("AnularC")) {
    atencion();
    aviso(QStringLiteral("No a sido aceptado el retroceso de la jugada."), Information, kZafrena);
  } else if (m == QLatin1String("Lag")) {
    if (const std::optional<Casilla> k = m_tablero.lag()) enviar(k->codigo());
  } else if (m == QLatin1String("SCloseR")) {
    atencion();
    contarFinContrario(Resultado::Ganada, kCajaGana);
    // The host left: its close of the socket follows, and ends the command here then.
    m_papel = Papel::Ninguno;
    reiniciar();
    borrarContrario();
  } else if (m == QLatin1String("Close")) {
    atencion();
    soltar(Lado::Servidor, Estado::Cerrado);
  } else if (m == QLatin1String("CloseR")) {
    atencion();
    contarFinContrario(Resultado::Ganada, kCajaGana);
    soltar(Lado::Servidor, Estado::Cerrado);
  } else if (m == QLatin1String("Pierdes")) {
    atencion();
    avisoFinal(Resultado::Perdida, kCajaPierde);
    reiniciar();
  } else if (m == QLatin1String("PierdesR")) {
    atencion();
    contarFinContrario(Resultado::Perdida, kCajaPierde);
    reiniciar();
  } else if (m == QLatin1String("RehacerC")) {
    atencion();
    aviso(QStringLiteral("Rehacer rechazado."), Information, kZafrena);
  } else if (m == QLatin1String("RehacerOK")) {
    atencion();
    m_vista.anunciar(kAnuncioReiniciada);
    reiniciar();
    aviso(QStringLiteral("Ya puede poner juego nuevo."), Information, kZafrena);
  } else if (m == QLatin1String("Rehacer")) {
    atencion();
    const int r = aviso(QStringLiteral("El contrincante pide Rehacer el juego") + kSalto + QStringLiteral("¿Desea Rehacer el juego?"),
                        mb::QuestionYesNo, kZafrena);
    if (r == mb::Yes) {
      enviar(QStringLiteral("RehacerOK"));
      m_vista.anunciar(kAnuncioReiniciada);
      reiniciar();
    } else {
      enviar(QStringLiteral("RehacerC"));
    }
  } else if (m == QLatin1String("EmpateR")) {
    atencion();
    contarFinContrario(Resultado::Empatada, kCajaEmpate);
    reiniciar();
  } else if (m == QLatin1String("Empate")) {
    atencion();
    avisoFinal(Resultado::Empatada, kCajaEmpate);
    reiniciar();
  } else if (m.startsWith(QLatin1Char('R'))) {
    m_ranking.leerMensajeContrario(m);
    m_vista.rankingCambiado();
    enviar(kChat + m_nick + QStringLiteral(" esta usando ") + modelo::kVersion);
  } else if (m.size() > kChat.size() && m.startsWith(kChat)) {
    atencion();
    m_vista.chatRecibido(m.mid(kChat.size(), modelo::kMaxTextoChat));
  } else if (const std::optional<Casilla> k = Casilla::leer(m)) {
    ponerRecibida(*k);
  }
}

// ---------------------------------------------------------------- set-up

// The opponent's choice arrives as a colour message and then a kind message; this side takes
// the other colour. Each test stands alone, as a joined text matches none of them.
void Sesion::prepararRecibida(const QString& m) {
  const bool color = m == QLatin1String("EAmarillas") || m == QLatin1String("ERojas");
  const bool tipo = m == QLatin1String("EAmistoso") || m == QLatin1String("EReto");
  if (!color && !tipo) return;
  if (m_partida.preparacionPropia()) {
    // Both players accepted at nearly the same moment and the set-ups crossed: the host's
    // stands on both sides, with no message more. The host ignores the connecting side's.
    if (m_papel == Papel::Anfitrion) return;
    if (color) {
      m_partida.marcarPreparacionPropia(false);
      const Ficha propia = m == QLatin1String("EAmarillas") ? Ficha::Roja : Ficha::Amarilla;
      // The same colour as chosen: the game goes on as it is.
      if (propia == m_partida.propia()) return;
    }
  }
  atencion();
  // A new game: the peer's end of the last one came before its set-up.
  m_retoContado = false;
  if (m == QLatin1String("EAmarillas")) {
    m_partida.recibirColor(Ficha::Roja, false);
  } else if (m == QLatin1String("ERojas")) {
    m_partida.recibirColor(Ficha::Amarilla, true);
  } else if (m == QLatin1String("EAmistoso")) {
    m_partida.recibirTipo(Tipo::Amistoso, m_papel == Papel::Anfitrion);
  } else if (m == QLatin1String("EReto")) {
    m_partida.recibirTipo(Tipo::Reto, m_papel == Papel::Anfitrion);
  }
  // Every reset disables the LAG request; each new game of the connection brings it back.
  if (conectado()) m_partida.permitirLag(true);
  cambiada();
}

void Sesion::prepararPropia() {
  if (!m_partida.aceptacionPendiente() || m_orden == Orden::Ninguna) return;
  // Once per acceptance of the dialog: sending again at a later activation (another dialog
  // closing, the player coming back from another program) would give yellow the move again
  // in the middle of the game. Taken before sending, as a send lets pending events run.
  m_partida.tomarAceptacion();
  // The peer's set-up came while the dialog was open: it stands, and this one is dropped, or
  // both sides would show both marks.
  if (m_partida.hayPartida()) return;
  m_partida.marcarPreparacionPropia(true);
  const Ficha color = m_partida.colorElegido();
  const Tipo tipo = m_partida.tipoElegido();
  if (color == Ficha::Amarilla) {
    m_partida.ponerMarca(Ficha::Amarilla, true);
    cambiada();
    enviar(QStringLiteral("EAmarillas"));
  }
  if (color == Ficha::Roja) {
    m_partida.ponerMarca(Ficha::Roja, false);
    cambiada();
    enviar(QStringLiteral("ERojas"));
  }
  // The host's set-up crossed this one and was read while the colour went out: it stands,
  // its kind too, which a kind of this side's set now would override.
  if (!m_partida.preparacionPropia()) {
    cambiada();
    return;
  }
  if (tipo == Tipo::Amistoso) {
    m_partida.ponerTipo(Tipo::Amistoso);
    cambiada();
    enviar(QStringLiteral("EAmistoso"));
  }
  if (tipo == Tipo::Reto) {
    m_partida.ponerTipo(Tipo::Reto);
    cambiada();
    enviar(QStringLiteral("EReto"));
  }
  // A new game, once its set-up is out: the peer's end of the last one, read while it went
  // out, still found the last one ended here.
  m_retoContado = false;
  if (conectado()) m_partida.permitirLag(true);
  cambiada();
}

bool Sesion::abrirNuevo() {
  if (m_partida.enCurso()) {
    aviso(QStringLiteral("No a terminado el juego, si quiere empezar") + kSalto +
              QStringLiteral("un juego nuevo, presione Rehacer."),
          mb::Information, kZafrena);
    return false;
  }
  return conectado();
}

void Sesion::nuevoAbierto() { m_partida.nuevoAbierto(); }

void Sesion::nuevoAceptado(Ficha color, Tipo tipo) {
  // A choice made after the connection ended would set up a game at the next connection
  // with nothing sent, and count a challenge nobody played.
  if (!conectado()) {
    m_partida.nuevoCancelado();
    return;
  }
  m_partida.nuevoAceptado(color, tipo);
}

void Sesion::nuevoCancelado() { m_partida.nuevoCancelado(); }

void Sesion::olvidarNuevo() { m_partida.tomarAceptacion(); }

// ---------------------------------------------------------------- the board

void Sesion::pulsarTablero(int columna) {
  if (!m_partida.turno() || !m_partida.hayPartida()) return;
  m_vista.sonar(Sonido::Poner);
  const std::optional<Casilla> puesta = ponerPropia(columna, m_partida.propia());
  if (!puesta) return;
  m_tablero.anotarPropia(*puesta);
  // Only the click that filled the board can find it full: a click on a board that is
  // already full (yellow, before red's draw message arrives) would count the draw twice.
  if (m_tablero.lleno()) comprobarEmpate();
}

std::optional<Casilla> Sesion::ponerPropia(int columna, Ficha f) {
  const std::optional<Casilla> k = m_tablero.soltar(columna, f);
  if (!k) return std::nullopt;
  m_vista.fichaPuesta(f, *k);
  m_partida.darTurno(false);
  cambiada();
  enviar(k->codigo());
  if (m_tablero.cuatroEnRaya(f)) partidaGanada();
  return k;
}

void Sesion::ponerRecibida(Casilla k) {
  const Ficha f = m_partida.colorContrario();
  if (!m_tablero.colocarRecibida(k, f, m_partida.hayPartida())) return;
  atencion();
  m_vista.sonar(Sonido::Poner);
  m_partida.darTurno(true);
  m_vista.fichaPuesta(f, k);
  cambiada();
}

bool Sesion::peticionDeshacible() const {
  // The last move on the board is the peer's and this side has not answered it yet; while this
  // side's own move is being sent, the record still names the peer's move before it.
  const std::optional<Casilla> k = m_tablero.ultima();
  return k && m_partida.turno() && m_tablero.en(k->columna, k->fila) == m_partida.colorContrario();
}

void Sesion::deshacerContrario() {
  const Ficha f = m_partida.colorContrario();
  if (m_partida.hayPartida() && m_tablero.deshacerContrario(f)) m_vista.fichaQuitada(f);
}

void Sesion::deshacerPropia() {
  const Ficha f = m_partida.propia();
  if (m_partida.hayPartida() && m_tablero.deshacerPropia(f)) m_vista.fichaQuitada(f);
}

void Sesion::terminarPartida(const QString& mensaje, Resultado r, const QString& caja) {
  if (!m_partida.esReto()) {
    enviar(mensaje);
  } else {
    // Before the send, which may read the peer's leave of this game.
    m_retoContado = true;
    enviar(mensaje + QLatin1Char('R'));
    contar(r);
  }
  avisoFinal(r, caja);
  reiniciar();
}

void Sesion::partidaGanada() { terminarPartida(QStringLiteral("Pierdes"), Resultado::Ganada, kCajaGana); }

void Sesion::comprobarEmpate() { terminarPartida(QStringLiteral("Empate"), Resultado::Empatada, kCajaEmpate); }

void Sesion::reiniciar() {
  m_tablero.vaciar();
  m_partida.reiniciar();
  pedidaOlvidada();
  m_vista.partidaReiniciada();
  cambiada();
}

// ---------------------------------------------------------------- requests

void Sesion::pedirAnular() {
  // Only after an own move in a friendly game: the opponent has something of ours to take back.
  if (!conectado() || m_partida.tipo() != Tipo::Amistoso || m_partida.turno()) return;
  enviar(QStringLiteral("Anular"));
}

void Sesion::pedirRehacer() {
  if (!m_partida.activa()) return;
  enviar(QStringLiteral("Rehacer"));
}

void Sesion::pedirLag() {
  if (!conectado() || !m_partida.activa() || m_partida.turno()) return;
  enviar(QStringLiteral("Lag"));
}

// ---------------------------------------------------------------- connection lifecycle

bool Sesion::empezarEspera() {
  // The program is ending once its timer sees the closed connection: a new one would leave the
  // player unable to leave it, and end the program when it closes.
  if (m_orden != Orden::Ninguna || m_salida == Salida::Programa) return false;
  m_orden = Orden::Esperar;
  m_vista.conexionCambiada();
  return true;
}

void Sesion::esperando() { estadoA(Estado::Esperando); }

void Sesion::esperaFallida() {
  aviso(QStringLiteral("Puerto ya preparado."), mb::Critical, modelo::kError);
  m_orden = Orden::Ninguna;
  m_vista.conexionCambiada();
}

bool Sesion::abrirConectar() {
  if (m_orden != Orden::Ninguna || m_salida == Salida::Programa) return false;
  m_dialogo = conexionPedida() ? Dialogo::AbiertoPedido : Dialogo::Abierto;
  m_orden = Orden::Conectar;
  m_vista.conexionCambiada();
  return true;
}

void Sesion::conexionSolicitada() {
  m_dialogo = dialogoConectar() ? Dialogo::AbiertoPedido : Dialogo::CerradoPedido;
}

void Sesion::dialogoConectarCerrado() {
  if (conexionPedida()) {
    m_dialogo = Dialogo::CerradoPedido;
  } else {
    m_dialogo = Dialogo::Cerrado;
    if (m_orden == Orden::Conectar) m_orden = Orden::Ninguna;
  }
  m_vista.conexionCambiada();
}

void Sesion::pedidaOlvidada() {
  if (m_dialogo == Dialogo::AbiertoPedido) m_dialogo = Dialogo::Abierto;
  if (m_dialogo == Dialogo::CerradoPedido) m_dialogo = Dialogo::Cerrado;
}

void Sesion::conexionHecha(Papel papel) {
  atencion();
  m_vista.sonar(Sonido::Conexion);
  m_partida.permitirLag(true);
  cambiada();
  estadoA(Estado::Conectado);
  m_vista.saludar();
  m_papel = papel;
  m_retoContado = false;
  // The host speaks first: its ranking, which the connecting side answers with its own.
  if (papel == Papel::Anfitrion) enviar(m_ranking.mensaje());
}

void Sesion::aceptada() { conexionHecha(Papel::Anfitrion); }

void Sesion::conectada() { conexionHecha(Papel::Invitado); }

void Sesion::cerrada(Lado lado) {
  // After this side's own leave its part is over already: the close only confirms it.
  if (m_papel != Papel::Ninguno) atencion();
  soltar(lado, Estado::Cerrado);
}

void Sesion::soltar(std::optional<Lado> socket, Estado titulo) {
  if (socket) m_transporte.cerrar(*socket);
  m_orden = Orden::Ninguna;
  m_papel = Papel::Ninguno;
  estadoA(titulo);
  if (titulo == Estado::Cerrado) m_vista.anunciar(kAnuncioCerrada);
  reiniciar();
  borrarContrario();
}

void Sesion::fallo(Lado lado, const QString& descripcion) {
  atencion();
  // The caption first: the box shows over it.
  estadoA(Estado::Inactivo);
  aviso(descripcion, mb::Critical, modelo::kError);
  soltar(lado, Estado::Inactivo);
}

void Sesion::activada() {
  if (conexionPedida()) {
    m_orden = Orden::Conectar;
    m_vista.conexionCambiada();
  }
  prepararPropia();
}

// ---------------------------------------------------------------- ways out

// The connecting side sends its leave message and waits for the host to close; it ends
// then when it is leaving the program.
void Sesion::avisarSalida(const QString& mensaje, bool salir) {
  if (m_papel != Papel::Invitado) return;
  enviar(mensaje);
  m_efectos.vigilarCierre(true);
  m_salida = salir ? Salida::Programa : Salida::Desconectando;
}

bool Sesion::abandonarReto(const QString& pregunta, bool salir) {
  if (aviso(pregunta, mb::QuestionYesNoDefaultNo, kZafrena) != mb::Yes) return false;
  m_retoContado = true;
  avisarSalida(QStringLiteral("CloseR"), salir);
  if (m_papel == Papel::Anfitrion) enviar(QStringLiteral("SCloseR"));
  m_vista.sonar(Sonido::Desconectado);
  contar(Resultado::Perdida);
  avisoFinal(Resultado::Perdida, kCajaPierde);
  return true;
}

bool Sesion::dejarConexion(const QString& pregunta, bool salir) {
  if (aviso(pregunta, mb::QuestionYesNoDefaultNo, kZafrena) != mb::Yes) return false;
  avisarSalida(QStringLiteral("Close"), salir);
  return true;
}

void Sesion::desconectar() {
  // Idle, or the connect dialog is open and owns the connection state.
  if (m_estado == Estado::Inactivo || ordenesBloqueadas()) return;
  // Leaving the program is under way: it ends when the host closes.
  if (m_salida == Salida::Programa) return;

  if (m_partida.retoEnMarcha()) {
    if (!abandonarReto(QStringLiteral("Esta en una partida de Reto si desconecta perderá.") + kSalto +
                           QStringLiteral("¿Seguro que quiere desconectar?"),
                       false))
      return;
    // On the connecting side this only shows the closed caption: its own socket stays open
    // until the host answers "CloseR" by closing it.
    soltar(Lado::Servidor, Estado::Cerrado);
    return;
  }

  if (!conectado()) {
    soltar(m_orden == Orden::Esperar ? std::optional<Lado>(Lado::Servidor) : std::nullopt, Estado::Desconectado);
    return;
  }

  if (!dejarConexion(QStringLiteral("Esta en una conexión.") + kSalto + QStringLiteral("¿Seguro que quiere desconectar?"),
                     false))
    return;
  m_vista.sonar(Sonido::Desconectado);
  m_efectos.guardarRanking();
  // The connecting side keeps its caption and its socket until the host closes.
  if (m_papel == Papel::Anfitrion) {
    soltar(Lado::Servidor, Estado::Cerrado);
  } else {
    soltar(std::nullopt, m_estado);
  }
}

void Sesion::salir() {
  if (m_nick.isEmpty()) {
    pedirNick();
    return;
  }
  // Already leaving, waiting for the host to close: nothing more is counted or sent. Should
  // the connection have failed meanwhile, nothing is left to wait for.
  if (m_salida == Salida::Programa) {
    if (!conectado()) m_efectos.terminar();
    return;
  }
  if (m_partida.retoEnMarcha()) {
    if (!abandonarReto(QStringLiteral("Esta en una partida de Reto si sale perderá.") + kSalto +
                           QStringLiteral("¿Seguro que quiere salir?"),
                       true))
      return;
    m_efectos.guardarNick();
    if (m_papel == Papel::Anfitrion) soltar(Lado::Servidor, Estado::Cerrado);
    // The connecting side ends when its timer sees the host close the connection; a host, or a
    // side whose connection the peer's crossing leave ended while it sent its own, ends now.
    if (!conectado()) m_efectos.terminar();
    return;
  }

  if (!conectado()) {
    if (m_orden == Orden::Esperar) m_transporte.cerrar(Lado::Servidor);
    m_efectos.guardarRanking();
    m_efectos.guardarNick();
    m_efectos.terminar();
    return;
  }

  if (!dejarConexion(QStringLiteral("Esta en una conecxión. ") + kSalto + QStringLiteral("¿Seguro que quiere salir?"), true))
    return;
  m_vista.sonar(Sonido::Desconectado);
  m_efectos.guardarRanking();
  m_efectos.guardarNick();
  if (m_papel == Papel::Anfitrion) soltar(Lado::Servidor, Estado::Cerrado);
  if (m_salida != Salida::Programa) m_efectos.terminar();
}

void Sesion::vigilarCierre() {
  if (m_estado != Estado::Cerrado) return;
  if (m_salida == Salida::Programa) {
    m_efectos.terminar();
    return;
  }
  m_salida = Salida::Ninguna;
  m_efectos.vigilarCierre(false);
}

}  // namespace modelo
