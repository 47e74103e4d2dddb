// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Eleccion.h"
#include "ParDeSesiones.h"
#include "Resultados.h"

using testing_support::kEmpate;
using testing_support::kGana;
using testing_support::kPierde;
using testing_support::ParDeSesiones;
using Copia = ParDeSesiones::Copia;
using modelo::Ficha;

// Random games between two sessions joined in memory, through the real dispatcher: clicks on
// columns by either side, take-backs, restarts and "Lag" requests with random answers, the
// window activated again, friendly and challenge games, set-ups now and then accepted on both
// sides at once. A request of the other side may cross what one side just did, texts may be
// read together, a copy reads what has arrived while it sends, and a player may drop a piece
// between two reads. After every step, once nothing is on its way, both copies must agree.
//
// Now and then a player leaves: "&Salir", the close box (the same exit) or "&Desconectar", by
// either side, once or again and again, with the question answered at random, during a game, a
// challenge, no game or while a set-up crosses; the connecting side's close timer ticks at random
// moments. A copy whose program ended is started again with the counts it stored, and the two
// connect again. A ledger of the challenges that ended says what each side must have counted.
//
// Not played here: texts other than a playing peer sends. A "Lag" crossing a take-back is left
// out too: the move sent again lands on the freed cell and no text on the wire tells it from a
// new move into that cell.

namespace {

const QString kPideAnular = QStringLiteral("El contrincate pide anular la jugada.\r\n¿Admite la petición?");
// The questions of the ways out.
const std::array<QString, 4> kPreguntasSalida{
    QStringLiteral("Esta en una partida de Reto si desconecta perderá.\r\n¿Seguro que quiere desconectar?"),
    QStringLiteral("Esta en una conexión.\r\n¿Seguro que quiere desconectar?"),
    QStringLiteral("Esta en una partida de Reto si sale perderá.\r\n¿Seguro que quiere salir?"),
    QStringLiteral("Esta en una conecxión. \r\n¿Seguro que quiere salir?")};

bool esPreguntaSalida(const QString& t) {
  return std::find(kPreguntasSalida.begin(), kPreguntasSalida.end(), t) != kPreguntasSalida.end();
}

modelo::Cuentas mas(modelo::Cuentas c, modelo::Resultado r) {
  ++c.partidas;
  ++(r == modelo::Resultado::Ganada ? c.ganadas : r == modelo::Resultado::Perdida ? c.perdidas : c.empatadas);
  return c;
}

modelo::Resultado contrario(modelo::Resultado r) {
  return r == modelo::Resultado::Ganada ? modelo::Resultado::Perdida
         : r == modelo::Resultado::Perdida ? modelo::Resultado::Ganada
                                           : modelo::Resultado::Empatada;
}

std::string texto(const modelo::Cuentas& c) {
  return std::to_string(c.partidas) + "/" + std::to_string(c.ganadas) + "/" + std::to_string(c.perdidas) + "/" +
         std::to_string(c.empatadas);
}

// Four in a row found by walking from every cell in four directions, apart from the model's
// table of lines.
bool cuatro(const modelo::Tablero& t, Ficha f) {
  constexpr std::array<std::array<int, 2>, 4> kDirecciones{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};
  for (int c = 1; c <= modelo::kColumnas; ++c)
    for (int r = 1; r <= modelo::kFilas; ++r)
      for (const auto& d : kDirecciones) {
        int n = 0;
        while (n < 4 && t.en(c + n * d[0], r + n * d[1]) == f) ++n;
        if (n == 4) return true;
      }
  return false;
}

int piezas(const modelo::Tablero& t) { return t.fichas(Ficha::Amarilla) + t.fichas(Ficha::Roja); }

Ficha propia(const Copia& c) {
  const modelo::Partida& p = c.sesion().partida();
  return p.marcaAmarilla() ? Ficha::Amarilla : p.marcaRoja() ? Ficha::Roja : Ficha::Ninguna;
}

QString dibujo(const modelo::Tablero& t) {
  QString s;
  for (int r = modelo::kFilas; r >= 1; --r) {
    for (int c = 1; c <= modelo::kColumnas; ++c) s += t.en(c, r) == Ficha::Ninguna ? QStringLiteral(".") : t.letra(c, r);
    s += QLatin1Char('\n');
  }
  return s;
}

std::array<QString, 4> comoTextos(const modelo::Cuentas& c) {
  return {QString::number(c.partidas), QString::number(c.ganadas), QString::number(c.perdidas),
          QString::number(c.empatadas)};
}

// The New Game dialog accepted with a choice ("A"/"R" colour, "A"/"R" kind), then the window
// active again: the set-up goes out.
void elegir(Copia& c, const QString& color, const QString& tipo) {
  ASSERT_TRUE(c->abrirNuevo());
  c->nuevoAbierto();
  c->nuevoAceptado(testing_support::colorDe(color), testing_support::tipoDe(tipo));
  c->activada();
}

// What a click is expected to do, judged on the board before it.
enum class Efecto { Nada, Jugada, Victoria, Empate };

class Partidas {
 public:
  explicit Partidas(unsigned semilla) : m_azar(semilla) {
    m_par.juntar = [this] { return azar(3) == 0; };
    for (Copia* c : {&m_par.anfitrion, &m_par.invitado}) {
      c->cajas.responder = [this](const QString& texto) {
        // A way out is answered as the step chose.
        if (esPreguntaSalida(texto)) return m_siSalida ? modelo::mb::Yes : modelo::mb::No;
        // Take-backs are granted more often than restarts, so games still end.
        const bool si = texto == kPideAnular ? azar(4) != 0 : azar(2) == 0;
        return si ? modelo::mb::Yes : modelo::mb::No;
      };
    }
    m_conectadoAlEmpezar = m_par.conectar();
  }

