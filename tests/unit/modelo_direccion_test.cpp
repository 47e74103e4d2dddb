// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>

#include "modelo/Direccion.h"

using modelo::Alcance;
using modelo::Destino;
using modelo::Direccion;
using modelo::Familia;
using modelo::Vigencia;

namespace {

// Reads a literal the test takes for well formed. A fatal ASSERT needs a function returning void,
// so a text that fails to read is recorded with EXPECT and named, and the test goes on with a
// default Direccion.
Direccion dir(const char* texto) {
  const auto d = Direccion::leer(QString::fromLatin1(texto));
  EXPECT_TRUE(d) << texto;
  return d.value_or(Direccion());
}

// Comparing texts instead of addresses makes a failed check print something readable, and it
// checks the order of the list too.
QStringList textos(const QList<Direccion>& lista) {
  QStringList t;
  for (const Direccion& d : lista) t << d.texto();
  return t;
}

// ---------------------------------------------------------------- reading and writing back

TEST(Direccion, ReadsEveryUsualFormAndWritesItBackShort) {
  const struct {
    const char* leido;
    const char* escrito;
    Familia familia;
    Alcance alcance;
  } kCasos[] = {
      {"0.0.0.0", "0.0.0.0", Familia::IPv4, Alcance::Otra},
      {"127.0.0.1", "127.0.0.1", Familia::IPv4, Alcance::Bucle},
      {"169.254.3.4", "169.254.3.4", Familia::IPv4, Alcance::Enlace},
      {"10.0.0.1", "10.0.0.1", Familia::IPv4, Alcance::Privada},
      {"172.16.0.1", "172.16.0.1", Familia::IPv4, Alcance::Privada},
      {"172.31.255.255", "172.31.255.255", Familia::IPv4, Alcance::Privada},
      {"172.32.0.1", "172.32.0.1", Familia::IPv4, Alcance::Global},
      {"192.168.1.20", "192.168.1.20", Familia::IPv4, Alcance::Privada},
      {"100.64.0.1", "100.64.0.1", Familia::IPv4, Alcance::Privada},
      {"100.127.255.255", "100.127.255.255", Familia::IPv4, Alcance::Privada},
      {"100.63.255.255", "100.63.255.255", Familia::IPv4, Alcance::Global},
      {"100.128.0.0", "100.128.0.0", Familia::IPv4, Alcance::Global},
      {"203.0.113.5", "203.0.113.5", Familia::IPv4, Alcance::Global},
      {"224.0.0.251", "224.0.0.251", Familia::IPv4, Alcance::Otra},
      {"255.255.255.255", "255.255.255.255", Familia::IPv4, Alcance::Otra},
      {"::", "::", Familia::IPv6, Alcance::Otra},
      {"::1", "::1", Familia::IPv6, Alcance::Bucle},
      {"0:0:0:0:0:0:0:1", "::1", Familia::IPv6, Alcance::Bucle},
      {"2001:DB8:0:0:0:0:0:1", "2001:db8::1", Familia::IPv6, Alcance::Global},
      {"2001:0db8:0000:0000:0001:0000:0000:0000", "2001:db8:0:0:1::", Familia::IPv6, Alcance::Global},
      // Of two runs of zeros as long, the first goes; a single zero group stays.
      {"2001:db8:0:0:1:0:0:1", "2001:db8::1:0:0:1", Familia::IPv6, Alcance::Global},
      {"2001:db8:0:1:1:1:1:1", "2001:db8:0:1:1:1:1:1", Familia::IPv6, Alcance::Global},
      {"2001:db8::0:1", "2001:db8::1", Familia::IPv6, Alcance::Global},
      {"1:2:3:4:5:6:7:8", "1:2:3:4:5:6:7:8", Familia::IPv6, Alcance::Otra},
      {"1:2:3:4:5:6:1.2.3.4", "1:2:3:4:5:6:102:304", Familia::IPv6, Alcance::Otra},
      {"64:ff9b::192.0.2.33", "64:ff9b::c000:221", Familia::IPv6, Alcance::Otra},
      {"2a00:1450:4003:80f::200e", "2a00:1450:4003:80f::200e", Familia::IPv6, Alcance::Global},
      {"3fff::1", "3fff::1", Familia::IPv6, Alcance::Global},
      {"4000::1", "4000::1", Familia::IPv6, Alcance::Otra},
      {"fd12:3456::1", "fd12:3456::1", Familia::IPv6, Alcance::Privada},
      {"ff02::1", "ff02::1", Familia::IPv6, Alcance::Otra},
      {"fe80::1", "fe80::1", Familia::IPv6, Alcance::Enlace},
      {"fe80::1%eth0", "fe80::1%eth0", Familia::IPv6, Alcance::Enlace},
      {"FE80::A%wlp2s0", "fe80::a%wlp2s0", Familia::IPv6, Alcance::Enlace},
      {"febf::1%3", "febf::1%3", Familia::IPv6, Alcance::Enlace},
      {"fe80:0000:0000:0000:0000:0000:0000:0001%br-0123456789a", "fe80::1%br-0123456789a", Familia::IPv6,
       Alcance::Enlace},
      // IPv4 written as IPv6 keeps its dotted tail, and reaches as far as the IPv4 address.
      {"::ffff:192.168.1.2", "::ffff:192.168.1.2", Familia::IPv6, Alcance::Privada},
      {"::FFFF:c0a8:102", "::ffff:192.168.1.2", Familia::IPv6, Alcance::Privada},
      {"0000:0000:0000:0000:0000:ffff:255.255.255.255", "::ffff:255.255.255.255", Familia::IPv6, Alcance::Otra},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.leido);
    const auto d = Direccion::leer(QString::fromLatin1(c.leido));
    // The checks below dereference d, so a text that is refused has to end the test here.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->texto(), QString::fromLatin1(c.escrito));
    EXPECT_EQ(d->familia(), c.familia);
    EXPECT_EQ(d->alcance(), c.alcance);
    // What it writes reads back as the same address.
    EXPECT_EQ(Direccion::leer(d->texto()), d);
  }
}

