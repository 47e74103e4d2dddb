// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Message boxes as the game asks them: a person answers, so every use goes through this
// interface, and tests answer from a script.
namespace modelo {

namespace mb {
inline constexpr int Critical = 16;
inline constexpr int Information = 64;
inline constexpr int YesNo = 4;
inline constexpr int Question = 32;
inline constexpr int DefaultSecond = 256;
inline constexpr int CriticalYesNo = 20;
inline constexpr int QuestionYesNo = 36;
inline constexpr int QuestionYesNoDefaultNo = 292;
inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Text with CR LF line breaks; returns 1 (OK), 6 (Yes) or 7 (No).
  virtual int show(const QString& text, int flags, const QString& title) = 0;
};

}  // namespace modelo
