// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "modelo/Ranking.h"

// The byte layouts of "Ranking.dat", "Nick.dat" and "zafrena.cfg". Pure functions over
// bytes: the file handling lives in Ficheros.h, the questions and boxes in Ranking.cpp.
namespace ficheros {

// ---------------------------------------------------------------- Ranking.dat
// Four little-endian 32-bit signed counts at uneven offsets; the bytes between them
// belong to nobody and are never touched.
inline constexpr int kTamanoRanking = 86;
inline constexpr std::array<int, 4> kPosicionesRanking = {0, 20, 41, 82};

using Cuentas = modelo::Cuentas;

// Bytes missing at the end of a short file read as zero.
Cuentas leerRanking(const QByteArray& fichero);
// Writes the four fields into the old bytes: the file grows to 86 bytes with zeros when
// shorter, and is never shortened.
QByteArray escribirRanking(QByteArray fichero, const Cuentas& cuentas);

// ---------------------------------------------------------------- Nick.dat
// At offset 2: 16-bit type tag 8, 16-bit length N, then N Windows-1252 bytes.
inline constexpr int kPosicionNick = 2;
inline constexpr quint16 kTipoTexto = 8;

// The stored nickname (possibly empty), or nothing when the record cannot be read: a
// type tag other than 8, or a length that runs past the end of the file. A file that
// ends before its tag holds no record at all and reads as an empty nickname.
std::optional<QString> leerNick(const QByteArray& fichero);
// Writes the record over the old bytes; what lay behind a longer record stays.
QByteArray escribirNick(QByteArray fichero, const QString& nick);

// ---------------------------------------------------------------- zafrena.cfg
// One line: "<folder>",<n> CR LF, Windows-1252.
struct Configuracion {
  std::optional<QString> directorio;  // the quoted first field, when it closes
  std::optional<qint32> apariencia;   // the number after the comma, when there is one
  bool completa() const { return directorio && apariencia; }
};

Configuracion leerConfiguracion(const QByteArray& fichero);
QByteArray escribirConfiguracion(const QString& directorio, qint32 apariencia);
// Whether the line can hold the folder: it reads back as it was written (no double quote, only
// characters Windows-1252 has).
bool cabeEnConfiguracion(const QString& directorio);

}  // namespace ficheros
