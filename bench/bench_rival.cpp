// The computer opponent's strength and speed: level 5's thinking time per move over every
// position of random games, the positions it searches per second, and its score against
// levels 1 and 3.
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "rival/motor/Motor.h"

using rival::Motor;
using rival::Posicion;

namespace {

// Every position of a game of random moves in which a move is still to be made.
std::vector<Posicion> posicionesDePartidaAlAzar(std::mt19937_64& azar) {
  std::vector<Posicion> v;
  Posicion p;
  while (!p.llena() && (p.jugadas() == 0 || !p.ganoElUltimo())) {
    v.push_back(p);
    int c;
    do c = static_cast<int>(azar() % 7) + 1;
    while (!p.puedeJugar(c));
    p.jugar(c);
  }
  return v;
}

enum class Resultado { Gana, Tablas, Pierde };

// One game between two engines; the result is the first player's, the columns played (1 to 7)
// are added to `jugadas`.
Resultado partida(Motor& primero, int nivelPrimero, Motor& segundo, int nivelSegundo, std::string& jugadas) {
  Posicion p;
  while (!p.llena()) {
    const bool mueveElPrimero = p.turnoAmarillo();
    const int c = mueveElPrimero ? primero.elegirColumna(p, nivelPrimero) : segundo.elegirColumna(p, nivelSegundo);
    if (!p.puedeJugar(c)) {
      std::fprintf(stderr, "level %d played the full or missing column %d\n", mueveElPrimero ? nivelPrimero : nivelSegundo, c);
      std::exit(2);
    }
    p.jugar(c);
    jugadas += static_cast<char>('0' + c);
    if (p.ganoElUltimo()) return mueveElPrimero ? Resultado::Gana : Resultado::Pierde;
  }
  return Resultado::Tablas;
}

struct Marcador {
  int gana = 0, tablas = 0, pierde = 0;
  void contar(Resultado r) { (r == Resultado::Gana ? gana : r == Resultado::Tablas ? tablas : pierde)++; }
  QString texto() const { return QStringLiteral("%1 won, %2 drawn, %3 lost").arg(gana).arg(tablas).arg(pierde); }
};

}  // namespace

int main(int argc, char** argv) {
  const int partidas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  bool bien = true;

  // Thinking time over the positions of random games, with one engine as the program keeps it.
  {
    std::mt19937_64 azar(2024);
    Motor motor(1);
    std::vector<double> ms;
    std::uint64_t nodos = 0;
    double segundos = 0;
    int exactas = 0, resueltas = 0;
    for (int i = 0; i < partidas; ++i) {
      for (const Posicion& p : posicionesDePartidaAlAzar(azar)) {
        const auto t0 = std::chrono::steady_clock::now();
        const int c = motor.elegirColumna(p, 5);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!p.puedeJugar(c)) return 2;
        ms.push_back(s * 1000);
        segundos += s;
        nodos += motor.informe().nodos;
        exactas += motor.informe().exacta;
        resueltas += motor.informe().exacta || motor.informe().resultado.has_value();
      }
      std::fprintf(stderr, "\rrandom game %d/%d", i + 1, partidas);
    }
    std::fprintf(stderr, "\n");
    bench::rowAbsolute(QStringLiteral("Rival level 5: move time, median of %1 positions").arg(ms.size()), bench::median(ms),
                       QStringLiteral("ms"), 1000);
    bench::rowAbsolute(QStringLiteral("Rival level 5: move time, 99th percentile"), bench::percentile(ms, 99),
                       QStringLiteral("ms"), 1000);
    bench::rowInfo(QStringLiteral("Rival level 5: positions searched per second"), nodos / segundos / 1e6,
                   QStringLiteral("M/s"));
    bench::rowInfo(QStringLiteral("Rival level 5: moves proven best"), 100.0 * exactas / double(ms.size()),
                   QStringLiteral("%"));
    bench::rowInfo(QStringLiteral("Rival level 5: moves proven to keep the result"),
                   100.0 * resueltas / double(ms.size()), QStringLiteral("%"));
    const long kb = bench::statusKb(getpid(), "VmHWM");
    bench::rowAbsolute(QStringLiteral("Rival engine: peak memory"), kb / 1024.0, QStringLiteral("MB"), 64);
    bien = bien && kb / 1024.0 <= 64;
    bien = bien && bench::percentile(ms, 99) <= 1000;
  }

  // Level 5 against the weaker levels, as many games moving first as moving second. A lost game
  // moving first is printed, so it can be replayed.
  for (const int nivel : {1, 3}) {
    Marcador primero, segundo;
    for (int i = 0; i < 2 * partidas; ++i) {
      Motor cinco(1000 + i);
      Motor otro(2000 + i, 10, 12);
      std::string jugadas;
      if (i % 2 == 0) {
        const Resultado r = partida(cinco, 5, otro, nivel, jugadas);
        primero.contar(r);
        if (r != Resultado::Gana) std::fprintf(stderr, "\nlevel 5 did not win moving first: %s\n", jugadas.c_str());
      } else {
        const Resultado r = partida(otro, nivel, cinco, 5, jugadas);
        segundo.contar(r == Resultado::Gana ? Resultado::Pierde : r == Resultado::Pierde ? Resultado::Gana : r);
      }
      std::fprintf(stderr, "\rlevel 5 against level %d: game %d/%d", nivel, i + 1, 2 * partidas);
    }
    std::fprintf(stderr, "\n");
    const bool todas = primero.gana == partidas;
    bench::rowText(QStringLiteral("Rival level 5 moving first against level %1").arg(nivel), primero.texto(),
                   QStringLiteral("all won"), todas);
    bench::rowText(QStringLiteral("Rival level 5 moving second against level %1").arg(nivel), segundo.texto(),
                   QStringLiteral("-"), true);
    bien = bien && todas;
  }
  // The known facts of the first move, solved from scratch with the program's own table: from
  // minutes to the better part of an hour each on a busy machine, so only when asked for with
  // ZAFRENA_BENCH_RIVAL_OPENINGS=1.
  if (qEnvironmentVariable("ZAFRENA_BENCH_RIVAL_OPENINGS") == QLatin1String("1")) {
    struct Hecho {
      const char* jugadas;
      int resultado;  // for red, who moves next
      const char* que;
    };
    for (const Hecho& h : {Hecho{"4", -1, "Rival: yellow starting in the middle column wins"},
                           Hecho{"1", 1, "Rival: yellow starting in an edge column loses"}}) {
      Motor motor(1);
      const auto t0 = std::chrono::steady_clock::now();
      const auto r = motor.resultado(*Posicion::desdeJugadas(h.jugadas), std::chrono::minutes(60));
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      const QString medido = r ? QStringLiteral("%1 in %2 s").arg(*r == -1 ? "win" : *r == 1 ? "loss" : "draw").arg(s, 0, 'f', 0)
                               : QStringLiteral("unsolved in %1 s").arg(s, 0, 'f', 0);
      bench::rowText(QString::fromLatin1(h.que), medido, h.resultado == -1 ? QStringLiteral("win") : QStringLiteral("loss"),
                     r == h.resultado);
      bien = bien && r == h.resultado;
    }
  }
  return bien ? 0 : 1;
}
