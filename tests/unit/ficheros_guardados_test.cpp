// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "Dobles.h"
#include "UsuarioComun.h"
#include "ficheros/Ficheros.h"

using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// The mask 07777 drops the file type bits that st_mode also carries, leaving the permissions with
// the setuid, setgid and sticky bits. A failed stat records a failure and, because st starts
// zeroed, the result is 0.
mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode & 07777;
}

// ASSERT_EQ returns from this helper alone, so after a failed chmod the calling test goes on with
// the old mode and is already marked as failed.
void setMode(const QString& path, mode_t mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder of its
// own, deleted when the fixture is destroyed.
class StoredFileOps : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
  // Hidden and system entries are listed too, so a leftover temporary file shows up whatever its
  // name, and so does a pipe or a dangling link.
  QStringList entries() const {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
  }
};

}  // namespace

TEST_F(StoredFileOps, MissingFileFailsEveryStepAndIsNeverCreated) {
  const QString f = path(QStringLiteral("Ranking.dat"));
  EXPECT_FALSE(ficheros::existe(f));
  EXPECT_FALSE(ficheros::leer(f).has_value());
  EXPECT_FALSE(ficheros::atributosNormales(f));
  EXPECT_FALSE(ficheros::reemplazar(f, QByteArray("x")));
  EXPECT_FALSE(ficheros::guardarEnSitio(f, [](QByteArray b) { return b + "x"; }));
  EXPECT_TRUE(entries().isEmpty()) << entries().join(QLatin1Char(' ')).toStdString();
}

TEST_F(StoredFileOps, ResetToNormalGivesTheOwnerWriteBack) {
  const QString f = path(QStringLiteral("Nick.dat"));
  writeBytes(f, QByteArray("abc"));
  // Owner write is added and the other bits stay: 0444 becomes 0644 and 0400 becomes 0600, while
  // 0640 and 0604 already have the bit and must not change.
  for (mode_t before : {mode_t(0444), mode_t(0400), mode_t(0640), mode_t(0604)}) {
    setMode(f, before);
    EXPECT_TRUE(ficheros::atributosNormales(f));
    EXPECT_EQ(modeOf(f), before | S_IWUSR) << std::oct << before;
  }
  EXPECT_EQ(readBytes(f), QByteArray("abc"));
}

TEST_F(StoredFileOps, CreateEmptyLeavesAnExistingFileAlone) {
  const QString f = path(QStringLiteral("Ranking.dat"));
  ASSERT_TRUE(ficheros::crearVacio(f));
  EXPECT_TRUE(ficheros::existe(f));
  // An empty file reads as an optional that holds zero bytes, which is not the same as the empty
  // optional a missing file gives.
  EXPECT_EQ(ficheros::leer(f), std::optional<QByteArray>(QByteArray()));
  writeBytes(f, QByteArray("contenido"));
  ASSERT_TRUE(ficheros::crearVacio(f));
  EXPECT_EQ(readBytes(f), QByteArray("contenido"));
  // Missing parent folders are not made on the way, so the call has to report failure.
  EXPECT_FALSE(ficheros::crearVacio(path(QStringLiteral("no/existe/Nick.dat"))));
}

// Permissions are checked as a player's, also when the tests run as root.
TEST_F(StoredFileOps, CreateEmptyLeavesAReadOnlyOrUnreadableFileAlone) {
  const QString f = path(QStringLiteral("Nick.dat"));
  writeBytes(f, QByteArray("contenido"));
  for (mode_t mode : {mode_t(0444), mode_t(0400), mode_t(0)}) {
    setMode(f, mode);
    {
      // The object lives for this inner block alone, so it is gone again before the mode is
      // checked and before setMode runs for the next round.
      testing_support::ComoUsuarioComun plain(dir.path());
      EXPECT_TRUE(ficheros::crearVacio(f)) << std::oct << mode;
    }
    EXPECT_EQ(modeOf(f), mode) << std::oct << mode;
  }
  // The last round leaves mode 0, which would stop an ordinary user from reading the bytes back.
  setMode(f, 0600);
  EXPECT_EQ(readBytes(f), QByteArray("contenido"));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("Nick.dat")});
}

TEST_F(StoredFileOps, ReplaceKeepsPermissionsAndLeavesNoTemporaryFile) {
  const QString f = path(QStringLiteral("Ranking.dat"));
  // The old content is longer than the five new bytes, so a tail left behind would show in the
  // comparison.
  writeBytes(f, QByteArray(86, 'v'));
  setMode(f, 0640);
  ASSERT_TRUE(ficheros::reemplazar(f, QByteArray("nuevo")));
  EXPECT_EQ(readBytes(f), QByteArray("nuevo"));
  EXPECT_EQ(modeOf(f), mode_t(0640));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("Ranking.dat")});
}

