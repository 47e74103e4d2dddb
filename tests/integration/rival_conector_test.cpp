// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>

#include "Dobles.h"
#include "rival/programa/Conector.h"

using rival::Conector;

namespace {

// Any free local port and a server's port found at run time, short intervals: the loop is the
// same as with 1501, 1500 and a second.
Conector::Ajustes ajustes(quint16 puertoRemoto, int plazoMs) {
  Conector::Ajustes a;
  a.puertoLocal = 0;
  a.puertoRemoto = puertoRemoto;
  a.intervaloMs = 50;
  a.plazoMs = plazoMs;
  return a;
}

// A port nothing listens on: taken by a server that closes again.
quint16 puertoLibre() {
  QTcpServer s;
  EXPECT_TRUE(s.listen(QHostAddress::LocalHost));
  return s.serverPort();
}

}  // namespace

TEST(RivalConector, TriesAgainUntilTheGameWaitsAndEndsWithTheConnection) {
  const quint16 puerto = puertoLibre();
  Conector conector(ajustes(puerto, 60000));
  int conectado = 0, terminado = 0, abandonado = 0, reintentos = 0;
  QObject::connect(&conector, &Conector::conectado, [&] { ++conectado; });
  QObject::connect(&conector, &Conector::reintentando, [&] { ++reintentos; });
  QObject::connect(&conector, &Conector::terminado, [&] { ++terminado; });
  QObject::connect(&conector, &Conector::abandonado, [&] { ++abandonado; });
  conector.empezar();

  // Nobody waits yet: the first tries are refused, and the connector keeps going.
  ASSERT_TRUE(testing_support::waitFor([&] { return reintentos >= 2; }));
  QTcpServer juego;
  ASSERT_TRUE(juego.listen(QHostAddress::LocalHost, puerto));
  ASSERT_TRUE(testing_support::waitFor([&] { return conectado == 1 && juego.hasPendingConnections(); }));
  EXPECT_EQ(abandonado, 0);

  QTcpSocket* lado = juego.nextPendingConnection();
  lado->close();
  ASSERT_TRUE(testing_support::waitFor([&] { return terminado == 1; }));
  EXPECT_EQ(conectado, 1);
}

TEST(RivalConector, GivesUpWhenNoGameWaitsInTime) {
  Conector conector(ajustes(puertoLibre(), 400));
  int conectado = 0, abandonado = 0;
  QObject::connect(&conector, &Conector::conectado, [&] { ++conectado; });
  QObject::connect(&conector, &Conector::abandonado, [&] { ++abandonado; });
  conector.empezar();
  ASSERT_TRUE(testing_support::waitFor([&] { return abandonado == 1; }));
  EXPECT_EQ(conectado, 0);
}
