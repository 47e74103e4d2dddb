// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Tablero.h"

namespace modelo {

enum class Tipo { Ninguno, Amistoso, Reto };

// How far the set-up of a game has come. "In progress" refuses the New Game dialog; "counts"
// offers the requests and makes a challenge one a leave loses.
enum class Fase {
  // No game: the dialog may open, nothing counts.
  Ninguna,
  // The player accepted the dialog; the choice goes out at the next activation.
  Elegida,
  // This side's set-up went out, and no set-up of the peer's has replaced it.
  Enviada,
  // The set-up stands (the peer's, or the own one once it was dropped for the peer's).
  EnJuego,
  // The connecting side got a kind with no colour before it: in progress, counting nothing.
  SoloTipo,
  // The dialog closed over a set-up with no colour: it counts, but a new game may be asked for.
  SinMarca,
};

// Whose move the board waits for: nobody's while there is no game.
enum class Toca { Nadie, Propio, Adversario };

// The caption of the game-kind label: "Amistoso", "Reto" or "".
QString textoTipo(Tipo t);

// One game of the connection: the colour marks this side shows, the kind, whose turn it is,
// the set-up and the New Game dialog's choice, and which requests the menus offer.
class Partida {
 public:
  // The colour this side plays, which its mark shows; none before a set-up.
  Ficha propia() const { return m_propia; }
  bool marcaAmarilla() const { return m_propia == Ficha::Amarilla; }
  bool marcaRoja() const { return m_propia == Ficha::Roja; }
  bool hayPartida() const { return m_propia != Ficha::Ninguna; }
  // The colour of the pieces that arrive from the peer.
  Ficha colorContrario() const { return otra(m_propia); }
  // This side's own set-up went out (and no set-up of the peer's has replaced it).
  bool preparacionPropia() const { return m_fase == Fase::Enviada; }
  Fase fase() const { return m_fase; }
  Tipo tipo() const { return m_tipo; }
  bool esReto() const { return m_tipo == Tipo::Reto; }
  bool turno() const { return m_turno; }
  Toca toca() const { return !hayPartida() ? Toca::Nadie : m_turno ? Toca::Propio : Toca::Adversario; }
  bool enCurso() const { return m_fase != Fase::Ninguna && m_fase != Fase::SinMarca; }
  bool activa() const { return m_fase != Fase::Ninguna && m_fase != Fase::SoloTipo; }
  bool retoEnMarcha() const { return esReto() && activa(); }
  // A friendly game offers the take-back; every reset withdraws the LAG request.
  bool anularPermitido() const { return m_tipo == Tipo::Amistoso; }
  bool lagPermitido() const { return m_lag; }

  // The New Game dialog: opened, accepted with a choice, cancelled. A colour or kind left
  // unchosen keeps the one chosen before.
  void nuevoAbierto();
  void nuevoAceptado(Ficha color, Tipo tipo);
  void nuevoCancelado();
  bool aceptacionPendiente() const { return m_fase == Fase::Elegida; }
  Ficha colorElegido() const { return m_colorElegido; }
  Tipo tipoElegido() const { return m_tipoElegido; }
  // The own choice goes out once per acceptance: taken here, then sent.
  void tomarAceptacion();

  // The set-up steps, own and received.
  void ponerMarca(Ficha propia, bool turno);
  void ponerTipo(Tipo t);
  void marcarPreparacionPropia(bool si);
  void recibirColor(Ficha propia, bool turno);
  void recibirTipo(Tipo t, bool alojando);
  // After each received text: the side that plays red waits for yellow's first move.
  void comprobarPreparacion();

  void darTurno(bool turno) { m_turno = turno; }
  void permitirLag(bool si) { m_lag = si; }
  void reiniciar();

 private:
  Ficha m_propia = Ficha::Ninguna;
  Fase m_fase = Fase::Ninguna;
  Tipo m_tipo = Tipo::Ninguno;
  // Until the first game ends the board takes clicks; with no mark shown they place nothing.
  bool m_turno = true;
  // A kind arrived: red waits for yellow's first move, checked once.
  bool m_tipoRecibido = false;
  Ficha m_colorElegido = Ficha::Ninguna;
  Tipo m_tipoElegido = Tipo::Ninguno;
  bool m_lag = false;
};

}  // namespace modelo
