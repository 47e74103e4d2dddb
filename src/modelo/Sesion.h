#pragma once

#include <QString>
#include <deque>
#include <optional>

#include "modelo/Avisos.h"
#include "modelo/Partida.h"
#include "modelo/Ranking.h"
#include "modelo/Tablero.h"

namespace modelo {

// The connection state; each has its caption, which the window shows as its title.
enum class Estado { Inactivo, Esperando, Conectado, Cerrado, Desconectado };
QString titulo(Estado e);

// The hosting side's socket listens and accepts; the connecting side's connects.
enum class Lado { Servidor, Cliente };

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

// What the session tells the window, which shows it, and the few things it asks of it.
class Vista {
 public:
  virtual ~Vista() = default;
  virtual void fichaPuesta(Ficha f, Casilla k) = 0;
  virtual void fichaQuitada(Ficha f) = 0;
  // The reset that ends every game: no piece shown, the pointer's column forgotten.
  virtual void partidaReiniciada() = 0;
  // Marks, kind, turn and the requests the menus offer.
  virtual void partidaCambiada() = 0;
  // Caption and the waiting and connecting menu ticks.
  virtual void conexionCambiada() = 0;
  virtual void rankingCambiado() = 0;
  virtual void sonar(Sonido s) = 0;
  // A new connection's greeting in the transcript.
  virtual void saludar() = 0;
  virtual void chatRecibido(const QString& texto) = 0;
  // The nickname as the player has typed it.
  virtual QString nickEscrito() const = 0;
  virtual void guardarRanking() = 0;
  virtual void guardarNick() = 0;
  // The timer that watches for the host to close after this side left.
  virtual void vigilarCierre(bool si) = 0;
  // Ends the program at once; the session does nothing after it.
  virtual void terminar() = 0;
  // The opponent did something the player should see (a move, a question, an answer, a chat
  // line, a set-up) or the connection was made or lost: a player looking elsewhere is called
  // back. Asked before any box it brings, which holds the session until answered.
  virtual void llamarAtencion() = 0;
  // What just happened to the game, for a screen reader: a result, a take-back, a restart, a
  // closed connection. Told before any box it brings.
  virtual void anunciar(const QString& texto) = 0;
};

// One connection with its games: the connection state and the sockets' flags, the queue of
// received messages and their dispatcher, the game set-up, the requests and the ways out.
// It owns the board, the game and the ranking.
class Sesion {
 public:
  Sesion(Transporte& transporte, MessageBoxes& avisos, Vista& vista);

  const Tablero& tablero() const { return m_tablero; }
  const Partida& partida() const { return m_partida; }
  const Ranking& ranking() const { return m_ranking; }
  Estado estado() const { return m_estado; }
  bool conectado() const { return m_estado == Estado::Conectado; }
  // The menu ticks of "Esperar el Host" and "Conectar al Host".
  bool esperaMarcada() const { return m_esperaMarcada; }
  bool conectarMarcado() const { return m_conectarMarcado; }
  // While the connect dialog is open it owns the connection state.
  bool dialogoConectar() const { return m_dialogoConectar; }
  bool servidorConectado() const { return m_servidorConectado; }
  bool clienteConectado() const { return m_clienteConectado; }
  bool conexionAbierta() const { return m_conexionAbierta; }
  bool conexionPedida() const { return m_conexionPedida; }
  bool salirAlCerrar() const { return m_salirAlCerrar; }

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
  void nuevoAceptado(const QString& color, const QString& tipo);
  void nuevoCancelado();
  void olvidarNuevo();
  void pedirAnular();
  void pedirRehacer();
  void pedirLag();

  // ------------------------------------------------ ways out
  void desconectar();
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
  void sinConexion();
  // The close, whoever ended the connection.
  void cerrar(Lado lado);
  void atencion() { m_vista.llamarAtencion(); }
  // The end of a game told, then its box.
  void avisoFinal(Resultado r, const QString& caja);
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

  Tablero m_tablero;
  Partida m_partida;
  Ranking m_ranking;

  Estado m_estado = Estado::Inactivo;
  bool m_esperaMarcada = false;
  bool m_conectarMarcado = false;
  bool m_dialogoConectar = false;
  bool m_servidorConectado = false;
  bool m_clienteConectado = false;
  bool m_conexionAbierta = false;
  bool m_conexionPedida = false;
  bool m_salirAlCerrar = false;
  // The connecting side left the program and waits for the host to close.
  bool m_saliendo = false;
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
