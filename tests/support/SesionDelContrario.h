// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The real program on a private X server with a raw peer on the other end of its connection:
// the steps that bring the two to a given point of a game, checked as the player and the
// peer see them (window titles, the board's pixels, the exact bytes on the wire).

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtEndian>
#include <array>
#include <memory>

#include "Dobles.h"
#include "JugadorEnPantalla.h"
#include "ContrarioEnBruto.h"
#include "ProgramaReal.h"
#include "modelo/Cp1252.h"

namespace testing_support {

namespace titles {
inline const QString Idle = QStringLiteral("Zafrena");
inline const QString Waiting = QStringLiteral("Zafrena - Esperando la Conexión.");
inline const QString Connected = QStringLiteral("Zafrena - Conexión efectuada.");
inline const QString Closed = QStringLiteral("Zafrena - Conexión cerada.");
inline const QString Box = QStringLiteral("^Zafrena$");
}  // namespace titles

// Where the own colour mark shows, in twips of the client area.
inline constexpr int kMarkX = 3960 + 360 + 240, kMarkY = 4680 + 240 + 240;

// The bytes the program sends for a text.
inline QByteArray wire(const QString& text) { return modelo::cp1252::encode(text); }
inline QByteArray versionBytes(const QString& nick = QStringLiteral("Nick")) {
  return wire(QStringLiteral("Chat") + nick + QStringLiteral(" esta usando Zafrena Versión 1.9"));
}

using Counts = std::array<qint32, 4>;  // played, won, lost, drawn

// The program writes exactly 86 bytes into a file it created.
inline Counts storedCounts(const QString& path) {
  if (readBytes(path).size() != 86) return {-1, -1, -1, -1};
  return cuentasGuardadas(path);
}

class SesionDelContrario {
 public:
  // Starts the program in a fresh folder, its window at the top left; with a window manager
  // when asked. A program that could not reach its new X server (another server, elsewhere on
  // the machine, may hold the same display in the shared socket namespace and go away) is
  // started again on another one.
  explicit SesionDelContrario(bool windowManager = false) {
    for (int attempt = 0; attempt < 3 && !ready; ++attempt) {
      player.reset();
      program.reset();
      x = std::make_unique<Xvfb>();
      if (!x->ok()) continue;
      if (windowManager && !x->startWindowManager()) {
        problem = QStringLiteral("no window manager started");
        continue;
      }
      start();
      if (!ready && program && program->process().state() == QProcess::Running) return;
    }
  }
  ~SesionDelContrario() {
    if (!::testing::Test::HasFailure()) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromStdString(std::string(info->test_suite_name()) + "." + info->name());
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    if (x) x->screenshot(QDir::temp().filePath(QStringLiteral("zafrena-%1.png").arg(name)));
  }

  // The program waits as host, the peer connects; the greeting is read and answered.
  ::testing::AssertionResult hostAndGreet() {
    player->menu(QStringLiteral("c"), QStringLiteral("e"));
    if (!player->waitTitle(titles::Waiting)) return ::testing::AssertionFailure() << "not waiting: " << title();
    if (!peer.connectTo(1500)) return ::testing::AssertionFailure() << "cannot connect to port 1500";
    if (!player->waitTitle(titles::Connected)) return ::testing::AssertionFailure() << "not connected: " << title();
    const QByteArray ranking = peer.read(8);
    if (ranking != "R0/0/0/0") return ::testing::AssertionFailure() << "greeting was " << ranking.toStdString();
    peer.send("R3/1/2/0");
    const QByteArray version = peer.read(int(versionBytes().size()));
    if (version != versionBytes()) return ::testing::AssertionFailure() << "version line was " << version.toStdString();
    return ::testing::AssertionSuccess();
  }

  // The peer waits as host on 1500, the program connects through its dialog; the peer opens
  // the greeting with its ranking and reads the program's ranking and version line.
  ::testing::AssertionResult connectAndGreet() {
    if (!peer.listenOn(1500)) return ::testing::AssertionFailure() << "port 1500 is taken";
    player->menu(QStringLiteral("c"), QStringLiteral("h"));
    const QString dialog = player->waitWindow(QStringLiteral("^Conectando al Host$"));
    if (dialog.isEmpty()) return ::testing::AssertionFailure() << "no connect dialog";
    player->focus(dialog);
    player->type(QStringLiteral("127.0.0.1"));
    player->key(QStringLiteral("Return"));
    if (!peer.accept()) return ::testing::AssertionFailure() << "the program did not connect";
    if (!player->waitTitle(titles::Connected)) return ::testing::AssertionFailure() << "not connected: " << title();
    peer.send("R5/2/2/1");
    const QByteArray expected = QByteArray("R0/0/0/0") + versionBytes();
    const QByteArray got = peer.read(int(expected.size()));
    if (got != expected) return ::testing::AssertionFailure() << "greeting was " << got.toStdString();
    return ::testing::AssertionSuccess();
  }

