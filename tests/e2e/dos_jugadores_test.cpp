// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Two copies of the real program, each in its own program folder, played from outside as two
// players would: menus by their access keys, the address typed into the connect dialog, the
// New Game dialog clicked, pieces dropped by clicks over the board's columns, chat lines and a
// nickname typed, the transcript saved through the Save As dialog, both leaving with "&Salir".

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QtEndian>

#include "Dobles.h"
#include "JugadorEnPantalla.h"
#include "ProgramaReal.h"
#include "modelo/Cp1252.h"

using namespace testing_support;

namespace {

const QString kIdle = QStringLiteral("Zafrena");
const QString kWaiting = QStringLiteral("Zafrena - Esperando la Conexión.");
const QString kConnected = QStringLiteral("Zafrena - Conexión efectuada.");
const QString kClosed = QStringLiteral("Zafrena - Conexión cerada.");
const QString kBox = QStringLiteral("^Zafrena$");

// Where the own colour mark shows.
constexpr int kMarkX = 3960 + 360 + 240, kMarkY = 4680 + 240 + 240;

QByteArray rankingBytes(qint32 played, qint32 won, qint32 lost, qint32 drawn) {
  QByteArray b(86, '\0');
  const int offsets[4] = {0, 20, 41, 82};
  const qint32 values[4] = {played, won, lost, drawn};
  for (int k = 0; k < 4; ++k) qToLittleEndian(values[k], b.data() + offsets[k]);
  return b;
}

// The stored nickname record written over the old bytes: what lay behind a shorter name stays.
QByteArray nickOver(QByteArray old, const QByteArray& name) {
  if (old.size() < 6 + name.size()) old.resize(6 + name.size(), '\0');
  qToLittleEndian<quint16>(8, old.data() + 2);
  qToLittleEndian<quint16>(quint16(name.size()), old.data() + 4);
  old.replace(6, name.size(), name);
  return old;
}

class TwoPlayers : public ::testing::Test {
 protected:
  // Two copies on a new X server; started again on another one when a copy could not reach it
  // (another server elsewhere on the machine may hold the same display and go away).
  void SetUp() override {
    for (int attempt = 0; attempt < 3; ++attempt) {
      H.reset();
      G.reset();
      host.reset();
      guest.reset();
      x = std::make_unique<Xvfb>();
      if (!x->ok()) continue;
      host = std::make_unique<ProgramaEnMarcha>(*x, hostCopy.executable());
      guest = std::make_unique<ProgramaEnMarcha>(*x, guestCopy.executable());
      H = std::make_unique<JugadorEnPantalla>(*x, *host);
      G = std::make_unique<JugadorEnPantalla>(*x, *guest);
      const bool shown = H->findMainWindow() && G->findMainWindow();
      if (shown) break;
      const bool bothRun = host->process().state() == QProcess::Running && guest->process().state() == QProcess::Running;
      ASSERT_FALSE(bothRun) << "a copy runs but shows no window";
    }
    ASSERT_TRUE(x && x->ok()) << "Xvfb did not start";
    ASSERT_FALSE(H->mainWindow().isEmpty()) << "the hosting copy shows no window";
    ASSERT_FALSE(G->mainWindow().isEmpty()) << "the connecting copy shows no window";
    H->place(0, 0);
    G->place(640, 0);
  }

  void TearDown() override {
    if (HasFailure() && x) x->screenshot(QDir::temp().filePath(QStringLiteral("zafrena-two-players-failure.png")));
  }

  // Drops a piece and waits until both boards show it in its cell.
  ::testing::AssertionResult drop(JugadorEnPantalla& p, int column, int row, Shown colour) {
    p.clickColumn(column);
    const bool both = waitFor([&] {
      return judge(H->cellColour(column, row), empty) == colour && judge(G->cellColour(column, row), empty) == colour;
    }, 15000);
    if (both) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the piece in column " << column << " row " << row
                                         << " did not show on both boards";
  }