  void jugar(int pasos) {
    ASSERT_TRUE(m_conectadoAlEmpezar);
    comprobar("greeting");
    for (int n = 0; n < pasos && !::testing::Test::HasFatalFailure(); ++n) {
      m_paso = n;
      if (!m_par.unidos()) entreConexiones();
      // Careful players seldom leave, so that boards still fill up.
      else if (azar(1000) < (m_cuidadoso ? 5 : 30)) salida();
      else if (enPartida()) paso();
      else entrePartidas();
      comprobarLibro();
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << "paso " << m_paso << "; the last texts:\n" << m_par.registro();
        return;
      }
    }
  }

  // How often each kind of step happened.
  int victorias = 0, empates = 0, retosContados = 0, anulaciones = 0, reinicios = 0, lagConRespuesta = 0,
      columnasLlenas = 0, cruces = 0, jugadas = 0, clicsEntreLecturas = 0, preparacionesCruzadas = 0;
  // The ways out.
  int salirPulsado = 0, cierrePulsado = 0, desconectarPulsado = 0, respondidasSi = 0, respondidasNo = 0,
      pulsadasOtraVez = 0, salidasDeReto = 0, salidasDeAmistoso = 0, salidasSinPartida = 0, salidasConPreparacion = 0, salidasCruzadas = 0,
      ambosSalen = 0, tics = 0, programasTerminados = 0, conexiones = 0, retosAbandonados = 0, reconexionesConReloj = 0,
      conexionesRechazadas = 0;
  int lecturasAlCeder() const { return m_par.anfitrion.lecturasAlCeder + m_par.invitado.lecturasAlCeder; }
  int textosJuntados() const { return m_par.anfitrion.textosJuntados + m_par.invitado.textosJuntados; }
  int maxAnidado() const { return std::max(m_par.anfitrion.maxAnidado, m_par.invitado.maxAnidado); }

 private:
  std::mt19937 m_azar;
  ParDeSesiones m_par;
  int m_paso = 0;
  bool m_cuidadoso = false;
  bool m_conectadoAlEmpezar = false;
  // The answer to the next question of a way out.
  bool m_siSalida = false;
  // What each side must have counted so far: the host's, then the connecting side's.
  std::array<modelo::Cuentas, 2> m_libro{};

  static int indice(const Copia& c) { return c.lado() == modelo::Lado::Servidor ? 0 : 1; }
  std::array<Copia*, 2> copias() { return {&m_par.anfitrion, &m_par.invitado}; }

  void comprobarLibro() {
    for (Copia* c : copias()) {
      if (c->terminada()) continue;
      EXPECT_EQ(texto(c->sesion().ranking().propias()), texto(m_libro[static_cast<std::size_t>(indice(*c))]))
          << (c == &m_par.anfitrion ? "host" : "guest") << ", paso " << m_paso;
    }
  }

  // The connecting side's close timer ticks, when it runs.
  bool tic(Copia& c) {
    if (c.terminada() || !c.vista.vigilando) return false;
    m_par.nota(c.lado() == modelo::Lado::Servidor ? "host's timer ticks" : "guest's timer ticks");
    ++tics;
    c->vigilarCierre();
    return true;
  }

  // ---------------------------------------------------------------- leaving

  // What one leave step saw of each side: the side's own end of a challenge (its leave, or
  // its winning or drawing move), whether it left the connection, whether it asked to exit.
  struct Parte {
    std::optional<modelo::Resultado> propio;
    bool dejo = false;
    bool pidioSalir = false;
  };
  std::array<Parte, 2> m_lados;

  // A click whose end of a challenge the test foresees from the clicker's board.
  void pulsarPrevisto(Copia& c, int col) {
    const modelo::Partida& p = c->partida();
    Parte& l = m_lados[static_cast<std::size_t>(indice(c))];
    if (p.turno() && p.retoEnMarcha() && !l.propio) {
      modelo::Tablero t = c->tablero();
      if (t.soltar(col, propia(c))) {
        if (cuatro(t, propia(c))) l.propio = modelo::Resultado::Ganada;
        else if (piezas(t) == modelo::kColumnas * modelo::kFilas) l.propio = modelo::Resultado::Empatada;
      }
    }
    c->pulsarTablero(col);
  }

  // One press of a way out, answered si when a question comes.
  void pulsarSalida(Copia& c, int como, bool si) {
    Parte& l = m_lados[static_cast<std::size_t>(indice(c))];
    const bool enReto = c->partida().retoEnMarcha();
    const std::size_t cajas = c.cajas.shown.size();
    m_siSalida = si;
    static constexpr std::array<const char*, 3> kComo{"Salir", "the close box", "Desconectar"};
    m_par.nota(std::string(c.lado() == modelo::Lado::Servidor ? "host" : "guest") + " presses " +
               kComo[static_cast<std::size_t>(como)] + (si ? ", would answer Yes" : ", would answer No"));
    if (como == 2) {
      ++desconectarPulsado;
      c->desconectar();
    } else {
      ++(como == 0 ? salirPulsado : cierrePulsado);
      c->salir();
    }
    bool pregunto = false;
    for (std::size_t i = cajas; i < c.cajas.shown.size(); ++i) {
      pregunto = pregunto || esPreguntaSalida(c.cajas.shown[i].text);
    }
    // An exit asks, or ends the program, unless the player already chose to exit.
    if (como != 2 && !pregunto && !c.terminada()) {
      EXPECT_TRUE(l.pidioSalir) << "an exit that did nothing, paso " << m_paso;
    }
    if (pregunto) ++(si ? respondidasSi : respondidasNo);
    if (pregunto && si) {
      l.dejo = true;
      if (como != 2) l.pidioSalir = true;
      if (enReto && !l.propio) {
        ++retosAbandonados;
        l.propio = modelo::Resultado::Perdida;
      }
    }
    if (c.terminada()) {
      ++programasTerminados;
      l.dejo = true;
    }
  }

