// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

#include "modelo/Avisos.h"
#include "modelo/Partida.h"
#include "modelo/Puertos.h"
#include "modelo/Ranking.h"
#include "modelo/Tablero.h"

namespace modelo {

// The connection state; each has its caption, which the window shows as its title.
enum class Estado { Inactivo, Esperando, Conectado, Cerrado, Desconectado };
QString titulo(Estado e);

// The hosting side's socket listens and accepts; the connecting side's connects.
enum class Lado { Servidor, Cliente };

// This side's part in the connection: it hosts (its listening socket accepted the peer), it
// is the guest (it connected to a host), or it has none.
enum class Papel { Ninguno, Anfitrion, Invitado };

// The connection command under way, which its menu item shows ticked: "Esperar el Host" from
// the start of the wait, "Conectar al Host" from the opening of the connect dialog, each until
// the connection ends.
enum class Orden { Ninguna, Esperar, Conectar };

// The connect dialog and its request: a connect asked for (which the next game reset forgets)
// outlives the dialog, and ticks "Conectar al Host" again when the window is activated.
enum class Dialogo { Cerrado, Abierto, AbiertoPedido, CerradoPedido };

// The way out under way: the connecting side sent its leave and waits for the host to close,
// either to stay or to end the program then.
enum class Salida { Ninguna, Desconectando, Programa };

// The two sockets as the session uses them. A send first lets pending events run, so a data
// arrival may be handled inside a send.
class Transporte {
 public:
  virtual ~Transporte() = default;
  virtual void ceder() = 0;
  // False when the socket refused the text.
  virtual bool enviar(Lado lado, const QString& texto) = 0;
  virtual bool abierto(Lado lado) const = 0;
  virtual void cerrar(Lado lado) = 0;
};

enum class Sonido { Conexion, Poner, Desconectado };

// What the session tells whoever shows it; each is nothing unless a view wants it.
class Vista {
 public:
  virtual ~Vista() = default;
  virtual void fichaPuesta(Ficha, Casilla) {}
  virtual void fichaQuitada(Ficha) {}
  // The reset that ends every game: no piece shown, the pointer's column forgotten.
  virtual void partidaReiniciada() {}
  // Marks, kind, turn and the requests the menus offer.
  virtual void partidaCambiada() {}
  // Caption and the waiting and connecting menu ticks.
  virtual void conexionCambiada() {}
  virtual void rankingCambiado() {}
  virtual void sonar(Sonido) {}
  // A new connection's greeting in the transcript.
  virtual void saludar() {}
  virtual void chatRecibido(const QString&) {}
  // A line of this side's in its own transcript (a nickname announcement, a sent line).
  virtual void chatPropio(const QString&) {}
  // The nickname the player is shown again, after an empty one was refused.
  virtual void nickDevuelto(const QString&) {}
  // The third chat line within one interval: the warning against flooding.
  virtual void demasiadosEnvios() {}
  // The opponent did something the player should see (a move, a question, an answer, a chat
  // line, a set-up) or the connection was made or lost: a player looking elsewhere is called
  // back. Asked before any box it brings, which holds the session until answered.
  virtual void llamarAtencion() {}
  // What just happened to the game, for a screen reader: a result, a take-back, a restart, a
  // closed connection. Told before any box it brings.
  virtual void anunciar(const QString&) {}
};

// What the session needs done outside it.
class Efectos {
 public:
  virtual ~Efectos() = default;
  virtual void guardarRanking() = 0;
  virtual void guardarNick() = 0;
  // The timer that watches for the host to close after this side left.
  virtual void vigilarCierre(bool si) = 0;
  // Ends the program at once; the session does nothing after it.
  virtual void terminar() = 0;
};

// One connection with its games: the connection state and the sockets' flags, the queue of
// received messages and their dispatcher, the game set-up, the requests and the ways out.
// It owns the board, the game and the ranking.
class Sesion {
 public:
  Sesion(Transporte& transporte, MessageBoxes& avisos, Vista& vista, Efectos& efectos);

