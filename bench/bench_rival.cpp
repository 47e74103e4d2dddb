// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The computer opponent's strength and speed: level 5's opening book, its thinking time per
// move, the share of its moves proven to keep the game's result, per colour, against an
// opponent of random moves and against levels 1 to 4, and each level against the one below.
// The games run side by side, one a core.
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <random>
#include <functional>
#include <string>
#include <thread>
#include <unordered_set>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "rival/motor/Aperturas.h"
#include "rival/motor/Motor.h"
#include "rival/motor/Resultados.h"
#include "rival/motor/Revision.h"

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

// Every position a game reaches after 0 to `hasta` moves, a position and its mirror image once.
std::vector<std::vector<Posicion>> posicionesHasta(int hasta) {
  std::vector<std::vector<Posicion>> capas(static_cast<std::size_t>(hasta) + 1);
  std::vector<std::unordered_set<std::uint64_t>> vistas(capas.size());
  const auto visitar = [&](auto&& self, const Posicion& p) -> void {
    const auto n = static_cast<std::size_t>(p.jugadas());
    if (!vistas[n].insert(std::min(p.clave(), p.claveReflejada())).second) return;
    capas[n].push_back(p);
    if (p.jugadas() == hasta) return;
    for (int c = 1; c <= Posicion::kColumnas; ++c) {
      if (!p.puedeJugar(c) || p.esGanadora(c)) continue;
      Posicion q = p;
      q.jugar(c);
      self(self, q);
    }
  };
  visitar(visitar, Posicion{});
  return capas;
}

enum class Resultado { Gana, Tablas, Pierde };

// Level 5's moves in the games measured: time, and whether each was proven to keep the result.
struct Movimientos {
  std::vector<double> ms;
  int probados = 0;

  // Whether the move was proven.
  bool anotar(const Motor& m, double s) {
    ms.push_back(s * 1000);
    const bool probado = m.informe().exacta || m.informe().resultado.has_value();
    probados += probado;
    return probado;
  }
  double porcentaje() const { return ms.empty() ? 100 : 100.0 * probados / double(ms.size()); }
  void sumar(const Movimientos& o) {
    ms.insert(ms.end(), o.ms.begin(), o.ms.end());
    probados += o.probados;
  }
};

// Games 0 to n - 1, each on its own engines and seeds, one a core at a time: the figures are
// those of one game a core, as on a player's machine with one game running.
void jugarEnParalelo(int n, const char* que, const std::function<void(int)>& juego) {
  const int hilos = std::max(1, std::min(n, static_cast<int>(std::thread::hardware_concurrency())));
  std::atomic<int> siguiente{0}, hechas{0};
  std::vector<std::thread> v;
  for (int h = 0; h < hilos; ++h)
    v.emplace_back([&] {
      for (int i; (i = siguiente++) < n;) {
        juego(i);
        std::fprintf(stderr, "\r%s: game %d/%d", que, ++hechas, n);
      }
    });
  for (std::thread& t : v) t.join();
  std::fprintf(stderr, "\n");
}

// A player: an engine at a level, or random moves (level 0).
struct Jugador {
  Motor* motor;
  int nivel;
  std::mt19937_64* azar;

  int elegir(const Posicion& p) const {
    if (nivel > 0) return motor->elegirColumna(p, nivel);
    int c;
    do c = static_cast<int>((*azar)() % 7) + 1;
    while (!p.puedeJugar(c));
    return c;
  }
};

// One game; the result is yellow's. Level 5's moves go to `movimientos`.
Resultado partida(const Jugador& amarillo, const Jugador& rojo, Movimientos* movimientos, std::string& jugadas) {
  Posicion p;
  while (!p.llena()) {
    const Jugador& j = p.turnoAmarillo() ? amarillo : rojo;
    const auto t0 = std::chrono::steady_clock::now();
    const int c = j.elegir(p);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!p.puedeJugar(c)) {
      std::fprintf(stderr, "level %d played the full or missing column %d after %s\n", j.nivel, c, jugadas.c_str());
      std::exit(2);
    }
    if (j.nivel == 5 && movimientos && !movimientos->anotar(*j.motor, s))
      std::fprintf(stderr, "\nlevel 5's move after %s was not proven (%.0f ms)\n", jugadas.c_str(), s * 1000);
    const bool amarilla = p.turnoAmarillo();
    p.jugar(c);
    jugadas += static_cast<char>('0' + c);
    if (p.ganoElUltimo()) return amarilla ? Resultado::Gana : Resultado::Pierde;
  }
  return Resultado::Tablas;
}

