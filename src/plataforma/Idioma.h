// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace plataforma {

// Qt's own dialogs and buttons (the file dialogs, a text box's menu) in the player's language,
// from Qt's translation of it where the system has one; before the first window. False without.
bool traducirQt(QCoreApplication& app);

}  // namespace plataforma
