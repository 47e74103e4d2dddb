// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the review's table of results (src/rival/motor/Resultados.bin): ply by ply from the
// empty board, every position a game can reach (a position and its mirror image once), where
// neither the opening book nor the review's own bounded search tells who wins, proven with a
// large table. The state file keeps every answer as it is found, so a run can be stopped and
// continued; the table is written from it. See tools/README.md.
//
//   generar_tabla <state file> <table> [--hasta PLY] [--tope SECONDS] [--bits N] [--solo-tabla]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "comun/Entradas.h"
#include "rival/motor/Aperturas.h"
#include "rival/motor/Motor.h"
#include "rival/motor/Resultados.h"
#include "rival/motor/Revision.h"

using rival::Motor;
using rival::Posicion;
using rival::Revisor;
using namespace std::chrono_literals;

namespace {

// A position left to the review's search records its limit in thousands; one left under
// another limit is checked again.
constexpr double kMilesDelRevisor = Revisor::kNodosPorPosicion / 1'000.0;

struct Estado {
  char tipo = 0;  // 'R' in the table, 'H' left to the search, 'S' unsolved within `tope` seconds
  int resultado = 0;
  double tope = 0;  // 'S': the seconds tried; 'H': the limit it was proven within, in thousands
};

class Generador {
public:
  Generador(const char* estado, const char* tabla, int bits, double tope)
      : m_rutaEstado(estado), m_rutaTabla(tabla), m_motor(1, bits, 10), m_tope(tope) {}

  // The table written before: its positions need no new proof.
  void leerTabla() {
    for (const rival::Apertura& a : comun::leerEntradas(m_rutaTabla, rival::kCabeceraDeResultados))
      m_estado[a.clave] = {'R', a.resultado, 0};
  }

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
      // A line cut short by a stopped run is read as far as it is whole, or not at all.
      const int campos = std::sscanf(linea, "%llx %63s %c %d %lf", &clave, jugadas, &tipo, &resultado, &tope);
      if (campos < 5 || !Posicion::desdeClave(clave)) continue;
      if (tipo == 'R' && resultado >= -1 && resultado <= 1) m_estado[clave] = {'R', resultado, 0};
      else if (tipo == 'H' || tipo == 'S') m_estado[clave] = {tipo, 0, tope};
      else continue;
      ++n;
    }
    std::fclose(f);
    std::fprintf(stderr, "%d answers read from %s\n", n, m_rutaEstado.c_str());
  }

  void generar(int hasta) {
    m_salida = std::fopen(m_rutaEstado.c_str(), "a");
    if (!m_salida) {
      std::perror(m_rutaEstado.c_str());
      std::exit(1);
    }
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::string> nivel{""};
    for (int ply = 0; ply <= hasta && !nivel.empty(); ++ply) {
      std::map<std::uint64_t, std::string> siguiente;
      int nuevas = 0, deInmediato = 0, enTabla = 0, solas = 0, sinResolver = 0;
      for (std::size_t i = 0; i < nivel.size(); ++i) {
        const std::string& jugadas = nivel[i];
        const Posicion p = *Posicion::desdeJugadas(jugadas);
        const auto t0 = std::chrono::steady_clock::now();
        const auto [e, nueva] = decidir(p, jugadas);
        nuevas += nueva;
        deInmediato += e.tipo == 0;
        enTabla += e.tipo == 'R';
        solas += e.tipo == 'H';
        sinResolver += e.tipo == 'S';
        if (nueva)
          std::fprintf(stderr, "ply %d [%zu/%zu] %-12s %c %d (%.1f s; %.0f s in all)\n", ply, i + 1, nivel.size(),
                       jugadas.empty() ? "-" : jugadas.c_str(), e.tipo, e.resultado, comun::segundosDesde(t0),
                       comun::segundosDesde(inicio));
        // Every move a game may make, a missed four included; a full board or a four ends it.
        for (int c = 1; c <= Posicion::kColumnas; ++c) {
          if (!p.puedeJugar(c) || p.esGanadora(c)) continue;
          Posicion q = p;
          q.jugar(c);
          if (!q.llena()) siguiente.emplace(comun::canonica(q), jugadas + static_cast<char>('0' + c));
        }
      }
      escribirTabla();
      std::fprintf(stderr,
                   "ply %d done: %zu positions, %d answered now; %d settled at once (a four, the book), %d in the "
                   "table, %d left to the search, %d unsolved; %.0f s in all\n",
                   ply, nivel.size(), nuevas, deInmediato, enTabla, solas, sinResolver, comun::segundosDesde(inicio));
      nivel.clear();
      for (auto& [clave, jugadas] : siguiente) nivel.push_back(std::move(jugadas));
    }
    std::fclose(m_salida);
  }

  void escribirTabla() const {
    std::vector<rival::Apertura> entradas;
    // A position the book has come to hold since needs no entry.
    for (const auto& [clave, e] : m_estado)
      if (e.tipo == 'R' && !rival::buscarApertura(*Posicion::desdeClave(clave))) entradas.push_back({clave, 0, e.resultado});
    comun::escribirEntradas(m_rutaTabla, rival::kCabeceraDeResultados, entradas);
  }

private:
  // The position's answer, and whether it was found now. A position the review settles at
  // once (a four to make, the book's) has none (kind 0) and is not recorded.
  std::pair<Estado, bool> decidir(const Posicion& p, const std::string& jugadas) {
    if (p.puedeGanarYa() || rival::buscarApertura(p)) return {{}, false};
    const std::uint64_t clave = comun::canonica(p);
    if (const auto it = m_estado.find(clave); it != m_estado.end()) {
      const Estado& e = it->second;
      if (e.tipo == 'R' || (e.tipo == 'S' && e.tope >= m_tope) || (e.tipo == 'H' && e.tope == kMilesDelRevisor))
        return {e, false};
    }
    const auto t0 = std::chrono::steady_clock::now();
    Estado e;
    // As the review meets it: a table of the review's size, the review's count.
    const auto probada = [](const Posicion& q) {
      return Motor(1, Revisor::kBitsTabla).resultado(q, 24h, Revisor::kNodosPorPosicion).has_value();
    };
    if (comun::enAmbasOrientaciones(p, probada)) {
      e = {'H', 0, kMilesDelRevisor};
    } else if (const auto r = m_motor.resultado(p, std::chrono::milliseconds(static_cast<long long>(m_tope * 1000)))) {
      e = {'R', *r, 0};
    } else {
      e = {'S', 0, m_tope};
    }
    m_estado[clave] = e;
    std::fprintf(m_salida, "%016llx %s %c %d %.0f %.1f\n", static_cast<unsigned long long>(clave),
                 jugadas.empty() ? "-" : jugadas.c_str(), e.tipo, e.resultado, e.tope, comun::segundosDesde(t0));
    std::fflush(m_salida);
    return {e, true};
  }

  std::string m_rutaEstado, m_rutaTabla;
  Motor m_motor;
  double m_tope;
  std::map<std::uint64_t, Estado> m_estado;
  std::FILE* m_salida = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <state file> <table> [--hasta PLY] [--tope SECONDS] [--bits N] [--solo-tabla]\n",
                 argv[0]);
    return 2;
  }
  const auto o = comun::leerOpciones(argc, argv, 3, "--solo-tabla", {.hasta = 8, .tope = 60});
  if (!o) return 2;
  Generador generador(argv[1], argv[2], o->bits, o->tope);
  generador.leerTabla();
  generador.leerEstado();
  if (!o->solo) generador.generar(o->hasta);
  generador.escribirTabla();
  return 0;
}
