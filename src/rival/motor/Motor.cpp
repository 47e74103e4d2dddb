// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Motor.h"

#include <algorithm>
#include <array>

#include "modelo/Lineas.h"
#include "rival/motor/Aperturas.h"
#include "rival/motor/Resultados.h"

namespace rival {

namespace {

constexpr int kCasillas = Posicion::kCasillas;
// Heuristic values stay strictly between -kEscala and kEscala; a proven result of the
// depth-limited search is its exact value times kEscala.
constexpr int kEscala = 1000;
constexpr int kInfinito = 1000000;
constexpr std::array<int, 7> kCentroPrimero{3, 2, 4, 1, 5, 0, 6};
// Level 4's exact search: some tens of milliseconds.
constexpr std::uint64_t kNodosNivel4 = 1'000'000;
// Where the book leaves the game to level 5's search, the generator proved who wins within
// kNodosFueraDelLibro positions. On a machine too busy to search that many within the time,
// the clock alone would end the proof short and the move would be a guess that may throw the
// game away, so that proof searches at least this many, clock or not: four times the count,
// as the engine's table in a game is not a new one. A free machine gets through more within
// the time.
constexpr std::uint64_t kNodosMinimosNivel5 = 4 * kNodosFueraDelLibro;

int columnaDe(std::uint64_t casilla) { return __builtin_ctzll(casilla) / bits::kAlto + 1; }

// Exact value when the side to move makes four now.
int valorGanarYa(int jugadas) { return (kCasillas + 1 - jugadas) / 2; }

// The moves in the order the search tries them: the one that opens most fours of its own first,
// the centre first among equals.
struct Jugadas {
  std::array<std::uint64_t, 7> casilla{};
  int n = 0;

