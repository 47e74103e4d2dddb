// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "modelo/Avisos.h"
#include "modelo/Sesion.h"
#include "rival/motor/Motor.h"

// The computer opponent as a player of the game: the game's own session plays the protocol,
// and this class answers what the session asks of a player. It takes the colour the player's
// set-up leaves it, moves on its turn through the session's own board entry (so results are
// sent by the game's rules), grants take-backs in friendly games and restarts, and never sets
// up a game itself.
namespace rival {

class Jugador : public QObject, private modelo::Pantalla, private modelo::Efectos, private modelo::MessageBoxes {
  Q_OBJECT
public:
  using Reloj = std::function<std::chrono::steady_clock::time_point()>;

  static const QString kNick;
  // The only line the rival writes in the chat, without its nickname.
  static const QString kRespuestaChat;
  static constexpr std::chrono::seconds kPausaChat{10};

  Jugador(modelo::Transporte& transporte, int nivel, QObject* parent = nullptr);

  const modelo::Sesion& sesion() const { return m_sesion; }
  // Tests replace the clock of the chat pause.
  void setReloj(Reloj reloj) { m_reloj = std::move(reloj); }

  // The connector's events.
  void conectada();
  void recibir(const QString& texto);
  void cerrada();
  void fallo(const QString& descripcion);

  // The move the rival would play now; none when it is not its turn.
  std::optional<int> columnaPensada();

signals:
  // The connection is over: the program ends.
  void terminado();

private:
  // Looks at the board after the events that came: on its turn the rival plays.
  void pensarLuego();
  void pensar();

  // modelo::Pantalla: of what the session shows, only the chat concerns the rival.
  void chatRecibido(const QString& texto) override;

  // modelo::Efectos: nothing is stored, and the connection's end is the program's.
  void guardarRanking() override {}
  void guardarNick() override {}
  void vigilarCierre(bool) override {}
  void terminar() override;

  // modelo::MessageBoxes
  int show(const QString& text, int flags, const QString& title) override;

  modelo::Sesion m_sesion;
  Motor m_motor;
  int m_nivel;
  Reloj m_reloj = [] { return std::chrono::steady_clock::now(); };
  std::optional<std::chrono::steady_clock::time_point> m_ultimoChat;
  bool m_pensando = false;
  bool m_terminado = false;
};

}  // namespace rival