  // The peer sets up a game in which it plays red: the program shows yellow and moves first.
  ::testing::AssertionResult programPlaysYellow(bool challenge) {
    peer.send("ERojas");
    if (!waitFor([&] { return judge(player->pixel(kMarkX, kMarkY), empty) == Shown::Yellow; }, 15000))
      return ::testing::AssertionFailure() << "the program does not show yellow";
    peer.send(challenge ? "EReto" : "EAmistoso");
    // The kind shows under the mark; only then may a text that swallows its neighbours follow.
    if (!waitFor([&] { return player->inkIn(3960 + 120, 4680 + 840 + 60, 975, 135); }, 15000))
      return ::testing::AssertionFailure() << "the game's kind does not show";
    return ::testing::AssertionSuccess();
  }

  // A click over a column; the peer reads the cell code, and the program shows its piece.
  ::testing::AssertionResult programDrops(int column, int row, Shown colour) {
    player->clickColumn(column);
    const QByteArray code = QByteArray::number(column) + QByteArray::number(row);
    const QByteArray got = peer.read(2);
    if (got != code) return ::testing::AssertionFailure() << "sent " << got.toStdString() << " for " << code.toStdString();
    return shows(column, row, colour);
  }

  // The peer sends a cell code; the program shows the peer's piece there.
  ::testing::AssertionResult peerDrops(int column, int row, Shown colour) {
    peer.send(QByteArray::number(column) + QByteArray::number(row));
    return shows(column, row, colour);
  }

  ::testing::AssertionResult shows(int column, int row, Shown colour) {
    if (waitFor([&] { return judge(player->cellColour(column, row), empty) == colour; }, 15000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cell " << column << row << " does not show the expected piece";
  }

  // The program answers a ranking message with its version line, and sends nothing else: the
  // messages before it were handled and no box holds the program. A text that no split explains
  // swallows whatever joins it in one read, so the question is asked again until answered.
  ::testing::AssertionResult answersRanking() {
    const QByteArray line = versionBytes();
    bool answered = false;
    for (int attempt = 0; attempt < 10 && !answered; ++attempt) {
      peer.send("R0/0/0/0");
      answered = peer.readUntil([&](const QByteArray& b) { return b.size() >= line.size(); }, 1000);
    }
    QByteArray& got = peer.received();
    int lines = 0;
    while (got.startsWith(line)) {
      got.remove(0, line.size());
      ++lines;
    }
    if (lines > 0 && got.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "answered with \"" << got.toStdString() << "\" after " << lines
                                         << " version lines";
  }

  void start() {
    program = std::make_unique<ProgramaEnMarcha>(*x, copy.executable());
    player = std::make_unique<JugadorEnPantalla>(*x, *program);
    if (!player->findMainWindow()) {
      problem = QStringLiteral("no main window; the program is %1 (exit code %2); the X server %3 is %4")
                    .arg(program->process().state() == QProcess::Running ? QStringLiteral("running")
                                                                          : QStringLiteral("not running"))
                    .arg(program->process().exitCode())
                    .arg(x->display())
                    .arg(x->running() ? QStringLiteral("running") : QStringLiteral("gone"));
      return;
    }
    player->place(0, 0);
    // The board painted: blue between two holes, the hole's colour read back.
    if (!waitFor([&] { return player->pixel(846, 4086).isValid() && player->pixel(846, 4086) != QColor(Qt::black); },
                 15000)) {
      problem = QStringLiteral("the board was not painted");
      return;
    }
    empty = player->cellColour(1, 1);
    ready = true;
  }

  Counts counts() const { return storedCounts(copy.file(QStringLiteral("Ranking.dat"))); }
  std::string title() const { return player->title().toStdString(); }

  std::unique_ptr<Xvfb> x;
  CopiaDelPrograma copy;
  std::unique_ptr<ProgramaEnMarcha> program;
  std::unique_ptr<JugadorEnPantalla> player;
  ContrarioEnBruto peer;
  QColor empty;
  bool ready = false;
  QString problem = QStringLiteral("no X server started");
};

}  // namespace testing_support