TEST(Direccion, RefusesAnythingElse) {
  const char* const kMalas[] = {
      "", " 1.2.3.4", "1.2.3.4 ", "1.2.3", "1.2.3.4.5", "256.1.1.1", "1.2.3.256", "01.2.3.4", "1.2.3.04", "1..2.3",
      "0x1.2.3.4", "1.2.3.-4", "1.2.3.4/24", "1.2.3.4:1500", "1.2.3.4%eth0", "+1.2.3.4", "localhost",
      ":", ":::", "1:::2", "1::2::3", ":1::", "::1:", "1:2:3:4:5:6:7:8:9", "1:2:3:4:5:6:7", "1::2:3:4:5:6:7:8",
      "12345::", "g::1", "[::1]", "::1.2.3.4:1", "1.2.3.4::", "::256.1.1.1", "::01.2.3.4", "1:2:3:4:5:6:7:1.2.3.4",
      // A zone belongs to a link-local address, and is an interface's name.
      "::1%eth0", "2001:db8::1%eth0", "fe80::1%", "fe80::1%eth 0", "fe80::1%eth0/x", "fe80::1%%eth0",
      "fe80::1%abcdefghijklmnop", "fe80::1%eth0%eth1", "fe80::1%ñu",
      "fe80:0000:0000:0000:0000:ffff:255.255.255.255%abcdefghijklmnopqrstu",
  };
  for (const char* t : kMalas) {
    SCOPED_TRACE(t);
    // UTF-8 here, unlike the table above: one zone holds "ñ", which Latin-1 decoding would turn
    // into two other characters.
    EXPECT_FALSE(Direccion::leer(QString::fromUtf8(t)));
  }
  // Digits of other scripts are no digits here.
  EXPECT_FALSE(Direccion::leer(QStringLiteral("١.٢.٣.٤")));
}