  Jugadas(const Posicion& p, std::uint64_t candidatas, std::uint64_t preferida = 0) {
    std::array<int, 7> puntos{};
    for (const int c : kCentroPrimero) {
      const std::uint64_t m = candidatas & bits::columna(c);
      if (!m) continue;
      int pts = bits::contar(bits::casillasGanadoras(p.propias() | m, p.ocupadas() | m));
      if (m == preferida) pts += 1000;
      int i = n++;
      for (; i > 0 && puntos[i - 1] < pts; --i) {
        casilla[i] = casilla[i - 1];
        puntos[i] = puntos[i - 1];
      }
      casilla[i] = m;
      puntos[i] = pts;
    }
  }
};

// The 69 lines of the game as cell masks.
constexpr std::array<std::uint64_t, modelo::kNumLineas> mascarasDeLineas() {
  std::array<std::uint64_t, modelo::kNumLineas> m{};
  for (int i = 0; i < modelo::kNumLineas; ++i)
    for (const modelo::Celda& c : modelo::kLineas[i].celdas) m[i] |= bits::fondo(c.columna - 1) << (c.fila - 1);
  return m;
}
constexpr auto kMascarasDeLineas = mascarasDeLineas();

// From the side to move's view: every line still open to one side only counts for it, the
// more the more stones it holds; an open four counts double on the rows where such fours tend
// to be decided at the end (odd rows for yellow, even ones for red).
int evaluar(const Posicion& p) {
  constexpr std::array<int, 4> kPorPiedras{0, 1, 4, 16};
  constexpr std::uint64_t kFilasImpares = bits::kFondo * 0x15;  // rows 1, 3, 5
  constexpr std::uint64_t kFilasPares = bits::kFondo * 0x2A;
  const std::uint64_t propias = p.propias();
  const std::uint64_t ajenas = p.propias() ^ p.ocupadas();
  int v = 0;
  for (const std::uint64_t linea : kMascarasDeLineas) {
    const int nPropias = bits::contar(linea & propias);
    const int nAjenas = bits::contar(linea & ajenas);
    if (nAjenas == 0) v += kPorPiedras[nPropias];
    else if (nPropias == 0) v -= kPorPiedras[nAjenas];
  }
  const std::uint64_t buenasPropias = p.turnoAmarillo() ? kFilasImpares : kFilasPares;
  const std::uint64_t buenasAjenas = p.turnoAmarillo() ? kFilasPares : kFilasImpares;
  v += 16 * (bits::contar(bits::casillasGanadoras(propias, p.ocupadas()) & buenasPropias) -
             bits::contar(bits::casillasGanadoras(ajenas, p.ocupadas()) & buenasAjenas));
  return std::clamp(v, -(kEscala - 1), kEscala - 1);
}

enum Tipo : std::uint8_t { kVacia = 0, kCotaSuperior = 1, kCotaInferior = 2, kExacto = 3 };

// An entry of the exact table: the 49-bit key, the value plus 32 in six bits, the bound kind.
constexpr int kBitsClave = 49;
constexpr std::uint64_t kMascaraClave = (std::uint64_t{1} << kBitsClave) - 1;

std::uint64_t entrada(std::uint64_t clave, int valor, Tipo tipo) {
  return clave | (static_cast<std::uint64_t>(valor + 32) << kBitsClave) |
         (static_cast<std::uint64_t>(tipo) << (kBitsClave + 6));
}

// A position and its mirror image have the same value: one entry serves both.
std::uint64_t claveSimetrica(const Posicion& p) { return std::min(p.clave(), p.claveReflejada()); }

std::size_t indice(std::uint64_t clave, int bitsTabla) {
  return static_cast<std::size_t>((clave * 0x9E3779B97F4A7C15ULL) >> (64 - bitsTabla));
}

}  // namespace

Motor::Motor(std::uint64_t semilla, int bitsTablaExacta, int bitsTablaHeuristica)
    : m_azar(semilla),
      m_exacta(std::size_t{1} << bitsTablaExacta),
      m_bitsExacta(bitsTablaExacta),
      m_heuristica(std::size_t{1} << bitsTablaHeuristica),
      m_bitsHeuristica(bitsTablaHeuristica) {}

bool Motor::seAcabo() {
  // The clock is read once every 1024 positions: cheap, and still well inside a millisecond.
  if ((m_nodos & 1023) == 0 && m_nodos >= m_nodosMinimos && std::chrono::steady_clock::now() >= m_limite)
    m_agotado = true;
  if (m_nodos >= m_limiteNodos) m_agotado = true;
  return m_agotado;
}

int Motor::azarEntre(std::uint64_t casillas) {
  const int n = bits::contar(casillas);
  int k = static_cast<int>(m_azar() % static_cast<std::uint64_t>(n));
  while (k-- > 0) casillas &= casillas - 1;
  return columnaDe(casillas & (~casillas + 1));
}

int Motor::negamaxExacto(const Posicion& p, int alfa, int beta) {
  ++m_nodos;
  if (seAcabo()) return 0;
  const int n = p.jugadas();
  const std::uint64_t siguientes = p.posiblesSinPerder();
  if (!siguientes) return -(kCasillas - n) / 2;
  if (n >= kCasillas - 2) return 0;
  // The opponent cannot make four on its next move, nor can we on this one.
  const int minimo = -(kCasillas - 2 - n) / 2;
  if (alfa < minimo) {
    alfa = minimo;
    if (alfa >= beta) return alfa;
  }
  const int maximo = (kCasillas - 1 - n) / 2;
  if (beta > maximo) {
    beta = maximo;
    if (alfa >= beta) return beta;
  }
  const std::uint64_t clave = claveSimetrica(p);
  std::uint64_t& e = m_exacta[indice(clave, m_bitsExacta)];
  if ((e & kMascaraClave) == clave) {
    const int v = static_cast<int>((e >> kBitsClave) & 0x3F) - 32;
    const auto tipo = static_cast<Tipo>(e >> (kBitsClave + 6));
    if (tipo == kCotaSuperior && v < beta) {
      beta = v;
      if (alfa >= beta) return beta;
    } else if (tipo == kCotaInferior && v > alfa) {
      alfa = v;
      if (alfa >= beta) return alfa;
    }
  }
  const Jugadas jugadas(p, siguientes);
  for (int i = 0; i < jugadas.n; ++i) {
    Posicion q = p;
    q.jugarCasilla(jugadas.casilla[i]);
    const int v = -negamaxExacto(q, -beta, -alfa);
    if (m_agotado) return 0;
    if (v >= beta) {
      m_exacta[indice(clave, m_bitsExacta)] = entrada(clave, v, kCotaInferior);
      return v;
    }
    alfa = std::max(alfa, v);
  }
  m_exacta[indice(clave, m_bitsExacta)] = entrada(clave, alfa, kCotaSuperior);
  return alfa;
}

std::optional<int> Motor::valorExacto(const Posicion& p) {
  const int n = p.jugadas();
  if (p.puedeGanarYa()) return valorGanarYa(n);
  int minimo = -(kCasillas - n) / 2;
  int maximo = (kCasillas + 1 - n) / 2;
  // Null windows, tried first near zero: most positions are decided by who wins at all.
  while (minimo < maximo) {
    int medio = minimo + (maximo - minimo) / 2;
    if (medio <= 0 && minimo / 2 < medio) medio = minimo / 2;
    else if (medio >= 0 && maximo / 2 > medio) medio = maximo / 2;
    const int r = negamaxExacto(p, medio, medio + 1);
    if (m_agotado) return std::nullopt;
    if (r <= medio) maximo = r;
    else minimo = r;
  }
  return minimo;
}

std::optional<int> Motor::columnaExacta(const Posicion& p, int valor) {
  const int n = p.jugadas();
  for (const int c : kCentroPrimero) {
    if (!p.puedeJugar(c + 1)) continue;
    if (p.esGanadora(c + 1)) {
      if (valorGanarYa(n) == valor) return c + 1;
      continue;
    }
    Posicion q = p;
    q.jugar(c + 1);
    if (q.puedeGanarYa()) {
      if (-valorGanarYa(n + 1) == valor) return c + 1;
      continue;
    }
    // Our value through this move is at least `valor` exactly when the opponent's is at most
    // -valor.
    const int r = negamaxExacto(q, -valor, -valor + 1);
    if (m_agotado) return std::nullopt;
    if (r <= -valor) return c + 1;
  }
  return std::nullopt;
}

std::optional<int> Motor::resultadoExacto(const Posicion& p) {
  if (p.puedeGanarYa()) return 1;
  const int r = negamaxExacto(p, 0, 1);
  if (m_agotado) return std::nullopt;
  if (r > 0) return 1;
  const int s = negamaxExacto(p, -1, 0);
  if (m_agotado) return std::nullopt;
  return s < 0 ? -1 : 0;
}

std::optional<int> Motor::columnaQueMantiene(const Posicion& p, int resultado, int preferida) {
  if (resultado < 0) return preferida;  // every move loses
  std::array<int, 8> orden{};
  orden[0] = preferida;
  for (int i = 0; i < 7; ++i) orden[i + 1] = kCentroPrimero[i] + 1;
  for (int i = 0; i < 8; ++i) {
    const int c = orden[i];
    if ((i > 0 && c == preferida) || !p.puedeJugar(c)) continue;
    if (p.esGanadora(c)) return c;
    Posicion q = p;
    q.jugar(c);
    if (q.puedeGanarYa()) continue;
    // The opponent's value must be at most -resultado.
    const int r = negamaxExacto(q, -resultado, -resultado + 1);
    if (m_agotado) return std::nullopt;
    if (r <= -resultado) return c;
  }
  return std::nullopt;
}

std::optional<int> Motor::resolver(const Posicion& posicion, std::chrono::milliseconds tiempo) {
  m_limite = std::chrono::steady_clock::now() + tiempo;
  m_agotado = false;
  return valorExacto(posicion);
}

std::optional<int> Motor::resultado(const Posicion& posicion, std::chrono::milliseconds tiempo, std::uint64_t nodos) {
  m_limite = std::chrono::steady_clock::now() + tiempo;
  m_limiteNodos = nodos;
  m_nodos = 0;
  m_agotado = false;
  const auto r = resultadoExacto(posicion);
  m_limiteNodos = UINT64_MAX;
  return r;
}

std::optional<Motor::Prueba> Motor::probar(const Posicion& posicion, std::chrono::milliseconds tiempo,
                                           std::uint64_t nodos) {
  m_limite = std::chrono::steady_clock::now() + tiempo;
  m_limiteNodos = nodos;
  m_nodos = 0;
  m_agotado = false;
  const auto prueba = pruebaExacta(posicion, 0);
  m_limiteNodos = UINT64_MAX;
  return prueba;
}

std::optional<Motor::Prueba> Motor::pruebaExacta(const Posicion& p, int siPierde) {
  const auto r = resultadoExacto(p);
  if (!r) return std::nullopt;
  if (*r < 0 && siPierde) return Prueba{*r, siPierde};
  // The moves are tried in the same order every time: how many positions a proof takes
  // depends on it, and the book's generator counted them this way.
  const std::uint64_t sinPerder = p.posiblesSinPerder();
  const std::uint64_t primera = sinPerder ? Jugadas(p, sinPerder).casilla[0] : p.posibles();
  if (const auto c = columnaQueMantiene(p, *r, columnaDe(primera & (~primera + 1)))) return Prueba{*r, *c};
  return std::nullopt;
}

int Motor::negamaxHeuristico(const Posicion& p, int profundidad, int alfa, int beta) {
  ++m_nodos;
  if (seAcabo()) return 0;
  const int n = p.jugadas();
  if (p.puedeGanarYa()) return valorGanarYa(n) * kEscala;
  const std::uint64_t siguientes = p.posiblesSinPerder();
  if (!siguientes) return -((kCasillas - n) / 2) * kEscala;
  if (n >= kCasillas - 2) return 0;
  if (profundidad == 0) return evaluar(p);

  const std::uint64_t clave = p.clave();
  EntradaHeuristica& e = m_heuristica[indice(clave, m_bitsHeuristica)];
  std::uint64_t preferida = 0;
  if (e.clave == clave) {
    if (e.mejor) preferida = siguientes & bits::columna(e.mejor - 1);
    if (e.profundidad >= profundidad) {
      if (e.tipo == kExacto) return e.valor;
      if (e.tipo == kCotaInferior) alfa = std::max(alfa, e.valor);
      if (e.tipo == kCotaSuperior) beta = std::min(beta, e.valor);
      if (alfa >= beta) return e.valor;
    }
  }
  const int alfaInicial = alfa;
  int mejor = -kInfinito;
  std::uint64_t mejorCasilla = 0;
  const Jugadas jugadas(p, siguientes, preferida);
  for (int i = 0; i < jugadas.n; ++i) {
    Posicion q = p;
    q.jugarCasilla(jugadas.casilla[i]);
    const int v = -negamaxHeuristico(q, profundidad - 1, -beta, -alfa);
    if (m_agotado) return 0;
    if (v > mejor) {
      mejor = v;
      mejorCasilla = jugadas.casilla[i];
    }
    alfa = std::max(alfa, v);
    if (alfa >= beta) break;
  }
  EntradaHeuristica& f = m_heuristica[indice(clave, m_bitsHeuristica)];
  f.clave = clave;
  f.valor = mejor;
  f.profundidad = static_cast<std::uint8_t>(profundidad);
  f.tipo = mejor <= alfaInicial ? kCotaSuperior : mejor >= beta ? kCotaInferior : kExacto;
  f.mejor = static_cast<std::uint8_t>(columnaDe(mejorCasilla));
  return mejor;
}

int Motor::busquedaHeuristica(const Posicion& p, std::uint64_t candidatas, int profundidadMaxima, bool azar) {
  const Jugadas orden(p, candidatas);
  int elegida = columnaDe(orden.casilla[0]);
  const int restantes = kCasillas - p.jugadas();
  for (int profundidad = 1; profundidad <= std::min(profundidadMaxima, restantes); ++profundidad) {
    // The last search's choice first; ties of equal value go to chance when asked, so a
    // weaker level does not always play the same game.
    const Jugadas jugadas(p, candidatas, candidatas & bits::columna(elegida - 1));
    int mejor = -kInfinito;
    std::array<int, 7> empatadas{};
    int nEmpatadas = 0;
    for (int i = 0; i < jugadas.n; ++i) {
      Posicion q = p;
      q.jugarCasilla(jugadas.casilla[i]);
      const int tope = azar ? mejor - 1 : mejor;
      const int v = -negamaxHeuristico(q, profundidad - 1, -kInfinito, -tope);
      if (m_agotado) return elegida;
      if (v > mejor) {
        mejor = v;
        nEmpatadas = 0;
      }
      if (v == mejor) empatadas[nEmpatadas++] = columnaDe(jugadas.casilla[i]);
    }
    elegida = azar ? empatadas[m_azar() % static_cast<std::uint64_t>(nEmpatadas)] : empatadas[0];
    m_informe.profundidad = profundidad;
    if (std::abs(mejor) >= kEscala) {
      // A proven result: every line within the horizon was followed to its end.
      m_informe.exacta = true;
      m_informe.valor = mejor / kEscala;
      break;
    }
  }
  return elegida;
}

int Motor::elegirColumna(const Posicion& p, int nivel) {
  nivel = std::clamp(nivel, kNivelMinimo, kNivelMaximo);
  const auto inicio = std::chrono::steady_clock::now();
  m_informe = Informe{};
  m_nodos = 0;
  m_agotado = false;
  const std::uint64_t posibles = p.posibles();
  const std::uint64_t ganadoras = p.ganadorasPropias() & posibles;
  const std::uint64_t amenazas = p.ganadorasRivales() & posibles;
  const auto hecho = [&](int columna) {
    m_informe.nodos = m_nodos;
    if (m_informe.valor) m_informe.resultado = (*m_informe.valor > 0) - (*m_informe.valor < 0);
    return columna;
  };

  if (nivel >= 2 && ganadoras) {
    m_informe.exacta = true;
    m_informe.valor = valorGanarYa(p.jugadas());
    return hecho(columnaDe(ganadoras & (~ganadoras + 1)));
  }
  if (nivel <= 2) {
    // Any move that does not put a stone right under an opponent's four.
    const std::uint64_t sensatas = posibles & ~(p.ganadorasRivales() >> 1);
    return hecho(azarEntre(sensatas ? sensatas : posibles));
  }
  if (amenazas && (amenazas & (amenazas - 1))) {
    // Two fours to block: every move loses at once.
    m_informe.exacta = true;
    m_informe.valor = -(kCasillas - p.jugadas()) / 2;
    return hecho(azarEntre(amenazas));
  }
  const std::uint64_t candidatas = p.posiblesSinPerder();
  if (!candidatas) {
    m_informe.exacta = true;
    m_informe.valor = -(kCasillas - p.jugadas()) / 2;
    return hecho(amenazas ? columnaDe(amenazas) : azarEntre(posibles));
  }
  if (nivel <= 4) {
    m_limite = inicio + m_tiempo;
    int elegida = busquedaHeuristica(p, candidatas, nivel == 3 ? 4 : 8, true);
    if (nivel == 4 && !m_informe.exacta && !m_agotado) {
      // A short exact search: it wins the endings that a lookahead of 8 plies only hopes for,
      // and it is what sets level 4 clearly above level 3.
      m_limiteNodos = m_nodos + kNodosNivel4;
      if (const auto r = resultadoExacto(p)) {
        if (const auto c = columnaQueMantiene(p, *r, elegida)) {
          elegida = *c;
          m_informe.resultado = r;
        }
      }
      m_limiteNodos = UINT64_MAX;
    }
    return hecho(elegida);
  }
  if (!(candidatas & (candidatas - 1))) {
    // Every other move loses at once.
    m_informe.exacta = true;
    m_informe.valor.reset();
    return hecho(columnaDe(candidatas));
  }

  if (const auto a = buscarApertura(p); a && (candidatas & bits::columna(a->columna - 1))) {
    // The first moves are far beyond the exact search, and a guess there can throw the result
    // away: the book's move is proven to keep it, and played at once, as a search within a
    // move's time finds nothing better there than by how much.
    m_informe.resultado = a->resultado;
    return hecho(a->columna);
  }
  if (const auto c = columnaDeLaTabla(p); c && (candidatas & bits::columna(*c - 1))) {
    // Off the book's lines in the first moves, the table of results tells which move keeps a
    // won or drawn game so: as proven as the book's, and no search comes near it there.
    m_informe.resultado = resultadoSinBuscar(p);
    return hecho(*c);
  }
  // A short depth-limited search first: it proves many positions at once, and otherwise its
  // move is the one to play when the exact search does not finish. It gets a tenth of the
  // time: the exact search's proofs are what keep the result.
  m_limite = inicio + m_tiempo / 10;
  int elegida = busquedaHeuristica(p, candidatas, kCasillas, false);
  if (m_informe.exacta) return hecho(elegida);
  std::optional<int> resultado;
  m_limite = inicio + m_tiempo * 19 / 20;
  m_agotado = false;
  // Who wins at all is found much sooner than by how much: a move that keeps the result is
  // the one to play when the exact value takes longer than the time left. That proof is the
  // one the book counted on, so a busy machine's clock does not cut it short.
  if (!resultado) {
    m_nodosMinimos = m_nodos + kNodosMinimosNivel5;
    if (const auto prueba = pruebaExacta(p, elegida)) {
      resultado = prueba->resultado;
      elegida = prueba->columna;
    }
    m_nodosMinimos = 0;
  }
  if (resultado) {
    m_informe.resultado = resultado;
    if (const auto valor = valorExacto(p)) {
      if (const auto exacta = columnaExacta(p, *valor)) {
        m_informe.exacta = true;
        m_informe.valor = *valor;
        elegida = *exacta;
      }
    }
  }
  return hecho(elegida);
}

}  // namespace rival
