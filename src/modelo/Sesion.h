// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "modelo/Avisos.h"
#include "modelo/Charla.h"
#include "modelo/Conexion.h"
#include "modelo/Exterior.h"
#include "modelo/Marcador.h"
#include "modelo/Partida.h"
#include "modelo/Preparacion.h"
#include "modelo/Protocolo.h"
#include "modelo/Puertos.h"
#include "modelo/Ranking.h"
#include "modelo/Tablero.h"

namespace modelo {

// One connection with its games, the one object the window and the computer opponent hold. It
// owns the parts (the connection's life, the protocol, the set-up, the chat, the ranking) and
// the board and the game, and keeps what joins them: the moves, the requests, the ends of a
// game and the ways out.
class Sesion {
 public:
  Sesion(Transporte& transporte, MessageBoxes& avisos, Pantalla& vista, Efectos& efectos);

  const Tablero& tablero() const { return m_tablero; }
  const Partida& partida() const { return m_partida; }
  // The moves of the last game that ended (won, lost, drawn or left), oldest first; empty
  // until one has. A review looks back at it while the next game runs.
  const std::vector<Jugada>& partidaTerminada() const { return m_terminada; }
  const Ranking& ranking() const { return m_marcador.ranking(); }
  const Conexion& conexion() const { return m_conexion; }
  Estado estado() const { return m_conexion.estado(); }
  bool conectado() const { return m_conexion.conectado(); }
  Papel papel() const { return m_conexion.papel(); }
  Orden orden() const { return m_conexion.orden(); }
  Dialogo dialogo() const { return m_conexion.dialogo(); }
  Salida salida() const { return m_conexion.salida(); }
  // The menu ticks of "Esperar el Host" and "Conectar al Host".
  bool esperaMarcada() const { return m_conexion.esperaMarcada(); }
  bool conectarMarcado() const { return m_conexion.conectarMarcado(); }
  // While the connect dialog is open it owns the connection state.
  bool dialogoConectar() const { return m_conexion.dialogoConectar(); }
  bool conexionPedida() const { return m_conexion.conexionPedida(); }
  bool servidorConectado() const { return m_conexion.servidorConectado(); }
  bool clienteConectado() const { return m_conexion.clienteConectado(); }
  // The program ends when the host closes the connection.
  bool salirAlCerrar() const { return m_conexion.salirAlCerrar(); }
  // No connection, no wait and no connect is under way, and the program is not ending: a game
  // against the computer may start (and one started before has ended).
  bool libre() const { return m_conexion.libre(); }

  // Commands that wait while the connect dialog is open, which owns the connection state
  // ("Desconectar", "Guardar Chat", "Poner el Ranking a 0").
  bool ordenesBloqueadas() const { return dialogoConectar(); }

  // ------------------------------------------------ nickname and chat
  // The nickname as the player has typed it, and as the transcripts last announced it.
  const QString& nick() const { return m_charla.nick(); }
  const QString& nickAnunciado() const { return m_charla.nickAnunciado(); }
  void nickCargado(const QString& nick) { m_charla.nickCargado(nick); }
  // Each edit of the nickname box.
  void nickEditado(const QString& nick) { m_charla.nickEditado(nick); }
  void nickTomado() { m_charla.nickTomado(); }
  bool confirmarNick(bool conSalto) { return m_charla.confirmarNick(conSalto); }
  void nickIntroducido() { m_charla.nickIntroducido(); }
  void enviarLineaChat(const QString& texto) { m_charla.enviarLinea(texto); }
  void contarEnvio() { m_charla.contarEnvio(); }
  // The keys typed in the chat line and the nickname box, as they go on to the box.
  int teclaEnChat(int tecla, const QString& linea) { return m_charla.teclaEnLinea(tecla, linea); }
  int teclaEnNick(int tecla) { return m_charla.teclaEnNick(tecla); }
  void intervaloEnvios() { m_charla.intervaloEnvios(); }
  int envios() const { return m_charla.envios(); }

  // ------------------------------------------------ stored ranking
  void cargarRanking(const Cuentas& c) { m_marcador.cargar(c); }
  // False, with a box, when a ranking cannot be reset now.
  bool puedePonerRankingACero() { return m_marcador.puedePonerACero(); }
  void ponerRankingACero() { m_marcador.ponerACero(); }
  // A challenge result on both rankings, stored at once; the opponent's figures blanked.
  void contar(Resultado r) { m_marcador.contar(r); }
  void borrarContrario() { m_marcador.borrarContrario(); }

