// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Cajas.h"

// Stands in for message boxes in tests: each box is recorded first, then answered from the queued
// script or, once that is empty, by its flags.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace testing_support {

int CajasConGuion::show(const QString& text, int flags, const QString& title) {
  shown.push_back({text, flags, title});
  // Runs before the script is read, so the callback can still queue this very box's answer.
  if (onShow) onShow(shown.back());
  if (!script.empty()) {
    const int a = script.front();
    script.pop_front();
    return a;
  }
  // Only the low four bits are compared, so higher flags do not hide a Yes/No box.
  if ((flags & 0x0F) == modelo::mb::YesNo) {
    return (flags & modelo::mb::DefaultSecond) ? modelo::mb::No : modelo::mb::Yes;
  }
  return modelo::mb::Ok;
}

std::vector<QString> CajasConGuion::texts() const {
  std::vector<QString> t;
  for (const auto& b : shown) t.push_back(b.text);
  return t;
}

// The whole text must match, case included; a fragment is not found.
bool CajasConGuion::saw(const QString& text) const {
  for (const auto& b : shown)
    if (b.text == text) return true;
  return false;
}

}  // namespace testing_support
