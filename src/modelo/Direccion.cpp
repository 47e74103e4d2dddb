// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Direccion.h"

#include <algorithm>

namespace modelo {

namespace {

// Reads addresses from text into bytes, classes them by reach, writes them back, and picks those
// to show or to prefer. Direccion::leer sends text without a colon to leerIPv4 and the rest to
// leerIPv6, and gives a result only when the whole text fits. An IPv4 address fills the first four
// of the sixteen bytes and leaves the others zero, which the comparison of whole arrays relies on.
// The zone check, the list for a friend and the preference all rest on alcance. destinoTecleado
// tries an address first and a host name after it.
constexpr std::array<quint8, 12> kPrefijoMapeo{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
// A DNS name's longest text.
constexpr qsizetype kLargoNombre = 253;

// ASCII digits only: QChar::isDigit would also accept those of other scripts.
bool digito(QChar c) { return c >= u'0' && c <= u'9'; }

int hex(QChar c) {
  if (digito(c)) return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

// Four decimal numbers of at most three digits, none with a leading zero, each at most 255.
bool leerIPv4(QStringView texto, quint8* salida) {
  // The split keeps empty parts, so "1..2.3" gives four, and the empty one is refused below.
  const auto partes = texto.split(u'.');
  if (partes.size() != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const QStringView p = partes[i];
    if (p.isEmpty() || p.size() > 3 || !std::all_of(p.begin(), p.end(), digito)) return false;
    // A lone "0" passes, but "010" does not, since some readers take it as octal.
    if (p.size() > 1 && p.front() == u'0') return false;
    const int valor = p.toInt();
    if (valor > 255) return false;
    salida[i] = static_cast<quint8>(valor);
  }
  return true;
}

// Colon-separated groups of one to four hex digits; the last may be an IPv4 address when
// colaIPv4 allows it. Each group gives two bytes.
bool leerGrupos(QStringView texto, bool colaIPv4, QList<quint8>& bytes) {
  // One side of "::" may be empty, as in "::1"; a wholly empty address still fails in leerIPv6 for
  // want of sixteen bytes.
  if (texto.isEmpty()) return true;
  const auto grupos = texto.split(u':');
  for (qsizetype i = 0; i < grupos.size(); ++i) {
    const QStringView g = grupos[i];
    if (g.contains(u'.')) {
      quint8 v4[4];
      // An IPv4 tail is taken only as the last group, and never before a "::", where colaIPv4 is
      // false.
      if (!colaIPv4 || i != grupos.size() - 1 || !leerIPv4(g, v4)) return false;
      bytes.append({v4[0], v4[1], v4[2], v4[3]});
      continue;
    }
    // An empty group here comes from a stray colon, as at the end of "1:2:".
    if (g.isEmpty() || g.size() > 4) return false;
    int valor = 0;
    for (QChar c : g) {
      const int h = hex(c);
      if (h < 0) return false;
      valor = valor * 16 + h;
    }
    // Four hex digits at most, so the value fits two bytes, high one first: "fe80" gives 0xFE and
    // 0x80.
    bytes.append({static_cast<quint8>(valor >> 8), static_cast<quint8>(valor & 0xFF)});
  }
  return true;
}

bool leerIPv6(QStringView texto, std::array<quint8, 16>& salida) {
  const qsizetype doble = texto.indexOf(u"::");
  QList<quint8> antes, despues;
  if (doble < 0) {
    if (!leerGrupos(texto, true, antes) || antes.size() != 16) return false;
  } else {
    const QStringView resto = texto.mid(doble + 2);
    if (resto.contains(u"::")) return false;
    // "::" stands for one group of zeros at least.
    if (!leerGrupos(texto.left(doble), false, antes) || !leerGrupos(resto, true, despues) ||
        antes.size() + despues.size() > 14)
      return false;
  }
  // The groups before "::" fill the front and those after it the end, with zeros between:
  // "fe80::1" sets bytes 0 and 1 to 0xFE and 0x80, and byte 15 to 1.
  salida.fill(0);
  std::copy(antes.cbegin(), antes.cend(), salida.begin());
  std::copy(despues.cbegin(), despues.cend(), salida.end() - despues.size());
  return true;
}

// An interface name as the system gives it: short, and nothing a text or a command would
// take for something else.
bool zonaValida(QStringView zona) {
  if (zona.isEmpty() || zona.size() > Direccion::kLargoZona) return false;
  return std::all_of(zona.begin(), zona.end(), [](QChar c) {
    return digito(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u'-' || c == u'_';
  });
}

bool empiezaPor(const std::array<quint8, 16>& b, quint8 primero, quint8 mascara) { return (b[0] & mascara) == primero; }

Alcance alcanceIPv4(const quint8* b) {
  if (b[0] == 127) return Alcance::Bucle;
  if (b[0] == 169 && b[1] == 254) return Alcance::Enlace;
  // The masks cover 172.16 to 172.31 and 100.64 to 100.127.
  if (b[0] == 10 || (b[0] == 172 && (b[1] & 0xF0) == 16) || (b[0] == 192 && b[1] == 168) ||
      (b[0] == 100 && (b[1] & 0xC0) == 64))
    return Alcance::Privada;
  if (b[0] == 0 || b[0] >= 224) return Alcance::Otra;
  return Alcance::Global;
}

bool mapeada(const std::array<quint8, 16>& b) { return std::equal(kPrefijoMapeo.cbegin(), kPrefijoMapeo.cend(), b.cbegin()); }

// Labels of letters, digits and inner hyphens; the last is not all digits, which would be a
// mistyped address.
bool nombreValido(QStringView nombre) {
  // A single final dot is allowed; a second one leaves an empty label, which is refused.
  if (nombre.endsWith(u'.')) nombre.chop(1);
  if (nombre.isEmpty() || nombre.size() > kLargoNombre) return false;
  const auto etiquetas = nombre.split(u'.');
  for (const QStringView e : etiquetas) {
    if (e.isEmpty() || e.size() > 63 || e.front() == u'-' || e.back() == u'-') return false;
    if (!std::all_of(e.begin(), e.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_'; }))
      return false;
  }
  return !std::all_of(etiquetas.back().begin(), etiquetas.back().end(), digito);
}

}  // namespace

std::optional<Direccion> Direccion::leer(QStringView texto) {
  if (texto.isEmpty() || texto.size() > kLargoMaximo) return std::nullopt;
  Direccion d;
  if (!texto.contains(u':')) {
    if (!leerIPv4(texto, d.m_bytes.data())) return std::nullopt;
    return d;
  }
  const qsizetype porcentaje = texto.indexOf(u'%');
  const QStringView direccion = porcentaje < 0 ? texto : texto.left(porcentaje);
  d.m_familia = Familia::IPv6;
  if (!leerIPv6(direccion, d.m_bytes)) return std::nullopt;
  if (porcentaje >= 0) {
    const QStringView zona = texto.mid(porcentaje + 1);
    // The reach is worked out from the family and the bytes, so both must be filled in before this
    // test. "fe80::1%eth0" passes, and the same zone on a global address is refused.
    if (!zonaValida(zona) || d.alcance() != Alcance::Enlace) return std::nullopt;
    d.m_zona = zona.toString();
  }
  return d;
}

std::optional<Direccion> Direccion::deBytes(Familia familia, const quint8* bytes, QStringView zona) {
  Direccion d;
  d.m_familia = familia;
  std::copy_n(bytes, familia == Familia::IPv4 ? 4 : 16, d.m_bytes.begin());
  // An empty zone means none here, whereas leer refuses a '%' with nothing after it.
  if (!zona.isEmpty()) {
    if (familia != Familia::IPv6 || !zonaValida(zona) || d.alcance() != Alcance::Enlace) return std::nullopt;
    d.m_zona = zona.toString();
  }
  return d;
}

Alcance Direccion::alcance() const {
  if (m_familia == Familia::IPv4) return alcanceIPv4(m_bytes.data());
  if (mapeada(m_bytes)) return alcanceIPv4(m_bytes.data() + 12);
  const bool ceros15 = std::all_of(m_bytes.cbegin(), m_bytes.cend() - 1, [](quint8 b) { return b == 0; });
  if (ceros15 && m_bytes[15] == 1) return Alcance::Bucle;
  if (m_bytes[0] == 0xFE && (m_bytes[1] & 0xC0) == 0x80) return Alcance::Enlace;
  // The mask drops the lowest bit, so first bytes 0xFC and 0xFD both match; the next one keeps
  // three bits and matches 0x20 to 0x3F.
  if (empiezaPor(m_bytes, 0xFC, 0xFE)) return Alcance::Privada;
  if (empiezaPor(m_bytes, 0x20, 0xE0)) return Alcance::Global;
  return Alcance::Otra;
}

Direccion Direccion::sinMapeo() const {
  if (m_familia != Familia::IPv6 || !mapeada(m_bytes)) return *this;
  // Starts as IPv4 with zero bytes, so the result equals the same address read in dotted form.
  Direccion d;
  std::copy_n(m_bytes.cbegin() + 12, 4, d.m_bytes.begin());
  return d;
}

QString Direccion::texto() const {
  const auto ipv4 = [](const quint8* b) { return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]); };
  if (m_familia == Familia::IPv4) return ipv4(m_bytes.data());
  if (mapeada(m_bytes)) return QStringLiteral("::ffff:") + ipv4(m_bytes.data() + 12);
  std::array<int, 8> grupos{};
  for (int i = 0; i < 8; ++i) grupos[i] = m_bytes[2 * i] << 8 | m_bytes[2 * i + 1];
  // The longest run of two zero groups or more goes, the first of equals.
  int inicio = -1, largo = 0;
  for (int i = 0; i < 8;) {
    int j = i;
    while (j < 8 && grupos[j] == 0) ++j;
    if (j - i > largo && j - i >= 2) {
      inicio = i;
      largo = j - i;
    }
    // A non-zero group moves on by one, a run of zeros is jumped whole.
    i = j == i ? i + 1 : j;
  }
  QString t;
  // With 2001:db8:0:0:1:0:0:1 both zero runs are two long and the first goes, giving
  // "2001:db8::1:0:0:1".
  for (int i = 0; i < 8; ++i) {
    if (i == inicio) {
      t += QStringLiteral("::");
      // One less than the run, because the loop's own step adds the last.
      i += largo - 1;
      continue;
    }
    if (!t.isEmpty() && !t.endsWith(u':')) t += u':';
    t += QString::number(grupos[i], 16);
  }
  if (!m_zona.isEmpty()) t += u'%' + m_zona;
  return t;
}

QList<Direccion> direccionesParaAmigo(const QList<DireccionPropia>& propias) {
  QList<Direccion> lista;
  const auto anadir = [&lista](const Direccion& d) {
    if (!lista.contains(d)) lista.append(d);
  };
  for (const DireccionPropia& p : propias) {
    // Unwrapped first, so an IPv4 address listed in both forms appears once.
    const Direccion d = p.direccion.sinMapeo();
    if (d.familia() == Familia::IPv4 && d.alcance() != Alcance::Bucle) anadir(d);
  }
  for (const Vigencia v : {Vigencia::Estable, Vigencia::Temporal}) {
    for (const DireccionPropia& p : propias) {
      const Direccion& d = p.direccion;
      // A mapped public IPv4 address has global reach too; the sinMapeo test keeps it out of the
      // IPv6 part.
      if (p.vigencia == v && d.familia() == Familia::IPv6 && d.sinMapeo().familia() == Familia::IPv6 &&
          d.alcance() == Alcance::Global)
        anadir(d);
    }
    // A temporary address only when the system gave no other.
    if (tieneIPv6Global(lista)) break;
  }
  return lista;
}

bool preferida(const Direccion& a, const Direccion& b) {
  const auto rango = [](const Direccion& d) {
    // Ranks run from 0 to 4 for IPv4 and from 10 to 14 for IPv6, so even an IPv4 loopback comes
    // before a global IPv6 address.
    const int familia = d.sinMapeo().familia() == Familia::IPv4 ? 0 : 10;
    switch (d.alcance()) {
      case Alcance::Privada: return familia;
      case Alcance::Global: return familia + 1;
      case Alcance::Enlace: return familia + 2;
      case Alcance::Bucle: return familia + 3;
      case Alcance::Otra: break;
    }
    return familia + 4;
  };
  // Strictly less, so two addresses of equal rank are not preferred either way, as a sort needs.
  return rango(a) < rango(b);
}

bool tieneIPv6Global(const QList<Direccion>& direcciones) {
  return std::any_of(direcciones.cbegin(), direcciones.cend(),
                     [](const Direccion& d) { return d.familia() == Familia::IPv6 && d.alcance() == Alcance::Global; });
}

Destino destinoTecleado(const QString& texto) {
  QStringView t = QStringView(texto).trimmed();
  if (t.size() > 2 && t.front() == u'[' && t.back() == u']') {
    // Brackets hold an IPv6 address, and nothing else.
    const auto d = Direccion::leer(t.mid(1, t.size() - 2));
    if (d && d->familia() == Familia::IPv6) return {Destino::Tipo::Direccion, d->texto()};
    return {};
  }
  if (const auto d = Direccion::leer(t)) return {Destino::Tipo::Direccion, d->texto()};
  // A colon rules out a host name, so a mistyped IPv6 address ends as Invalido with empty text.
  if (!t.contains(u':') && nombreValido(t)) return {Destino::Tipo::Nombre, t.toString()};
  return {};
}

}  // namespace modelo
