// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "modelo/Direccion.h"
#include "modelo/Tablero.h"

// What the session talks to outside the model: the sockets, whoever shows it, and the effects
// it asks for.
namespace modelo {

// The hosting side's socket listens and accepts; the connecting side's connects.
enum class Lado { Servidor, Cliente };

// Who may reach the host's wait: anyone on the network, or only a program on this machine, over
// the loopback address (the computer opponent).
enum class Escucha { Red, EsteOrdenador };

// How a connect request went: asked for, or refused at once.
enum class Intento { Pedido, DireccionEnUso, Fallido };

// The two sockets as the session uses them. A send first lets pending events run, so a data
// arrival may be handled inside a send. A transport that only carries the texts of a connection
// made elsewhere (the computer opponent's) neither listens nor connects.
class Transporte {
 public:
  virtual ~Transporte() = default;
  virtual void ceder() = 0;
  // False when the socket refused the text.
  virtual bool enviar(Lado lado, const QString& texto) = 0;
  virtual bool abierto(Lado lado) const = 0;
  virtual void cerrar(Lado lado) = 0;
  // The host's socket listens on the game's port, for whom the reach lets in; false when it cannot.
  virtual bool escuchar(Escucha) { return false; }
  // The connecting socket asks the host at this address or host name for the connection; an
  // empty text is no host at all, which fails as an unknown name does.
  virtual Intento conectar(const QString&) { return Intento::Fallido; }
  // The host's socket takes the connection it was offered; the failure's description if not.
  virtual std::optional<QString> aceptar(long) { return QString(); }
  // Neither listening, connecting nor connected.
  virtual bool enReposo(Lado lado) const { return !abierto(lado); }
  // This machine's addresses, the loopback ones too; none with no network.
  virtual QList<DireccionPropia> direccionesPropias() const { return {}; }
};

enum class Sonido { Conexion, Poner, Desconectado };

// What the session tells whoever shows it; each is nothing unless a view wants it.
class Pantalla {
 public:
  virtual ~Pantalla() = default;
  virtual void fichaPuesta(Ficha, Casilla) {}
  virtual void fichaQuitada(Ficha) {}
  // The reset that ends every game: no piece shown.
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
  // The typed chat line went out, or was dropped: the box is empty again.
  virtual void lineaChatVaciada() {}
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

}  // namespace modelo
