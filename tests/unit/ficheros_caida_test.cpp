// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include "Dobles.h"
#include "ficheros/Formatos.h"

using testing_support::readBytes;
using testing_support::waitFor;

namespace {

// Reads the child's report lines: the count of the last save it finished.
class Saver {
 public:
  explicit Saver(const QString& folder) {
    m_process.setProgram(QStringLiteral(ZAFRENA_RANKING_SAVER));
    m_process.setArguments({folder});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
  }
  ~Saver() {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.kill();
      m_process.waitForFinished(10000);
    }
  }
  bool started() { return m_process.waitForStarted(10000); }
  bool running() const { return m_process.state() == QProcess::Running; }
  // Reads what has arrived; the last finished save, or -1 before the first.
  qint64 lastSaved() {
    while (m_process.canReadLine()) m_last = m_process.readLine().trimmed().toLongLong();
    return m_last;
  }
  void kill() {
    m_process.kill();
    m_process.waitForFinished(10000);
    lastSaved();
  }
  QByteArray errors() { return m_process.readAllStandardError(); }

 private:
  QProcess m_process;
  qint64 m_last = -1;
};

}  // namespace

// The child saves with every count one higher each time, so a torn save would show as
// counts that differ from each other, or as bytes between the fields that changed.
TEST(CrashSafety, AKilledSaveLeavesTheOldOrTheNewRankingNeverAMixture) {
  testing_support::JuegoDeDobles h;
  h.layOut();
  const QString file = h.file(QStringLiteral("Ranking.dat"));
  QByteArray filler(120, '\0');
  for (int i = 0; i < filler.size(); ++i) filler[i] = static_cast<char>(0xA0 ^ i);
  testing_support::writeBytes(file, ficheros::escribirRanking(filler, {0, 0, 0, 0}));

  QRandomGenerator rng(20240611);
  constexpr int kKills = 30;
  qint64 previous = 0;
  for (int round = 0; round < kKills; ++round) {
    Saver child(h.folder());
    ASSERT_TRUE(child.started()) << "round " << round;
    // Kill after a random number of saves, wherever the child is in its next one.
    const qint64 target = previous + 1 + rng.bounded(8);
    ASSERT_TRUE(waitFor([&] { return child.lastSaved() >= target || !child.running(); }, 30000))
        << "round " << round;
    ASSERT_TRUE(child.running()) << "the child stopped by itself: " << child.errors().toStdString();
    child.kill();
    const qint64 reported = child.lastSaved();

    const QByteArray after = readBytes(file);
    ASSERT_EQ(after.size(), filler.size()) << "round " << round;
    const ficheros::Cuentas c = ficheros::leerRanking(after);
    ASSERT_TRUE(c.ganadas == c.partidas && c.perdidas == c.partidas && c.empatadas == c.partidas)
        << "round " << round << ": " << c.partidas << " " << c.ganadas << " " << c.perdidas << " " << c.empatadas;
    // The last reported save is on disk; at most the one after it also finished.
    EXPECT_GE(c.partidas, reported) << "round " << round;
    EXPECT_LE(c.partidas, reported + 1) << "round " << round;
    EXPECT_EQ(ficheros::escribirRanking(filler, c), after) << "round " << round << ": the bytes around the counts";
    previous = c.partidas;
  }

  // A temporary file a kill may have left is the only thing beside the stored files.
  const QStringList left =
      QDir(h.folder()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& name : left) {
    EXPECT_TRUE(name == QStringLiteral("Ranking.dat") || name == QStringLiteral(".Ranking.dat.tmp") ||
                name == QStringLiteral("Nick.dat") || name == QStringLiteral("zafrena.cfg"))
        << name.toStdString();
  }
}
