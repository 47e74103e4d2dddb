// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/CarpetaGuardada.h"

#include "plataforma/InstanciaUnica.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// From the install rules (packaging/Packaging.cmake): the data and the helpers, relative to the
// folder of the installed game.
#ifndef ZAFRENA_DATOS_INSTALADOS
#define ZAFRENA_DATOS_INSTALADOS "../share/games/zafrena"
#endif
#ifndef ZAFRENA_AUXILIARES_INSTALADOS
#define ZAFRENA_AUXILIARES_INSTALADOS "../libexec/zafrena"
#endif

namespace plataforma {
namespace {

QString installedData(const QString& programFolder) {
  return QDir::cleanPath(programFolder + QStringLiteral("/" ZAFRENA_DATOS_INSTALADOS));
}

bool installed(const QString& folder) {
  const QString data = QFileInfo(installedData(programFolder())).canonicalFilePath();
  return !data.isEmpty() && QFileInfo(folder).canonicalFilePath() == data;
}

const char* const kStored[] = {"Nick.dat", "Ranking.dat", "zafrena.cfg"};

bool writable(const QString& folder) {
  return ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// Anything in the file's place, a dangling link too, counts as there.
bool present(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool copy(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = in.readAll();
  // Whole or not at all: a start cut short leaves no half file for the next one to read.
  QSaveFile out(to);
  out.setDirectWriteFallback(false);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return false;
  return out.commit();
}

}  // namespace

QString playerDataFolder() {
  // A relative data home is no data home: the files would follow the working folder.
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  const QString home = QDir::isAbsolutePath(xdg) ? xdg : QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(home + QStringLiteral("/zafrena"));
}

QString documentsFolder() {
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A desktop names the folder even when it was never made, or when it is the home itself.
  return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

bool seedStoredFiles(const QString& programFolder, const QString& folder) {
  const QFileInfo info(folder);
  if (!QDir().mkpath(info.path())) return false;
  if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST) return false;
  if (!QFileInfo(folder).isDir() || !writable(folder)) return false;
  for (const char* name : kStored) {
    const QString from = QDir(programFolder).filePath(QLatin1String(name));
    const QString to = QDir(folder).filePath(QLatin1String(name));
    // A file that cannot be copied is missing at the start, which asks about it as usual.
    if (!present(to) && QFileInfo::exists(from)) copy(from, to);
  }
  return true;
}

QString storedFilesFolder(const QString& programFolder) {
  const bool system = installed(programFolder);
  if (!system && writable(programFolder)) return programFolder;
  const QString own = playerDataFolder();
  return seedStoredFiles(programFolder, own) || system ? own : programFolder;
}

QString dataFolder(const QString& programFolder) {
  const QString data = installedData(programFolder);
  // The help text marks it, so that a stray folder of that name beside a build is not taken.
  return QFileInfo(data + QStringLiteral("/Zafrena.hlp")).isFile() ? data : programFolder;
}

QString installedHelper(const QString& dataFolder, const QString& name) {
  if (!installed(dataFolder)) return QString();
  return QDir::cleanPath(programFolder() + QStringLiteral("/" ZAFRENA_AUXILIARES_INSTALADOS "/") + name);
}

}  // namespace plataforma
