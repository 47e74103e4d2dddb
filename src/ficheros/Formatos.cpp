// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ficheros/Formatos.h"

#include <limits>

#include "modelo/Cp1252.h"

namespace ficheros {
namespace {

// Reads ancho bytes, lowest first: 2C 01 with a width of 2 gives 0x2C + 0x01 * 256 = 300. Bytes
// past the end count as 0, so a short file yields zeros instead of an error. ancho may not exceed
// 4, the size of the result.
quint32 leerLE(const QByteArray& b, int pos, int ancho) {
  quint32 v = 0;
  for (int k = 0; k < ancho; ++k) {
    const int i = pos + k;
    const quint32 byte = i < b.size() ? static_cast<unsigned char>(b.at(i)) : 0u;
    v |= byte << (8 * k);
  }
  return v;
}

// Grows the array with zeros when the field lies past its end; bytes outside the field keep their
// values.
void escribirLE(QByteArray& b, int pos, quint32 v, int ancho) {
  if (b.size() < pos + ancho) b.append(QByteArray(pos + ancho - b.size(), '\0'));
  for (int k = 0; k < ancho; ++k) b[pos + k] = static_cast<char>((v >> (8 * k)) & 0xFFu);
}

bool blanco(char c) { return c == ' ' || c == '\t'; }

}  // namespace

Cuentas leerRanking(const QByteArray& fichero) {
  const auto& p = kPosicionesRanking;
  return {static_cast<qint32>(leerLE(fichero, p[0], 4)), static_cast<qint32>(leerLE(fichero, p[1], 4)),
          static_cast<qint32>(leerLE(fichero, p[2], 4)), static_cast<qint32>(leerLE(fichero, p[3], 4))};
}

// Patches the four counts into the copy it was given, so whatever else the file holds survives.
// Negative counts keep their bit pattern through quint32, and leerRanking turns it back.
QByteArray escribirRanking(QByteArray fichero, const Cuentas& c) {
  const auto& p = kPosicionesRanking;
  escribirLE(fichero, p[0], static_cast<quint32>(c.partidas), 4);
  escribirLE(fichero, p[1], static_cast<quint32>(c.ganadas), 4);
  escribirLE(fichero, p[2], static_cast<quint32>(c.perdidas), 4);
  escribirLE(fichero, p[3], static_cast<quint32>(c.empatadas), 4);
  return fichero;
}

// The record is a two-byte type, a two-byte length and then the text. An empty string means there
// is no nick yet; nullopt means a record that cannot be read, with another type or a text running
// past the end of the file.
std::optional<QString> leerNick(const QByteArray& fichero) {
  if (fichero.size() <= kPosicionNick) return QString();
  if (leerLE(fichero, kPosicionNick, 2) != kTipoTexto) return std::nullopt;
  const int longitud = static_cast<int>(leerLE(fichero, kPosicionNick + 2, 2));
  const int inicio = kPosicionNick + 4;
  if (longitud == 0) return QString();
  if (inicio + longitud > fichero.size()) return std::nullopt;
  return modelo::cp1252::decode(fichero.mid(inicio, longitud));
}

QByteArray escribirNick(QByteArray fichero, const QString& nick) {
  QByteArray texto = modelo::cp1252::encode(nick);
  // The length field has 16 bits; a longer text could not be read back whole.
  if (texto.size() > 0xFFFF) texto.truncate(0xFFFF);
  const int inicio = kPosicionNick + 4;
  escribirLE(fichero, kPosicionNick, kTipoTexto, 2);
  escribirLE(fichero, kPosicionNick + 2, static_cast<quint32>(texto.size()), 2);
  // With the room made first, the replacement has equal length and nothing after it moves. "Ana"
  // written over "Pedro" leaves "ro" behind it, which leerNick ignores because the length now says
  // 3.
  if (fichero.size() < inicio + texto.size()) fichero.append(QByteArray(inicio + texto.size() - fichero.size(), '\0'));
  fichero.replace(inicio, texto.size(), texto);
  return fichero;
}

// Expects a quoted folder, a comma and a number, with blanks allowed between them. Each early
// return hands back what was read so far: a bad number still leaves the folder, and apariencia
// keeps its default.
Configuracion leerConfiguracion(const QByteArray& b) {
  Configuracion c;
  const int n = static_cast<int>(b.size());
  int i = 0;
  while (i < n && blanco(b.at(i))) ++i;
  if (i >= n || b.at(i) != '"') return c;
  // There is no escape for quotes, so the first one after the opening ends the folder.
  const int cierre = static_cast<int>(b.indexOf('"', i + 1));
  if (cierre < 0) return c;
  c.directorio = modelo::cp1252::decode(b.mid(i + 1, cierre - i - 1));
  i = cierre + 1;
  while (i < n && blanco(b.at(i))) ++i;
  if (i >= n || b.at(i) != ',') return c;
  ++i;
  while (i < n && blanco(b.at(i))) ++i;
  bool negativo = false;
  if (i < n && (b.at(i) == '-' || b.at(i) == '+')) negativo = b.at(i++) == '-';
  // The negative side reaches one further: -2147483648 is accepted and 2147483648 is not. Widening
  // to 64 bits before the negation keeps it from overflowing.
  const qint64 limite = negativo ? -static_cast<qint64>(std::numeric_limits<qint32>::min())
                                 : std::numeric_limits<qint32>::max();
  qint64 valor = 0;
  int cifras = 0;
  for (; i < n && b.at(i) >= '0' && b.at(i) <= '9'; ++i, ++cifras) {
    valor = valor * 10 + (b.at(i) - '0');
    if (valor > limite) return c;  // does not fit the 32-bit skin index: unreadable
  }
  if (cifras == 0) return c;
  c.apariencia = static_cast<qint32>(negativo ? -valor : valor);
  return c;
}

QByteArray escribirConfiguracion(const QString& directorio, qint32 apariencia) {
  return QByteArray("\"") + modelo::cp1252::encode(directorio) + QByteArray("\",") + QByteArray::number(apariencia) +
         QByteArray("\r\n");
}

// Tests by a round trip through the writer and the reader. A folder named a"b comes back as a, so
// it does not fit; the same goes for text that the encoding changes.
bool cabeEnConfiguracion(const QString& directorio) {
  return leerConfiguracion(escribirConfiguracion(directorio, 0)).directorio == directorio;
}

}  // namespace ficheros
