// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program as a blind player has it: through the desktop's accessibility bus (a session
// D-Bus and at-spi2 of the test's own, the program with its accessibility on, a listener made
// with pyatspi as screen readers are). Tab leaves the nickname box and reaches the board; a
// whole game is won with the arrows and Enter on the board; the result is heard before its box
// is answered; the windows are a frame, a dialog and an alert.

#include <gtest/gtest.h>

#include "BusAccesible.h"
#include "SesionDelContrario.h"

using namespace testing_support;

TEST(ScreenReader, AWholeGameWonFromTheBoardWithTheKeyboardAndHeard) {
  Buses buses;
  ASSERT_TRUE(buses.ok()) << buses.problem.toStdString();
  Oyente oyente(buses.usar());
  ASSERT_TRUE(oyente.listo) << "the listener did not start";

  SesionDelContrario s;
  ASSERT_TRUE(s.ready) << s.problem.toStdString();
  s.player->focusMain();

  // From the nickname box, Tab goes through the chat frame to the board, in the main window.
  const int nick = oyente.foco(QStringLiteral("Nick"));
  ASSERT_GE(nick, 0) << "the nickname box never had the focus:\n" << oyente.todo();
  EXPECT_EQ(oyente.lineas[nick][3], QStringLiteral("frame")) << "the main window";
  int desde = nick;
  for (const char* siguiente : {"Borrar Chat", "Conversación", "Mensaje", "Tablero"}) {
    s.player->key(QStringLiteral("Tab"));
    const int i = oyente.foco(QString::fromUtf8(siguiente), desde + 1);
    ASSERT_GT(i, desde) << "Tab did not reach " << siguiente << ":\n" << oyente.todo();
    desde = i;
  }
  EXPECT_EQ(oyente.lineas[desde][1], QStringLiteral("canvas")) << "the board";

  // The connection's title is heard as the window's new name.
  desde = oyente.size();
  ASSERT_TRUE(s.hostAndGreet());
  EXPECT_GE(oyente.espera([](const QStringList& l) { return l.size() >= 3 && l[0] == QLatin1String("nombre") &&
                                                            l[2] == titles::Connected; },
                          15000, desde),
            0)
      << oyente.todo();
  ASSERT_TRUE(s.programPlaysYellow(true));

  // The first column, from the edge; each Enter drops there, the peer answers next to it.
  s.player->key(QStringLiteral("Home"));
  EXPECT_GE(oyente.descripcion(QStringLiteral("Columna 1, vacía."), desde), 0) << oyente.todo();
  // After each move the news comes first: whose turn, the move just made; then the rest.
  const auto tras = [](const QString& turno, const QString& noticia, const QString& otra) {
    QStringList frases{turno, noticia, QStringLiteral("Juegas con las amarillas. Partida de reto."), otra};
    frases.removeAll(QString());
    return frases.join(QLatin1Char(' '));
  };
  const auto propia = [](int fila) { return QStringLiteral("Tu última jugada: columna 1, fila %1.").arg(fila); };
  const auto contraria = [](int fila) {
    return fila ? QStringLiteral("Última jugada del adversario: columna 2, fila %1.").arg(fila) : QString();
  };
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    s.player->key(QStringLiteral("Return"));
    EXPECT_EQ(s.peer.read(2), QByteArray::number(10 + row));
    ASSERT_TRUE(s.shows(1, row, Shown::Yellow));
    EXPECT_GE(oyente.descripcion(tras(QStringLiteral("Le toca al adversario."), propia(row), contraria(row - 1)), desde), 0)
        << oyente.todo();
    ASSERT_TRUE(s.peerDrops(2, row, Shown::Red));
    EXPECT_GE(oyente.descripcion(tras(QStringLiteral("Te toca mover."), contraria(row), propia(row)), desde), 0)
        << oyente.todo();
  }
  s.player->key(QStringLiteral("Right"));
  EXPECT_GE(oyente.descripcion(QStringLiteral("Columna 2, 3 fichas, desde abajo: roja, roja, roja."), desde), 0)
      << oyente.todo();
  s.player->key(QStringLiteral("Left"));
  desde = oyente.size();
  s.player->key(QStringLiteral("Return"));
  EXPECT_EQ(s.peer.read(10), QByteArray("14PierdesR"));
  // Heard while the box is still up, and the box is an alert.
  const int ganado = oyente.descripcion(QStringLiteral("Has ganado."), desde);
  EXPECT_GE(ganado, 0) << oyente.todo();
  EXPECT_FALSE(s.player->waitWindow(titles::Box).isEmpty()) << "no \"Ud. gana.\" box";
  EXPECT_GE(oyente.espera([](const QStringList& l) { return l.size() >= 5 && l[0] == QLatin1String("foco") &&
                                                            l[3] == QLatin1String("alert"); },
                          15000, desde),
            0)
      << "the box is no alert:\n"
      << oyente.todo();
  EXPECT_TRUE(s.player->answer(titles::Box, QStringLiteral("Return")));
  EXPECT_GT(oyente.descripcion(QStringLiteral("No hay ninguna partida en curso."), ganado), ganado) << oyente.todo();
  EXPECT_EQ(s.counts(), (Counts{1, 1, 0, 0}));

  // The About box is a dialog.
  desde = oyente.size();
  s.player->focusMain();
  s.player->menu(QStringLiteral("y"), QStringLiteral("c"));
  const int acerca = oyente.foco(QStringLiteral("Aceptar"), desde);
  ASSERT_GE(acerca, 0) << oyente.todo();
  EXPECT_EQ(oyente.lineas[acerca][3], QStringLiteral("dialog")) << oyente.todo();
  s.player->key(QStringLiteral("Return"));
}