  // ------------------------------------------------ the wire
  void enviar(const QString& texto) { m_conexion.enviar(texto); }
  // A received text: each message it is made of, in order. Texts that arrive while earlier
  // ones are still being handled (a send lets events run) wait for them.
  void recibir(const QString& texto, Lado lado) { m_protocolo.recibir(texto, lado); }

  // ------------------------------------------------ the board
  // A click on the board over a column (0: outside every column).
  void pulsarTablero(int columna);
  // The column the pointer or the board's keys point at, 0 for none; a new game points at none.
  void apuntar(int columna) { m_apuntada = columna; }
  int apuntada() const { return m_apuntada; }

  // ------------------------------------------------ connection lifecycle
  // "Esperar el Host": false when a wait or a connect is already under way, or the program is
  // ending.
  bool empezarEspera() { return m_conexion.empezarEspera(); }
  void esperando() { m_conexion.esperando(); }
  void esperaFallida() { m_conexion.esperaFallida(); }
  // "Conectar al Host": false when a wait or a connect is already under way, or the program is
  // ending.
  bool abrirConectar() { return m_conexion.abrirConectar(); }
  void conexionSolicitada() { m_conexion.conexionSolicitada(); }
  void dialogoConectarCerrado() { m_conexion.dialogoConectarCerrado(); }
  // The whole "Esperar el Host": listening, or the box when the port is taken.
  void esperar(Escucha alcance) { m_conexion.esperar(alcance); }
  // The connect dialog's "Conectar": false when the dialog stays open.
  bool conectarA(const QString& direccion) { return m_conexion.conectarA(direccion); }
  // A peer asks the listening socket for the connection.
  void conexionEntrante(long peticion);
  // "Dirección IP": false, with a box, when this machine has no network.
  bool hayRed() { return m_conexion.hayRed(); }
  QList<Direccion> direccionesParaAmigo() const { return m_conexion.direccionesParaAmigo(); }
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
  bool abrirNuevo() { return m_preparacion.abrirNuevo(); }
  void nuevoAbierto() { m_preparacion.nuevoAbierto(); }
  void nuevoAceptado(Ficha color, Tipo tipo) { m_preparacion.nuevoAceptado(color, tipo); }
  void nuevoCancelado() { m_preparacion.nuevoCancelado(); }
  void olvidarNuevo() { m_preparacion.olvidarNuevo(); }
  // A game chosen before the connection came (against the computer): set up and sent at once,
  // as the New Game dialog's would be. Nothing once a game is under way or with no connection.
  void empezarPartida(Ficha color, Tipo tipo);
  void pedirAnular();
  void pedirRehacer();
  void pedirLag();

  // ------------------------------------------------ ways out
  void desconectar();
  // The exit command and the close box: refused, with a box, while the nickname is empty.
  void salir();
  void vigilarCierre();

 private:
  // The whole handling of one received message: a set-up, the connecting side's introduction,
  // the message's handler, the red side's wait, what the window shows.
  void tratarMensaje(const QString& m, Lado lado);
  Protocolo::Tabla tablaDeMensajes();
  // The handlers of the fixed messages.
  void anularPedido();
  void anularAceptado();
  void anularRechazado();
  void lagPedido();
  void anfitrionAbandona();
  void cierreRecibido(bool reto);
  void finRecibido(Resultado r, bool reto);
  void rehacerPedido();
  void rehacerAceptado();
  void rankingRecibido(const QString& m);

  void ponerRecibida(Casilla k);
  std::optional<Casilla> ponerPropia(int columna, Ficha f);
  // Whether an "Anular" from the peer names a piece that can come off the board.
  bool peticionDeshacible() const;
  void deshacerContrario();
  void deshacerPropia();
  // The own win or the draw: the result message ("R" added in a challenge), the count, the box.
  void terminarPartida(const QString& mensaje, Resultado r, const QString& caja);
  void reiniciar();
  // The one teardown: the socket closed when one is named, the command and the part in the
  // connection over, the caption, the reset of the game and the blank opponent.
  void soltar(std::optional<Lado> socket, Estado titulo);
  void conexionHecha(Papel papel);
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
  int aviso(const QString& texto, int flags, const QString& titulo);

  MessageBoxes& m_avisos;
  Pantalla& m_vista;
  Efectos& m_efectos;

  Tablero m_tablero;
  std::vector<Jugada> m_terminada;
  Partida m_partida;
  int m_apuntada = 0;

  Conexion m_conexion;
  Charla m_charla;
  Marcador m_marcador;
  Preparacion m_preparacion;
  Protocolo m_protocolo;

  // This side ended the challenge itself (its leave, win or draw) and counted it: the peer's end
  // of the same game, sent before it learnt of this one, counts nothing more.
  bool m_retoContado = false;
};

}  // namespace modelo