  // One read by either copy, the timers ticking now and then between reads.
  void leerUno() {
    Copia& c = alAzar();
    if (!c.leer()) m_par.otra(c).leer();
    for (Copia* d : copias())
      if (azar(4) == 0) tic(*d);
  }

  void salida() {
    const modelo::Cuentas antesA = m_par.anfitrion->ranking().propias();
    const modelo::Cuentas antesI = m_par.invitado->ranking().propias();
    m_lados = {};
    const bool reto = m_par.anfitrion->partida().retoEnMarcha();
    ++(reto ? salidasDeReto : enPartida() ? salidasDeAmistoso : salidasSinPartida);

    // A random moment: a move or a set-up on its way, or half of an exchange read.
    Copia& sale = alAzar();
    if (azar(2) == 0) {
      if (enPartida()) {
        ++salidasCruzadas;
        pulsarPrevisto(conTurno(), columnaPara(conTurno()));
      } else {
        ++salidasConPreparacion;
        Copia& prepara = alAzar();
        elegirAlAzar(prepara);
        if (azar(3) == 0) elegirAlAzar(m_par.otra(prepara));
      }
      for (int k = azar(3); k > 0 && !m_par.quieto(); --k) leerUno();
    }

    // Pressed once or again and again; now and then the other player leaves as well.
    const int veces = azar(3) == 0 ? 2 + azar(3) : 1;
    for (int k = 0; k < veces; ++k) {
      Copia& c = k > 0 && azar(4) == 0 ? m_par.otra(sale) : sale;
      if (c.terminada()) continue;
      if (k > 0) ++(&c == &sale ? pulsadasOtraVez : ambosSalen);
      pulsarSalida(c, azar(3), azar(3) != 0);
      for (int r = azar(3); r > 0 && !m_par.quieto(); --r) leerUno();
      if (::testing::Test::HasFatalFailure()) return;
    }

    ASSERT_TRUE(m_par.entregarTodo([this] { return azar(2) == 0; },
                                   [this] {
                                     for (Copia* d : copias())
                                       if (azar(4) == 0) tic(*d);
                                   }))
        << "paso " << m_paso;
    // The timer keeps ticking while it runs: it either ends the program or stops. Now and then
    // the next connection is made before it ticks.
    const bool tictac = azar(4) != 0;
    for (Copia* c : copias())
      for (int n = 0; tictac && n < 3 && tic(*c); ++n) {
      }

    SCOPED_TRACE(::testing::Message() << "leave, paso " << m_paso);
    for (Copia* c : copias()) {
      if (!tictac) break;
      const Parte& l = m_lados[static_cast<std::size_t>(indice(*c))];
      if (l.pidioSalir) {
        EXPECT_TRUE(c->terminada()) << "a player who chose to exit still has the program running";
      }
      // A timer still ticking only waits for a closed caption to stop; it must not be waiting to
      // end a program later.
      EXPECT_FALSE(c->vista.vigilando && !c->terminada() && c->sesion().salirAlCerrar()) << "the exit is still pending";
    }
    // Both copies know the connection ended, or neither left it.
    ASSERT_EQ(m_par.anfitrion.socketAbierto(), m_par.invitado.socketAbierto());
    if (m_lados[0].dejo || m_lados[1].dejo) {
      EXPECT_FALSE(m_par.anfitrion.socketAbierto()) << "a leave left the connection open";
    }
    if (m_par.anfitrion.socketAbierto()) {
      EXPECT_TRUE(m_par.unidos());
      comprobar("a way out refused");
    } else {
      for (Copia* c : copias()) {
        if (!c->terminada()) {
          EXPECT_FALSE(c->sesion().conectado());
        }
      }
    }

    // The ledger: a side's own end of a challenge is its count; a side that did not end it counts
    // the opposite from the other's message, unless it had left the connection and never read
    // it. Nothing else is counted.
    const std::array<modelo::Cuentas, 2> antes{antesA, antesI};
    for (std::size_t x = 0; x < 2; ++x) {
      const Parte& l = m_lados[x];
      const Parte& otro = m_lados[1 - x];
      std::optional<modelo::Resultado> esperado = l.propio;
      if (!esperado && otro.propio) esperado = contrario(*otro.propio);
      modelo::Cuentas antesX = antes[x];
      const Copia& c = x == 0 ? m_par.anfitrion : m_par.invitado;
      const modelo::Cuentas ahora = c.terminada() ? c.guardadas() : c.sesion().ranking().propias();
      if (esperado && !l.propio && l.dejo && ahora == antesX) esperado.reset();
      const modelo::Cuentas debe = esperado ? mas(antesX, *esperado) : antesX;
      EXPECT_EQ(texto(ahora), texto(debe)) << (x == 0 ? "host" : "guest") << " counted the challenge wrongly";
      if (esperado) m_libro[x] = mas(m_libro[x], *esperado);
      // What an ended program stored is what it counted.
      if (c.terminada()) {
        EXPECT_EQ(texto(c.guardadas()), texto(m_libro[x]));
      }
    }
    retosContados += (m_lados[0].propio || m_lados[1].propio) ? 1 : 0;
  }

