// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Two connected windows playing through the real handlers: the New Game dialog, clicks on
// the board, the menu commands. Every wait is for a visible effect on the other window.

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTcpSocket>
#include <QtEndian>
#include <array>

#include "Casillas.h"
#include "ZafrenaDePrueba.h"
#include "ParEnRed.h"
#include "vista/dialogos/Nuevo.h"
#include "plataforma/ZonaDeClic.h"
#include "modelo/Cp1252.h"

namespace testing_support {

// The four figures of a ranking: played, won, lost, drawn.
using Figures = std::array<qint32, 4>;

inline qint32 numberOf(const plataforma::Label& l) { return l.Caption().isEmpty() ? 0 : l.Caption().toInt(); }

inline Figures ownLabels(const ZafrenaDePrueba& z) {
  return {numberOf(*z.etiqueta(QStringLiteral("Partidas2"))), numberOf(*z.etiqueta(QStringLiteral("Ganadas2"))), numberOf(*z.etiqueta(QStringLiteral("Perdidas2"))), numberOf(*z.etiqueta(QStringLiteral("Empatadas2")))};
}
inline Figures opponentLabels(const ZafrenaDePrueba& z) {
  return {numberOf(*z.etiqueta(QStringLiteral("Partidas3"))), numberOf(*z.etiqueta(QStringLiteral("Ganadas3"))), numberOf(*z.etiqueta(QStringLiteral("Perdidas3"))), numberOf(*z.etiqueta(QStringLiteral("Empatadas3")))};
}
inline bool opponentBlank(const ZafrenaDePrueba& z) {
  return z.etiqueta(QStringLiteral("Partidas3"))->Caption().isEmpty() && z.etiqueta(QStringLiteral("Ganadas3"))->Caption().isEmpty() && z.etiqueta(QStringLiteral("Perdidas3"))->Caption().isEmpty() &&
         z.etiqueta(QStringLiteral("Empatadas3"))->Caption().isEmpty();
}
inline Figures totals(const ZafrenaDePrueba& z) {
  const modelo::Cuentas& c = z.sesion().ranking().propias();
  return {c.partidas, c.ganadas, c.perdidas, c.empatadas};
}
inline Figures stored(const VentanaDeJuego& g) { return cuentasGuardadas(g.h.file(QStringLiteral("Ranking.dat"))); }
inline QString storedNick(const VentanaDeJuego& g) {
  const QByteArray b = readBytes(g.h.file(QStringLiteral("Nick.dat")));
  if (b.size() < 6) return {};
  return QString::fromLatin1(b.mid(6, qFromLittleEndian<quint16>(b.constData() + 4)));
}

// A result added to a ranking: one more played and one more in the column of the result.
enum Column { Won = 1, Lost = 2, Drawn = 3 };
inline Figures plus(Figures f, Column c) {
  ++f[0];
  ++f[c];
  return f;
}

inline int piecesOn(const ZafrenaDePrueba& z) {
  int n = 0;
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 6; ++r) n += z.sesion().tablero().en(c, r) == modelo::Ficha::Ninguna ? 0 : 1;
  return n;
}

inline int piecesShown(const ZafrenaDePrueba& z) {
  int n = 0;
  for (int i = 1; i <= 42; ++i) n += z.imagen(QStringLiteral("Pieza"), i)->Visible() ? 1 : 0;
  return n;
}

inline bool sameBoard(const ZafrenaDePrueba& a, const ZafrenaDePrueba& b) {
  for (int c = 1; c <= 7; ++c) {
    if (a.sesion().tablero().altura(c) != b.sesion().tablero().altura(c)) return false;
    for (int r = 1; r <= 6; ++r)
      if (a.sesion().tablero().en(c, r) != b.sesion().tablero().en(c, r)) return false;
  }
  return piecesShown(a) == piecesShown(b);
}

// What every end of a game leaves on a side.
inline ::testing::AssertionResult noGame(const ZafrenaDePrueba& z) {
  if (piecesOn(z) != 0 || piecesShown(z) != 0) return ::testing::AssertionFailure() << "pieces left on the board";
  if (z.imagen(QStringLiteral("FA"))->Visible() || z.imagen(QStringLiteral("FR"))->Visible()) return ::testing::AssertionFailure() << "a colour mark is shown";
  if (z.zona(QStringLiteral("Trans"))->Enabled()) return ::testing::AssertionFailure() << "the board takes clicks";
  if (z.etiqueta(QStringLiteral("Partida"))->Visible()) return ::testing::AssertionFailure() << "the game kind is shown";
  if (z.sesion().partida().activa() || z.sesion().partida().enCurso()) return ::testing::AssertionFailure() << "a game is still on";
  if (z.menu(QStringLiteral("mnuAJugada"))->Enabled() || z.menu(QStringLiteral("mnuRecargar"))->Enabled())
    return ::testing::AssertionFailure() << "take-back or LAG still enabled";
  return ::testing::AssertionSuccess();
}

