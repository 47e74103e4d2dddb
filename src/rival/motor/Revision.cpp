// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rival/motor/Revision.h"

#include <algorithm>
#include <mutex>
#include <thread>

#include "rival/motor/Aperturas.h"
#include "rival/motor/Resultados.h"

namespace rival {

namespace {

// A stop waits for the round under way at most.
constexpr std::chrono::milliseconds kRonda{250};

Resultado desdeSigno(int r) { return r > 0 ? Resultado::Gana : r < 0 ? Resultado::Pierde : Resultado::Tablas; }

Veredicto veredicto(Resultado antes, Resultado despues) {
  if (antes == Resultado::Pierde) return Veredicto::YaPerdida;
  if (despues == Resultado::Gana) return Veredicto::MantuvoVictoria;
  if (antes == Resultado::Desconocido || despues == Resultado::Desconocido) return Veredicto::Desconocido;
  if (antes == Resultado::Gana) return Veredicto::TiroVictoria;
  return despues == Resultado::Tablas ? Veredicto::MantuvoTablas : Veredicto::TiroTablas;
}

// The move of the game at which a side that loses with this exact value (Motor.h) meets the
// four: the winner's stones, and yellow's come on the odd moves.
int jugadaDeLaDerrota(int valor, bool ganaAmarilla) {
  const int piedras = Posicion::kCasillas / 2 + 1 + valor;
  return ganaAmarilla ? 2 * piedras - 1 : 2 * piedras;
}

// What is known of a game's positions: their results once searched, their exact values where
// they were asked for.
struct Estado {
  std::vector<Posicion> posiciones;
  std::vector<Resultado> resultados;
  std::vector<bool> hechas;
  std::vector<std::optional<int>> valores;
};

// The review so far: a move is pending until both positions around it are done. A first mistake
// is told once the review is done, with the columns that kept the result.
Revision armar(const std::string_view jugadas, const Estado& e, bool hecha) {
  const std::size_t n = jugadas.size();
  Revision revision;
  const Posicion& ultima = e.posiciones[n];
  revision.final = n > 0 && ultima.ganoElUltimo() ? (n % 2 == 1 ? Final::Amarillas : Final::Rojas)
                   : ultima.llena()               ? Final::Empate
                                                  : Final::SinTerminar;
  for (std::size_t i = 0; i < n; ++i) {
    JugadaRevisada j;
    j.columna = jugadas[i] - '0';
    j.amarilla = i % 2 == 0;
    const std::size_t lado = j.amarilla ? 0 : 1;
    if (e.hechas[i] && e.hechas[i + 1]) {
      j.antes = e.resultados[i];
      j.despues = delOtro(e.resultados[i + 1]);
      j.veredicto = e.posiciones[i + 1].ganoElUltimo() ? Veredicto::Gano : veredicto(j.antes, j.despues);
    }
    if (hecha && !revision.primerError[lado]) {
      if (esError(j.veredicto)) {
        revision.primerError[lado] = i;
        j.primerError = true;
      } else if (j.veredicto == Veredicto::Desconocido || j.veredicto == Veredicto::Pendiente) {
        revision.primerErrorSeguro[lado] = false;
      }
    }
    revision.jugadas.push_back(std::move(j));
  }
  return revision;
}

// The side that lost: its moves in a lost game could not save it, but some may have brought the
// loss sooner. None in a game nobody won.
std::optional<std::size_t> quienPerdio(const Revision& r) {
  if (r.final != Final::Amarillas && r.final != Final::Rojas) return std::nullopt;
  return r.final == Final::Rojas ? 0 : 1;
}

// How soon the loss came before and after each of the loser's moves, from the exact values.
void acercamientos(Revision& r, std::size_t perdedor, const Estado& e) {
  const bool ganaAmarilla = perdedor == 1;
  for (std::size_t i = 0; i < r.jugadas.size(); ++i) {
    JugadaRevisada& j = r.jugadas[i];
    if ((j.amarilla ? 0U : 1U) != perdedor || j.veredicto != Veredicto::YaPerdida || !e.valores[i] || !e.valores[i + 1])
      continue;
    const int antes = *e.valores[i];
    const int despues = -*e.valores[i + 1];
    j.derrotaAntes = jugadaDeLaDerrota(antes, ganaAmarilla);
    j.derrotaDespues = jugadaDeLaDerrota(despues, ganaAmarilla);
    if (despues < antes) {
      j.veredicto = Veredicto::AcercoDerrota;
      if (!r.primeraQueAcerca[perdedor]) r.primeraQueAcerca[perdedor] = i;
    }
  }
}

}  // namespace

Resultado delOtro(Resultado r) {
  switch (r) {
    case Resultado::Gana:
      return Resultado::Pierde;
    case Resultado::Pierde:
      return Resultado::Gana;
    case Resultado::Tablas:
    case Resultado::Desconocido:
      break;
  }
  return r;
}

Revisor::Revisor(Limite limite, int bitsTabla, int hilos) : m_limite(limite), m_bitsTabla(bitsTabla) {
  m_motores.resize(static_cast<std::size_t>(std::max(1, hilos)));
}

Revisor::~Revisor() = default;

int Revisor::hilosDelEquipo() { return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4); }

