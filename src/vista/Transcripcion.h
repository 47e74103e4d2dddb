// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Textos.h"

namespace plataforma {
class TextBox;
}

// The chat transcript LChat: a bounded multi-line box that only the program writes.
namespace vista {

// What a classic multi-line text box held (about 64 K); CR LF counts as two characters.
inline constexpr int kCapacidadChat = 65535;

using modelo::kSalto;

// The transcript's length as its text reads, CR LF counted as two; does not copy the text.
int longitudTexto(const plataforma::TextBox& box);

// Appends text at the end and puts the caret after it, so the newest line is in view.
// False, with nothing written, when the box would pass kCapacidadChat.
bool anadirTexto(plataforma::TextBox& box, const QString& text);

}  // namespace vista
