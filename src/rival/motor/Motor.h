// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "rival/motor/Posicion.h"

// The computer opponent's move choice.
//
// Scores are exact game values from the side to move's view: 0 a draw; a win is worth 22 minus
// the stones the winner has on the board when it makes four (a faster win is worth more), a
// loss the same negated. Level 5 solves the position within its time (negamax with alpha-beta
// on null windows, a table of bounds, threats first): first who wins, then by how much. When it
// cannot, it plays a move that keeps the proven result, or else the best move of a
// depth-limited search that weighs the lines still open to each side. In the first moves of a
// game, where no search proves anything in time, it plays from its opening book (Aperturas.h),
// in either colour, else from its table of results (Resultados.h); where both stop, its proof
// of who wins searches at least the count of positions the book was made for, however busy the
// machine.
namespace rival {

inline constexpr int kNivelMinimo = 1;
inline constexpr int kNivelMaximo = 5;

class Motor {
public:
  // The sizes keep the whole program under 64 MB; tests and tools may pass smaller ones.
  static constexpr int kBitsTablaExacta = 22;     // 4 Mi entries of 8 bytes
  static constexpr int kBitsTablaHeuristica = 18;  // 256 Ki entries of 16 bytes

  explicit Motor(std::uint64_t semilla = 0, int bitsTablaExacta = kBitsTablaExacta,
                 int bitsTablaHeuristica = kBitsTablaHeuristica);

  // A column (1 to 7) for the side to move; the game must not be over. Levels: 1 plays any
  // move that does not hand the opponent a four on top; 2 also takes a four it can make; 3
  // also blocks the opponent's four and looks 4 plies ahead; 4 looks 8 plies ahead and plays a
  // move that keeps the result when a short exact search proves one; 5 plays from its opening
  // book, else the exact best move when it can solve the game within its time.
  int elegirColumna(const Posicion& posicion, int nivel);

  // Thinking time of levels 4 and 5 per move.
  void setTiempo(std::chrono::milliseconds tiempo) { m_tiempo = tiempo; }
  std::chrono::milliseconds tiempo() const { return m_tiempo; }

  // The exact value of the position, or none when the time ran out first. The side to move
  // must not have made four already.
  std::optional<int> resolver(const Posicion& posicion, std::chrono::milliseconds tiempo);
  // Only who wins: 1 the side to move, -1 the other, 0 nobody; much sooner than the value.
  // Within the time and the positions searched, whichever runs out first.
  std::optional<int> resultado(const Posicion& posicion, std::chrono::milliseconds tiempo,
                               std::uint64_t nodos = UINT64_MAX);
  // Who wins and a move that keeps it (in a lost position, one that does not lose at once when
  // there is one), within the time and the positions searched, whichever runs out first: a
  // count of positions gives the same answer on any machine.
  struct Prueba {
    int resultado = 0;
    int columna = 0;
  };
  std::optional<Prueba> probar(const Posicion& posicion, std::chrono::milliseconds tiempo,
                               std::uint64_t nodos = UINT64_MAX);

  // What the last elegirColumna did.
  struct Informe {
    bool exacta = false;       // the move is the exact best one
    std::optional<int> valor;  // its exact value, when known
    std::optional<int> resultado;  // 1 win, 0 draw, -1 loss with this move, when proven
    int profundidad = 0;       // plies of the last finished heuristic search, 0 when none ran
    std::uint64_t nodos = 0;   // positions searched
  };
  const Informe& informe() const { return m_informe; }

private:
  struct EntradaHeuristica {
    std::uint64_t clave = 0;
    std::int32_t valor = 0;
    std::uint8_t profundidad = 0;
    std::uint8_t tipo = 0;
    std::uint8_t mejor = 0;  // column index + 1
  };

  int negamaxExacto(const Posicion& p, int alfa, int beta);
  // Null-window rounds until the value is known; none when the time ran out.
  std::optional<int> valorExacto(const Posicion& p);
  std::optional<int> columnaExacta(const Posicion& p, int valor);
  // 1 a win, 0 a draw, -1 a loss for the side to move; none when the time ran out.
  std::optional<int> resultadoExacto(const Posicion& p);
  // A move that keeps that result, the preferred one when it does.
  std::optional<int> columnaQueMantiene(const Posicion& p, int resultado, int preferida);
  // Who wins and a move that keeps it, as probar() finds them; in a lost position the move is
  // `siPierde` when not 0.
  std::optional<Prueba> pruebaExacta(const Posicion& p, int siPierde);

  int negamaxHeuristico(const Posicion& p, int profundidad, int alfa, int beta);
  // Iterative deepening over the candidate moves until the depth, the time or a proof.
  int busquedaHeuristica(const Posicion& p, std::uint64_t candidatas, int profundidadMaxima, bool azar);

  int azarEntre(std::uint64_t casillas);
  bool seAcabo();

  std::mt19937_64 m_azar;
  std::chrono::milliseconds m_tiempo{1000};
  std::vector<std::uint64_t> m_exacta;
  int m_bitsExacta;
  std::vector<EntradaHeuristica> m_heuristica;
  int m_bitsHeuristica;
  std::chrono::steady_clock::time_point m_limite;
  std::uint64_t m_limiteNodos = UINT64_MAX;
  std::uint64_t m_nodosMinimos = 0;  // the clock stops no search before this count
  bool m_agotado = false;
  std::uint64_t m_nodos = 0;
  Informe m_informe;
};

}  // namespace rival