// A click on the board over column c, through the pointer and the click area.
inline void clickOver(ZafrenaDePrueba& z, int column) {
  z.zona(QStringLiteral("Trans"))->area()->moved(cellCentreX(column), 2000);
  z.zona(QStringLiteral("Trans"))->area()->clicked();
}

// Everything a window reads from its sockets, as it comes, before the window handles it.
struct Tap {
  std::vector<QString> texts;
  void on(plataforma::Winsock* s) {
    auto handler = s->onDataArrival;
    s->onDataArrival = [this, s, handler](long n) {
      if (QTcpSocket* t = s->socket()) texts.push_back(modelo::cp1252::decode(t->peek(t->bytesAvailable())));
      if (handler) handler(n);
    };
  }
  void on(ZafrenaDePrueba& z) {
    on(z.enchufe(QStringLiteral("Servidor")));
    on(z.enchufe(QStringLiteral("Cliente")));
  }
  QString all() const {
    QString s;
    for (const QString& t : texts) s += t;
    return s;
  }
};

struct ParDeVentanas {
  // The host closes first. The side that closes first keeps the pair of ports for a minute,
  // and it must not be the connecting side, which binds port 1501 again in the next test.
  ~ParDeVentanas() {
    if (!net.host->enchufe(QStringLiteral("Servidor"))->isConnected()) return;
    net.host->enchufe(QStringLiteral("Servidor"))->Close();
    waitFor([this] { return !net.client->enchufe(QStringLiteral("Cliente"))->isConnected(); }, 2000);
  }
  ParEnRed net;
  ZafrenaDePrueba& host() { return *net.host.w; }
  ZafrenaDePrueba& client() { return *net.client.w; }
  VentanaDeJuego& windowOf(const ZafrenaDePrueba& z) { return &z == &host() ? net.host : net.client; }
  ZafrenaDePrueba& other(const ZafrenaDePrueba& z) { return &z == &host() ? client() : host(); }
  CajasConGuion& boxes(const ZafrenaDePrueba& z) { return windowOf(z).h.boxes; }

  // The chooser accepts the New Game dialog and its window becomes active again; true once the
  // opponent shows the other colour and the kind.
  bool setUp(ZafrenaDePrueba& chooser, bool red, bool challenge) {
    chooser.menu(QStringLiteral("mnuNJuego"))->click();
    auto* dialog = chooser.dialogo<vista::dialogos::Nuevo>(QStringLiteral("Nuevo"));
    if (!dialog) return false;
    if (red) dialog->ERojas->radio()->click();
    if (challenge) dialog->EReto->radio()->click();
    dialog->Command1->click();
    chooser.onActivate();
    ZafrenaDePrueba& opp = other(chooser);
    const QString kind = challenge ? QStringLiteral("Reto") : QStringLiteral("Amistoso");
    return waitFor([&] {
      return opp.etiqueta(QStringLiteral("Partida"))->Visible() && opp.etiqueta(QStringLiteral("Partida"))->Caption() == kind && (red ? opp.imagen(QStringLiteral("FA")) : opp.imagen(QStringLiteral("FR")))->Visible();
    });
  }

  // One move that does not end the game: true once the opponent has the same board and the turn.
  bool drop(ZafrenaDePrueba& mover, int column) {
    if (!mover.zona(QStringLiteral("Trans"))->Enabled()) return false;
    clickOver(mover, column);
    if (mover.zona(QStringLiteral("Trans"))->Enabled()) return false;
    ZafrenaDePrueba& opp = other(mover);
    return waitFor([&] { return opp.zona(QStringLiteral("Trans"))->Enabled() && sameBoard(mover, opp); });
  }

  // Moves alternate from the side whose turn it is; the last one may end the game.
  bool play(ZafrenaDePrueba& first, const std::vector<int>& columns) {
    ZafrenaDePrueba* mover = &first;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (i + 1 == columns.size()) {
        if (!mover->zona(QStringLiteral("Trans"))->Enabled()) return false;
        clickOver(*mover, columns[i]);
        return true;
      }
      if (!drop(*mover, columns[i])) return false;
      mover = &other(*mover);
    }
    return true;
  }
};

}  // namespace testing_support
