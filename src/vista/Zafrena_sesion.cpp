// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena_sesion.h"

#include "vista/VistaCharla.h"
#include "vista/VistaRanking.h"
#include "vista/VistaTablero.h"
#include "modelo/Descripcion.h"
#include "modelo/Textos.h"
#include "plataforma/InstanciaUnica.h"

namespace vista {

// How the window shows what the session says, and the sockets the session sends through.

Zafrena::Sockets::Sockets(Zafrena& z) : m_z(z) {}

// Any side other than Servidor gets the client socket. The method can be const and still hand out
// a modifiable socket, because the socket belongs to the window and not to this object.
plataforma::Winsock& Zafrena::Sockets::socket(modelo::Lado lado) const {
  return lado == modelo::Lado::Servidor ? *m_z.Servidor : *m_z.Cliente;
}

void Zafrena::Sockets::ceder() { m_z.svc.process->yield(); }

// Turns the socket's exception into a plain false, so the session needs no handler of its own.
// Only ErrorDeSocket is caught; anything else passes through.
bool Zafrena::Sockets::enviar(modelo::Lado lado, const QString& texto) {
  try {
    socket(lado).SendData(texto);
    return true;
  } catch (const plataforma::ErrorDeSocket&) {
    return false;
  }
}

bool Zafrena::Sockets::abierto(modelo::Lado lado) const { return socket(lado).isConnected(); }

void Zafrena::Sockets::cerrar(modelo::Lado lado) { socket(lado).Close(); }

// Ports first, then Bind, then Listen: listening needs the bound port. A socket error at any of
// these steps gives false, and what was already set on the socket stays set.
bool Zafrena::Sockets::escuchar(modelo::Escucha alcance) {
  plataforma::Winsock& s = *m_z.Servidor;
  try {
    s.LocalPort = modelo::kPuertoAnfitrion;
    s.RemotePort = modelo::kPuertoInvitado;
    // EsteOrdenador binds to the address in kDireccionBucle; any other scope names no particular
    // address.
    s.Bind(modelo::kPuertoAnfitrion,
           alcance == modelo::Escucha::EsteOrdenador ? QString::fromLatin1(modelo::kDireccionBucle) : QString());
    s.Listen();
    return true;
  } catch (const plataforma::ErrorDeSocket&) {
    return false;
  }
}

// The ports mirror those of escuchar: the guest's port is local here and the host's is remote.
// Pedido only says that the request went out without an error; success or failure arrives later as
// a socket event.
modelo::Intento Zafrena::Sockets::conectar(const QString& direccion) {
  plataforma::Winsock& c = *m_z.Cliente;
  try {
    c.LocalPort = modelo::kPuertoInvitado;
    c.RemotePort = modelo::kPuertoAnfitrion;
    c.Connect(direccion, modelo::kPuertoAnfitrion);
    return modelo::Intento::Pedido;
  } catch (const plataforma::ErrorDeSocket& e) {
    // An address in use is kept apart from other failures so that the session can treat it
    // differently.
    return e.number() == plataforma::Winsock::kAddressInUse ? modelo::Intento::DireccionEnUso : modelo::Intento::Fallido;
  }
}

// The result reads the opposite way to enviar: nothing means the request was accepted, and a text
// is the description of the error.
std::optional<QString> Zafrena::Sockets::aceptar(long peticion) {
  try {
    m_z.Servidor->Accept(peticion);
    return std::nullopt;
  } catch (const plataforma::ErrorDeSocket& e) {
    return e.description();
  }
}

// Only the Closed state counts as at rest, so this is not simply the negation of abierto.
bool Zafrena::Sockets::enReposo(modelo::Lado lado) const { return socket(lado).StateValue() == plataforma::Winsock::Closed; }

// The client socket is asked whichever side is in use.
QList<modelo::DireccionPropia> Zafrena::Sockets::direccionesPropias() const { return m_z.Cliente->LocalIPs(); }

Zafrena::Presentador::Presentador(Zafrena& z) : m_z(z) {}

int Zafrena::Presentador::show(const QString& text, int flags, const QString& title) {
  return m_z.MsgBox(text, flags, title);
}

void Zafrena::Presentador::fichaPuesta(modelo::Ficha f, modelo::Casilla k) { m_z.m_tablero->fichaPuesta(f, k); }

void Zafrena::Presentador::fichaQuitada(modelo::Ficha f) { m_z.m_tablero->fichaQuitada(f); }

void Zafrena::Presentador::partidaReiniciada() { m_z.m_tablero->partidaReiniciada(); }

void Zafrena::Presentador::partidaCambiada() { m_z.mostrarPartida(); }

void Zafrena::Presentador::conexionCambiada() { m_z.mostrarConexion(); }

void Zafrena::Presentador::rankingCambiado() { m_z.m_ranking->mostrarRanking(m_z.m_sesion.ranking()); }

void Zafrena::Presentador::sonar(modelo::Sonido s) {
  switch (s) {
    case modelo::Sonido::Conexion:
      m_z.Sonido_Conexion();
      break;
    case modelo::Sonido::Poner:
      m_z.Sonido_Poner();
      break;
    case modelo::Sonido::Desconectado:
      m_z.Sonido_Desconectado();
      break;
  }
}

void Zafrena::Presentador::saludar() { m_z.m_charla->saludar(); }

void Zafrena::Presentador::chatRecibido(const QString& texto) { m_z.m_charla->Escribir_Chat(texto); }

// Own and received lines end in the same writer, so both reach the chat in the order the session
// reports them.
void Zafrena::Presentador::chatPropio(const QString& linea) { m_z.m_charla->Escribir_Chat(linea); }

void Zafrena::Presentador::nickDevuelto(const QString& nick) { m_z.m_charla->nickDevuelto(nick); }

void Zafrena::Presentador::lineaChatVaciada() { m_z.m_charla->lineaChatVaciada(); }

void Zafrena::Presentador::demasiadosEnvios() { m_z.m_charla->Aviso_Envios(); }

void Zafrena::Presentador::guardarRanking() { m_z.Guardar_Ranking(modelo::Fichero::Ranking); }

void Zafrena::Presentador::guardarNick() {
  // The nick is copied from the session first, because the save writes the one in the preferences;
  // without this the previous nick would go to disk.
  m_z.m_preferencias.ponerNick(m_z.m_sesion.nick());
  m_z.Guardar_Ranking(modelo::Fichero::Nick);
}

// Switches the timer whose ticks call the session's vigilarCierre.
void Zafrena::Presentador::vigilarCierre(bool si) { m_z.Timer->setEnabled(si); }

void Zafrena::Presentador::terminar() { m_z.Terminar(); }

void Zafrena::Presentador::llamarAtencion() { m_z.svc.shell->askAttention(&m_z); }

void Zafrena::Presentador::anunciar(const QString& texto) { m_z.m_tablero->decirDelTablero(texto); }

// Leads back into the session, so the caller must be ready for the session's state to change
// during this call.
void Zafrena::Presentador::esperar(modelo::Escucha alcance) { m_z.m_sesion.esperar(alcance); }

// Keeps the started program in m_rival and passes the level as two arguments, for example
// "--nivel" and "3". The end callback captures this object, which therefore has to be alive when
// it runs.
bool Zafrena::Presentador::arrancarRival(int nivel) {
  // The opponent lies beside the game's program file, wherever the game's data are.
  m_z.m_rival = m_z.svc.shell->startChild(plataforma::programFolder() + QStringLiteral("/zafrena-rival"),
                                          {QStringLiteral("--nivel"), QString::number(nivel)},
                                          [this] { m_z.m_companeros.rivalTerminado(); });
  // An empty handle means the program did not start.
  return m_z.m_rival != nullptr;
}

void Zafrena::Presentador::terminarRival() { m_z.m_rival.reset(); }

// A draw of 0 gives yellow and any other result gives red.
modelo::Ficha Zafrena::Presentador::fichaAlAzar() {
  return m_z.svc.process->draw(2) == 0 ? modelo::Ficha::Amarilla : modelo::Ficha::Roja;
}

void Zafrena::Presentador::publicar(const QString& nick) { m_z.svc.discovery->anunciar(nick); }

void Zafrena::Presentador::retirar() { m_z.svc.discovery->retirar(); }

void Zafrena::mostrarPartida() {
  m_ranking->mostrarPartida(m_sesion.partida());
  m_tablero->mostrarPartida(m_sesion.partida());
  m_menus->mostrarPartida(m_sesion);
  // Whether a hint can be asked for depends on the game and the turn, so it is worked out again at
  // each change.
  mostrarPista();
  // Left until last, so the description is made after the board has been given the current game.
  m_tablero->describirTablero();
}

void Zafrena::mostrarConexion() {
  setCaption(modelo::titulo(m_sesion.estado()));
  m_menus->mostrarConexion(m_sesion);
  // Told before the hint is refreshed, because mostrarPista asks m_companeros whether the computer
  // opponent is running.
  m_companeros.sesionCambiada();
  mostrarPista();
}

}  // namespace vista