TEST_F(StoredFileOps, TheSameBytesAreNotWrittenAgain) {
  const QString f = path(QStringLiteral("zafrena.cfg"));
  const QByteArray bytes("\"\",0\r\n");
  writeBytes(f, bytes);
  // A stale temporary file is planted to check that it is cleared away even when nothing has to be
  // written.
  writeBytes(ficheros::rutaTemporal(f), QByteArray("a torn half"));
  struct stat before {};
  ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &before), 0);
  ASSERT_TRUE(ficheros::reemplazar(f, bytes));
  struct stat after {};
  ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &after), 0);
  // Renaming another file over this one would bring a different inode number.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced";
  EXPECT_EQ(readBytes(f), bytes);
  EXPECT_EQ(entries(), QStringList{QStringLiteral("zafrena.cfg")}) << "the stale temporary file stays";
  // One byte more is a change, and is written.
  ASSERT_TRUE(ficheros::reemplazar(f, bytes + 'x'));
  EXPECT_EQ(readBytes(f), bytes + 'x');
}

TEST_F(StoredFileOps, ATemporaryFileLeftByACrashIsReplaced) {
  const QString f = path(QStringLiteral("Ranking.dat"));
  writeBytes(f, QByteArray("viejo"));
  const QString stale = ficheros::rutaTemporal(f);
  // A rename cannot cross file systems, hence the need for a temporary file in the same folder.
  EXPECT_EQ(QFileInfo(stale).path(), QFileInfo(f).path()) << "the temporary file lies beside the file it replaces";
  writeBytes(stale, QByteArray("a torn half"));
  // An ordinary user cannot open this file for writing, so the save has to get past more than its
  // mere presence.
  setMode(stale, 0400);
  ASSERT_TRUE(ficheros::guardarEnSitio(f, [](QByteArray b) { return b + "+"; }));
  EXPECT_EQ(readBytes(f), QByteArray("viejo+"));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("Ranking.dat")});
}

TEST_F(StoredFileOps, AFailedSaveLeavesTheOldFileWhole) {
  const QString f = path(QStringLiteral("Ranking.dat"));
  // 4 + 82 gives 86 bytes, the same length as the new content below, so a size check could not
  // tell old from new and the bytes are compared.
  const QByteArray old = QByteArray::fromHex("0c000000") + QByteArray(82, '\x11');
  writeBytes(f, old);
  // A folder that cannot be removed stands where the new bytes would go.
  const QString blocked = ficheros::rutaTemporal(f);
  // The inner folder keeps the outer one from being empty, and a folder that is not empty can be
  // neither unlinked nor removed with rmdir.
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/dentro")));
  EXPECT_FALSE(ficheros::guardarEnSitio(f, [](QByteArray) { return QByteArray(86, '\0'); }));
  EXPECT_FALSE(ficheros::reemplazar(f, QByteArray()));
  EXPECT_EQ(readBytes(f), old);
}

TEST_F(StoredFileOps, ThingsThatAreNotFilesCannotBeReadOrSaved) {
  const QString folder = path(QStringLiteral("Ranking.dat"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // existe answers for a folder as well, so a true result does not promise that leer will succeed.
  EXPECT_TRUE(ficheros::existe(folder));
  EXPECT_FALSE(ficheros::leer(folder).has_value());
  EXPECT_FALSE(ficheros::guardarEnSitio(folder, [](QByteArray b) { return b; }));
  EXPECT_FALSE(ficheros::crearVacio(folder));

  const QString pipe = path(QStringLiteral("Nick.dat"));
  // Opening a pipe for reading normally blocks until a writer comes, and none ever does here.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(ficheros::leer(pipe).has_value()) << "a pipe must not hold the reader";
  EXPECT_FALSE(ficheros::reemplazar(pipe, QByteArray("x")));
}

TEST_F(StoredFileOps, ALinkStaysALinkAndItsTargetGetsTheBytes) {
  // The target lies in a second folder, so the listing at the end should show the link and nothing
  // else.
  QTemporaryDir elsewhere;
  const QString target = QDir(elsewhere.path()).filePath(QStringLiteral("real.dat"));
  writeBytes(target, QByteArray("viejo"));
  const QString link = path(QStringLiteral("Nick.dat"));
  ASSERT_TRUE(QFile::link(target, link));
  ASSERT_TRUE(ficheros::reemplazar(link, QByteArray("nuevo")));
  // Had the new file been put in place of the link itself, this would be a plain file and the
  // target would still hold "viejo".
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(readBytes(target), QByteArray("nuevo"));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("Nick.dat")});
}