  // The connection ended: ended programs start again with their stored counts, the timer of a
  // program that waits ticks (or not yet), and the two connect again.
  void entreConexiones() {
    ASSERT_TRUE(m_par.quieto());
    for (Copia* c : copias()) {
      if (azar(2) != 0)
        for (int n = 0; n < 3 && tic(*c); ++n) {
        }
      if (c->terminada()) {
        c->arrancar();
        EXPECT_EQ(texto(c->sesion().ranking().propias()), texto(m_libro[static_cast<std::size_t>(indice(*c))]));
      }
      if (c->vista.vigilando) ++reconexionesConReloj;
    }
    ++conexiones;
    if (!m_par.conectar()) {
      // A program on its way out takes no new connection: its timer ends it, and it starts again.
      ++conexionesRechazadas;
      bool esperaba = false;
      for (Copia* c : copias()) {
        for (int n = 0; n < 3 && tic(*c); ++n) esperaba = true;
        if (c->terminada()) c->arrancar();
      }
      ASSERT_TRUE(esperaba) << "paso " << m_paso << ": the two could not connect again";
      ASSERT_TRUE(m_par.conectar()) << "paso " << m_paso << ": the two could not connect again";
    }
    comprobar("connected again");
  }

  int azar(int n) { return static_cast<int>(m_azar() % static_cast<unsigned>(n)); }
  Copia& alAzar() { return azar(2) == 0 ? m_par.anfitrion : m_par.invitado; }
  bool enPartida() const {
    return m_par.anfitrion.sesion().partida().hayPartida() || m_par.invitado.sesion().partida().hayPartida();
  }
  Copia& conTurno() { return m_par.anfitrion->partida().turno() ? m_par.anfitrion : m_par.invitado; }

  // With clics, now and then the player whose turn it is drops a piece between two reads.
  void entregar(bool clics = false) {
    const auto clic = [this] {
      Copia& c = alAzar();
      if (azar(8) != 0 || !c->partida().turno() || !c->partida().hayPartida()) return;
      ++clicsEntreLecturas;
      c->pulsarTablero(columnaPara(c));
    };
    ASSERT_TRUE(m_par.entregarTodo([this] { return azar(2) == 0; }, clics ? std::function<void()>(clic) : nullptr))
        << "paso " << m_paso;
  }

  // Nothing that is not a new game sends anything between games; then one side sets one up.
  void entrePartidas() {
    Copia& c = alAzar();
    switch (azar(6)) {
      case 0:
        c->pulsarTablero(azar(8));
        break;
      case 1:
        c->pedirAnular();
        c->pedirRehacer();
        c->pedirLag();
        break;
      case 2:
        // The New Game dialog cancelled.
        ASSERT_TRUE(c->abrirNuevo());
        c->nuevoAbierto();
        c->nuevoCancelado();
        c->activada();
        break;
      default: {
        elegirAlAzar(c);
        // Careful players avoid completing a line and never ask for a restart, so that
        // boards also fill up.
        m_cuidadoso = azar(3) == 0;
        if (azar(4) == 0) {
          // The other player accepts the dialog too before the first set-up arrives.
          ++preparacionesCruzadas;
          elegirAlAzar(m_par.otra(c));
        }
        entregar();
        ASSERT_TRUE(enPartida());
        comprobar("set-up");
        return;
      }
    }
    EXPECT_TRUE(m_par.quieto()) << "paso " << m_paso << ": something was sent between games";
    entregar();
    comprobar("between games");
  }

  void elegirAlAzar(Copia& c) {
    elegir(c, azar(2) == 0 ? QStringLiteral("A") : QStringLiteral("R"),
           azar(3) == 0 ? QStringLiteral("R") : QStringLiteral("A"));
  }

  int columnaPara(Copia& c) {
    if (!m_cuidadoso) return 1 + azar(modelo::kColumnas);
    std::vector<int> seguras;
    for (int col = 1; col <= modelo::kColumnas; ++col) {
      modelo::Tablero t = c->tablero();
      if (t.soltar(col, propia(c)) && !cuatro(t, propia(c))) seguras.push_back(col);
    }
    if (seguras.empty()) return 1 + azar(modelo::kColumnas);
    return seguras[static_cast<std::size_t>(azar(static_cast<int>(seguras.size())))];
  }

  // A request, a click out of turn or the window activated again, by the side that waits.
  void deLaOtra(Copia& c) {
    switch (azar(5)) {
      case 0:
        c->pulsarTablero(1 + azar(modelo::kColumnas));
        break;
      case 1:
        if (!m_cuidadoso) c->pedirRehacer();
        break;
      case 2:
        c->activada();
        break;
      case 3:
        if (!m_par.otra(c)->tablero().jugadaLag().isEmpty()) ++lagConRespuesta;
        c->pedirLag();
        break;
      default:
        c->pedirAnular();
        break;
    }
  }

