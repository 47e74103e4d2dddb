// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "modelo/Avisos.h"
#include "modelo/Conexion.h"
#include "modelo/Exterior.h"

namespace modelo {

// The chat and the nickname: the nickname as typed and as last announced, the lines sent and
// received, and the count of lines sent within one interval.
class Charla {
 public:
  Charla(Conexion& conexion, MessageBoxes& avisos, Pantalla& vista);

  // The nickname as the player has typed it, and as the transcripts last announced it.
  const QString& nick() const { return m_nick; }
  const QString& nickAnunciado() const { return m_nickAnunciado; }
  // The stored nickname, shown at start: nothing to announce.
  void nickCargado(const QString& nick);
  void nickEditado(const QString& nick) { m_nick = nick; }
  // A click in the nickname box: what it holds counts as announced.
  void nickTomado() { m_nickAnunciado = m_nick; }
  // Announces a changed nickname (a line ending in a line break when asked); false, with a box
  // and the announced nickname shown again, when the box is empty.
  bool confirmarNick(bool conSalto);
  // Enter in the nickname box: connected, the announcement goes out and counts as a line sent.
  void nickIntroducido();
  // The box and the nickname shown again, when a nickname is needed and the box is empty.
  void pedirNick();
  // A typed chat line: out with the nickname, and into this side's transcript.
  void enviarLinea(const QString& texto);
  // A line sent: the third within one interval brings the warning.
  void contarEnvio();
  void intervaloEnvios() { m_envios = 0; }
  int envios() const { return m_envios; }
  // A key typed in the chat line, which holds `linea`: the key as it goes on to the box (0:
  // swallowed). Any key first announces a changed nickname, and is lost to an empty one; Enter
  // sends the line when connected and drops it when not; no line starts with a blank.
  int teclaEnLinea(int tecla, const QString& linea);
  // A key typed in the nickname box: Esc and blanks are swallowed; Enter announces the
  // nickname, and is swallowed when connected.
  int teclaEnNick(int tecla);
  // A chat message from the peer, its text cut to what a transcript shows.
  void recibido(const QString& mensaje);

 private:
  void anunciarNick(bool enviarlo, const QString& final);

  Conexion& m_conexion;
  MessageBoxes& m_avisos;
  Pantalla& m_vista;
  QString m_nick;
  QString m_nickAnunciado;
  // Chat lines sent within the current interval.
  int m_envios = 0;
};

}  // namespace modelo
