#pragma once

#include <QString>

#include "modelo/Tablero.h"

namespace modelo {

enum class Tipo { Ninguno, Amistoso, Reto };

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
  bool preparacionPropia() const { return m_preparacionPropia; }
  Tipo tipo() const { return m_tipo; }
  bool esReto() const { return m_tipo == Tipo::Reto; }
  bool turno() const { return m_turno; }
  bool enCurso() const { return m_enCurso; }
  bool activa() const { return m_activa; }
  bool retoEnMarcha() const { return esReto() && m_activa; }
  bool anularPermitido() const { return m_anular; }
  bool lagPermitido() const { return m_lag; }

  // The New Game dialog: opened, accepted with a choice, cancelled. A colour or kind left
  // unchosen keeps the one chosen before.
  void nuevoAbierto();
  void nuevoAceptado(Ficha color, Tipo tipo);
  void nuevoCancelado();
  bool aceptacionPendiente() const { return m_nuevoAceptado; }
  Ficha colorElegido() const { return m_colorElegido; }
  Tipo tipoElegido() const { return m_tipoElegido; }
  // The own choice goes out once per acceptance: taken here, then sent.
  void tomarAceptacion() { m_nuevoAceptado = false; }

  // The set-up steps, own and received.
  void ponerMarca(Ficha propia, bool turno);
  void ponerTipo(Tipo t);
  void marcarPreparacionPropia(bool si) { m_preparacionPropia = si; }
  void recibirColor(Ficha propia, bool turno);
  void recibirTipo(Tipo t, bool alojando);
  // After each received text: the side that plays red waits for yellow's first move.
  void comprobarPreparacion();

  void darTurno(bool turno) { m_turno = turno; }
  void permitirLag(bool si) { m_lag = si; }
  void reiniciar();

 private:
  Ficha m_propia = Ficha::Ninguna;
  bool m_preparacionPropia = false;
  Tipo m_tipo = Tipo::Ninguno;
  // Until the first game ends the board takes clicks; with no mark shown they place nothing.
  bool m_turno = true;
  bool m_enCurso = false;
  bool m_activa = false;
  bool m_preparacionRecibida = false;
  bool m_nuevoAceptado = false;
  Ficha m_colorElegido = Ficha::Ninguna;
  Tipo m_tipoElegido = Tipo::Ninguno;
  bool m_anular = false;
  bool m_lag = false;
};

}  // namespace modelo
