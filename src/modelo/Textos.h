// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Texts that several parts of the game share: box titles, the line break of boxes, the wire
// and the transcript, the version line and the names of the stored files.
namespace modelo {

inline const QString kZafrena = QStringLiteral("Zafrena");
inline const QString kError = QStringLiteral("Error");
inline const QString kSalto = QStringLiteral("\r\n");
inline const QString kVersion = QStringLiteral("Zafrena Versión 1.9");

inline const QString kFicheroRanking = QStringLiteral("Ranking.dat");
inline const QString kFicheroNick = QStringLiteral("Nick.dat");
inline const QString kFicheroConfiguracion = QStringLiteral("zafrena.cfg");

}  // namespace modelo
