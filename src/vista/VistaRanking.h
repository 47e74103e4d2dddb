// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <array>
#include <memory>

#include "modelo/Partida.h"
#include "modelo/Ranking.h"
#include "plataforma/Controles.h"
#include "vista/Apariencia.h"

class QMenuBar;
class QWidget;

namespace vista {

// Under the board: the player's ranking, the game frame with the own colour and the kind of
// game, and the opponent's ranking; at the end of the menu bar, whose turn it is, with the
// turn mark of the colour that moves.
class VistaRanking {
 public:
  VistaRanking(QWidget* cliente, QMenuBar& barra);
  ~VistaRanking();
  VistaRanking(const VistaRanking&) = delete;
  VistaRanking& operator=(const VistaRanking&) = delete;

  void mostrarRanking(const modelo::Ranking& ranking);
  void mostrarPartida(const modelo::Partida& p);

  // A skin's colour marks; false at the first that cannot be read.
  bool ponerApariencia(const LectorDeImagen& leer);
  void ponerMarcas(const QPixmap& roja, const QPixmap& amarilla);

 private:
  std::unique_ptr<plataforma::Frame> fraRanking, Frame2, Frame3;
  std::array<std::unique_ptr<plataforma::Label>, 2> Labe, Label2, Label3, Label4;
  std::unique_ptr<plataforma::Label> Partidas2, Ganadas2, Perdidas2, Empatadas2;
  std::unique_ptr<plataforma::Label> Partidas3, Ganadas3, Perdidas3, Empatadas3;
  std::unique_ptr<plataforma::Image> FR, FA;
  std::unique_ptr<plataforma::Label> lblPartida;
  std::unique_ptr<plataforma::MarcaConTexto> m_turno;
  plataforma::Image* MarcaTurno;
  plataforma::Label* Turno;
  // The colour whose turn the mark shows; none with no game.
  modelo::Ficha m_colorDelTurno = modelo::Ficha::Ninguna;

  void mostrarMarcaTurno();
};

}  // namespace vista
