// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modelo/Tablero.h"
#include "plataforma/Form.h"
#include "rival/motor/Revision.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QWidget;

namespace vista::dialogos {

// "Revisar la partida": the last game that ended, move by move, with what each move did to its
// mover's result as the engine proves it, each side's first mistake and the moves that would
// have kept the result; a board that steps through the game. The engine works in a thread of
// its own: the window never waits for it.
class Revisar : public plataforma::Form {
  Q_OBJECT
 public:
  // The review itself; tests give a smaller one.
  using Motor = std::function<std::optional<rival::Revision>(const std::string& columnas, const rival::Revisor::Progreso&)>;
  static Motor motorDelPrograma();

  Revisar(QWidget* owner, const std::vector<modelo::Jugada>& jugadas, Motor motor = motorDelPrograma());
  ~Revisar() override;

  // The columns of the game, yellow first; empty when the moves are no game the rules allow
  // (a peer may have sent cells out of order): it cannot be reviewed.
  static std::string columnasDe(const std::vector<modelo::Jugada>& jugadas);
  // The text of a move's line in the list.
  static QString textoDe(const rival::JugadaRevisada& j, std::size_t indice, const rival::Revision& r);

  // Shows the position after that many moves (0 the empty board).
  void mostrar(int jugadas);
  int mostrada() const { return m_mostrada; }
  bool terminada() const { return m_revision.has_value(); }

  QListWidget* Lista = nullptr;
  QWidget* Tablero = nullptr;
  QLabel* Estado = nullptr;
  QProgressBar* Progreso = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void progreso(int hechos, int total);
  void terminado(std::optional<rival::Revision> r);
  void pintar();

  std::string m_columnas;
  std::vector<modelo::Jugada> m_jugadas;
  std::optional<rival::Revision> m_revision;
  int m_mostrada = 0;
  std::atomic<bool> m_parar{false};
  std::thread m_hilo;
};

}  // namespace vista::dialogos
