// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Sesion.h"

#include "modelo/Descripcion.h"
#include "modelo/Mensajes.h"
#include "modelo/Textos.h"

namespace modelo {

namespace {

// The boxes that end a game.
const QString kCajaGana = QStringLiteral("Ud. gana.");
const QString kCajaPierde = QStringLiteral("Ud. pierde.");
const QString kCajaEmpate = QStringLiteral("Empate.");

}  // namespace

Sesion::Sesion(Transporte& transporte, MessageBoxes& avisos, Pantalla& vista, Efectos& efectos)
    : m_avisos(avisos),
      m_vista(vista),
      m_efectos(efectos),
      m_conexion(transporte, avisos, vista),
      m_charla(m_conexion, avisos, vista),
      m_marcador(m_conexion, avisos, vista, efectos),
      m_preparacion(m_conexion, m_partida, avisos, vista),
      m_protocolo(m_conexion, tablaDeMensajes(), [this](const QString& m, Lado lado) { tratarMensaje(m, lado); }) {}

int Sesion::aviso(const QString& texto, int flags, const QString& titulo) { return m_avisos.show(texto, flags, titulo); }

// ---------------------------------------------------------------- the messages

Protocolo::Tabla Sesion::tablaDeMensajes() {
  return {
      .fijos =
          {
              {QStringLiteral("Anular"), [this] { anularPedido(); }},
              {QStringLiteral("AnularOK"), [this] { anularAceptado(); }},
              {QStringLiteral("AnularC"), [this] { anularRechazado(); }},
              {QStringLiteral("Lag"), [this] { lagPedido(); }},
              {QStringLiteral("SCloseR"), [this] { anfitrionAbandona(); }},
              {QStringLiteral("Close"), [this] { cierreRecibido(false); }},
              {QStringLiteral("CloseR"), [this] { cierreRecibido(true); }},
              {QStringLiteral("Pierdes"), [this] { finRecibido(Resultado::Perdida, false); }},
              {QStringLiteral("PierdesR"), [this] { finRecibido(Resultado::Perdida, true); }},
              {QStringLiteral("Empate"), [this] { finRecibido(Resultado::Empatada, false); }},
              {QStringLiteral("EmpateR"), [this] { finRecibido(Resultado::Empatada, true); }},
              {QStringLiteral("Rehacer"), [this] { rehacerPedido(); }},
              {QStringLiteral("RehacerOK"), [this] { rehacerAceptado(); }},
              {QStringLiteral("RehacerC"),
               [this] {
                 atencion();
                 aviso(QStringLiteral("Rehacer rechazado."), mb::Information, kZafrena);
               }},
          },
      .ranking = [this](const QString& m) { rankingRecibido(m); },
      .chat =
          [this](const QString& m) {
            atencion();
            m_charla.recibido(m);
          },
      .jugada = [this](Casilla k) { ponerRecibida(k); },
  };
}

void Sesion::tratarMensaje(const QString& m, Lado lado) {
  // A new game: the peer's end of the last one came before its set-up.
  if (m_preparacion.recibida(m)) m_retoContado = false;
  // The connecting side introduces itself when the host's ranking comes.
  if (lado == Lado::Cliente && ranking().contrarioEnBlanco()) enviar(ranking().mensaje());
  m_protocolo.tratar(m);
  m_partida.comprobarPreparacion();
  cambiada();
}

void Sesion::anularPedido() {
  // Nothing on the board: nothing to take back, and nothing to answer.
  if (!m_tablero.ultima()) return;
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
}

void Sesion::anularAceptado() {
  atencion();
  m_vista.anunciar(kAnuncioPropiaAnulada);
  aviso(QStringLiteral("Ya puede hacer el nuevo movimiento."), mb::Information, kZafrena);
  deshacerPropia();
  m_partida.darTurno(true);
}

void Sesion::anularRechazado() {
  atencion();
  aviso(QStringLiteral("No a sido aceptado el retroceso de la jugada."), mb::Information, kZafrena);
}

void Sesion::lagPedido() {
  if (const std::optional<Casilla> k = m_tablero.lag()) enviar(k->codigo());
}

void Sesion::anfitrionAbandona() {
  atencion();
  contarFinContrario(Resultado::Ganada, kCajaGana);
  // The host left: its close of the socket follows, and ends the command here then.
  m_conexion.anfitrionSeFue();
  reiniciar();
  borrarContrario();
}

void Sesion::cierreRecibido(bool reto) {
  atencion();
  if (reto) contarFinContrario(Resultado::Ganada, kCajaGana);
  soltar(Lado::Servidor, Estado::Cerrado);
}

void Sesion::finRecibido(Resultado r, bool reto) {
  atencion();
  const QString& caja = r == Resultado::Perdida ? kCajaPierde : kCajaEmpate;
  if (reto) {
    contarFinContrario(r, caja);
  } else {
    avisoFinal(r, caja);
  }
  reiniciar();
}

void Sesion::rehacerPedido() {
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
}

void Sesion::rehacerAceptado() {
  atencion();
  m_vista.anunciar(kAnuncioReiniciada);
  reiniciar();
  aviso(QStringLiteral("Ya puede poner juego nuevo."), mb::Information, kZafrena);
}

void Sesion::rankingRecibido(const QString& m) {
  m_marcador.leerContrario(m);
  enviar(kChat + nick() + QStringLiteral(" esta usando ") + kVersion);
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

// ---------------------------------------------------------------- the board

void Sesion::pulsarTablero(int columna) {
  if (!m_partida.turno() || !m_partida.hayPartida()) return;
  m_vista.sonar(Sonido::Poner);
  const std::optional<Casilla> puesta = ponerPropia(columna, m_partida.propia());
  if (!puesta) return;
  m_tablero.anotarPropia(*puesta);
  // Only the click that filled the board can find it full: a click on a board that is
  // already full (yellow, before red's draw message arrives) would count the draw twice.
  if (m_tablero.lleno()) terminarPartida(QStringLiteral("Empate"), Resultado::Empatada, kCajaEmpate);
}

std::optional<Casilla> Sesion::ponerPropia(int columna, Ficha f) {
  const std::optional<Casilla> k = m_tablero.soltar(columna, f);
  if (!k) return std::nullopt;
  m_vista.fichaPuesta(f, *k);
  m_partida.darTurno(false);
  cambiada();
  enviar(k->codigo());
  if (m_tablero.cuatroEnRaya(f)) terminarPartida(QStringLiteral("Pierdes"), Resultado::Ganada, kCajaGana);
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


void Sesion::reiniciar() {
  m_tablero.vaciar();
  m_partida.reiniciar();
  m_conexion.pedidaOlvidada();
  m_apuntada = 0;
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

void Sesion::conexionHecha(Papel papel) {
  // What the peer answers waits until this side has said all it says as the connection is
  // made (a game set up beforehand among it): the answer may be a chat line, which would run
  // into any text of this side's sent after it.
  m_protocolo.aparte([&] {
    atencion();
    m_vista.sonar(Sonido::Conexion);
    m_partida.permitirLag(true);
    cambiada();
    m_conexion.hecha(papel);
    m_vista.saludar();
    m_retoContado = false;
    // The host speaks first: its ranking, which the connecting side answers with its own.
    if (papel == Papel::Anfitrion) enviar(ranking().mensaje());
  });
}

void Sesion::aceptada() { conexionHecha(Papel::Anfitrion); }

void Sesion::conexionEntrante(long peticion) {
  // The peer gave up before it was taken: a socket failure like any other.
  if (const std::optional<QString> error = m_conexion.aceptarEntrante(peticion)) {
    fallo(Lado::Servidor, *error);
    return;
  }
  aceptada();
}

void Sesion::conectada() { conexionHecha(Papel::Invitado); }

void Sesion::cerrada(Lado lado) {
  // After this side's own leave its part is over already: the close only confirms it.
  if (papel() != Papel::Ninguno) atencion();
  soltar(lado, Estado::Cerrado);
}

void Sesion::soltar(std::optional<Lado> socket, Estado titulo) {
  m_conexion.terminar(socket, titulo);
  if (titulo == Estado::Cerrado) m_vista.anunciar(kAnuncioCerrada);
  reiniciar();
  borrarContrario();
}

void Sesion::fallo(Lado lado, const QString& descripcion) {
  atencion();
  // The caption first: the box shows over it.
  m_conexion.estadoA(Estado::Inactivo);
  aviso(descripcion, mb::Critical, kError);
  soltar(lado, Estado::Inactivo);
}

void Sesion::activada() {
  m_conexion.reanudarPedida();
  // A new game, once its set-up is out: the peer's end of the last one, read while it went
  // out, still found the last one ended here.
  if (m_preparacion.enviarPropia()) m_retoContado = false;
}

void Sesion::empezarPartida(Ficha color, Tipo tipo) {
  if (!conectado() || m_partida.enCurso()) return;
  nuevoAbierto();
  nuevoAceptado(color, tipo);
  if (m_preparacion.enviarPropia()) m_retoContado = false;
}

// ---------------------------------------------------------------- ways out

// The connecting side sends its leave message and waits for the host to close; it ends
// then when it is leaving the program.
void Sesion::avisarSalida(const QString& mensaje, bool salir) {
  if (!clienteConectado()) return;
  enviar(mensaje);
  m_efectos.vigilarCierre(true);
  m_conexion.salirTrasCierre(salir);
}

bool Sesion::abandonarReto(const QString& pregunta, bool salir) {
  if (aviso(pregunta, mb::QuestionYesNoDefaultNo, kZafrena) != mb::Yes) return false;
  m_retoContado = true;
  avisarSalida(QStringLiteral("CloseR"), salir);
  if (servidorConectado()) enviar(QStringLiteral("SCloseR"));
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
  if (estado() == Estado::Inactivo || ordenesBloqueadas()) return;
  // Leaving the program is under way: it ends when the host closes.
  if (salirAlCerrar()) return;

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
    soltar(esperaMarcada() ? std::optional<Lado>(Lado::Servidor) : std::nullopt, Estado::Desconectado);
    return;
  }

  if (!dejarConexion(QStringLiteral("Esta en una conexión.") + kSalto + QStringLiteral("¿Seguro que quiere desconectar?"),
                     false))
    return;
  m_vista.sonar(Sonido::Desconectado);
  m_efectos.guardarRanking();
  // The connecting side keeps its caption and its socket until the host closes.
  if (servidorConectado()) {
    soltar(Lado::Servidor, Estado::Cerrado);
  } else {
    soltar(std::nullopt, estado());
  }
}

void Sesion::salir() {
  if (nick().isEmpty()) {
    m_charla.pedirNick();
    return;
  }
  // Already leaving, waiting for the host to close: nothing more is counted or sent. Should
  // the connection have failed meanwhile, nothing is left to wait for.
  if (salirAlCerrar()) {
    if (!conectado()) m_efectos.terminar();
    return;
  }
  if (m_partida.retoEnMarcha()) {
    if (!abandonarReto(QStringLiteral("Esta en una partida de Reto si sale perderá.") + kSalto +
                           QStringLiteral("¿Seguro que quiere salir?"),
                       true))
      return;
    m_efectos.guardarNick();
    if (servidorConectado()) soltar(Lado::Servidor, Estado::Cerrado);
    // The connecting side ends when its timer sees the host close the connection; a host, or a
    // side whose connection the peer's crossing leave ended while it sent its own, ends now.
    if (!conectado()) m_efectos.terminar();
    return;
  }

  if (!conectado()) {
    if (esperaMarcada()) m_conexion.cerrar(Lado::Servidor);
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
  if (servidorConectado()) soltar(Lado::Servidor, Estado::Cerrado);
  if (!salirAlCerrar()) m_efectos.terminar();
}

void Sesion::vigilarCierre() {
  if (estado() != Estado::Cerrado) return;
  if (salirAlCerrar()) {
    m_efectos.terminar();
    return;
  }
  m_conexion.cierreVisto();
  m_efectos.vigilarCierre(false);
}

}  // namespace modelo
