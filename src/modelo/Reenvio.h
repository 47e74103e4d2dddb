// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

#include "modelo/Avisos.h"
#include "modelo/Direccion.h"
#include "modelo/Sesion.h"

// The host's port forwarded by the home router: asked for while the game waits as host, kept
// while the connection that came in lasts, removed otherwise. A friend at another home reaches
// the game only through it.
namespace modelo {

// The lease asked for: a crash leaves at most this long a mapping nobody removes.
inline constexpr int kPlazoRouter = 3600;

// What the router answered to a request for the port.
enum class Puerta {
  Abierta,    // forwarded to this machine
  Ocupada,    // already forwarded to another machine; left as it is
  SinRouter,  // no router that forwards ports answered
};

// The router as the decisions use it. Every request is answered later, from the event loop.
class Router {
 public:
  virtual ~Router() = default;
  // Ask for the host's port toward this machine for a lease of plazo seconds; the answer comes
  // once, as a Puerta with the lease granted (0: permanent).
  virtual void abrir(int plazo) = 0;
  // The lease's renewal is due after so many seconds: a tick comes then.
  virtual void renovarEn(int segundos) = 0;
  // Removes what was asked for or granted, and forgets any renewal due.
  virtual void quitar() = 0;
  // The same when the program ends: done before it returns, within a bounded time.
  virtual void quitarYa() = 0;
  // The router's Internet address; answered when the router gives one.
  virtual void preguntarDireccion() = 0;
};

// Where the session stands, as the forwarding sees it. The host is told by its command, which
// stands from the start of the wait to the end of the connection.
enum class Situacion {
  Libre,      // neither waiting nor connected as host (or playing against the computer)
  Esperando,  // waiting as host for a person
  Anfitrion,  // a person connected to this host
};
Situacion situacionDe(Estado estado, Orden orden, bool contraOrdenador);

// The player's switch, "Abrir el puerto en el router".
enum class Interruptor { Encendido, Apagado };

// What the "Obtener mi IP" dialog adds below this machine's address.
struct LineasIP {
  QString direccion;
  QString estado;
  bool operator==(const LineasIP&) const = default;
};

class Reenvio {
 public:
  // The mapping's phase during one wait and the connection that follows it.
  enum class Fase {
    Fuera,      // nothing asked for, nothing held
    Pedida,     // asked for, no answer yet
    Abierta,    // held: renewed until removed
    Ocupada,    // another machine holds the port; the player was told
    SinRouter,  // nobody answered; this wait goes on without it
  };

  explicit Reenvio(MessageBoxes& avisos);

  // None: the router is never asked.
  void ponerRouter(Router* router) { m_router = router; }

  Interruptor interruptor() const { return m_interruptor; }
  Fase fase() const { return m_fase; }
  // The Internet address the router last gave.
  std::optional<Direccion> direccion() const { return m_direccion; }

  // The stored switch, at start: nothing is asked.
  void interruptorLeido(Interruptor i) { m_interruptor = i; }
  // The player's switch: off removes the mapping, on asks for one while the game waits.
  void ponerInterruptor(Interruptor i);
  // Each change of the session's state.
  void situacion(Situacion s);
  // The router's answers.
  void respuesta(Puerta p, int plazo);
  // Only an IPv4 address that can be reached from somewhere is taken.
  void direccionRecibida(const Direccion& direccion);
  // The lease is half gone.
  void renovar();
  // The program ends, whichever way.
  void terminar();
  // The "Obtener mi IP" dialog opened.
  void dialogoAbierto();

  // What the dialog adds below this machine's addresses; none until the router gave its
  // Internet address.
  std::optional<LineasIP> lineasIP(const QList<Direccion>& propias) const;

  // The answers changed what the dialog shows.
  std::function<void()> onCambio;

 private:
  bool quiere() const { return m_interruptor == Interruptor::Encendido && m_situacion != Situacion::Libre; }
  void pedir();
  void soltar();
  void cambiado();

  MessageBoxes& m_avisos;
  Router* m_router = nullptr;
  Interruptor m_interruptor = Interruptor::Encendido;
  Situacion m_situacion = Situacion::Libre;
  Fase m_fase = Fase::Fuera;
  // Whether this wait already told the player the port is taken.
  enum class Aviso { Pendiente, Dado } m_aviso = Aviso::Pendiente;
  std::optional<Direccion> m_direccion;
};

inline const QString kSinIPv4PublicaConIPv6 = QStringLiteral(
    "Su router no tiene una dirección IPv4 pública. Un amigo con IPv6 puede conectarse a su dirección IPv6; "
    "si no, que espere él y usted se conecta.");
inline const QString kPuertoOcupado = QStringLiteral("El router ya envía el puerto 1500 a otro equipo.");

}  // namespace modelo