  void paso() {
    Copia& mueve = conTurno();
    Copia& espera = m_par.otra(mueve);
    const modelo::Cuentas antesA = m_par.anfitrion->ranking().propias();
    const modelo::Cuentas antesI = m_par.invitado->ranking().propias();
    const bool reto = mueve->partida().esReto();
    const int accion = azar(100);
    if (accion < 70) {
      const int col = columnaPara(mueve);
      // One request of the other side may cross the move, but not a "Lag" with a take-back.
      const int cruce = azar(5) == 0 ? azar(4) : -1;
      if (cruce >= 0) {
        ++cruces;
        if (cruce == 0) {
          if (!m_cuidadoso) espera->pedirRehacer();
        } else if (cruce == 1) {
          espera->activada();
        } else if (cruce == 2) {
          if (!mueve->tablero().jugadaLag().isEmpty()) ++lagConRespuesta;
          espera->pedirLag();
        } else {
          espera->pedirAnular();
        }
        clic(mueve, col, reto, /*juzgar=*/false);
        if (cruce == 2 && azar(2) == 0) {
          // Asked again while the move is on its way: the mover sends it a second time.
          if (!mueve->tablero().jugadaLag().isEmpty()) ++lagConRespuesta;
          espera->pedirLag();
        }
      } else {
        clic(mueve, col, reto, /*juzgar=*/true);
      }
      if (cruce != 2 && azar(6) == 0) {
        // The mover asks at once to take the move back.
        mueve->pedirAnular();
      }
    } else if (accion < 80) {
      deLaOtra(espera);
    } else if (accion < 88) {
      // The side that moved last asks for the take-back, after its move arrived.
      if (mueve->tablero().ultimaJugada().isEmpty()) return;
      const QString ultima = mueve->tablero().ultimaJugada();
      const int concedidas = mueve.cajas.vistas(kPideAnular);
      espera->pedirAnular();
      entregar();
      if (!reto && mueve.cajas.vistas(kPideAnular) > concedidas && mueve->tablero().ultimaJugada().isEmpty()) {
        ++anulaciones;
        const modelo::Casilla k = *modelo::Casilla::leer(ultima);
        EXPECT_EQ(mueve->tablero().en(k.columna, k.fila), Ficha::Ninguna);
        EXPECT_TRUE(espera->partida().turno());
      }
    } else if (accion < 92 && !m_cuidadoso) {
      alAzar()->pedirRehacer();
      entregar();
      if (!enPartida()) ++reinicios;
    } else {
      alAzar()->activada();
    }
    entregar(/*clics=*/true);
    comprobarCuentas(antesA, antesI, reto);
    comprobar("step");
  }

  void clic(Copia& mueve, int col, bool reto, bool juzgar) {
    Copia& espera = m_par.otra(mueve);
    const Ficha f = propia(mueve);
    modelo::Tablero despues = mueve->tablero();
    Efecto e = Efecto::Nada;
    if (despues.soltar(col, f)) {
      e = cuatro(despues, f) ? Efecto::Victoria : piezas(despues) == modelo::kColumnas * modelo::kFilas ? Efecto::Empate
                                                                                                       : Efecto::Jugada;
    }
    // The boxes a game's end shows: the mover's, then the other side's.
    const QString& cajaPropia = e == Efecto::Victoria ? kGana : kEmpate;
    const QString& cajaOtra = e == Efecto::Victoria ? kPierde : kEmpate;
    const int antesPropia = mueve.cajas.vistas(cajaPropia), antesOtra = espera.cajas.vistas(cajaOtra);
    const modelo::Cuentas antes = mueve->ranking().propias();
    const std::size_t enviadosAntes = espera.pendientes().size();

    mueve->pulsarTablero(col);

    if (e == Efecto::Nada) {
      ++columnasLlenas;
      EXPECT_EQ(espera.pendientes().size(), enviadosAntes) << "a full column sends nothing";
      EXPECT_TRUE(mueve->partida().turno());
      return;
    }
    ++jugadas;
    if (!juzgar) return;
    entregar();
    SCOPED_TRACE(::testing::Message() << "paso " << m_paso << ", columna " << col << "\n"
                                      << dibujo(despues).toStdString());
    if (e == Efecto::Jugada) {
      for (int c = 1; c <= modelo::kColumnas; ++c)
        for (int r = 1; r <= modelo::kFilas; ++r) ASSERT_EQ(mueve->tablero().en(c, r), despues.en(c, r));
      EXPECT_TRUE(espera->partida().turno());
      return;
    }
    ++(e == Efecto::Victoria ? victorias : empates);
    EXPECT_EQ(mueve.cajas.vistas(cajaPropia), antesPropia + 1);
    EXPECT_EQ(espera.cajas.vistas(cajaOtra), antesOtra + 1);
    EXPECT_FALSE(enPartida());
    // The mover's count of the result; the other side's is checked against it after the step.
    const int uno = reto ? 1 : 0;
    const modelo::Cuentas ahora = mueve->ranking().propias();
    EXPECT_EQ(ahora.partidas - antes.partidas, uno);
    EXPECT_EQ(e == Efecto::Victoria ? ahora.ganadas - antes.ganadas : ahora.empatadas - antes.empatadas, uno);
  }

  // Whatever ended in this step, each copy counted it once and as the other's opposite.
  void comprobarCuentas(const modelo::Cuentas& antesA, const modelo::Cuentas& antesI, bool reto) {
    const modelo::Cuentas a = m_par.anfitrion->ranking().propias(), i = m_par.invitado->ranking().propias();
    const int partidas = a.partidas - antesA.partidas;
    EXPECT_EQ(i.partidas - antesI.partidas, partidas) << "paso " << m_paso;
    EXPECT_LE(partidas, reto ? 1 : 0) << "paso " << m_paso;
    EXPECT_EQ(a.ganadas - antesA.ganadas, i.perdidas - antesI.perdidas) << "paso " << m_paso;
    EXPECT_EQ(a.perdidas - antesA.perdidas, i.ganadas - antesI.ganadas) << "paso " << m_paso;
    EXPECT_EQ(a.empatadas - antesA.empatadas, i.empatadas - antesI.empatadas) << "paso " << m_paso;
    EXPECT_EQ(partidas, (a.ganadas - antesA.ganadas) + (a.perdidas - antesA.perdidas) + (a.empatadas - antesA.empatadas))
        << "paso " << m_paso;
    retosContados += partidas;
    // Found each other's opposite, the result goes into the ledger.
    if (partidas == 1) {
      const modelo::Resultado r = a.ganadas > antesA.ganadas   ? modelo::Resultado::Ganada
                                  : a.perdidas > antesA.perdidas ? modelo::Resultado::Perdida
                                                                 : modelo::Resultado::Empatada;
      m_libro[0] = mas(m_libro[0], r);
      m_libro[1] = mas(m_libro[1], contrario(r));
    }
  }

