// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the review's table of results (src/rival/motor/Resultados.bin) from the bottom up:
// who wins every position a game reaches after `--hasta` moves (8), a position and its mirror
// image once, proven by the engine's null-window search with a large table, on every core;
// then every earlier position from its children, with no search. The state file keeps every
// answer as it is found, so a run can be stopped at any time and the same command continues;
// the table is written from it now and then and at the end. See tools/README.md.
//
//   generar_tabla <state file> <table> [--hasta PLY] [--tope MILLIONS] [--bits N] [--hilos N] [--solo-tabla]
//
// --tope is the most positions one proof may search, in millions; the state file records each
// proof's processor seconds.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "comun/Entradas.h"
#include "rival/motor/Aperturas.h"
#include "rival/motor/Motor.h"
#include "rival/motor/Resultados.h"

using rival::Motor;
using rival::Posicion;

namespace {

// Siblings are proven one after another on one engine, so they share its table.
constexpr std::size_t kPorTanda = 32;
constexpr auto kCadaCuanto = std::chrono::minutes(10);  // the table rewritten while the run goes on

struct Estado {
  char tipo = 0;  // 'R' proven, 'S' unsolved within `tope` million positions
  int resultado = 0;
  double tope = 0;
};

// Every position a game reaches after `ply` moves, ply by ply (a move that makes four ends the
// game); each ply's positions once, a position and its mirror image as one, in the order a walk
// through the moves first meets them, so siblings stand together. The moves that reach each.
std::vector<std::vector<std::pair<std::uint64_t, std::string>>> posicionesHasta(int hasta) {
  std::vector<std::vector<std::pair<std::uint64_t, std::string>>> capas(static_cast<std::size_t>(hasta) + 1);
  std::vector<std::unordered_set<std::uint64_t>> vistas(capas.size());
  std::string jugadas;
  const auto visitar = [&](auto&& self, const Posicion& p) -> void {
    const int n = p.jugadas();
    if (!vistas[static_cast<std::size_t>(n)].insert(comun::canonica(p)).second) return;
    capas[static_cast<std::size_t>(n)].emplace_back(comun::canonica(p), jugadas);
    if (n == hasta) return;
    for (int c = 1; c <= Posicion::kColumnas; ++c) {
      if (!p.puedeJugar(c) || p.esGanadora(c)) continue;
      Posicion q = p;
      q.jugar(c);
      jugadas.push_back(static_cast<char>('0' + c));
      self(self, q);
      jugadas.pop_back();
    }
  };
  visitar(visitar, Posicion{});
  return capas;
}

// The processor's time this thread has had: what a proof costs, however busy the machine.
double segundosDeEsteHilo() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class Generador {
public:
  Generador(const char* estado, const char* tabla, const comun::Opciones& o)
      : m_rutaEstado(estado), m_rutaTabla(tabla), m_opciones(o), m_capas(posicionesHasta(o.hasta)) {}

  void leerEstado() {
    std::FILE* f = std::fopen(m_rutaEstado.c_str(), "r");
    if (!f) return;  // a first run
    char linea[256];
    int n = 0;
    while (std::fgets(linea, sizeof linea, f)) {
      unsigned long long clave = 0;
      char tipo = 0;
      int resultado = 0;
      double tope = 0;
      char jugadas[64];
      // A line cut short by a stopped run is read as far as it is whole, or not at all. Lines
      // of other kinds, from the earlier top-down runs, are passed over.
      const int campos = std::sscanf(linea, "%llx %63s %c %d %lf", &clave, jugadas, &tipo, &resultado, &tope);
      if (campos < 5 || !Posicion::desdeClave(clave)) continue;
      if (tipo == 'R' && resultado >= -1 && resultado <= 1) m_estado[clave] = {'R', resultado, 0};
      else if (tipo == 'S' && m_estado[clave].tipo != 'R') m_estado[clave] = {'S', 0, tope};
      else continue;
      ++n;
    }
    std::fclose(f);
    std::fprintf(stderr, "%d answers read from %s\n", n, m_rutaEstado.c_str());
  }

  void generar() {
    m_salida = std::fopen(m_rutaEstado.c_str(), "a+");
    if (!m_salida) {
      std::perror(m_rutaEstado.c_str());
      std::exit(1);
    }
    // A run stopped in the middle of a line leaves it unfinished: the next answer starts anew.
    if (std::fseek(m_salida, -1, SEEK_END) == 0 && std::fgetc(m_salida) != '\n') std::fputc('\n', m_salida);
    for (const auto& [clave, jugadas] : m_capas.back()) {
      const Posicion p = *Posicion::desdeClave(clave);
      if (rival::resultadoPorReglas(p)) continue;
      const auto it = m_estado.find(clave);
      if (it != m_estado.end() && (it->second.tipo == 'R' || it->second.tope >= m_opciones.tope)) continue;
      m_pendientes.push_back({clave, jugadas});
    }
    std::fprintf(stderr, "ply %d: %zu positions, %zu to prove on %d threads\n", m_opciones.hasta,
                 m_capas.back().size(), m_pendientes.size(), m_opciones.hilos);
    m_inicio = std::chrono::steady_clock::now();
    std::vector<std::thread> hilos;
    for (int i = 0; i < m_opciones.hilos; ++i) hilos.emplace_back([this] { trabajar(); });
    {
      std::unique_lock bloqueo(m_cerrojo);
      while (!m_fin.wait_for(bloqueo, kCadaCuanto, [this] { return m_activos == 0 && m_empezados; })) {
        bloqueo.unlock();
        escribirTabla();
        bloqueo.lock();
      }
    }
    for (std::thread& h : hilos) h.join();
    std::fclose(m_salida);
  }

  // The proven positions of the last ply, and every earlier one its children settle.
  void escribirTabla() {
    std::map<std::uint64_t, int> conocidas;
    {
      std::lock_guard bloqueo(m_cerrojo);
      for (const auto& [clave, e] : m_estado)
        if (e.tipo == 'R') conocidas[clave] = e.resultado;
    }
    const auto valor = [&](const Posicion& p) -> std::optional<int> {
      if (const auto r = rival::resultadoPorReglas(p)) return r;
      if (const auto it = conocidas.find(comun::canonica(p)); it != conocidas.end()) return it->second;
      return std::nullopt;
    };
    std::vector<std::size_t> porCapa(m_capas.size());
    for (std::size_t n = m_capas.size() - 1; n-- > 0;) {
      for (const auto& [clave, jugadas] : m_capas[n]) {
        const Posicion p = *Posicion::desdeClave(clave);
        if (rival::resultadoPorReglas(p)) continue;
        // A win when one move leaves the opponent lost; else, once every move is known, the best
        // of what they leave.
        int mejor = -1;
        bool todas = true;
        for (int c = 1; c <= Posicion::kColumnas && mejor != 1; ++c) {
          if (!p.puedeJugar(c)) continue;
          Posicion q = p;
          q.jugar(c);
          if (const auto v = valor(q)) mejor = std::max(mejor, -*v);
          else todas = false;
        }
        if (mejor == 1 || todas) conocidas[clave] = mejor;
      }
    }
    std::vector<rival::Apertura> entradas;
    for (const auto& [clave, r] : conocidas) {
      const Posicion p = *Posicion::desdeClave(clave);
      if (p.jugadas() > m_opciones.hasta || rival::resultadoPorReglas(p)) continue;
      entradas.push_back({clave, 0, r});
      ++porCapa[static_cast<std::size_t>(p.jugadas())];
    }
    comun::escribirEntradas(m_rutaTabla, rival::kCabeceraDeResultados, entradas, rival::resumenFnv);
    for (std::size_t n = 0; n < m_capas.size(); ++n)
      std::fprintf(stderr, "  ply %zu: %zu of %zu positions in the table\n", n, porCapa[n], m_capas[n].size());
  }

private:
  void trabajar() {
    {
      std::lock_guard bloqueo(m_cerrojo);
      ++m_activos;
      m_empezados = true;
    }
    Motor motor(1, m_opciones.bits, 10);
    // A count, not the clock: a run niced beside other work gets little of the processor, and
    // a clock would mark positions unsolved that a quiet machine proves.
    const auto tope = static_cast<std::uint64_t>(m_opciones.tope * 1e6);
    for (;;) {
      const std::size_t desde = m_siguiente.fetch_add(kPorTanda);
      if (desde >= m_pendientes.size()) break;
      for (std::size_t i = desde; i < std::min(desde + kPorTanda, m_pendientes.size()); ++i) {
        const auto& [clave, jugadas] = m_pendientes[i];
        const double t0 = segundosDeEsteHilo();
        const auto r = motor.resultado(*Posicion::desdeClave(clave), std::chrono::hours(24 * 365), tope);
        const Estado e = r ? Estado{'R', *r, 0} : Estado{'S', 0, m_opciones.tope};
        const double segundos = segundosDeEsteHilo() - t0;
        std::lock_guard bloqueo(m_cerrojo);
        m_estado[clave] = e;
        std::fprintf(m_salida, "%016llx %s %c %d %.0f %.2f\n", static_cast<unsigned long long>(clave), jugadas.c_str(),
                     e.tipo, e.resultado, e.tope, segundos);
        std::fflush(m_salida);
        if (++m_hechas % 500 == 0 || e.tipo == 'S')
          std::fprintf(stderr, "%zu of %zu proven (%s %c), %.0f s in all\n", m_hechas, m_pendientes.size(),
                       jugadas.c_str(), e.tipo, comun::segundosDesde(m_inicio));
      }
    }
    std::lock_guard bloqueo(m_cerrojo);
    if (--m_activos == 0) m_fin.notify_all();
  }

  std::string m_rutaEstado, m_rutaTabla;
  comun::Opciones m_opciones;
  std::vector<std::vector<std::pair<std::uint64_t, std::string>>> m_capas;
  std::unordered_map<std::uint64_t, Estado> m_estado;
  std::vector<std::pair<std::uint64_t, std::string>> m_pendientes;
  std::atomic<std::size_t> m_siguiente{0};
  std::mutex m_cerrojo;
  std::condition_variable m_fin;
  int m_activos = 0;
  bool m_empezados = false;
  std::size_t m_hechas = 0;
  std::chrono::steady_clock::time_point m_inicio;
  std::FILE* m_salida = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s <state file> <table> [--hasta PLY] [--tope MILLIONS] [--bits N] [--hilos N] [--solo-tabla]\n",
                 argv[0]);
    return 2;
  }
  const auto o = comun::leerOpciones(argc, argv, 3, "--solo-tabla", {.hasta = 8, .tope = 4000, .bits = 29, .hilos = 2});
  if (!o) return 2;
  Generador generador(argv[1], argv[2], *o);
  generador.leerEstado();
  if (!o->solo) generador.generar();
  generador.escribirTabla();
  return 0;
}
