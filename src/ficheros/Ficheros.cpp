// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ficheros/Ficheros.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ficheros {
namespace {

QByteArray nativo(const QString& ruta) { return QFile::encodeName(ruta); }

bool escribirTodo(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype resto = bytes.size();
  while (resto > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(resto));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    resto -= n;
  }
  return true;
}

// The rename must land on the real file: a link to it stays a link.
std::optional<QString> rutaReal(const QString& ruta) {
  char* real = ::realpath(nativo(ruta).constData(), nullptr);
  if (!real) return std::nullopt;
  const QString r = QFile::decodeName(real);
  std::free(real);
  return r;
}

// The folder will not take the temporary file (or give up an old one): it is not the player's.
bool carpetaRehusa(int error) { return error == EACCES || error == EPERM; }

// The new bytes over the old ones from the start of the file, which is never shortened.
bool escribirEncima(const QString& destino, const QByteArray& bytes) {
  const int fd = ::open(nativo(destino).constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  bool bien = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && escribirTodo(fd, bytes) && ::fsync(fd) == 0;
  bien = ::close(fd) == 0 && bien;
  return bien;
}

void sincronizarCarpeta(const QString& carpeta) {
  const int fd = ::open(nativo(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the rename itself has already happened.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool existe(const QString& ruta) {
  struct stat st {};
  return ::stat(nativo(ruta).constData(), &st) == 0;
}

std::optional<QByteArray> leer(const QString& ruta) {
  // Non-blocking, so that a pipe in the file's place cannot hold the window.
  const int fd = ::open(nativo(ruta).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  QByteArray todo;
  char trozo[4096];
  for (;;) {
    const ssize_t n = ::read(fd, trozo, sizeof trozo);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    todo.append(trozo, n);
  }
  ::close(fd);
  return todo;
}

bool atributosNormales(const QString& ruta) {
  struct stat st {};
  const QByteArray n = nativo(ruta);
  if (::stat(n.constData(), &st) != 0) return false;
  const bool marcado = st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) == 0;
  if (!marcado && ::faccessat(AT_FDCWD, n.constData(), W_OK, AT_EACCESS) == 0) return true;
  return ::chmod(n.constData(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool crearVacio(const QString& ruta) {
  // Opened for reading only, so that a read-only file is left as it is rather than refused.
  const int fd = ::open(nativo(ruta).constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd >= 0) return ::close(fd) == 0;
  // A file this user may not even read is there all the same.
  struct stat st {};
  return errno == EACCES && ::stat(nativo(ruta).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

QString rutaTemporal(const QString& ruta) {
  const QFileInfo info(ruta);
  return info.path() + QLatin1String("/.") + info.fileName() + QLatin1String(".tmp");
}

bool reemplazar(const QString& ruta, const QByteArray& bytes) {
  const std::optional<QString> destino = rutaReal(ruta);
  if (!destino) return false;
  struct stat st {};
  if (::stat(nativo(*destino).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;

  // A temporary file left by a crash in an earlier save is replaced.
  const QByteArray temporal = nativo(rutaTemporal(*destino));
  if (::unlink(temporal.constData()) != 0 && errno != ENOENT) {
    return carpetaRehusa(errno) && escribirEncima(*destino, bytes);
  }
  // Bytes already in place are not written again: every start saves the settings it has just
  // read, and waiting for the disk there would hold the window for nothing.
  if (st.st_size == bytes.size()) {
    if (const std::optional<QByteArray> ya = leer(*destino); ya && *ya == bytes) return true;
  }
  const int fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return carpetaRehusa(errno) && escribirEncima(*destino, bytes);
  // The new file takes the place of the old one with its owner and permissions.
  if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only a privileged process may give a file away; the permissions still follow.
  }
  bool bien = escribirTodo(fd, bytes) && ::fchmod(fd, st.st_mode & 07777) == 0 && ::fsync(fd) == 0;
  bien = ::close(fd) == 0 && bien;
  if (bien) bien = ::rename(temporal.constData(), nativo(*destino).constData()) == 0;
  if (!bien) {
    ::unlink(temporal.constData());
    return false;
  }
  sincronizarCarpeta(QFileInfo(*destino).path());
  return true;
}

bool guardarEnSitio(const QString& ruta, const std::function<QByteArray(QByteArray)>& cambio) {
  std::optional<QByteArray> viejo = leer(ruta);
  if (!viejo) return false;
  return reemplazar(ruta, cambio(std::move(*viejo)));
}

}  // namespace ficheros