  void comprobar(const char* tras) {
    SCOPED_TRACE(::testing::Message() << tras << ", paso " << m_paso);
    ASSERT_TRUE(m_par.quieto());
    const modelo::Sesion& a = m_par.anfitrion.sesion();
    const modelo::Sesion& i = m_par.invitado.sesion();
    const modelo::Tablero& ta = a.tablero();
    const modelo::Tablero& ti = i.tablero();

    for (int c = 1; c <= modelo::kColumnas; ++c) {
      int alto = 0;
      for (int r = 1; r <= modelo::kFilas; ++r) {
        ASSERT_EQ(ta.en(c, r), ti.en(c, r)) << "columna " << c << ", fila " << r << "\n"
                                            << dibujo(ta).toStdString() << "\n"
                                            << dibujo(ti).toStdString();
        if (ta.en(c, r) == Ficha::Ninguna) continue;
        ASSERT_EQ(alto, r - 1) << "a floating piece at " << c << r << "\n" << dibujo(ta).toStdString();
        alto = r;
      }
      ASSERT_EQ(ta.altura(c), alto) << "columna " << c;
      ASSERT_EQ(ti.altura(c), alto) << "columna " << c;
    }
    EXPECT_EQ(ta.ultimaJugada(), ti.ultimaJugada());

    const modelo::Partida& pa = a.partida();
    const modelo::Partida& pi = i.partida();
    EXPECT_EQ(pa.enCurso(), pi.enCurso());
    EXPECT_EQ(pa.activa(), pi.activa());
    EXPECT_EQ(pa.tipo(), pi.tipo());
    ASSERT_EQ(pa.hayPartida(), pi.hayPartida());
    if (pa.hayPartida()) {
      ASSERT_NE(pa.marcaAmarilla(), pa.marcaRoja()) << "one mark on each side";
      ASSERT_EQ(pa.marcaAmarilla(), pi.marcaRoja());
      ASSERT_EQ(pa.marcaRoja(), pi.marcaAmarilla());
      ASSERT_NE(pa.turno(), pi.turno()) << "exactly one side has the turn";
      // Yellow moves first and the turn alternates, take-backs included.
      const int amarillas = ta.fichas(Ficha::Amarilla), rojas = ta.fichas(Ficha::Roja);
      ASSERT_TRUE(amarillas == rojas || amarillas == rojas + 1) << dibujo(ta).toStdString();
      const bool amarillaMueve = amarillas == rojas;
      EXPECT_EQ(pa.turno(), pa.marcaAmarilla() == amarillaMueve);
      EXPECT_FALSE(cuatro(ta, Ficha::Amarilla) || cuatro(ta, Ficha::Roja)) << "a line that ended no game";
      for (const modelo::Tablero* t : {&ta, &ti}) {
        // Only the move still waiting for its answer can be sent again, and it is on the board.
        if (t->jugadaLag().isEmpty()) continue;
        EXPECT_EQ(t->jugadaLag(), t->ultimaJugada());
      }
    } else {
      EXPECT_EQ(piezas(ta), 0) << dibujo(ta).toStdString();
      EXPECT_FALSE(pa.enCurso());
    }

    // Each side shows the other's counts as the other holds them.
    EXPECT_EQ(a.ranking().contrario(), comoTextos(i.ranking().propias()));
    EXPECT_EQ(i.ranking().contrario(), comoTextos(a.ranking().propias()));
  }
};

}  // namespace

class PartidasAlAzar : public ::testing::TestWithParam<unsigned> {};

TEST_P(PartidasAlAzar, LasDosCopiasCoinciden) {
  const unsigned semilla = GetParam();
  SCOPED_TRACE(::testing::Message() << "semilla " << semilla);
  Partidas p(semilla);
  p.jugar(4000);
  // Every kind of step is recorded; the mix must reach each but the last two, which not every
  // seed reaches (a focused test covers them).
  const std::pair<const char*, int> pasos[] = {
      {"victorias", p.victorias}, {"empates", p.empates}, {"retosContados", p.retosContados},
      {"anulaciones", p.anulaciones}, {"reinicios", p.reinicios}, {"lagConRespuesta", p.lagConRespuesta},
      {"columnasLlenas", p.columnasLlenas}, {"cruces", p.cruces}, {"jugadas", p.jugadas},
      {"clicsEntreLecturas", p.clicsEntreLecturas}, {"preparacionesCruzadas", p.preparacionesCruzadas},
      {"lecturasAlCeder", p.lecturasAlCeder()}, {"textosJuntados", p.textosJuntados()},
      {"salirPulsado", p.salirPulsado}, {"cierrePulsado", p.cierrePulsado},
      {"desconectarPulsado", p.desconectarPulsado}, {"respondidasSi", p.respondidasSi},
      {"respondidasNo", p.respondidasNo}, {"pulsadasOtraVez", p.pulsadasOtraVez},
      {"salidasDeReto", p.salidasDeReto}, {"salidasDeAmistoso", p.salidasDeAmistoso},
      {"salidasSinPartida", p.salidasSinPartida}, {"salidasConPreparacion", p.salidasConPreparacion},
      {"salidasCruzadas", p.salidasCruzadas}, {"ambosSalen", p.ambosSalen}, {"tics", p.tics},
      {"programasTerminados", p.programasTerminados}, {"conexiones", p.conexiones},
      {"retosAbandonados", p.retosAbandonados},
      {"reconexionesConReloj", p.reconexionesConReloj}, {"conexionesRechazadas", p.conexionesRechazadas}};
  const std::size_t noSiempre = 2;
  for (std::size_t k = 0; k < std::size(pasos); ++k) {
    RecordProperty(pasos[k].first, pasos[k].second);
    if (k + noSiempre < std::size(pasos)) {
      EXPECT_GT(pasos[k].second, 0) << pasos[k].first;
    }
  }
  // A read inside a send queues what it reads while a read is under way: yields nest once.
  EXPECT_LE(p.maxAnidado(), 2);
}

