#pragma once

#include <QString>

// The maker's addresses shown in the About box. Change them here and nowhere else.
namespace ajustes {

inline const QString PaginaWeb = QStringLiteral("https://zafrena.example.org/");
inline const QString Correo = QStringLiteral("zafrena@example.org");

}  // namespace ajustes