Motor& Revisor::motor(std::size_t hilo) {
  // Each table is made on its first use: a review of a short game may need one thread only.
  auto& m = m_motores[hilo];
  if (!m) m = std::make_unique<Motor>(0, m_bitsTabla, Motor::kBitsTablaHeuristica);
  return *m;
}

template <typename Buscar>
std::optional<int> Revisor::buscar(std::chrono::milliseconds tiempo, std::uint64_t nodos, const Buscar& b) {
  if (nodos != UINT64_MAX) return b(tiempo, nodos);
  const auto fin = std::chrono::steady_clock::now() + tiempo;
  while (!parado()) {
    const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (queda.count() <= 0) break;
    if (const auto r = b(std::min(queda, kRonda), nodos)) return r;
  }
  return std::nullopt;
}

Resultado Revisor::resultadoCon(Motor& m, const Posicion& p) {
  if (p.puedeGanarYa()) return Resultado::Gana;
  if (p.llena()) return Resultado::Tablas;
  if (const auto r = resultadoSinBuscar(p)) return desdeSigno(*r);
  // The children the book or the table holds: one lost for the opponent is a win, all of them
  // known are the best of them.
  Resultado mejor = Resultado::Pierde;
  bool todos = true;
  for (int c = 1; c <= Posicion::kColumnas && mejor != Resultado::Gana; ++c) {
    if (!p.puedeJugar(c)) continue;
    Posicion q = p;
    q.jugar(c);
    const auto r = resultadoSinBuscar(q);
    if (r) mejor = std::max(mejor, desdeSigno(-*r));
    todos = todos && r.has_value();
  }
  if (mejor == Resultado::Gana || todos) return mejor;
  const auto r = buscar(m_limite.tiempo, m_limite.nodos,
                        [&](std::chrono::milliseconds t, std::uint64_t n) { return m.resultado(p, t, n); });
  return r ? desdeSigno(*r) : Resultado::Desconocido;
}

Resultado Revisor::resultadoTrasCon(Motor& m, const Posicion& p, int columna) {
  if (p.esGanadora(columna)) return Resultado::Gana;
  // The book's move keeps the book's result.
  if (const auto a = buscarApertura(p); a && a->columna == columna) return desdeSigno(a->resultado);
  Posicion q = p;
  q.jugar(columna);
  return delOtro(resultadoCon(m, q));
}

std::optional<int> Revisor::valorCon(Motor& m, const Posicion& p) {
  if (m_limite.tiempoDeValor.count() <= 0) return std::nullopt;
  return buscar(m_limite.tiempoDeValor, UINT64_MAX,
                [&](std::chrono::milliseconds t, std::uint64_t) { return m.resolver(p, t); });
}

Resultado Revisor::resultado(const Posicion& p) { return resultadoCon(motor(0), p); }

Resultado Revisor::resultadoTras(const Posicion& p, int columna) { return resultadoTrasCon(motor(0), p, columna); }

void Revisor::enParalelo(int n, const std::function<void(Motor&, int)>& tarea) {
  std::atomic<int> siguiente{0};
  const auto trabajar = [&](Motor& m) {
    for (int t = siguiente++; t < n && !parado(); t = siguiente++) tarea(m, t);
  };
  // No more threads than tasks: a thread's table is made for it.
  const std::size_t hilos = std::min(m_motores.size(), static_cast<std::size_t>(std::max(1, n)));
  std::vector<std::thread> otros;
  for (std::size_t h = 1; h < hilos; ++h) otros.emplace_back(trabajar, std::ref(motor(h)));
  trabajar(motor(0));
  for (std::thread& h : otros) h.join();
}

Mantienen Revisor::mantienen(const Posicion& p, Resultado conocido) {
  Mantienen m;
  m.resultado = conocido;
  std::array<Resultado, Posicion::kColumnas + 1> tras{};
  tras.fill(Resultado::Desconocido);
  // Task 0 is the position itself, 1 to 7 its columns.
  enParalelo(Posicion::kColumnas + 1, [&](Motor& motor, int t) {
    if (t == 0) {
      if (conocido == Resultado::Desconocido) m.resultado = resultadoCon(motor, p);
    } else if (p.puedeJugar(t)) {
      tras[static_cast<std::size_t>(t)] = resultadoTrasCon(motor, p, t);
    }
  });
  bool todas = true;
  bool algunaGana = false;
  Resultado mejor = Resultado::Pierde;
  for (int c = 1; c <= Posicion::kColumnas; ++c) {
    if (!p.puedeJugar(c)) continue;
    const Resultado r = tras[static_cast<std::size_t>(c)];
    if (r == Resultado::Desconocido) todas = false;
    else mejor = std::max(mejor, r);
    algunaGana = algunaGana || r == Resultado::Gana;
  }
  if (m.resultado == Resultado::Desconocido && (todas || algunaGana)) m.resultado = todas ? mejor : Resultado::Gana;
  if (m.resultado == Resultado::Desconocido) return m;
  for (int c = 1; c <= Posicion::kColumnas; ++c)
    if (p.puedeJugar(c) && tras[static_cast<std::size_t>(c)] == m.resultado) m.columnas.push_back(c);
  m.completas = todas;
  return m;
}