  const Tablero& tablero() const { return m_tablero; }
  const Partida& partida() const { return m_partida; }
  // The moves of the last game that ended (won, lost, drawn or left), oldest first; empty
  // until one has. A review looks back at it while the next game runs.
  const std::vector<Jugada>& partidaTerminada() const { return m_terminada; }
  const Ranking& ranking() const { return m_ranking; }
  Estado estado() const { return m_estado; }
  bool conectado() const { return m_estado == Estado::Conectado; }
  Papel papel() const { return m_papel; }
  Orden orden() const { return m_orden; }
  Dialogo dialogo() const { return m_dialogo; }
  Salida salida() const { return m_salida; }
  // The menu ticks of "Esperar el Host" and "Conectar al Host".
  bool esperaMarcada() const { return m_orden == Orden::Esperar; }
  bool conectarMarcado() const { return m_orden == Orden::Conectar; }
  // While the connect dialog is open it owns the connection state.
  bool dialogoConectar() const { return m_dialogo == Dialogo::Abierto || m_dialogo == Dialogo::AbiertoPedido; }
  bool conexionPedida() const { return m_dialogo == Dialogo::AbiertoPedido || m_dialogo == Dialogo::CerradoPedido; }
  bool servidorConectado() const { return m_papel == Papel::Anfitrion; }
  bool clienteConectado() const { return m_papel == Papel::Invitado; }
  // The program ends when the host closes the connection.
  bool salirAlCerrar() const { return m_salida == Salida::Programa; }
  // No connection, no wait and no connect is under way, and the program is not ending: a game
  // against the computer may start (and one started before has ended).
  bool libre() const {
    return m_orden == Orden::Ninguna && m_salida != Salida::Programa && m_estado != Estado::Conectado;
  }

  // Commands that wait while the connect dialog is open, which owns the connection state
  // ("Desconectar", "Guardar Chat", "Poner el Ranking a 0").
  bool ordenesBloqueadas() const { return dialogoConectar(); }

  // ------------------------------------------------ nickname and chat
  // The nickname as the player has typed it, and as the transcripts last announced it.
  const QString& nick() const { return m_nick; }
  const QString& nickAnunciado() const { return m_nickAnunciado; }
  // The stored nickname, shown at start: nothing to announce.
  void nickCargado(const QString& nick);
  // Each edit of the nickname box.
  void nickEditado(const QString& nick) { m_nick = nick; }
  // A click in the nickname box: what it holds counts as announced.
  void nickTomado() { m_nickAnunciado = m_nick; }
  // Announces a changed nickname (a line ending in a line break when asked); false, with a box
  // and the announced nickname shown again, when the box is empty.
  bool confirmarNick(bool conSalto);
  // Enter in the nickname box: connected, the announcement goes out and counts as a line sent.
  void nickIntroducido();
  // A typed chat line: out with the nickname, and into this side's transcript.
  void enviarLineaChat(const QString& texto);
  // A line sent: the third within one interval brings the warning.
  void contarEnvio();
  void intervaloEnvios() { m_envios = 0; }
  int envios() const { return m_envios; }

  // ------------------------------------------------ stored ranking
  void cargarRanking(const Cuentas& c);
  // False, with a box, when a ranking cannot be reset now.
  bool puedePonerRankingACero();
  void ponerRankingACero();
  // A challenge result on both rankings, stored at once; the opponent's figures blanked.
  void contar(Resultado r);
  void borrarContrario();

  // ------------------------------------------------ the wire
  void enviar(const QString& texto);
  // A received text: each message it is made of, in order. Texts that arrive while earlier
  // ones are still being handled (a send lets events run) wait for them.
  void recibir(const QString& texto, Lado lado);

  // ------------------------------------------------ the board
  // A click on the board over a column (0: outside every column).
  void pulsarTablero(int columna);

