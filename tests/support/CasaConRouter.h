// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A home router with its little Internet, made of network namespaces of the test's own: an
// Internet side, the router (nftables NAT, miniupnpd answering UPnP-IGD and NAT-PMP on its LAN
// side) and a home LAN with two machines, the player's and a neighbour's. The namespaces are
// held by file descriptors of this process, so they go with it; whatever runs in them is killed
// when this process ends. Nothing is linked to the machine's own interfaces.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace testing_support {

// The machines of that network, each a namespace: a friend's on the Internet side, the router,
// the player's at home and the neighbour's beside it.
enum class Equipo { Internet, Router, Casa, Vecino };

// What the router's daemon answers on its LAN side.
enum class Protocolos { NatPmpYUpnp, SoloUpnp };

// What kept the router from standing: nothing, what this machine lacks (the test skips), or
// a step that failed (the test fails).
enum class Impedimento { Ninguno, FaltaAqui, Fallo };

// One port forwarding the router holds, as it lists it.
struct Mapeo {
  QString protocolo;
  int externo = 0;
  QString interno;
  int puertoInterno = 0;
  QString descripcion;
  // Seconds left; 0 for a permanent one.
  int lease = 0;
};

class CasaConRouter {
 public:
  // The router's address on the Internet: an ordinary-looking one, as miniupnpd refuses every
  // reserved range; it exists only on the test's own link.
  static const QString kInternet;
  static const QString kAmigo;  // the machine on the Internet side
  static const QString kRouterLan;
  static const QString kCasa;
  static const QString kVecino;

  CasaConRouter();
  ~CasaConRouter();
  CasaConRouter(const CasaConRouter&) = delete;
  CasaConRouter& operator=(const CasaConRouter&) = delete;

  // Why the router (or its daemon) could not be had; Ninguno when it stands.
  Impedimento impedimento() const { return m_impedimento; }
  const QString& problema() const { return m_problema; }

  // Starts miniupnpd on the router, ready once it answers; false (and problema()) when not.
  bool arrancarDaemon(Protocolos protocolos = Protocolos::NatPmpYUpnp);
  // What the daemon said, to tell why something failed.
  QString registroDaemon();

  // For QProcess::setChildProcessModifier: the child runs in that side's network, and is killed
  // when this process ends.
  std::function<void()> dentroDe(Equipo equipo) const;

  struct Salida {
    bool ok = false;  // ended by itself with code 0
    QString texto;    // standard output and error
  };
  // Runs a program to its end in one side.
  Salida ejecutar(Equipo equipo, const QString& programa, const QStringList& args, int timeoutMs = 15000) const;

  // The forwardings the router holds, asked from the neighbour's machine; nothing when the
  // router did not answer.
  std::optional<std::vector<Mapeo>> mapeos() const;
  // The neighbour takes external TCP port `puerto` for itself through UPnP.
  bool mapearAlVecino(int puerto) const;

 private:
  bool construir();
  bool paso(Equipo equipo, const QStringList& comando);
  bool impedido(Impedimento i, const QString& por);
  QString rutaDe(Equipo equipo) const;
  QString urlDescripcion() const;

  std::array<int, 4> m_redes{-1, -1, -1, -1};
  QTemporaryDir m_dir;
  QProcess m_daemon;
  QByteArray m_registro;
  QString m_problema;
  Impedimento m_impedimento = Impedimento::Ninguno;
};

}  // namespace testing_support