INSTANTIATE_TEST_SUITE_P(Semillas, PartidasAlAzar, ::testing::Values(11u, 2024u, 90210u));

// ---------------------------------------------------------------- take-backs that cross a move

namespace {

const QString kRechazado = QStringLiteral("No a sido aceptado el retroceso de la jugada.");

// The guest plays yellow in a friendly game and has played 31.
void primeraJugada(ParDeSesiones& par) {
  par.conectar();
  elegir(par.anfitrion, QStringLiteral("R"), QStringLiteral("A"));
  ASSERT_TRUE(par.entregarTodo());
  par.invitado->pulsarTablero(3);
  ASSERT_TRUE(par.entregarTodo());
}

// Then red has answered 41.
void dosJugadas(ParDeSesiones& par) {
  primeraJugada(par);
  par.anfitrion->pulsarTablero(4);
  ASSERT_TRUE(par.entregarTodo());
  ASSERT_EQ(par.invitado->tablero().ultimaJugada(), QStringLiteral("41"));
}

void mismoTablero(const ParDeSesiones& par, const QString& esperado) {
  EXPECT_EQ(dibujo(par.anfitrion.sesion().tablero()), esperado);
  EXPECT_EQ(dibujo(par.invitado.sesion().tablero()), esperado);
  EXPECT_NE(par.anfitrion.sesion().partida().turno(), par.invitado.sesion().partida().turno());
}

}  // namespace

struct CruceCase {
  const char* name;
  std::function<void(ParDeSesiones&)> jugar;
  int preguntasAnfitrion, preguntasInvitado;  // take-back questions asked on each side
  int rechazosAnfitrion, rechazosInvitado;    // refusals received on each side
  const char* tablero;
};
void PrintTo(const CruceCase& c, std::ostream* os) { *os << c.name; }

class AnulacionCruzada : public ::testing::TestWithParam<CruceCase> {};

TEST_P(AnulacionCruzada, SoloSeConcedeLaQueNombraLaUltimaJugada) {
  const CruceCase& c = GetParam();
  ParDeSesiones par;
  c.jugar(par);
  ASSERT_TRUE(par.entregarTodo());
  EXPECT_EQ(par.anfitrion.cajas.vistas(kPideAnular), c.preguntasAnfitrion);
  EXPECT_EQ(par.invitado.cajas.vistas(kPideAnular), c.preguntasInvitado);
  EXPECT_EQ(par.anfitrion.cajas.vistas(kRechazado), c.rechazosAnfitrion);
  EXPECT_EQ(par.invitado.cajas.vistas(kRechazado), c.rechazosInvitado);
  mismoTablero(par, QString::fromLatin1(c.tablero));
  // Red moves next in both.
  EXPECT_TRUE(par.anfitrion->partida().turno());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, AnulacionCruzada,
    ::testing::Values(
        // Red asks to take 41 back just as yellow moves: yellow reads the request while it sends
        // its move and refuses it unasked, since the last move is now its own.
        CruceCase{"ConUnaJugadaEnCamino",
                  [](ParDeSesiones& par) {
                    dosJugadas(par);
                    par.anfitrion->pedirAnular();
                    par.invitado->pulsarTablero(3);
                  },
                  0, 0, 1, 0, ".......\n.......\n.......\n.......\n..a....\n..ar...\n"},
        // Yellow asks to take 31 back as red moves, then red asks for its 41: red refuses the
        // first while it sends 41, yellow grants the second.
        CruceCase{"DosPeticionesCruzadas",
                  [](ParDeSesiones& par) {
                    primeraJugada(par);
                    par.invitado->pedirAnular();
                    par.anfitrion->pulsarTablero(4);
                    par.anfitrion->pedirAnular();
                  },
                  0, 1, 0, 1, ".......\n.......\n.......\n.......\n.......\n..a....\n"}),
    [](const auto& i) { return std::string(i.param.name); });

// Both players accept the dialog at once; the guest reads the host's set-up while it sends its
// colour. The host's game stands on both sides, its kind included.
TEST(PreparacionCruzada, LaDelAnfitrionQuedaEntera) {
  ParDeSesiones par;
  par.conectar();
  elegir(par.anfitrion, QStringLiteral("A"), QStringLiteral("R"));
  elegir(par.invitado, QStringLiteral("R"), QStringLiteral("A"));
  ASSERT_TRUE(par.entregarTodo());
  const modelo::Partida& a = par.anfitrion.sesion().partida();
  const modelo::Partida& i = par.invitado.sesion().partida();
  EXPECT_TRUE(a.marcaAmarilla() && !a.marcaRoja());
  EXPECT_TRUE(i.marcaRoja() && !i.marcaAmarilla());
  EXPECT_EQ(a.tipo(), modelo::Tipo::Reto);
  EXPECT_EQ(i.tipo(), modelo::Tipo::Reto);
  EXPECT_TRUE(a.turno());
  EXPECT_FALSE(i.turno());
}