struct Marcador {
  int gana = 0, tablas = 0, pierde = 0;
  void contar(Resultado r) { (r == Resultado::Gana ? gana : r == Resultado::Tablas ? tablas : pierde)++; }
  QString texto() const { return QStringLiteral("%1 won, %2 drawn, %3 lost").arg(gana).arg(tablas).arg(pierde); }
};

// `fuerte` against `debil` over `partidas` games with each colour; the score is `fuerte`'s.
// Engines of levels below 5 keep a smaller table, as many are made. Game i's chance and
// `fuerte`'s engine take the seeds given plus i.
std::array<Marcador, 2> enfrentar(int fuerte, int debil, int partidas, std::array<Movimientos, 2>* movimientos,
                                  const char* que, std::uint64_t semillaAzar = 3000, std::uint64_t semillaFuerte = 1000) {
  std::vector<Resultado> resultados(static_cast<std::size_t>(2 * partidas));
  std::vector<Movimientos> movs(resultados.size());
  jugarEnParalelo(2 * partidas, que, [&](int i) {
    const bool fuerteAmarillo = i % 2 == 0;
    std::mt19937_64 azar(semillaAzar + static_cast<std::uint64_t>(i));
    Motor a(semillaFuerte + static_cast<std::uint64_t>(i), fuerte == 5 ? Motor::kBitsTablaExacta : 20, fuerte == 5 ? Motor::kBitsTablaHeuristica : 14);
    Motor b(2000 + i, 20, 14);
    const Jugador jf{&a, fuerte, &azar}, jd{&b, debil, &azar};
    std::string jugadas;
    Movimientos* mov = &movs[static_cast<std::size_t>(i)];
    Resultado r = fuerteAmarillo ? partida(jf, jd, mov, jugadas) : partida(jd, jf, mov, jugadas);
    if (!fuerteAmarillo) r = r == Resultado::Gana ? Resultado::Pierde : r == Resultado::Pierde ? Resultado::Gana : r;
    resultados[static_cast<std::size_t>(i)] = r;
    if (fuerte == 5 && r == Resultado::Pierde)
      std::fprintf(stderr, "\nlevel 5 lost moving %s: %s\n", fuerteAmarillo ? "first" : "second", jugadas.c_str());
  });
  std::array<Marcador, 2> m;
  for (std::size_t i = 0; i < resultados.size(); ++i) {
    m[i % 2].contar(resultados[i]);
    if (movimientos) (*movimientos)[i % 2].sumar(movs[i]);
  }
  return m;
}

