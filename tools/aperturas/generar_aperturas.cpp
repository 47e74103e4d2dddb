// Writes the engine's opening table (src/rival/motor/Aperturas.inc): from the empty board, a
// move for yellow proven to keep the game won, then the same for every position each reply of
// red's leads to, until the engine proves the position on its own within a fraction of its
// thinking time. See tools/README.md.
//
//   generar_aperturas <output file> [bits of the exact table, 27 by default: 1 GiB]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "rival/motor/Motor.h"

using rival::Motor;
using rival::Posicion;
using namespace std::chrono_literals;

namespace {

// A position the engine proves within this time is left to it: a move may take four times as
// long, and the exact search gets most of that.
constexpr auto kPorSiSola = 200ms;
constexpr int kOrden[] = {4, 3, 5, 2, 6, 1, 7};

std::string reflejar(const std::string& jugadas) {
  std::string r = jugadas;
  for (char& c : r) c = static_cast<char>('0' + Posicion::kColumnas + 1 - (c - '0'));
  return r;
}

class Generador {
public:
  explicit Generador(int bitsTabla) : m_motor(1, bitsTabla, 10) {}

  struct Entrada {
    int columna;
    std::string jugadas;
  };
  const std::map<std::uint64_t, Entrada>& tabla() const { return m_tabla; }

  // Yellow is to move and, but for the empty board, known to win. False when no move of
  // yellow's keeps a win.
  bool generar(const Posicion& p, const std::string& jugadas) {
    const std::uint64_t clave = p.clave();
    const std::uint64_t reflejada = p.claveReflejada();
    const std::uint64_t canonica = std::min(clave, reflejada);
    if (m_tabla.count(canonica)) return true;
    if (p.jugadas() > 0 && seResuelveSolo(p, jugadas)) return true;
    for (const int c : kOrden) {
      if (!p.puedeJugar(c)) continue;
      Posicion q = p;
      q.jugar(c);
      if (!p.esGanadora(c)) {
        if (q.puedeGanarYa()) continue;
        const auto t0 = std::chrono::steady_clock::now();
        const auto r = m_motor.resultado(q, 24h);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::fprintf(stderr, "%-10s %d: red %s (%.1f s)\n", jugadas.c_str(), c,
                     !r ? "unsolved" : *r < 0 ? "loses" : *r > 0 ? "wins" : "draws", s);
        if (!r || *r != -1) continue;
      }
      const bool directa = canonica == clave;
      m_tabla[canonica] = {directa ? c : Posicion::kColumnas + 1 - c, directa ? jugadas : reflejar(jugadas)};
      if (p.esGanadora(c)) return true;
      for (int d = 1; d <= Posicion::kColumnas; ++d) {
        if (!q.puedeJugar(d)) continue;
        Posicion s = q;
        s.jugar(d);
        if (!generar(s, jugadas + static_cast<char>('0' + c) + static_cast<char>('0' + d))) return false;
      }
      return true;
    }
    return false;
  }

private:
  // With a table as fresh as a new game's.
  static bool seResuelveSolo(const Posicion& p, const std::string& jugadas) {
    Motor motor(1);
    const auto r = motor.resultado(p, kPorSiSola);
    if (r && *r != 1) {
      std::fprintf(stderr, "%s: yellow should win here, the engine says %d\n", jugadas.c_str(), *r);
      std::exit(1);
    }
    return r.has_value();
  }

  Motor m_motor;
  std::map<std::uint64_t, Entrada> m_tabla;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <output file> [bits of the exact table]\n", argv[0]);
    return 2;
  }
  const int bits = argc > 2 ? std::atoi(argv[2]) : 27;
  if (bits < 20 || bits > 30) {
    std::fprintf(stderr, "the table's bits go from 20 to 30\n");
    return 2;
  }
  Generador generador(bits);
  if (!generador.generar(Posicion{}, "")) {
    std::fprintf(stderr, "no winning first move found\n");
    return 1;
  }
  std::FILE* f = std::fopen(argv[1], "w");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(f, "// Written by tools/aperturas/generar_aperturas; do not edit. Each line: the smaller of\n"
                  "// the position's key and its mirror's, yellow's move there, and the moves reaching it.\n");
  for (const auto& [clave, e] : generador.tabla())
    std::fprintf(f, "{0x%016llxULL, %d},  // %s\n", static_cast<unsigned long long>(clave), e.columna,
                 e.jugadas.empty() ? "empty board" : e.jugadas.c_str());
  if (std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(stderr, "%zu positions written to %s\n", generador.tabla().size(), argv[1]);
  return 0;
}