// ---------------------------------------------------------------- leaves that cross

namespace {

// A challenge with the host playing yellow: three pieces each in columns 1 and 2, the host to
// move, column 1 winning.
void retoAPuntoDeGanar(ParDeSesiones& par) {
  ASSERT_TRUE(par.conectar());
  elegir(par.anfitrion, QStringLiteral("A"), QStringLiteral("R"));
  ASSERT_TRUE(par.entregarTodo());
  for (int n = 0; n < 3; ++n) {
    par.anfitrion->pulsarTablero(1);
    ASSERT_TRUE(par.entregarTodo());
    par.invitado->pulsarTablero(2);
    ASSERT_TRUE(par.entregarTodo());
  }
  ASSERT_TRUE(par.anfitrion->partida().turno() && par.anfitrion->partida().retoEnMarcha());
}

void responderSi(ParDeSesiones& par) {
  for (ParDeSesiones::Copia* c : {&par.anfitrion, &par.invitado}) {
    c->cajas.responder = [](const QString&) { return modelo::mb::Yes; };
  }
}

}  // namespace

struct SalidaCruzadaCase {
  const char* name;
  std::function<void(ParDeSesiones&)> cruzar;
  modelo::Cuentas anfitrion, invitado;  // the counts after it, from none
  bool anfitrionTermina, invitadoTermina;
};
void PrintTo(const SalidaCruzadaCase& c, std::ostream* os) { *os << c.name; }

class SalidaCruzada : public ::testing::TestWithParam<SalidaCruzadaCase> {};

// Each side counts a challenge once, and a player who chose to exit sees the program end, when
// the two ends of the game cross on the wire.
TEST_P(SalidaCruzada, CadaLadoCuentaElRetoUnaVez) {
  const SalidaCruzadaCase& c = GetParam();
  ParDeSesiones par;
  responderSi(par);
  retoAPuntoDeGanar(par);
  c.cruzar(par);
  ASSERT_TRUE(par.entregarTodo()) << par.registro();
  // The connecting side's timer ticks.
  if (!par.invitado.terminada() && par.invitado.vista.vigilando) par.invitado->vigilarCierre();
  EXPECT_EQ(texto(par.anfitrion.guardadas()), texto(c.anfitrion)) << par.registro();
  EXPECT_EQ(texto(par.invitado.guardadas()), texto(c.invitado)) << par.registro();
  EXPECT_EQ(texto(par.anfitrion->ranking().propias()), texto(c.anfitrion));
  EXPECT_EQ(texto(par.invitado->ranking().propias()), texto(c.invitado));
  EXPECT_EQ(par.anfitrion.terminada(), c.anfitrionTermina) << par.registro();
  EXPECT_EQ(par.invitado.terminada(), c.invitadoTermina) << par.registro();
  EXPECT_FALSE(par.anfitrion.socketAbierto() || par.invitado.socketAbierto());
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, SalidaCruzada,
    ::testing::Values(
        // The guest leaves as the host exits: the host reads "CloseR" while it sends "SCloseR",
        // the guest reads "SCloseR" before the close. Both left: a loss each, and the host's
        // program ends although its connection was already closed when its own leave finished.
        SalidaCruzadaCase{"AmbosAbandonan",
                          [](ParDeSesiones& par) {
                            par.invitado->desconectar();
                            par.anfitrion->salir();
                          },
                          {1, 0, 1, 0}, {1, 0, 1, 0}, true, false},
        SalidaCruzadaCase{"AmbosSalen",
                          [](ParDeSesiones& par) {
                            par.invitado->salir();
                            par.anfitrion->salir();
                          },
                          {1, 0, 1, 0}, {1, 0, 1, 0}, true, true},
        // The host's winning move crosses the guest's leave: the guest reads "PierdesR" while it
        // sends "CloseR", the host reads "CloseR" after its win. One win, one loss.
        SalidaCruzadaCase{"GanaMientrasElOtroSale",
                          [](ParDeSesiones& par) {
                            par.anfitrion->pulsarTablero(1);
                            par.invitado->desconectar();
                          },
                          {1, 1, 0, 0}, {1, 0, 1, 0}, false, false},
        // The guest exits as the host clicks: the host reads "CloseR" before its move goes out,
        // counts the win and places nothing more.
        SalidaCruzadaCase{"SaleMientrasElOtroGana",
                          [](ParDeSesiones& par) {
                            par.invitado->salir();
                            par.anfitrion->pulsarTablero(1);
                          },
                          {1, 1, 0, 0}, {1, 0, 1, 0}, false, true}),
    [](const auto& i) { return std::string(i.param.name); });

// A connecting side that chose to exit, once the host closed, takes no new connection before its
// timer ends the program: the new connection would not let the player leave it.
TEST(SalidaPendiente, QuienSaleNoVuelveAConectar) {
  ParDeSesiones par;
  responderSi(par);
  ASSERT_TRUE(par.conectar());
  par.invitado->salir();
  ASSERT_TRUE(par.entregarTodo());
  EXPECT_EQ(par.invitado->estado(), modelo::Estado::Cerrado);
  ASSERT_FALSE(par.invitado.terminada());
  EXPECT_FALSE(par.conectar());
  EXPECT_FALSE(par.invitado->abrirConectar());
  EXPECT_FALSE(par.invitado->empezarEspera());
  ASSERT_TRUE(par.invitado.vista.vigilando);
  par.invitado->vigilarCierre();
  EXPECT_TRUE(par.invitado.terminada());
  par.invitado.arrancar();
  EXPECT_TRUE(par.conectar());
  EXPECT_TRUE(par.unidos());
}
