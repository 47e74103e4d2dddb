#pragma once

#include <QString>

namespace testing_support {

// The boxes that end a game, as the player reads them.
inline const QString kGana = QStringLiteral("Ud. gana.");
inline const QString kPierde = QStringLiteral("Ud. pierde.");
inline const QString kEmpate = QStringLiteral("Empate.");

}  // namespace testing_support