  std::unique_ptr<Xvfb> x;
  CopiaDelPrograma hostCopy, guestCopy;
  std::unique_ptr<ProgramaEnMarcha> host, guest;
  std::unique_ptr<JugadorEnPantalla> H, G;
  QColor empty;
};

TEST_F(TwoPlayers, ConnectPlayAChallengeChatSaveTheTranscriptAndLeave) {
  const QByteArray firstNick = readBytes(hostCopy.file(QStringLiteral("Nick.dat")));
  // Both boards painted where they were placed: the board between two holes, then a hole.
  ASSERT_TRUE(waitFor([&] {
    return H->pixel(846, 4086) != QColor(Qt::black) && G->pixel(846, 4086) != QColor(Qt::black) &&
           H->cellColour(1, 1) == G->cellColour(1, 1);
  }, 15000));
  empty = H->cellColour(1, 1);

  // The host waits; the guest types the address and presses Enter in the connect dialog.
  H->menu(QStringLiteral("c"), QStringLiteral("e"));
  ASSERT_TRUE(H->waitTitle(kWaiting));
  G->menu(QStringLiteral("c"), QStringLiteral("h"));
  const QString dialog = G->waitWindow(QStringLiteral("^Conectando al Host$"));
  ASSERT_FALSE(dialog.isEmpty()) << "no connect dialog";
  G->focus(dialog);
  G->type(QStringLiteral("127.0.0.1"));
  G->key(QStringLiteral("Return"));
  ASSERT_TRUE(G->waitTitle(kConnected));
  ASSERT_TRUE(H->waitTitle(kConnected));
  // Greeting lines and the peer's version line.
  ASSERT_TRUE(waitFor([&] { return H->transcriptShowsLine(2); }, 15000));

  // The guest proposes a challenge game with yellow.
  G->menu(QStringLiteral("c"), QStringLiteral("n"));
  const QString nuevo = G->waitWindow(QStringLiteral("^Nuevo Juego$"));
  ASSERT_FALSE(nuevo.isEmpty()) << "no New Game dialog";
  G->click(nuevo, 1440 + 120 + 200, 120 + 600 + 97);  // "Reto"
  G->click(nuevo, 240 + 487, 1200 + 187);             // "Aceptar"
  ASSERT_TRUE(G->waitNoWindow(QStringLiteral("^Nuevo Juego$")));
  ASSERT_TRUE(waitFor([&] {
    return judge(G->pixel(kMarkX, kMarkY), empty) == Shown::Yellow && judge(H->pixel(kMarkX, kMarkY), empty) == Shown::Red;
  }, 15000)) << "the colour marks did not show";

  // Yellow (the guest) moves first and makes four in column 1.
  for (int row = 1; row <= 3; ++row) {
    ASSERT_TRUE(drop(*G, 1, row, Shown::Yellow));
    ASSERT_TRUE(drop(*H, 2, row, Shown::Red));
  }
  G->clickColumn(1);
  ASSERT_TRUE(G->answer(kBox, QStringLiteral("Return"))) << "no result box for the winner";
  ASSERT_TRUE(H->answer(kBox, QStringLiteral("Return"))) << "no result box for the loser";
  // Both boards are cleared for the next game.
  EXPECT_TRUE(waitFor([&] { return judge(H->cellColour(1, 1), empty) == Shown::Empty &&
                                   judge(G->cellColour(1, 1), empty) == Shown::Empty; }));
  // The result is counted at once, on both sides.
  EXPECT_TRUE(waitFor([&] {
    return readBytes(guestCopy.file(QStringLiteral("Ranking.dat"))) == rankingBytes(1, 1, 0, 0) &&
           readBytes(hostCopy.file(QStringLiteral("Ranking.dat"))) == rankingBytes(1, 0, 1, 0);
  }));

  // The host takes a new nickname (Enter in the nickname box), then each side says a line.
  H->clickClient(5335 + 600 + 600, 200 + 142);
  H->key(QStringLiteral("ctrl+a"));
  H->type(QStringLiteral("Ana"));
  H->key(QStringLiteral("Return"));
  H->clickClient(5335 + 80 + 500, 4200 + 140);
  H->type(QStringLiteral("hola desde Ana"));
  H->key(QStringLiteral("Return"));
  ASSERT_TRUE(waitFor([&] { return H->transcriptShowsLine(4); }, 15000));
  G->clickClient(5335 + 80 + 500, 4200 + 140);
  G->type(QStringLiteral("hola desde B"));
  G->key(QStringLiteral("Return"));
  ASSERT_TRUE(waitFor([&] { return H->transcriptShowsLine(5); }, 15000))
      << "the guest's line did not reach the host's transcript";

  // The host saves its transcript to a typed path.
  QTemporaryDir out;
  const QString log = QDir(out.path()).filePath(QStringLiteral("charla.txt"));
  H->menu(QStringLiteral("a"), QStringLiteral("g"));
  const QString save = H->waitWindow(QStringLiteral("^Guardar archivo$"));
  ASSERT_FALSE(save.isEmpty()) << "no Save As dialog";
  H->focus(save);
  H->type(log);
  H->key(QStringLiteral("Return"));
  ASSERT_TRUE(H->answer(kBox, QStringLiteral("Return"))) << "no box after saving";
  ASSERT_TRUE(QFile::exists(log));

  // The guest leaves first: it confirms, sends its leaving message and ends once the host has
  // closed the connection; then the host, no longer connected, leaves at once.
  G->menu(QStringLiteral("a"), QStringLiteral("s"));
  ASSERT_TRUE(G->answer(kBox, QStringLiteral("alt+s"))) << "no confirmation for leaving a connection";
  EXPECT_TRUE(H->waitTitle(kClosed));
  EXPECT_TRUE(guest->finished(20000)) << "the guest did not end";
  H->menu(QStringLiteral("a"), QStringLiteral("s"));
  EXPECT_TRUE(host->finished(20000)) << "the host did not end";

  EXPECT_EQ(H->titlesSeen, QStringList({kIdle, kWaiting, kConnected, kClosed}));
  EXPECT_EQ(G->titlesSeen, QStringList({kIdle, kConnected}));
  EXPECT_EQ(readBytes(guestCopy.file(QStringLiteral("Ranking.dat"))), rankingBytes(1, 1, 0, 0));
  EXPECT_EQ(readBytes(hostCopy.file(QStringLiteral("Ranking.dat"))), rankingBytes(1, 0, 1, 0));
  EXPECT_EQ(readBytes(hostCopy.file(QStringLiteral("Nick.dat"))), nickOver(firstNick, "Ana"));
  EXPECT_EQ(readBytes(guestCopy.file(QStringLiteral("Nick.dat"))), firstNick);

  const QString text = modelo::cp1252::decode(readBytes(log));
  QStringList lines = text.split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines.last().isEmpty()) << "the log does not end with a line break";
  lines.removeLast();
  EXPECT_TRUE(lines.last().isEmpty()) << "the transcript is not followed by the final line break";
  lines.removeLast();
  const QRegularExpression date(QStringLiteral(
      "^Zafrena Chat guardado (Domingo|Lunes|Martes|Miercoles|Jueves|Viernes|Sabado), [1-9][0-9]? de "
      "(Enero|Febrero|Marzo|Abril|Mayo|Junio|Julio|Agosto|Septiembre|Octubre|Noviembre|Diciembre) de [0-9]{4} "
      "a las [0-9]{1,2}:[0-9]{2}:[0-9]{2}$"));
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(date.match(lines.takeFirst()).hasMatch()) << text.toStdString();
  EXPECT_EQ(lines, QStringList({QStringLiteral("*** Conectado al Host"), QStringLiteral("Zafrena Versión 1.9"),
                                QStringLiteral("Nick esta usando Zafrena Versión 1.9"),
                                QStringLiteral("*** Nick es ahora conocido como Ana"),
                                QStringLiteral("<Ana>hola desde Ana"), QStringLiteral("<Nick>hola desde B")}));
}

}  // namespace
