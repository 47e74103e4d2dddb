// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Avisos.h"
#include "modelo/Preferencias.h"
#include "modelo/Reenvio.h"
#include "modelo/Sesion.h"

// What lives beside the session and follows its state: the computer opponent's program, the
// game's announcement on the local network and the router's forwarding. Decided here, carried
// out by the window.
namespace modelo {

// Whom the wait or the connection under way is for.
enum class Contrincante {
  Persona,       // whoever connects
  Ordenador,     // the computer opponent: its wait is being opened, its program not started yet
  RivalEnMarcha, // the computer opponent's program runs; its connection has not come yet
  RivalJugando,  // its connection came and the game chosen for it was set up; it runs while that lasts
};

// What the window does when told.
class Manos {
 public:
  virtual ~Manos() = default;
  // Opens the wait as "Esperar el Host" does, for whom the reach lets in.
  virtual void esperar(Escucha alcance) = 0;
  // Starts the computer opponent's program at that level; false when it could not start.
  virtual bool arrancarRival(int nivel) = 0;
  virtual void terminarRival() = 0;
  // The colour the computer draws for the player.
  virtual Ficha fichaAlAzar() = 0;
};

// The game's entry in other players' lists on the local network.
class RedLocal {
 public:
  virtual ~RedLocal() = default;
  virtual void publicar(const QString& nick) = 0;
  virtual void retirar() = 0;
};

class Companeros {
 public:
  Companeros(Sesion& sesion, Reenvio& reenvio, Manos& manos, MessageBoxes& avisos);

  // None: the game is never announced.
  void ponerRedLocal(RedLocal* red) { m_red = red; }

  Contrincante contrincante() const { return m_contrincante; }
  // The hint is there only against the opponent's program this window started.
  bool rivalEnMarcha() const {
    return m_contrincante == Contrincante::RivalEnMarcha || m_contrincante == Contrincante::RivalJugando;
  }
  // Whether other players on the local network see the game in their list.
  bool anunciado() const { return m_anuncio == Anuncio::Publicado; }

  // "Jugar contra el ordenador" at that level: a wait on this machine only, and the opponent
  // started against it; once it connects, a game of that kind with those pieces starts. Nothing
  // while a connection or a wait is under way.
  void contraOrdenador(const ContraOrdenador& eleccion, Tipo tipo);
  // Each change of the session's state.
  void sesionCambiada();
  // The opponent's program ended by itself.
  void rivalTerminado();
  // The program ends at once: the router's mapping first, then the opponent.
  void terminar();
  // The window goes: its entry in the lists goes with it.
  void cerrar();

 private:
  enum class Anuncio { Retirado, Publicado };
  void rivalFallido();
  Ficha fichaDe(FichasContraOrdenador f);
  void anunciar(Anuncio a);

  Sesion& m_sesion;
  Reenvio& m_reenvio;
  Manos& m_manos;
  MessageBoxes& m_avisos;
  RedLocal* m_red = nullptr;
  Contrincante m_contrincante = Contrincante::Persona;
  // The pieces and the kind of the game that starts when the opponent connects.
  FichasContraOrdenador m_fichas = FichasContraOrdenador::Amarillas;
  Tipo m_tipo = Tipo::Amistoso;
  Anuncio m_anuncio = Anuncio::Retirado;
};

inline const QString kRivalFallido =
    QStringLiteral("No se pudo poner en marcha el rival del ordenador (zafrena-rival).");

}  // namespace modelo
