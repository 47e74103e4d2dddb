// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

namespace plataforma {

// The text cursor stops blinking once the player has left keyboard and mouse alone for a
// while, as desktop toolkits do: a blinking cursor repaints its box twice a second and
// would be almost all the work of a program that waits for its opponent. The next key,
// click or change of focus brings the blinking back.
class ReposoDelCursor : public QObject {
 public:
  explicit ReposoDelCursor(int quietMs = 10000, QObject* parent = nullptr);
  ~ReposoDelCursor() override;
  bool resting() const { return m_resting; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void wake();
  QTimer m_quiet;
  int m_flashMs;
  bool m_resting = false;
};

}  // namespace plataforma