  // ------------------------------------------------ connection lifecycle
  // "Esperar el Host": false when a wait or a connect is already under way, or the program is
  // ending.
  bool empezarEspera();
  void esperando();
  void esperaFallida();
  // "Conectar al Host": false when a wait or a connect is already under way, or the program is
  // ending.
  bool abrirConectar();
  void conexionSolicitada();
  void dialogoConectarCerrado();
  // The host took a connection request; the connecting side's connection is made.
  void aceptada();
  void conectada();
  // The peer closed the connection.
  void cerrada(Lado lado);
  void fallo(Lado lado, const QString& descripcion);
  // The main window became active again.
  void activada();

  // ------------------------------------------------ games and requests
  // "Nuevo juego": false when the dialog must not open (with a box when a game is on).
  bool abrirNuevo();
  void nuevoAbierto();
  void nuevoAceptado(Ficha color, Tipo tipo);
  void nuevoCancelado();
  void olvidarNuevo();
  void pedirAnular();
  void pedirRehacer();
  void pedirLag();

  // ------------------------------------------------ ways out
  void desconectar();
  // The exit command and the close box: refused, with a box, while the nickname is empty.
  void salir();
  void vigilarCierre();

 private:
  void procesar(const QString& m);
  void prepararRecibida(const QString& m);
  void prepararPropia();
  void ponerRecibida(Casilla k);
  std::optional<Casilla> ponerPropia(int columna, Ficha f);
  // Whether an "Anular" from the peer names a piece that can come off the board.
  bool peticionDeshacible() const;
  void deshacerContrario();
  void deshacerPropia();
  // The own win or the draw: the result message ("R" added in a challenge), the count, the box.
  void terminarPartida(const QString& mensaje, Resultado r, const QString& caja);
  void partidaGanada();
  void comprobarEmpate();
  void reiniciar();
  // The one teardown: the socket closed when one is named, the command and the part in the
  // connection over, the caption, the reset of the game and the blank opponent.
  void soltar(std::optional<Lado> socket, Estado titulo);
  void conexionHecha(Papel papel);
  void pedidaOlvidada();
  void atencion() { m_vista.llamarAtencion(); }
  // The end of a game told, then its box.
  void avisoFinal(Resultado r, const QString& caja);
  void pedirNick();
  void anunciarNick(bool enviarlo, const QString& final);
  // The ways out: the question, then what goes to the peer; false when the player said No.
  bool abandonarReto(const QString& pregunta, bool salir);
  // The peer's end of a challenge, counted unless this side had already ended the game itself.
  void contarFinContrario(Resultado r, const QString& caja);
  bool dejarConexion(const QString& pregunta, bool salir);
  void avisarSalida(const QString& mensaje, bool salir);
  void cambiada() { m_vista.partidaCambiada(); }
  void estadoA(Estado e);
  int aviso(const QString& texto, int flags, const QString& titulo);

  Transporte& m_transporte;
  MessageBoxes& m_avisos;
  Vista& m_vista;
  Efectos& m_efectos;

  Tablero m_tablero;
  std::vector<Jugada> m_terminada;
  Partida m_partida;
  Ranking m_ranking;

  Estado m_estado = Estado::Inactivo;
  Papel m_papel = Papel::Ninguno;
  Orden m_orden = Orden::Ninguna;
  Dialogo m_dialogo = Dialogo::Cerrado;
  Salida m_salida = Salida::Ninguna;

  QString m_nick;
  QString m_nickAnunciado;
  // Chat lines sent within the current interval.
  int m_envios = 0;
  // This side ended the challenge itself (its leave, win or draw) and counted it: the peer's end
  // of the same game, sent before it learnt of this one, counts nothing more.
  bool m_retoContado = false;

  struct Parte {
    QString texto;
    Lado lado;
  };
  std::deque<Parte> m_cola;
  bool m_recibiendo = false;
};

}  // namespace modelo