Mantienen Revisor::columnasQueMantienen(const Posicion& p, const std::atomic<bool>* parar) {
  m_parar = parar;
  m_detenido = false;
  Mantienen m = mantienen(p, Resultado::Desconocido);
  m_parar = nullptr;
  return m;
}

std::optional<Revision> Revisor::revisar(std::string_view jugadas, const Progreso& progreso,
                                         const std::atomic<bool>* parar) {
  if (!Posicion::desdeJugadas(jugadas)) return std::nullopt;
  m_parar = parar;
  m_detenido = false;
  struct Soltar {
    Revisor& r;
    ~Soltar() { r.m_parar = nullptr; }
  } soltar{*this};

  const int n = static_cast<int>(jugadas.size());
  const auto tam = static_cast<std::size_t>(n) + 1;
  Estado e{std::vector<Posicion>(tam), std::vector<Resultado>(tam, Resultado::Desconocido), std::vector<bool>(tam),
           std::vector<std::optional<int>>(tam)};
  for (std::size_t i = 0; i + 1 < tam; ++i) {
    e.posiciones[i + 1] = e.posiciones[i];
    e.posiciones[i + 1].jugar(jugadas[i] - '0');
  }
  // Every position, then each side's first mistake's columns at most; a lost game's values are
  // added once they are wanted.
  int total = n + 1 + 2 * Posicion::kColumnas;
  int hechos = 0;
  std::mutex cerrojo;
  // With the lock held.
  const auto avanzar = [&](int pasos, const Revision& hastaAhora) {
    hechos += pasos;
    if (progreso && !progreso(hastaAhora, hechos, total)) m_detenido = true;
  };
  {
    const std::lock_guard<std::mutex> l(cerrojo);
    avanzar(0, armar(jugadas, e, false));
  }

  // From the end backwards: the late positions are quick, and what their searches leave in the
  // tables helps the earlier ones.
  enParalelo(n + 1, [&](Motor& m, int t) {
    const auto i = static_cast<std::size_t>(n - t);
    const Posicion& p = e.posiciones[i];
    std::optional<Resultado> r;
    if (i > 0 && p.ganoElUltimo()) r = Resultado::Pierde;
    {
      const std::lock_guard<std::mutex> l(cerrojo);
      if (!r && i + 1 < tam && e.hechas[i + 1] && e.resultados[i + 1] == Resultado::Pierde) r = Resultado::Gana;
    }
    if (!r) r = resultadoCon(m, p);
    if (*r == Resultado::Desconocido && parado()) return;
    const std::lock_guard<std::mutex> l(cerrojo);
    e.resultados[i] = *r;
    e.hechas[i] = true;
    avanzar(1, armar(jugadas, e, false));
  });
  if (parado()) return std::nullopt;

  Revision revision = armar(jugadas, e, true);
  const Revision sinErrores = armar(jugadas, e, false);
  for (const auto& indice : revision.primerError) {
    if (!indice) continue;
    JugadaRevisada& j = revision.jugadas[*indice];
    const Mantienen m = mantienen(e.posiciones[*indice], j.antes);
    j.mantenian = m.columnas;
    j.mantenianCompletas = m.completas;
    const std::lock_guard<std::mutex> l(cerrojo);
    avanzar(Posicion::kColumnas, sinErrores);
  }
  if (parado()) return std::nullopt;

  if (const auto perdedor = quienPerdio(revision); perdedor && m_limite.tiempoDeValor.count() > 0) {
    // The positions before and after each of the loser's moves that were lost already.
    std::vector<std::size_t> pedidas;
    for (std::size_t i = 0; i < revision.jugadas.size(); ++i)
      if (revision.jugadas[i].veredicto == Veredicto::YaPerdida && (i % 2 == 0) == (*perdedor == 0))
        pedidas.insert(pedidas.end(), {i, i + 1});
    {
      const std::lock_guard<std::mutex> l(cerrojo);
      total += static_cast<int>(pedidas.size());
    }
    // An exact value costs more the earlier the position: once one is out of reach, the earlier
    // ones are not tried.
    std::atomic<std::size_t> alcance{0};
    enParalelo(static_cast<int>(pedidas.size()), [&](Motor& m, int t) {
      const std::size_t i = pedidas[pedidas.size() - 1 - static_cast<std::size_t>(t)];
      const Posicion& p = e.posiciones[i];
      std::optional<int> v;
      if (i >= alcance) {
        v = valorCon(m, p);
        if (!v && !parado()) {
          std::size_t a = alcance;
          while (a < i && !alcance.compare_exchange_weak(a, i)) {
          }
        }
      }
      const std::lock_guard<std::mutex> l(cerrojo);
      e.valores[i] = v;
      avanzar(1, sinErrores);
    });
    if (parado()) return std::nullopt;
    acercamientos(revision, *perdedor, e);
  }
  if (progreso && !progreso(revision, total, total)) return std::nullopt;
  return revision;
}

}  // namespace rival
