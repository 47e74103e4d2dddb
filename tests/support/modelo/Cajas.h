// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "modelo/Avisos.h"

// Texts in test messages, quoted.
void PrintTo(const QString& s, std::ostream* os);

namespace testing_support {

struct ShownBox {
  QString text;
  int flags;
  QString title;
};

// Records every box and answers from a script; with the script empty, Yes/No boxes get
// the default answer (No when it is the default button, Yes otherwise).
class CajasConGuion : public modelo::MessageBoxes {
 public:
  int show(const QString& text, int flags, const QString& title) override;
  void answer(int a) { script.push_back(a); }
  std::deque<int> script;
  std::vector<ShownBox> shown;
  // Runs as each box comes up, before it is answered: what else had happened by then.
  std::function<void(const ShownBox&)> onShow;
  std::vector<QString> texts() const;
  bool saw(const QString& text) const;
  void clear() { shown.clear(); }
};

}  // namespace testing_support
