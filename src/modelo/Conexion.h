// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <optional>

#include "modelo/Avisos.h"
#include "modelo/Exterior.h"

namespace modelo {

// The connection state; each has its caption, which the window shows as its title.
enum class Estado { Inactivo, Esperando, Conectado, Cerrado, Desconectado };
QString titulo(Estado e);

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

// The connection's life: its state, the command under way, this side's part, the connect
// dialog's request and the way out, and the socket each text goes out on.
class Conexion {
 public:
  Conexion(Transporte& transporte, MessageBoxes& avisos, Pantalla& vista);

  Estado estado() const { return m_estado; }
  bool conectado() const { return m_estado == Estado::Conectado; }
  Papel papel() const { return m_papel; }
  Orden orden() const { return m_orden; }
  Dialogo dialogo() const { return m_dialogo; }
  Salida salida() const { return m_salida; }
  bool esperaMarcada() const { return m_orden == Orden::Esperar; }
  bool conectarMarcado() const { return m_orden == Orden::Conectar; }
  // While the connect dialog is open it owns the connection state.
  bool dialogoConectar() const { return m_dialogo == Dialogo::Abierto || m_dialogo == Dialogo::AbiertoPedido; }
  bool conexionPedida() const { return m_dialogo == Dialogo::AbiertoPedido || m_dialogo == Dialogo::CerradoPedido; }
  bool servidorConectado() const { return m_papel == Papel::Anfitrion; }
  bool clienteConectado() const { return m_papel == Papel::Invitado; }
  bool salirAlCerrar() const { return m_salida == Salida::Programa; }
  // No connection, no wait and no connect is under way, and the program is not ending.
  bool libre() const {
    return m_orden == Orden::Ninguna && m_salida != Salida::Programa && m_estado != Estado::Conectado;
  }

  // Out on the socket of this side's part; a refusal brings a box.
  void enviar(const QString& texto);
  bool abierto(Lado lado) const { return m_transporte.abierto(lado); }
  void cerrar(Lado lado) { m_transporte.cerrar(lado); }

  // "Esperar el Host" and "Conectar al Host": false when a wait or a connect is already under
  // way, or the program is ending (a new connection would leave the player unable to leave it).
  bool empezarEspera();
  // The whole "Esperar el Host": the wait, or the box when the port cannot be listened on.
  void esperar(Escucha alcance);
  // The connect dialog's "Conectar": false, with a box, when no address was typed (the dialog
  // stays); otherwise the request made, or both sockets closed after a refusal.
  bool conectarA(const QString& direccion);
  // A peer asks the listening socket for the connection: the description of a failure, if any.
  std::optional<QString> aceptarEntrante(long peticion);
  // False, with a box, when this machine has no network: no address to show.
  bool hayRed();
  // The addresses "Obtener mi IP" shows.
  QList<Direccion> direccionesParaAmigo() const { return modelo::direccionesParaAmigo(m_transporte.direccionesPropias()); }
  void esperando() { estadoA(Estado::Esperando); }
  void esperaFallida();
  bool abrirConectar();
  void conexionSolicitada();
  void dialogoConectarCerrado();
  // A game reset forgets a connect asked for.
  void pedidaOlvidada();
  // The window active again: a connect asked for ticks its item again.
  void reanudarPedida();

  void hecha(Papel papel);
  // The connection over: the socket closed when one is named, no command and no part left.
  void terminar(std::optional<Lado> socket, Estado titulo);
  // The host left: its close of the socket follows.
  void anfitrionSeFue() { m_papel = Papel::Ninguno; }
  void estadoA(Estado e);
  void salirTrasCierre(bool programa) { m_salida = programa ? Salida::Programa : Salida::Desconectando; }
  void cierreVisto() { m_salida = Salida::Ninguna; }

 private:
  Transporte& m_transporte;
  MessageBoxes& m_avisos;
  Pantalla& m_vista;

  Estado m_estado = Estado::Inactivo;
  Papel m_papel = Papel::Ninguno;
  Orden m_orden = Orden::Ninguna;
  Dialogo m_dialogo = Dialogo::Cerrado;
  Salida m_salida = Salida::Ninguna;
};

}  // namespace modelo