// The seconds the generator spent on the answers in its state file (the last field of each).
// The seconds a generator's state file records, the last of `campos` fields a whole line.
double segundosDeGeneracion(const QString& estado, int campos) {
  QFile f(QStringLiteral(ZAFRENA_SOURCE_DIR "/") + estado);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  double s = 0;
  while (!f.atEnd()) {
    const QList<QByteArray> linea = f.readLine().trimmed().split(' ');
    if (linea.size() >= campos) s += linea.last().toDouble();
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const int partidas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  bool bien = true;

  {
    int porColor[2] = {0, 0};
    for (std::size_t i = 0; i < rival::aperturasEnLibro(); ++i) {
      const auto p = Posicion::desdeClave(rival::aperturaEnLibro(i).clave);
      if (p) ++porColor[p->turnoAmarillo() ? 0 : 1];
    }
    bench::rowInfo(QStringLiteral("Rival book: positions for yellow"), porColor[0], QString());
    bench::rowInfo(QStringLiteral("Rival book: positions for red"), porColor[1], QString());
    bench::rowInfo(QStringLiteral("Rival book: size"), (8 + 8.0 * double(rival::aperturasEnLibro())) / 1024, QStringLiteral("KB"));
    bench::rowInfo(QStringLiteral("Rival book: generator's time in its state file"),
                   segundosDeGeneracion(QStringLiteral("tools/aperturas/estado.txt"), 7) / 60, QStringLiteral("min"));
    bench::rowInfo(QStringLiteral("Review table: positions"), double(rival::resultadosEnTabla()), QString());
    bench::rowInfo(QStringLiteral("Review table: size"), double(rival::bytesDeResultados().size()) / 1024,
                   QStringLiteral("KB"));
    const std::vector<std::vector<Posicion>> capas = posicionesHasta(rival::kJugadasDeLaTabla);
    for (std::size_t n = 0; n < capas.size(); ++n) {
      int sabidas = 0;
      for (const Posicion& p : capas[n]) sabidas += rival::resultadoSinBuscar(p).has_value();
      bench::rowInfo(QStringLiteral("Review table: positions after %1 moves known without a search (of %2)")
                         .arg(n)
                         .arg(capas[n].size()),
                     100.0 * sabidas / double(capas[n].size()), QStringLiteral("%"));
    }
    bench::rowInfo(QStringLiteral("Review table: generator's time in its state file"),
                   segundosDeGeneracion(QStringLiteral("tools/tabla/estado.txt"), 6) / 60, QStringLiteral("min"));
  }

  // Thinking time over the positions of random games, with one engine as the program keeps it.
  // Most of these are positions level 5 never meets (its own moves are random here), so the
  // share proven is for information; the one that counts is below.
  Movimientos todos;
  {
    std::mt19937_64 azar(2024);
    Motor motor(1);
    std::uint64_t nodos = 0;
    double segundos = 0;
    int exactas = 0;
    Movimientos alAzar;
    for (int i = 0; i < partidas; ++i) {
      for (const Posicion& p : posicionesDePartidaAlAzar(azar)) {
        const auto t0 = std::chrono::steady_clock::now();
        const int c = motor.elegirColumna(p, 5);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (!p.puedeJugar(c)) return 2;
        alAzar.anotar(motor, s);
        todos.anotar(motor, s);
        segundos += s;
        nodos += motor.informe().nodos;
        exactas += motor.informe().exacta;
      }
      std::fprintf(stderr, "\rrandom game %d/%d", i + 1, partidas);
    }
    std::fprintf(stderr, "\n");
    bench::rowInfo(QStringLiteral("Rival level 5: positions searched per second"), nodos / segundos / 1e6,
                   QStringLiteral("M/s"));
    bench::rowInfo(QStringLiteral("Rival level 5, any position of random games: moves proven best"),
                   100.0 * exactas / double(alAzar.ms.size()), QStringLiteral("%"));
    bench::rowInfo(QStringLiteral("Rival level 5, any position of random games: moves proven to keep the result"),
                   alAzar.porcentaje(), QStringLiteral("%"));
    const long kb = bench::statusKb(getpid(), "VmHWM");
    bench::rowAbsolute(QStringLiteral("Rival engine: peak memory, book included"), kb / 1024.0, QStringLiteral("MB"),
                       64 + 8.0 * double(rival::aperturasEnLibro()) / 1048576);
    bien = bien && kb / 1024.0 <= 64 + 8.0 * double(rival::aperturasEnLibro()) / 1048576;
  }

  // The review of finished games of random moves, each with a new reviewer as the window makes
  // one: every kind of opening, most of them far from the book's lines.
  {
    std::mt19937_64 azar(77);
    // The processor's time too: on a busy machine the clock's says more about the others.
    std::vector<double> segundos, cpu;
    int desconocidas = 0, posiciones = 0;
    for (int i = 0; i < partidas; ++i) {
      std::string jugadas;
      Posicion p;
      while (!p.llena() && (p.jugadas() == 0 || !p.ganoElUltimo())) {
        int c;
        do c = static_cast<int>(azar() % 7) + 1;
        while (!p.puedeJugar(c));
        p.jugar(c);
        jugadas += static_cast<char>('0' + c);
      }
      rival::Revisor revisor;
      const auto t0 = std::chrono::steady_clock::now();
      const std::clock_t c0 = std::clock();
      const auto r = revisor.revisar(jugadas);
      cpu.push_back(double(std::clock() - c0) / CLOCKS_PER_SEC);
      segundos.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
      if (!r) return 2;
      for (const rival::JugadaRevisada& j : r->jugadas) {
        ++posiciones;
        desconocidas += j.antes == rival::Resultado::Desconocido;
      }
      std::fprintf(stderr, "\rreview %d/%d", i + 1, partidas);
    }
    std::fprintf(stderr, "\n");
    bench::rowAbsolute(QStringLiteral("Game review of a random game: time, median of %1").arg(partidas),
                       bench::median(segundos), QStringLiteral("s"), 10);
    bench::rowAbsolute(QStringLiteral("Game review of a random game: time, 99th percentile"),
                       bench::percentile(segundos, 99), QStringLiteral("s"), 10);
    bench::rowInfo(QStringLiteral("Game review of a random game: processor time, median"), bench::median(cpu),
                   QStringLiteral("s"));
    bench::rowInfo(QStringLiteral("Game review of a random game: processor time, 99th percentile"),
                   bench::percentile(cpu, 99), QStringLiteral("s"));
    bench::rowInfo(QStringLiteral("Game review of a random game: positions not yet known"),
                   100.0 * desconocidas / std::max(1, posiciones), QStringLiteral("%"));
    // After the engine's own figure: the peak is the engine's and the review's together.
    const long kb = bench::statusKb(getpid(), "VmHWM");
    bench::rowAbsolute(QStringLiteral("Game review: peak memory, with an engine beside it"), kb / 1024.0,
                       QStringLiteral("MB"), 200);
  }

  // Level 5 in each colour: against random moves (every kind of position it can meet, the
  // first moves above all), then against each weaker level.
  std::array<Movimientos, 2> propios;
  const std::array<Marcador, 2> contraAzar = enfrentar(5, 0, partidas, &propios, "level 5 against random moves", 4000, 5000);
  const std::array<QString, 2> quien{QStringLiteral("moving first"), QStringLiteral("moving second")};
  std::array<Movimientos, 2> contraNiveles;
  std::array<std::array<Marcador, 2>, 5> marcadores{};
  for (const int nivel : {1, 2, 3, 4})
    marcadores[static_cast<std::size_t>(nivel)] =
        enfrentar(5, nivel, partidas, &contraNiveles, qPrintable(QStringLiteral("level 5 against level %1").arg(nivel)));
  for (std::size_t color = 0; color < 2; ++color) {
    bench::rowText(QStringLiteral("Rival level 5 %1 against random moves").arg(quien[color]), contraAzar[color].texto(),
                   color == 0 ? QStringLiteral("all won") : QStringLiteral("none lost"),
                   color == 0 ? contraAzar[color].gana == partidas : contraAzar[color].pierde == 0);
    bench::rowText(QStringLiteral("Rival level 5 %1 against random moves: moves proven to keep the result").arg(quien[color]),
                   QStringLiteral("%1 %").arg(propios[color].porcentaje(), 0, 'f', 1), QStringLiteral("100 %"),
                   propios[color].probados == static_cast<int>(propios[color].ms.size()));
    for (const int nivel : {1, 2, 3, 4}) {
      const Marcador& m = marcadores[static_cast<std::size_t>(nivel)][color];
      bench::rowText(QStringLiteral("Rival level 5 %1 against level %2").arg(quien[color]).arg(nivel), m.texto(),
                     color == 0 ? QStringLiteral("all won") : QStringLiteral("none lost"),
                     color == 0 ? m.gana == partidas : m.pierde == 0);
      bien = bien && (color == 0 ? m.gana == partidas : m.pierde == 0);
    }
    bench::rowText(QStringLiteral("Rival level 5 %1 against levels 1-4: moves proven to keep the result").arg(quien[color]),
                   QStringLiteral("%1 %").arg(contraNiveles[color].porcentaje(), 0, 'f', 1), QStringLiteral("100 %"),
                   contraNiveles[color].probados == static_cast<int>(contraNiveles[color].ms.size()));
    std::vector<double> ms = propios[color].ms;
    ms.insert(ms.end(), contraNiveles[color].ms.begin(), contraNiveles[color].ms.end());
    todos.ms.insert(todos.ms.end(), ms.begin(), ms.end());
    bench::rowAbsolute(QStringLiteral("Rival level 5 %1: move time, median of %2 moves").arg(quien[color]).arg(ms.size()),
                       bench::median(ms), QStringLiteral("ms"), 1000);
    bench::rowAbsolute(QStringLiteral("Rival level 5 %1: move time, 99th percentile").arg(quien[color]),
                       bench::percentile(ms, 99), QStringLiteral("ms"), 1000);
  }
  bench::rowAbsolute(QStringLiteral("Rival level 5: move time over all %1 moves measured, 99th percentile").arg(todos.ms.size()),
                     bench::percentile(todos.ms, 99), QStringLiteral("ms"), 1000);
  bien = bien && bench::percentile(todos.ms, 99) <= 1000;

  // Each level against the one below: it should win most games in both colours.
  for (const int nivel : {2, 3, 4}) {
    const auto m = enfrentar(nivel, nivel - 1, partidas, nullptr, qPrintable(QStringLiteral("level %1 against level %2").arg(nivel).arg(nivel - 1)));
    for (std::size_t color = 0; color < 2; ++color) {
      const bool mayoria = 2 * m[color].gana > partidas;
      bench::rowText(QStringLiteral("Rival level %1 %2 against level %3").arg(nivel).arg(quien[color]).arg(nivel - 1),
                     m[color].texto(), QStringLiteral("most won"), mayoria);
      bien = bien && mayoria;
    }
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
