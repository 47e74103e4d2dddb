// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <optional>

// Network addresses as the game handles them: read strictly from text, written back the usual
// way (dotted IPv4, RFC 5952 for IPv6), and classed by how far they reach.
namespace modelo {

enum class Familia { IPv4, IPv6 };

// How far an address reaches.
enum class Alcance {
  Bucle,    // this machine only
  Enlace,   // one link (169.254/16, fe80::/10)
  Privada,  // a private or shared network (RFC 1918, 100.64/10, fc00::/7)
  Global,   // the Internet
  Otra,     // 0.0.0.0 and ::, multicast, reserved: nobody to play with
};

class Direccion {
 public:
  // 0.0.0.0
  Direccion() = default;
  // The longest text an address takes: an IPv6 address with an IPv4 tail, '%' and an
  // interface name.
  static constexpr qsizetype kLargoZona = 15;
  static constexpr qsizetype kLargoMaximo = 45 + 1 + kLargoZona;

  // Exactly an address: no spaces, no brackets, no short IPv4 forms, no leading zeros in an
  // IPv4 number; a zone only on a link-local IPv6 address.
  static std::optional<Direccion> leer(QStringView texto);
  // Four or sixteen bytes in network order.
  static std::optional<Direccion> deBytes(Familia familia, const quint8* bytes, QStringView zona = {});

  Familia familia() const { return m_familia; }
  const std::array<quint8, 16>& bytes() const { return m_bytes; }
  QString zona() const { return m_zona; }
  Alcance alcance() const;
  // An IPv4 address written as IPv6 (::ffff:a.b.c.d) as the IPv4 address it is.
  Direccion sinMapeo() const;
  QString texto() const;

  bool operator==(const Direccion&) const = default;

 private:
  Familia m_familia = Familia::IPv4;
  std::array<quint8, 16> m_bytes{};
  QString m_zona;
};

// An address of this machine's, and whether the system will soon replace it (a temporary
// privacy address), when it says so.
enum class Vigencia { Estable, Temporal };
struct DireccionPropia {
  Direccion direccion;
  Vigencia vigencia = Vigencia::Estable;
};

// What a friend can be given to reach this machine: every IPv4 address but the loopback, then
// its global IPv6 addresses, the stable ones when there are any. Empty: no network.
QList<Direccion> direccionesParaAmigo(const QList<DireccionPropia>& propias);
// Of two addresses of one machine, whether a is the better to connect to: IPv4 first, which
// every network carries, then the one that reaches farthest short of the Internet.
bool preferida(const Direccion& a, const Direccion& b);
bool tieneIPv6Global(const QList<Direccion>& direcciones);

// What the player typed in the connect dialog, as the socket is to be given it.
struct Destino {
  enum class Tipo { Direccion, Nombre, Invalido };
  Tipo tipo = Tipo::Invalido;
  // The address written back the usual way, the host name as typed; empty when invalid.
  QString texto;
};
// An address in any usual form (with or without brackets, a zone for a link-local one) or a
// host name; around it, spaces are ignored.
Destino destinoTecleado(const QString& texto);
// The longest text the connect dialog takes: a host name and its final dot.
inline constexpr qsizetype kLargoDestino = 254;

}  // namespace modelo
