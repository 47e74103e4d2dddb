// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

#include "modelo/Conexion.h"
#include "modelo/Tablero.h"

namespace modelo {

// The received side of the wire: each text taken apart into its messages, which wait while an
// earlier one is being handled, and each message handed to the handler it names.
class Protocolo {
 public:
  using Manejador = std::function<void()>;
  // A fixed text is matched whole; anything else beginning with "R" is a ranking, then a chat
  // line, then a move. A message that is none of them does nothing.
  struct Tabla {
    std::vector<std::pair<QString, Manejador>> fijos;
    std::function<void(const QString&)> ranking;
    std::function<void(const QString&)> chat;
    std::function<void(Casilla)> jugada;
  };
  // `cadaMensaje` is the whole handling of one message, which calls `tratar` in its turn.
  Protocolo(const Conexion& conexion, Tabla tabla, std::function<void(const QString&, Lado)> cadaMensaje);

  // A received text: each message it is made of, in order. Texts that arrive while earlier
  // ones are still being handled (a send lets events run) wait for them.
  void recibir(const QString& texto, Lado lado);
  // Runs `hacer`, whose sends let events run, with the texts that arrive meanwhile waiting for
  // it as they would for a message being handled; then handles them.
  void aparte(const std::function<void()>& hacer);
  // One message to its handler.
  void tratar(const QString& mensaje) const;

 private:
  struct Parte {
    QString texto;
    Lado lado;
  };
  void atender();
  const Conexion& m_conexion;
  QHash<QString, Manejador> m_fijos;
  Tabla m_tabla;
  std::function<void(const QString&, Lado)> m_cadaMensaje;
  std::deque<Parte> m_cola;
  bool m_recibiendo = false;
};

}  // namespace modelo
