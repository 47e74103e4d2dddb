// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The maker's addresses shown in the About box. Change them here and nowhere else. The box
// has room for about 35 characters of web address and 17 of e-mail address.
namespace vista::dialogos {

inline const QString PaginaWeb = QStringLiteral("https://zafrena.example.org/");
inline const QString Correo = QStringLiteral("autor@example.org");

}  // namespace vista::dialogos
