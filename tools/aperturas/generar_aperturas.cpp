// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes level 5's opening book (src/rival/motor/Aperturas.bin) for one colour: from that
// colour's first positions, ply by ply, a move proven to keep each position's result, then the
// same for the position after every reply of the opponent's, until a new engine proves the
// position on its own within a count of searched positions it covers within a move's time.
// The state file keeps every answer as it is found, so a run can be stopped and continued;
// the book is written from it. See tools/README.md.
//
//   generar_aperturas <state file> <book> (amarillo|rojo) [--hasta PLY] [--tope SECONDS]
//                     [--bits N] [--solo-libro]
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "comun/Entradas.h"
#include "rival/motor/Aperturas.h"
#include "rival/motor/Motor.h"

using rival::Apertura;
using rival::Motor;
using rival::Posicion;
using namespace std::chrono_literals;

namespace {

// What a fresh engine, with the program's own table, must prove a position within to be left
// to the search.
constexpr std::uint64_t kNodosPorSiSola = rival::kNodosFueraDelLibro;
// A position left to the search records this limit, in thousands; one left under another
// limit, or proven in one orientation only (the first runs), is checked again.
constexpr double kMilesPorSiSola = kNodosPorSiSola / 1'000.0;

struct Estado {
  char tipo = 0;  // 'E' in the book, 'H' left to the search, 'S' unsolved within `tope` seconds
  int resultado = 0;
  int columna = 0;  // for the smaller of the key and the mirror's
  double tope = 0;  // 'S': the seconds tried; 'H': the limit it was proven within, in thousands
};

using comun::canonica;
using comun::segundosDesde;

// The column in the position's own orientation from one stored for the canonical key.
int columnaPropia(const Posicion& p, int columna) {
  return canonica(p) == p.clave() ? columna : Posicion::kColumnas + 1 - columna;
}

class Generador {
public:
  Generador(const char* estado, const char* libro, int bits, double tope)
      : m_rutaEstado(estado), m_rutaLibro(libro), m_motor(1, bits, 10), m_tope(tope) {}

  // The book written before: its positions need no new proof.
  void leerLibro() {
    for (const Apertura& a : comun::leerEntradas(m_rutaLibro, rival::kCabeceraDeAperturas))
      m_estado[a.clave] = {'E', a.resultado, a.columna, 0};
  }

  bool leerEstado() {
    std::FILE* f = std::fopen(m_rutaEstado.c_str(), "r");
    if (!f) return true;  // a first run
    char linea[256];
    int n = 0;
    while (std::fgets(linea, sizeof linea, f)) {
      unsigned long long clave = 0;
      char tipo = 0;
      int resultado = 0, columna = 0;
      double tope = 0;
      char jugadas[64];
      // A line cut short by a stopped run is read as far as it is whole, or not at all.
      const int campos = std::sscanf(linea, "%llx %63s %c %d %d %lf", &clave, jugadas, &tipo, &resultado, &columna, &tope);
      if (campos < 3 || !Posicion::desdeClave(clave)) continue;
      if (tipo == 'E' && campos >= 5 && columna >= 1 && columna <= 7 && resultado >= -1 && resultado <= 1)
        m_estado[clave] = {'E', resultado, columna, 0};
      else if (tipo == 'H')
        m_estado[clave] = {'H', 0, 0, tope};  // the first runs wrote 0 there, then 1
      else if (tipo == 'S' && campos >= 6)
        m_estado[clave] = {'S', 0, 0, tope};
      else
        continue;
      ++n;
    }
    std::fclose(f);
    std::fprintf(stderr, "%d answers read from %s\n", n, m_rutaEstado.c_str());
    return true;
  }

  // Ply by ply from `raices`, the positions with `propio` to move (0 yellow, 1 red).
  void generar(std::vector<std::string> raices, int hasta) {
    m_salida = std::fopen(m_rutaEstado.c_str(), "a");
    if (!m_salida) {
      std::perror(m_rutaEstado.c_str());
      std::exit(1);
    }
    const auto inicio = std::chrono::steady_clock::now();
    std::vector<std::string> nivel = std::move(raices);
    while (!nivel.empty() && static_cast<int>(nivel.front().size()) <= hasta) {
      const int ply = static_cast<int>(nivel.front().size());
      std::map<std::uint64_t, std::string> siguiente;
      int enLibro = 0, solas = 0, sinResolver = 0;
      for (std::size_t i = 0; i < nivel.size(); ++i) {
        const std::string& jugadas = nivel[i];
        const Posicion p = *Posicion::desdeJugadas(jugadas);
        const Estado e = decidir(p, jugadas);
        std::fprintf(stderr, "ply %d [%zu/%zu] %-14s %s (%.0f s in all)\n", ply, i + 1, nivel.size(),
                     jugadas.empty() ? "-" : jugadas.c_str(), describir(e).c_str(), segundosDesde(inicio));
        if (e.tipo == 'H') ++solas;
        if (e.tipo == 'S') ++sinResolver;
        if (e.tipo != 'E') continue;
        ++enLibro;
        const int c = columnaPropia(p, e.columna);
        if (p.esGanadora(c)) continue;
        Posicion q = p;
        q.jugar(c);
        for (int d = 1; d <= Posicion::kColumnas; ++d) {
          if (!q.puedeJugar(d) || q.esGanadora(d)) continue;
          Posicion s = q;
          s.jugar(d);
          if (s.llena()) continue;
          siguiente.emplace(canonica(s), jugadas + static_cast<char>('0' + c) + static_cast<char>('0' + d));
        }
      }
      escribirLibro();
      std::fprintf(stderr, "ply %d done: %d in the book, %d left to the search, %d unsolved; %.0f s in all\n", ply,
                   enLibro, solas, sinResolver, segundosDesde(inicio));
      nivel.clear();
      for (auto& [clave, jugadas] : siguiente) nivel.push_back(std::move(jugadas));
      std::sort(nivel.begin(), nivel.end());
    }
    std::fclose(m_salida);
  }

