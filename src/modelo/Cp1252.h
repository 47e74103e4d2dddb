// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

// Texts travel on the wire and in the stored files as Windows-1252 bytes.
namespace modelo::cp1252 {

QByteArray encode(const QString& text);  // a character with no byte becomes '?'
QString decode(const QByteArray& bytes);
QChar toUnicode(unsigned char byte);

}  // namespace modelo::cp1252
