// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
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
class QPushButton;
class QWidget;

namespace vista::dialogos {

// "Revisar la partida": the last game that ended, how it ended and move by move, with what each
// move did to its mover's result as the engine proves it, each side's first mistake and the
// moves that would have kept the result; a board that steps through the game, the move just made
// and a mistake's better columns marked. The engine works on threads of its own: the window
// never waits for it, and each row fills in as it is proven. It opens over the owner's window,
// inside its screen; Escape and "Cerrar" close it.
class Revisar : public plataforma::Form {
  Q_OBJECT
 public:
  // The review itself, stopped early when `parar` is set; tests give a smaller one.
  using Motor = std::function<std::optional<rival::Revision>(
      const std::string& columnas, const rival::Revisor::Progreso&, const std::atomic<bool>& parar)>;
  static Motor motorDelPrograma();

  Revisar(QWidget* owner, const std::vector<modelo::Jugada>& jugadas, Motor motor = motorDelPrograma());
  ~Revisar() override;

  // The columns of the game, yellow first; empty when the moves are no game the rules allow
  // (a peer may have sent cells out of order): it cannot be reviewed.
  static std::string columnasDe(const std::vector<modelo::Jugada>& jugadas);
  // The text of a move's line in the list.
  static QString textoDe(const rival::JugadaRevisada& j, std::size_t indice, const rival::Revision& r);
  // The summary over the list: how the game ended, then each side's mistakes.
  static QString resumenDe(const rival::Revision& r);

  // Shows the position after that many moves (0 the empty board).
  void mostrar(int jugadas);
  int mostrada() const { return m_mostrada; }
  bool terminada() const { return m_fase == Fase::Hecha; }
  // Where the review's board draws a cell, in the board's own coordinates.
  QRect casilla(int columna, int fila) const;

  QListWidget* Lista = nullptr;
  QWidget* Tablero = nullptr;
  QLabel* Estado = nullptr;
  QProgressBar* Progreso = nullptr;
  QPushButton* Cerrar = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  enum class Fase { Revisando, Hecha, Fallida };
  void progreso(const rival::Revision& hastaAhora, int hechos, int total);
  void terminado(std::optional<rival::Revision> r);
  void ponerFilas();
  // Over the owner's window, as large as the screen lets it be, wholly on the screen.
  void colocar();

  std::string m_columnas;
  std::vector<modelo::Jugada> m_jugadas;
  std::optional<rival::Revision> m_revision;
  Fase m_fase = Fase::Revisando;
  int m_mostrada = 0;
  std::atomic<bool> m_parar{false};
  std::thread m_hilo;
};

}  // namespace vista::dialogos
