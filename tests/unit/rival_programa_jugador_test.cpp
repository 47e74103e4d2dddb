// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <random>

#include "ModeloDobles.h"
#include "rival/programa/Jugador.h"

using namespace testing_support;
using modelo::Ficha;
using modelo::Lado;
using rival::Jugador;

namespace {

const QString kVersionRival = QStringLiteral("ChatRival esta usando Zafrena Versión 1.9");

// A host session (the player's copy of the game, without a window) and the rival joined in
// memory: each side's sends are read by the other, the rival's zero timers run in between.
struct Mesa {
  Mesa() {
    red.clienteAbierto = true;
    j.setReloj([this] { return ahora; });
    j.conectada();
    h->empezarEspera();
    h->esperando();
    h.red.servidorAbierto = true;
    h->aceptada();
  }

  // Until neither side has anything more to say.
  void entregar() {
    for (int vuelta = 0; vuelta < 1000; ++vuelta) {
      QCoreApplication::processEvents();
      const std::vector<Envio> alRival = std::exchange(h.red.envios, {});
      const std::vector<Envio> alHost = std::exchange(red.envios, {});
      if (alRival.empty() && alHost.empty()) return;
      for (const Envio& e : alRival) j.recibir(e.texto);
      for (const Envio& e : alHost) {
        delRival << e.texto;
        h->recibir(e.texto, Lado::Servidor);
      }
    }
    ADD_FAILURE() << "the two never fell quiet";
  }

  bool tablerosIguales() const {
    for (int c = 1; c <= modelo::kColumnas; ++c)
      for (int f = 1; f <= modelo::kFilas; ++f)
        if (h.s.tablero().en(c, f) != j.sesion().tablero().en(c, f)) return false;
    return true;
  }

  // The rival's moves among its sends since the mark.
  int movidasDesde(int marca) const {
    int n = 0;
    for (int i = marca; i < delRival.size(); ++i) n += modelo::Casilla::leer(delRival[i]).has_value();
    return n;
  }

  // The host plays random legal columns until the game ends; the boards agree after each move.
  void jugarHastaElFinal(std::uint64_t semilla) {
    std::mt19937_64 azar(semilla);
    for (int paso = 0; paso < 100 && h->partida().hayPartida(); ++paso) {
      ASSERT_TRUE(h->partida().turno()) << "the rival did not answer";
      std::vector<int> libres;
      for (int c = 1; c <= modelo::kColumnas; ++c)
        if (h->tablero().altura(c) < modelo::kFilas) libres.push_back(c);
      ASSERT_FALSE(libres.empty());
      const int marca = static_cast<int>(delRival.size());
      h->pulsarTablero(libres[azar() % libres.size()]);
      entregar();
      if (h->partida().hayPartida()) {
        ASSERT_TRUE(tablerosIguales());
        EXPECT_EQ(movidasDesde(marca), 1);
      }
    }
    EXPECT_FALSE(h->partida().hayPartida());
    EXPECT_FALSE(j.sesion().partida().hayPartida());
  }

  SesionDePrueba h;
  TransporteGrabado red;
  Jugador j{red, 1};
  QStringList delRival;
  std::chrono::steady_clock::time_point ahora{};
};

bool alguno(const QStringList& textos, const QStringList& buscados) {
  for (const QString& t : textos)
    if (buscados.contains(t)) return true;
  return false;
}

}  // namespace

TEST(RivalJugador, AnswersTheRankingWithItsOwnAndItsVersionLine) {
  Mesa m;
  m.entregar();
  ASSERT_GE(m.delRival.size(), 2);
  EXPECT_EQ(m.delRival[0], modelo::Ranking{}.mensaje());
  EXPECT_EQ(m.delRival[1], kVersionRival);
  EXPECT_EQ(m.delRival.size(), 2) << m.delRival.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(m.h.vista.chat.contains(kVersionRival.mid(4)));
}

struct CasoPartida {
  const char* nombre;
  const char* color;  // the player's
  const char* tipo;
};
void PrintTo(const CasoPartida& c, std::ostream* os) { *os << c.nombre; }

class RivalPartidas : public ::testing::TestWithParam<CasoPartida> {};

