// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace modelo {

inline constexpr int kColumnas = 7;
inline constexpr int kFilas = 6;
// Each colour has this many pieces; the red side plays the last of them on a full board.
inline constexpr int kFichasPorColor = 21;

enum class Ficha : char { Ninguna, Amarilla, Roja };

// The board's letter of a piece: "a" yellow, "r" red, "" none.
QString letra(Ficha f);
Ficha otra(Ficha f);

// A cell, column 1..7 from the left and row 1..6 from the bottom; its code ("11" to "76") is
// the whole text of a move on the wire.
struct Casilla {
  int columna = 0;
  int fila = 0;
  QString codigo() const;
  // The cell a code names, or nothing when the text is no cell code.
  static std::optional<Casilla> leer(QStringView texto);
  bool operator==(const Casilla&) const = default;
};

// A piece on the board and when it came: the moves in order.
struct Jugada {
  Casilla casilla;
  Ficha ficha = Ficha::Ninguna;
  bool operator==(const Jugada&) const = default;
};

// The cells, the count of pieces each column holds and the last moves. A column's count is
// where the next own piece lands.
class Tablero {
 public:
  Ficha en(int columna, int fila) const;
  QString letra(int columna, int fila) const { return modelo::letra(en(columna, fila)); }
  int altura(int columna) const;
  int fichas(Ficha f) const;
  // Only the red side can fill the board, with its last piece.
  bool lleno() const { return fichas(Ficha::Roja) >= kFichasPorColor; }
  bool cuatroEnRaya(Ficha f) const;

  // The last move still on the board (own or received), which a take-back removes.
  std::optional<Casilla> ultima() const { return m_ultima; }
  // The own last move, which a "Lag" request sends again.
  std::optional<Casilla> lag() const { return m_lag; }
  // Their codes, "" for none.
  QString ultimaJugada() const { return m_ultima ? m_ultima->codigo() : QString(); }
  QString jugadaLag() const { return m_lag ? m_lag->codigo() : QString(); }
  // The pieces on the board, oldest first.
  std::vector<Jugada> jugadas() const;
  // The latest piece of a colour still on the board, or nothing.
  std::optional<Casilla> ultimaDe(Ficha f) const;

  // An own piece dropped into a column: the cell it fills, or nothing when the column is full.
  std::optional<Casilla> soltar(int columna, Ficha f);
  // After an own move: both records name it while it is still on the board (a move that ended
  // the game has been swept off by then).
  void anotarPropia(Casilla k);
  // A piece from the peer, placed at the cell its code names; false, with the column's count
  // set back to what the column holds, when the cell is taken or no game is set up.
  bool colocarRecibida(Casilla k, Ficha f, bool hayPartida);
  // Take-backs: the last move leaves the board only when it is a piece of colour f.
  bool deshacerContrario(Ficha f);
  bool deshacerPropia(Ficha f);
  void vaciar();

 private:
  bool quitarUltima(Ficha f);
  int filaMasAlta(int columna) const;
  Ficha& celda(int columna, int fila) { return m_celdas[columna - 1][fila - 1]; }

  std::array<std::array<Ficha, kFilas>, kColumnas> m_celdas{};
  std::array<int, kColumnas> m_altura{};
  // The cells filled, oldest first; a take-back removes its cell.
  std::vector<Casilla> m_orden;
  std::optional<Casilla> m_ultima;
  std::optional<Casilla> m_lag;
};

}  // namespace modelo
