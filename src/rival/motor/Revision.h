// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "rival/motor/Motor.h"
#include "rival/motor/Posicion.h"

// A finished game looked at by the engine: who wins each position, what each move did to its
// mover's result, and each side's first move that changed it. Only what is proven is told: a
// position neither the opening book, the table of early results (Resultados.h) nor a search
// within its limit settles is not yet known, never guessed. The review and the hint ask the
// same questions of the same sources, so they never disagree.
namespace rival {

// Who wins from a position, for the side to move; ordered from worst to best.
enum class Resultado { Pierde, Tablas, Gana, Desconocido };

// What a move did to the result of the side that made it.
enum class Veredicto {
  Pendiente,        // the positions around it are still being searched
  Desconocido,      // the search of the result before or after it ran out of its limit
  Gano,             // it made four
  MantuvoVictoria,  // a won game stayed won
  MantuvoTablas,    // a drawn game stayed drawn
  TiroVictoria,     // a won game became a draw or a loss
  TiroTablas,       // a drawn game became a loss
  YaPerdida,        // the game was lost already: no move could help
  AcercoDerrota,    // lost already, and the loss now comes sooner than it had to
};

inline bool esError(Veredicto v) { return v == Veredicto::TiroVictoria || v == Veredicto::TiroTablas; }

struct JugadaRevisada {
  int columna = 0;
  bool amarilla = true;  // who made it
  Resultado antes = Resultado::Desconocido;    // for the mover, before the move
  Resultado despues = Resultado::Desconocido;  // for the mover, after it
  Veredicto veredicto = Veredicto::Pendiente;
  // The mover's first move that changed the result; for it, the columns that would have kept
  // the result, and whether every other column was proven not to.
  bool primerError = false;
  std::vector<int> mantenian;
  bool mantenianCompletas = false;
  // In a lost game, for a move of the loser that could not save it: the move of the game at
  // which the loss comes against the best play of both, before this move and after it; 0 where
  // the search did not tell.
  int derrotaAntes = 0;
  int derrotaDespues = 0;
};

// How the game ended.
enum class Final { Amarillas, Rojas, Empate, SinTerminar };

struct Revision {
  std::vector<JugadaRevisada> jugadas;
  Final final = Final::SinTerminar;
  // Per side (0 yellow, 1 red): the index of its first mistake, and whether every move of
  // that side before it (every one, when it made none) has a known verdict: else an earlier
  // one may have been the first.
  std::array<std::optional<std::size_t>, 2> primerError{};
  std::array<bool, 2> primerErrorSeguro{true, true};
  // Per side, in a game it lost: its first move that brought the loss sooner, where the game
  // was lost already.
  std::array<std::optional<std::size_t>, 2> primeraQueAcerca{};
};

// The columns that keep the best result of a position, for a hint or a mistake.
struct Mantienen {
  Resultado resultado = Resultado::Desconocido;
  std::vector<int> columnas;
  bool completas = false;  // every column not listed was proven worse
};

// How long one position may be searched: a count of positions gives the same answer on any
// machine (tests); the clock gives the player a generous and bounded wait. The exact values of
// a lost game (how soon the loss comes) have no count, only a clock: none when it is zero.
struct Limite {
  std::uint64_t nodos = UINT64_MAX;
  std::chrono::milliseconds tiempo{std::chrono::hours(24)};
  std::chrono::milliseconds tiempoDeValor{0};
  static Limite porNodos(std::uint64_t n) { return {n, std::chrono::hours(24), {}}; }
  static Limite porReloj(std::chrono::milliseconds t, std::chrono::milliseconds valor) { return {UINT64_MAX, t, valor}; }
};

class Revisor {
public:
  // Past the table a position may take a long search: a minute each, on every core. An exact
  // value is wanted for less: only the late ones are within any search's reach.
  static constexpr std::chrono::seconds kTiempoPorPosicion{60};
  static constexpr std::chrono::seconds kTiempoPorValor{5};
  // 32 MB a thread: the review's tables, beside the window.
  static constexpr int kBitsTabla = 22;

  explicit Revisor(Limite limite = Limite::porReloj(kTiempoPorPosicion, kTiempoPorValor), int bitsTabla = kBitsTabla,
                   int hilos = hilosDelEquipo());
  // A count of positions, one thread.
  Revisor(std::uint64_t nodosPorPosicion, int bitsTabla) : Revisor(Limite::porNodos(nodosPorPosicion), bitsTabla, 1) {}
  ~Revisor();

  // One thread a core, four at most: each one's table is memory.
  static int hilosDelEquipo();

  // Who wins from the position: the book's word, else the table's, else the children's word
  // in either, else a search within the limit.
  Resultado resultado(const Posicion& p);
  // The result for the side to move after it plays the column.
  Resultado resultadoTras(const Posicion& p, int columna);
  // The position's result and the columns that keep it: the answer of both the hint and the
  // review's mistakes, every column searched on its own thread. `parar` ends it early.
  Mantienen columnasQueMantienen(const Posicion& p, const std::atomic<bool>* parar = nullptr);

  // Reports the review so far (rows still being worked on are Pendiente), the steps done and
  // the steps at most; returns false to stop the review. Called from the engine's threads, one
  // call at a time.
  using Progreso = std::function<bool(const Revision& hastaAhora, int hechos, int total)>;
  // The review of the game the columns give ("4453", yellow first); none when the columns are
  // no game or the review was stopped, by the progress or by `parar`.
  std::optional<Revision> revisar(std::string_view jugadas, const Progreso& progreso = {},
                                  const std::atomic<bool>* parar = nullptr);

private:
  Motor& motor(std::size_t hilo);
  bool parado() const { return m_detenido || (m_parar && *m_parar); }
  Resultado resultadoCon(Motor& m, const Posicion& p);
  Resultado resultadoTrasCon(Motor& m, const Posicion& p, int columna);
  // The exact value of a position (Motor.h), within the limit's clock; none past it.
  std::optional<int> valorCon(Motor& m, const Posicion& p);
  // A search by the count, or by the clock in short rounds that keep the table between them,
  // so that a stop is heard soon.
  template <typename Buscar>
  std::optional<int> buscar(std::chrono::milliseconds tiempo, std::uint64_t nodos, const Buscar& b);
  // The columns that keep the position's result, that result found first when not known.
  Mantienen mantienen(const Posicion& p, Resultado conocido);
  // Runs tarea(engine, 0..n-1) on the threads, each with its own engine, until done or stopped.
  void enParalelo(int n, const std::function<void(Motor&, int)>& tarea);

  Limite m_limite;
  int m_bitsTabla;
  std::vector<std::unique_ptr<Motor>> m_motores;
  const std::atomic<bool>* m_parar = nullptr;
  std::atomic<bool> m_detenido{false};
};

// The result the other side has, seen from this one.
Resultado delOtro(Resultado r);

}  // namespace rival