// It takes the colour the set-up leaves, moves only on its turn, and its result messages are
// the game's: each side's boxes tell the same end.
TEST_P(RivalPartidas, PlaysWholeGamesInTheColourLeftToIt) {
  const CasoPartida c = GetParam();
  Mesa m;
  m.entregar();
  for (int partida = 0; partida < 3; ++partida) {
    m.h.cajas.clear();
    const int marca = static_cast<int>(m.delRival.size());
    m.h.elegir(QString::fromLatin1(c.color), QString::fromLatin1(c.tipo));
    m.entregar();
    const bool rivalAmarillo = QLatin1String(c.color) == QLatin1String("R");
    EXPECT_EQ(m.j.sesion().partida().propia(), rivalAmarillo ? Ficha::Amarilla : Ficha::Roja);
    // Yellow opens: the rival as yellow has moved, as red it waits.
    EXPECT_EQ(m.movidasDesde(marca), rivalAmarillo ? 1 : 0);
    EXPECT_TRUE(m.tablerosIguales());
    m.jugarHastaElFinal(static_cast<std::uint64_t>(partida) + 5);
    const std::vector<QString> cajas = m.h.cajas.texts();
    ASSERT_EQ(cajas.size(), 1u);
    const bool reto = QLatin1String(c.tipo) == QLatin1String("R");
    const QStringList finales = m.delRival.mid(marca);
    if (cajas[0] == QStringLiteral("Ud. pierde.")) {
      EXPECT_EQ(finales.last(), reto ? QStringLiteral("PierdesR") : QStringLiteral("Pierdes"));
    } else if (cajas[0] == QStringLiteral("Empate.") && !rivalAmarillo) {
      EXPECT_EQ(finales.last(), reto ? QStringLiteral("EmpateR") : QStringLiteral("Empate"));
    } else {
      EXPECT_TRUE(cajas[0] == QStringLiteral("Ud. gana.") || cajas[0] == QStringLiteral("Empate.")) << cajas[0].toStdString();
    }
    // It never sets up a game: the next one waits for the player.
    EXPECT_FALSE(alguno(m.delRival, {QStringLiteral("EAmarillas"), QStringLiteral("ERojas"), QStringLiteral("EAmistoso"),
                                      QStringLiteral("EReto")}));
  }
  if (QLatin1String(c.tipo) == QLatin1String("R")) {
    EXPECT_EQ(m.h->ranking().propias().partidas, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Colores, RivalPartidas,
                         ::testing::Values(CasoPartida{"rival_red_friendly", "A", "A"},
                                           CasoPartida{"rival_yellow_friendly", "R", "A"},
                                           CasoPartida{"rival_red_challenge", "A", "R"},
                                           CasoPartida{"rival_yellow_challenge", "R", "R"}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A take-back asked for right after the player's move: granted in a friendly game, and the
// rival does not move on the board it gave back; refused in a challenge.
TEST(RivalJugador, GrantsTakeBacksOnlyInFriendlyGames) {
  for (const char* tipo : {"A", "R"}) {
    const bool amistoso = QLatin1String(tipo) == QLatin1String("A");
    Mesa m;
    m.entregar();
    m.h.elegir(QStringLiteral("A"), QString::fromLatin1(tipo));
    m.entregar();
    m.h->pulsarTablero(4);
    // The request goes out before the rival has thought: both texts reach it in one read.
    m.h->enviar(QStringLiteral("Anular"));
    const int marca = static_cast<int>(m.delRival.size());
    m.entregar();
    const QStringList respuesta = m.delRival.mid(marca);
    ASSERT_FALSE(respuesta.isEmpty()) << tipo;
    if (amistoso) {
      EXPECT_EQ(respuesta, QStringList{QStringLiteral("AnularOK")});
      EXPECT_EQ(m.h->tablero().en(4, 1), Ficha::Ninguna);
      EXPECT_TRUE(m.h->partida().turno());
      EXPECT_FALSE(m.j.sesion().partida().turno());
    } else {
      EXPECT_EQ(respuesta.first(), QStringLiteral("AnularC"));
      EXPECT_EQ(m.movidasDesde(marca), 1);
      EXPECT_EQ(m.h->tablero().en(4, 1), Ficha::Amarilla);
    }
    EXPECT_TRUE(m.tablerosIguales()) << tipo;
  }
}

TEST(RivalJugador, GrantsARestartAndWaitsForTheNextSetUp) {
  Mesa m;
  m.entregar();
  m.h.elegir(QStringLiteral("R"), QStringLiteral("R"));
  m.entregar();
  ASSERT_TRUE(m.h->partida().turno());
  m.h->pedirRehacer();
  const int marca = static_cast<int>(m.delRival.size());
  m.entregar();
  EXPECT_EQ(m.delRival.mid(marca), QStringList{QStringLiteral("RehacerOK")});
  EXPECT_FALSE(m.j.sesion().partida().hayPartida());
  EXPECT_FALSE(m.h->partida().hayPartida());
  EXPECT_FALSE(m.j.columnaPensada());
}

TEST(RivalJugador, AnswersLagWithItsLastMove) {
  Mesa m;
  m.entregar();
  m.h.elegir(QStringLiteral("R"), QStringLiteral("A"));
  m.entregar();
  ASSERT_EQ(m.movidasDesde(0), 1);
  QString movida;
  for (const QString& t : m.delRival)
    if (modelo::Casilla::leer(t)) movida = t;
  m.j.recibir(QStringLiteral("Lag"));
  QCoreApplication::processEvents();
  EXPECT_EQ(m.red.textos(), QStringList{movida});
}

TEST(RivalJugador, ChatsBackAtMostOnceInTenSeconds) {
  using namespace std::chrono_literals;
  Mesa m;
  m.entregar();
  const QString respuesta = QStringLiteral("Chat<Rival>") + Jugador::kRespuestaChat;
  struct Paso {
    std::chrono::seconds en;
    const char* llega;
    bool responde;
  };
  const Paso pasos[] = {
      {0s, "Chat<Ana>hola", true},
      {3s, "Chat<Ana>¿estás?", false},
      {9s, "Chat<Ana>oye", false},
      {10s, "ChatAna esta usando Zafrena Versión 1.9", false},
      {12s, "Chat<Ana>otra vez", true},
      {21s, "Chat<Ana>y otra", false},
      {22s, "Chat<Ana>y más", true},
  };
  for (const Paso& p : pasos) {
    m.ahora = std::chrono::steady_clock::time_point{} + p.en;
    m.red.olvidar();
    m.j.recibir(QString::fromUtf8(p.llega));
    EXPECT_EQ(m.red.textos(), p.responde ? QStringList{respuesta} : QStringList{}) << p.llega;
  }
  EXPECT_LE(Jugador::kRespuestaChat.size(), 60);
}

TEST(RivalJugador, EndsWhenTheConnectionCloses) {
  Mesa m;
  m.entregar();
  int terminado = 0;
  QObject::connect(&m.j, &Jugador::terminado, [&] { ++terminado; });
  m.j.cerrada();
  m.j.cerrada();
  EXPECT_EQ(terminado, 1);
  EXPECT_EQ(m.j.sesion().estado(), modelo::Estado::Cerrado);
  EXPECT_EQ(m.red.cierres, std::vector<Lado>{Lado::Cliente});
}
