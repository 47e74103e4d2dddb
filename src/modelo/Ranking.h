// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <array>

namespace modelo {

// The own ranking of challenge games, as "Ranking.dat" stores it.
struct Cuentas {
  qint32 partidas = 0;
  qint32 ganadas = 0;
  qint32 perdidas = 0;
  qint32 empatadas = 0;
  bool operator==(const Cuentas&) const = default;
};

enum class Resultado { Ganada, Perdida, Empatada };

// The opponent's ranking labels hold at most this many characters. A label is appended to,
// never replaced, so two counts side by side must fit; more is a peer sending digits to fill
// memory, and the rest is dropped.
inline constexpr int kMaxEtiquetaRanking = 2 * 11;

// The own counts and the opponent's ranking as this side shows it. The opponent's figures
// are texts: its ranking message is appended to them character by character, so what a
// peer sent is shown as it came (two messages side by side read "12/5" run together), and
// a result is counted on the number each text begins with.
class Ranking {
 public:
  const Cuentas& propias() const { return m_propias; }
  void cargar(const Cuentas& c) { m_propias = c; }
  void ponerACero() { m_propias = {}; }
  // A challenge result on both rankings: the opponent's counts the other way round.
  void contar(Resultado r);
  // "R" then the four own counts: the message that introduces this side.
  QString mensaje() const;

  // Played, won, lost, drawn.
  const std::array<QString, 4>& contrario() const { return m_contrario; }
  bool contrarioEnBlanco() const { return m_contrario[0].isEmpty(); }
  void leerMensajeContrario(QStringView mensaje);
  // Blank, not 0: the next ranking message is read by appending to them.
  void borrarContrario() { m_contrario = {}; }

 private:
  Cuentas m_propias;
  std::array<QString, 4> m_contrario;
};

}  // namespace modelo
