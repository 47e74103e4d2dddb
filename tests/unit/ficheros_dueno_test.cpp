// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving the stored files as a player who is not their owner: the game, run as an ordinary
// user, saves a ranking, a nickname and a skin in folders and files that belong to root.

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "Cuenta.h"
#include "Dobles.h"
#include "ficheros/Formatos.h"

using namespace testing_support;

namespace {

const QByteArray kNickDat = QByteArray::fromHex("000008000400" "4e69636b");  // "Nick"
const QByteArray kCfg = "\"/srv/pieles/Madera\",3\r\n";

struct Case {
  const char* what;
  mode_t folderMode;
  bool playerOwnsFiles;
  mode_t fileMode;
  bool saved;
  mode_t modeAfter;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class NotOwner : public ::testing::TestWithParam<Case> {};

struct Stat {
  uid_t uid;
  mode_t mode;
};
Stat statOf(const QString& path) {
  struct stat st {};
  ::stat(QFile::encodeName(path).constData(), &st);
  return {st.st_uid, st.st_mode & 07777};
}

TEST_P(NotOwner, SavesWhereThePlayerMayWriteAndNowhereElse) {
  const Case& c = GetParam();
  const std::optional<Cuenta> player = ordinaryAccount();
  if (!player) {
    GTEST_SKIP() << "needs root, to save as another user";
  }

  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
  const QString folder = QDir(base.path()).filePath(QStringLiteral("juego"));
  ASSERT_TRUE(QDir().mkpath(folder));
  auto file = [&](const char* n) { return QDir(folder).filePath(QLatin1String(n)); };
  const QByteArray ranking = ficheros::escribirRanking(QByteArray(90, '\x5a'), {7, 3, 2, 2});
  writeBytes(file("Ranking.dat"), ranking);
  writeBytes(file("Nick.dat"), kNickDat);
  writeBytes(file("zafrena.cfg"), kCfg);
  for (const char* n : {"Ranking.dat", "Nick.dat", "zafrena.cfg"}) {
    if (c.playerOwnsFiles) {
      ASSERT_TRUE(giveTo(file(n), *player));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(file(n)).constData(), c.fileMode), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);

  // The player may not reach the build tree (a checkout in root's home): the saver runs from
  // the test's own folder. Its leaks are not this test's subject, and a sanitizer build's
  // suppressions file may lie out of the player's reach as well.
  const QString program = QDir(base.path()).filePath(QStringLiteral("guardar_ranking"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZAFRENA_RANKING_SAVER), program));
  ASSERT_EQ(::chmod(QFile::encodeName(program).constData(), 0755), 0);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("LSAN_OPTIONS"));
  const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
  env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                                                 QStringLiteral("detect_leaks=0"));
  QProcess saver;
  saver.setProcessEnvironment(env);
  saver.setProgram(program);
  saver.setArguments({folder, QStringLiteral("9")});
  runAs(saver, *player);
  saver.start();
  ASSERT_TRUE(saver.waitForFinished(60000));
  const QString boxes = QString::fromLocal8Bit(saver.readAllStandardError());

  const uid_t owner = c.playerOwnsFiles ? player->uid : 0;
  if (c.saved) {
    EXPECT_EQ(saver.exitCode(), 0) << boxes.toStdString();
    // The bytes around the counts, behind the shorter nickname and behind the shorter line
    // stay: the files never got shorter.
    EXPECT_EQ(readBytes(file("Ranking.dat")), ficheros::escribirRanking(ranking, {9, 9, 9, 9}));
    EXPECT_EQ(readBytes(file("Nick.dat")), QByteArray::fromHex("000008000300" "416e616b"));
    const QByteArray cfg = readBytes(file("zafrena.cfg"));
    EXPECT_TRUE(cfg.startsWith("\"\",0\r\n")) << cfg.toStdString();
    const ficheros::Configuracion leida = ficheros::leerConfiguracion(cfg);
    EXPECT_TRUE(leida.completa() && leida.directorio->isEmpty() && *leida.apariencia == 0);
  } else {
    EXPECT_EQ(saver.exitCode(), 1);
    EXPECT_TRUE(boxes.contains(QStringLiteral("Tiene el disco protegido contra escritura"))) << boxes.toStdString();
    EXPECT_EQ(readBytes(file("Ranking.dat")), ranking);
    EXPECT_EQ(readBytes(file("Nick.dat")), kNickDat);
    EXPECT_EQ(readBytes(file("zafrena.cfg")), kCfg);
  }
  for (const char* n : {"Ranking.dat", "Nick.dat", "zafrena.cfg"}) {
    if (c.folderMode == 0755) {
      EXPECT_EQ(statOf(file(n)).uid, owner) << n;
      EXPECT_EQ(statOf(file(n)).mode, c.modeAfter) << n;
    }
  }
  const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
  EXPECT_EQ(left.size(), 3) << left.join(QLatin1Char(' ')).toStdString();
}

// Folder mode 0755: root's, closed to the player, who cannot make the temporary file of a save.
INSTANTIATE_TEST_SUITE_P(
    Owner, NotOwner,
    ::testing::Values(Case{"files root lets the player write, in root's folder: written in place", 0755, false, 0666,
                           true, 0666},
                      Case{"files root lets the player write, in a folder open to all: replaced whole", 0777, false,
                           0666, true, 0},
                      Case{"files the player may only read: refused, nothing written", 0755, false, 0644, false, 0644},
                      Case{"the player's own read-only files in root's folder: the mark goes, written in place", 0755,
                           true, 0444, true, 0644}));

}  // namespace
