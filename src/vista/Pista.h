// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "rival/motor/Posicion.h"
#include "rival/motor/Revision.h"

namespace vista {

// "Pista": the columns that keep the best result of the position, found by the engine as the
// review finds them, on threads of its own; the answer comes back to the window's thread.
class Pista : public QObject {
  Q_OBJECT
 public:
  using Listo = std::function<void(const rival::Mantienen&)>;
  explicit Pista(QObject* parent = nullptr);
  ~Pista() override;

  bool pensando() const { return m_pensando; }
  // One question at a time; false while one is being answered.
  bool pedir(const rival::Posicion& p, Listo listo);

  // What the player reads and hears.
  static QString texto(const rival::Mantienen& m);
  // The columns marked on the board: none when the game is lost or nothing is known, as
  // every column or none would be no hint.
  static std::vector<int> marcadas(const rival::Mantienen& m);
  // The mark over the cell a piece would land on: an arrow down, light with a dark edge, so
  // that it reads on every skin's board.
  static QPixmap dibujoMarca();

 private:
  // One engine for every hint: what its tables learnt helps the next question.
  std::unique_ptr<rival::Revisor> m_revisor;
  std::atomic<bool> m_parar{false};
  std::thread m_hilo;
  bool m_pensando = false;
};

}  // namespace vista