  void escribirLibro() const {
    std::vector<Apertura> entradas;
    for (const auto& [clave, e] : m_estado)
      if (e.tipo == 'E') entradas.push_back({clave, e.columna, e.resultado});
    comun::escribirEntradas(m_rutaLibro, rival::kCabeceraDeAperturas, entradas);
  }

private:
  static std::string describir(const Estado& e) {
    char t[96];
    if (e.tipo == 'E')
      std::snprintf(t, sizeof t, "%s, plays %d", e.resultado > 0 ? "wins" : e.resultado < 0 ? "loses" : "draws", e.columna);
    else if (e.tipo == 'H')
      std::snprintf(t, sizeof t, "left to the search");
    else
      std::snprintf(t, sizeof t, "unsolved within %.0f s", e.tope);
    return t;
  }

  // The position's answer: from the state when known, else found and recorded.
  Estado decidir(const Posicion& p, const std::string& jugadas) {
    const std::uint64_t clave = canonica(p);
    if (const auto it = m_estado.find(clave); it != m_estado.end()) {
      const Estado& e = it->second;
      if (e.tipo == 'E' || (e.tipo == 'S' && e.tope >= m_tope) || (e.tipo == 'H' && e.tope == kMilesPorSiSola))
        return e;
    }
    const auto t0 = std::chrono::steady_clock::now();
    // The opponent's last move was the book's winning one: this position is lost, whatever
    // is played, and needs no proof.
    bool perdida = false;
    if (!jugadas.empty()) {
      const Posicion q = *Posicion::desdeJugadas(jugadas.substr(0, jugadas.size() - 1));
      const auto it = m_estado.find(canonica(q));
      perdida = it != m_estado.end() && it->second.tipo == 'E' && it->second.resultado == 1 &&
                columnaPropia(q, it->second.columna) == jugadas.back() - '0';
    }
    Estado e;
    {
      // With a table as fresh as a new game's, and as the game meets it: in either
      // orientation, as the search's count differs between the two.
      const auto probada = [](const Posicion& q) { return Motor(1).probar(q, 24h, kNodosPorSiSola).has_value(); };
      if (comun::enAmbasOrientaciones(p, probada)) e = {'H', 0, 0, kMilesPorSiSola};
    }
    if (!e.tipo) {
      std::optional<Motor::Prueba> prueba;
      if (perdida) prueba = Motor::Prueba{-1, 0};
      else prueba = m_motor.probar(p, std::chrono::milliseconds(static_cast<long long>(m_tope * 1000)));
      if (!prueba) {
        e = {'S', 0, 0, m_tope};
      } else {
        int columna = prueba->columna;
        if (prueba->resultado < 0) {
          // Every move loses: the one that loses slowest when the search can tell within a
          // few seconds, else the one the deepest search prefers.
          m_motor.setTiempo(1s);
          columna = m_motor.elegirColumna(p, 4);
          if (const auto valor = m_motor.resolver(p, 2s)) {
            for (int c = 1; c <= Posicion::kColumnas; ++c) {
              if (!p.puedeJugar(c)) continue;
              Posicion q = p;
              q.jugar(c);
              if (q.puedeGanarYa()) continue;
              if (const auto v = m_motor.resolver(q, 2s); v && -*v == *valor) {
                columna = c;
                break;
              }
            }
          }
        }
        e = {'E', prueba->resultado, columnaPropia(p, columna), 0};
      }
    }
    m_estado[clave] = e;
    std::fprintf(m_salida, "%016llx %s %c %d %d %.0f %.1f\n", static_cast<unsigned long long>(clave),
                 jugadas.empty() ? "-" : jugadas.c_str(), e.tipo, e.resultado, e.columna, e.tope, segundosDesde(t0));
    std::fflush(m_salida);
    return e;
  }

  std::string m_rutaEstado, m_rutaLibro;
  Motor m_motor;
  double m_tope;
  std::map<std::uint64_t, Estado> m_estado;
  std::FILE* m_salida = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4 || (std::strcmp(argv[3], "amarillo") != 0 && std::strcmp(argv[3], "rojo") != 0)) {
    std::fprintf(stderr,
                 "usage: %s <state file> <book> (amarillo|rojo) [--hasta PLY] [--tope SECONDS] [--bits N] [--solo-libro]\n",
                 argv[0]);
    return 2;
  }
  const auto o = comun::leerOpciones(argc, argv, 4, "--solo-libro", {});
  if (!o) return 2;
  Generador generador(argv[1], argv[2], o->bits, o->tope);
  generador.leerLibro();
  generador.leerEstado();
  if (!o->solo) {
    std::vector<std::string> raices;
    if (std::strcmp(argv[3], "amarillo") == 0) raices.push_back("");
    else
      for (const char c : std::string("1234567")) raices.push_back(std::string(1, c));
    generador.generar(raices, o->hasta);
  }
  generador.escribirLibro();
  return 0;
}
