// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QProcess>
#include <random>

#include "Eleccion.h"
#include "JuegoEnTablero.h"
#include "ParEnRed.h"
#include "modelo/Avisos.h"
#include "Resultados.h"

using namespace testing_support;

namespace {

// A game window waiting on port 1500, as a player's copy after "Esperar el Host", and the
// real zafrena-rival connecting to it from 1501 at its quickest level.
class RivalPrograma : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host.loaded);
    host->menu(QStringLiteral("mnuEhost"))->click();
    ASSERT_EQ(host->sesion().estado(), modelo::Estado::Esperando) << "port 1500 in use?";
    rival.setProcessChannelMode(QProcess::ForwardedChannels);
    rival.start(QStringLiteral(ZAFRENA_PROGRAM_DIR "/zafrena-rival"), {QStringLiteral("--nivel"), QStringLiteral("1")});
    ASSERT_TRUE(rival.waitForStarted(10000));
    // It tries once a second; the ports of the last connection may still be held for a minute.
    ASSERT_TRUE(waitFor([&] { return host->sesion().conectado() && host->texto(QStringLiteral("LChat"))->Text().contains(versionLine(QStringLiteral("Rival"))); },
                        90000));
    // Each end box is checked against the board as it stands when the box comes up, before
    // the reset that follows it.
    host.h.boxes.onShow = [&](const ShownBox& b) {
      const modelo::Tablero& t = host->sesion().tablero();
      const modelo::Ficha propia = host->sesion().partida().propia();
      if (b.text == kGana) finalesBien += t.cuatroEnRaya(propia);
      if (b.text == kPierde) finalesBien += t.cuatroEnRaya(modelo::otra(propia));
      if (b.text == kEmpate) finalesBien += t.lleno();
    };
  }
  void TearDown() override {
    if (rival.state() != QProcess::NotRunning) {
      rival.kill();
      rival.waitForFinished(5000);
    }
  }

  // The player sets up a game and clicks random free columns until an end box comes; every
  // click is answered by one move of the rival's before the player's turn comes back.
  void jugar(const QString& color, const QString& tipo, std::uint64_t semilla) {
    const std::size_t cajasAntes = host.h.boxes.shown.size();
    const auto terminada = [&] { return host.h.boxes.shown.size() > cajasAntes; };
    host->nuevoAbierto();
    host->nuevoAceptado(testing_support::colorDe(color), testing_support::tipoDe(tipo));
    host->onActivate();
    std::mt19937_64 azar(semilla);
    const modelo::Sesion& s = host->sesion();
    for (int paso = 0; paso < 30 && !terminada(); ++paso) {
      ASSERT_TRUE(waitFor([&] { return terminada() || (s.partida().hayPartida() && s.partida().turno()); }, 20000))
          << "the rival did not move";
      if (terminada()) break;
      const int propias = s.tablero().fichas(s.partida().propia());
      const int suyas = s.tablero().fichas(s.partida().colorContrario());
      // Yellow opens: on the player's turn the rival has as many pieces, or one more.
      EXPECT_EQ(suyas - propias, s.partida().marcaAmarilla() ? 0 : 1);
      std::vector<int> libres;
      for (int c = 1; c <= modelo::kColumnas; ++c)
        if (s.tablero().altura(c) < modelo::kFilas) libres.push_back(c);
      ASSERT_FALSE(libres.empty());
      clickColumn(*host.w, libres[azar() % libres.size()]);
      // The click placed a piece, or ended the game with it.
      ASSERT_TRUE(terminada() || s.tablero().fichas(s.partida().propia()) == propias + 1);
    }
    ASSERT_TRUE(waitFor(terminada, 20000));
    EXPECT_FALSE(s.partida().hayPartida());
  }

  VentanaDeJuego host{true};
  QProcess rival;
  int finalesBien = 0;
};

}  // namespace

TEST_F(RivalPrograma, ChatsPlaysWholeGamesAndLeavesWithTheConnection) {
  // A typed line gets one friendly line back, accents intact over the wire. A chat message
  // runs to the end of what is read, so a line read together with this side's greeting is
  // part of the greeting and gets no answer: the line is typed again until one comes. The
  // answer also shows the greeting is read, so no set-up below joins it.
  const auto respondida = [&] { return host->texto(QStringLiteral("LChat"))->Text().contains(QStringLiteral("<Rival>¡Hola! Soy el ordenador")); };
  for (int intento = 0; intento < 5 && !respondida(); ++intento) {
    host->texto(QStringLiteral("Chat"))->setText(QStringLiteral("hola, ¿qué tal?"));
    host->texto(QStringLiteral("Chat"))->typeKey(13);
    waitFor(respondida, 15000);
  }
  ASSERT_TRUE(respondida());
  EXPECT_EQ(host->texto(QStringLiteral("LChat"))->Text().count(QStringLiteral("<Rival>")), 1);

  // A friendly game with the player yellow, a challenge with the player red, one more friendly.
  jugar(QStringLiteral("A"), QStringLiteral("A"), 1);
  jugar(QStringLiteral("R"), QStringLiteral("R"), 2);
  jugar(QStringLiteral("R"), QStringLiteral("A"), 3);
  EXPECT_EQ(finalesBien, 3) << "an end box came on a board that does not show that end";
  EXPECT_EQ(host->sesion().ranking().propias().partidas, 1);

  // The player leaves: the rival ends with the connection, and well.
  host.h.boxes.answer(plataforma::mb::Yes);
  host->menu(QStringLiteral("mnuDesconectar"))->click();
  ASSERT_TRUE(rival.waitForFinished(20000));
  EXPECT_EQ(rival.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(rival.exitCode(), 0);
}