TEST(Direccion, BytesZonesAndTheMappedForm) {
  // Bytes go in the order they are written, the most significant first: 203, 0, 113, 5 is
  // 203.0.113.5.
  const quint8 v4[4] = {203, 0, 113, 5};
  EXPECT_EQ(Direccion::deBytes(Familia::IPv4, v4), dir("203.0.113.5"));
  const quint8 v6[16] = {0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  // The zone is not part of the sixteen bytes, so it is passed beside them.
  const auto enlace = Direccion::deBytes(Familia::IPv6, v6, u"eth0");
  ASSERT_TRUE(enlace);
  EXPECT_EQ(enlace->zona(), QStringLiteral("eth0"));
  // The zone counts in equality: the same sixteen bytes with another zone, or with none, are a
  // different address, because a link-local address only means something on its own link.
  EXPECT_EQ(*enlace, dir("fe80::1%eth0"));
  EXPECT_NE(*enlace, dir("fe80::1%eth1"));
  EXPECT_NE(*enlace, dir("fe80::1"));
  // No zone for anything but a link-local address, and none that is no interface's name.
  EXPECT_FALSE(Direccion::deBytes(Familia::IPv4, v4, u"eth0"));
  EXPECT_FALSE(Direccion::deBytes(Familia::IPv6, v6, u"eth 0"));
  // This is 2001:db8::1. The zone itself is a good one, accepted above, so it is the reach of the
  // address that gets it refused.
  const quint8 global[16] = {0x20, 0x01, 0x0D, 0xB8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_FALSE(Direccion::deBytes(Familia::IPv6, global, u"eth0"));

  // A mapped address and its IPv4 address are not equal as they stand. Code that must treat them
  // as one host has to call sinMapeo on them before comparing.
  EXPECT_EQ(dir("::ffff:10.0.0.1").sinMapeo(), dir("10.0.0.1"));
  EXPECT_EQ(dir("::ffff:10.0.0.1").sinMapeo().familia(), Familia::IPv4);
  EXPECT_NE(dir("::ffff:10.0.0.1"), dir("10.0.0.1"));
  for (const char* igual : {"10.0.0.1", "::10.0.0.1", "2001:db8::1"}) EXPECT_EQ(dir(igual).sinMapeo(), dir(igual));
}

// ---------------------------------------------------------------- what a friend is given

TEST(Direccion, WhatAFriendCanBeGiven) {
  // Stable unless told otherwise, so only the rows about temporary addresses name a Vigencia.
  const auto propia = [](const char* t, Vigencia v = Vigencia::Estable) { return modelo::DireccionPropia{dir(t), v}; };
  const struct {
    const char* nombre;
    QList<modelo::DireccionPropia> propias;
    QStringList dadas;
  } kCasos[] = {
      {"none", {}, {}},
      {"loopback only", {propia("127.0.0.1"), propia("::1")}, {}},
      {"link-local and private IPv6 only", {propia("fe80::1"), propia("fd00::1")}, {}},
      {"every kind",
       {propia("127.0.0.1"), propia("::1"), propia("2001:db8::2", Vigencia::Temporal), propia("192.168.1.2"),
        propia("fe80::1"), propia("2001:db8::1"), propia("10.8.0.2")},
       {QStringLiteral("192.168.1.2"), QStringLiteral("10.8.0.2"), QStringLiteral("2001:db8::1")}},
      {"a temporary one when there is no other", {propia("2001:db8::2", Vigencia::Temporal)}, {QStringLiteral("2001:db8::2")}},
      {"IPv4 first", {propia("2001:db8::1"), propia("169.254.0.9")}, {QStringLiteral("169.254.0.9"), QStringLiteral("2001:db8::1")}},
      {"each once", {propia("192.168.1.2"), propia("192.168.1.2"), propia("::ffff:192.168.1.2")}, {QStringLiteral("192.168.1.2")}},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    const QList<Direccion> dadas = modelo::direccionesParaAmigo(c.propias);
    EXPECT_EQ(textos(dadas), c.dadas);
    // The expected answer is worked out from the row itself: a colon marks an IPv6 text, and the
    // IPv6 addresses in these expected lists are global ones.
    EXPECT_EQ(modelo::tieneIPv6Global(dadas), std::any_of(c.dadas.cbegin(), c.dadas.cend(), [](const QString& t) {
                return t.contains(u':');
              }));
  }
}

TEST(Direccion, TheAddressBestToConnectTo) {
  // One address of each kind, in mixed order. std::sort does not keep equal elements in their
  // order, so two that tied would leave the result open.
  QList<Direccion> lista{dir("fe80::1%eth0"), dir("2001:db8::1"), dir("203.0.113.9"), dir("fd00::1"), dir("192.168.1.2")};
  // preferida serves as the sort's "comes before", so it must be a strict order: false for an
  // address against itself, and never true both ways for a pair.
  std::sort(lista.begin(), lista.end(), modelo::preferida);
  // Private comes before global within each family, IPv4 before IPv6, and link-local IPv6 last of
  // all.
  EXPECT_EQ(textos(lista), QStringList({QStringLiteral("192.168.1.2"), QStringLiteral("203.0.113.9"),
                                        QStringLiteral("fd00::1"), QStringLiteral("2001:db8::1"),
                                        QStringLiteral("fe80::1%eth0")}));
}

// ---------------------------------------------------------------- what the player types

TEST(Direccion, WhatThePlayerTyped) {
  const struct {
    const char* tecleado;
    Destino::Tipo tipo;
    // What Destino::texto must hold: an address in its short form, a name just as typed, with its
    // final dot if it had one, and an empty text when the input is invalid.
    const char* aSocket;
  } kCasos[] = {
      {"10.0.0.1", Destino::Tipo::Direccion, "10.0.0.1"},
      {"  10.0.0.1\t", Destino::Tipo::Direccion, "10.0.0.1"},
      {"2001:DB8:0:0:0:0:0:5", Destino::Tipo::Direccion, "2001:db8::5"},
      {"[2001:db8::5]", Destino::Tipo::Direccion, "2001:db8::5"},
      {" [fe80::1%eth0] ", Destino::Tipo::Direccion, "fe80::1%eth0"},
      {"fe80::1%eth0", Destino::Tipo::Direccion, "fe80::1%eth0"},
      {"::ffff:10.0.0.1", Destino::Tipo::Direccion, "::ffff:10.0.0.1"},
      {"2001:0db8:85a3:0000:0000:8a2e:0370:7334", Destino::Tipo::Direccion, "2001:db8:85a3::8a2e:370:7334"},
      {"casa.example.org", Destino::Tipo::Nombre, "casa.example.org"},
      {"casa.example.org.", Destino::Tipo::Nombre, "casa.example.org."},
      {"localhost", Destino::Tipo::Nombre, "localhost"},
      {"mi-casa", Destino::Tipo::Nombre, "mi-casa"},
      {"1host.example", Destino::Tipo::Nombre, "1host.example"},
      // Bad text: nothing reaches the socket.
      {"", Destino::Tipo::Invalido, ""},
      {"   ", Destino::Tipo::Invalido, ""},
      {"1.2.3", Destino::Tipo::Invalido, ""},
      {"10.0.0.256", Destino::Tipo::Invalido, ""},
      {"[10.0.0.1]", Destino::Tipo::Invalido, ""},
      {"[::1", Destino::Tipo::Invalido, ""},
      {"[]", Destino::Tipo::Invalido, ""},
      {"-casa", Destino::Tipo::Invalido, ""},
      {"casa-", Destino::Tipo::Invalido, ""},
      {"casa..org", Destino::Tipo::Invalido, ""},
      {"a b", Destino::Tipo::Invalido, ""},
      {"casa:1500", Destino::Tipo::Invalido, ""},
      {"http://casa", Destino::Tipo::Invalido, ""},
      {"casa;rm", Destino::Tipo::Invalido, ""},
      {"2001:db8::1%eth0", Destino::Tipo::Invalido, ""},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.tecleado);
    const Destino d = modelo::destinoTecleado(QString::fromLatin1(c.tecleado));
    EXPECT_EQ(d.tipo, c.tipo);
    EXPECT_EQ(d.texto, QString::fromLatin1(c.aSocket));
  }
  // A host name of 253 characters is the longest.
  const QString largo = QString(63, u'a') + u'.' + QString(63, u'b') + u'.' + QString(63, u'c') + u'.' + QString(61, u'd');
  // Three labels of 63, one of 61 and three dots: 189 + 61 + 3 = 253. The check guards the sums
  // below against a slip in building the name.
  ASSERT_EQ(largo.size(), 253);
  EXPECT_EQ(modelo::destinoTecleado(largo).tipo, Destino::Tipo::Nombre);
  // The last label grows to 62, still within the 63 a label may have, so only the total of 254 can
  // be the reason to refuse it.
  EXPECT_EQ(modelo::destinoTecleado(largo + u'd').tipo, Destino::Tipo::Invalido);
  // The opposite case: 68 characters in all, well within the total, but a first label of 64.
  EXPECT_EQ(modelo::destinoTecleado(QString(64, u'a') + QStringLiteral(".org")).tipo, Destino::Tipo::Invalido);
}

}  // namespace
