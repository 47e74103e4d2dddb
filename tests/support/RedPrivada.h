// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A network namespace of the test's own, with only its loopback link, which the test may take
// down: the connections over it then go silent, with no close and no reset, as when a peer's
// machine is switched off. Programs the test starts afterwards share it.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testing_support {

// Sets the loopback link of the current namespace up or down.
inline bool setLoopback(bool up) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  ifreq r{};
  std::strncpy(r.ifr_name, "lo", IFNAMSIZ - 1);
  bool ok = ::ioctl(fd, SIOCGIFFLAGS, &r) == 0;
  if (ok) {
    r.ifr_flags = static_cast<short>(up ? (r.ifr_flags | IFF_UP) : (r.ifr_flags & ~IFF_UP));
    ok = ::ioctl(fd, SIOCSIFFLAGS, &r) == 0;
  }
  ::close(fd);
  return ok;
}

inline bool writeFile(const char* path, const QByteArray& text) {
  QFile f(QString::fromLatin1(path));
  return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Moves this process (its main thread, which starts every program and socket of the test) into
// a new network namespace with its loopback up: as root directly, else inside a user namespace
// of its own where the user is root. Empty on success, else why it could not.
inline QString enterPrivateNetwork() {
  if (::unshare(CLONE_NEWNET) != 0) {
    const QByteArray uid = QByteArray::number(::getuid()), gid = QByteArray::number(::getgid());
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
      return QStringLiteral("no network namespace can be made here (%1): it needs root, CAP_SYS_ADMIN or user namespaces")
          .arg(QString::fromLocal8Bit(std::strerror(errno)));
    if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", "0 " + uid + " 1") ||
        !writeFile("/proc/self/gid_map", "0 " + gid + " 1"))
      return QStringLiteral("the user namespace's identities could not be mapped");
  }
  if (!setLoopback(true)) return QStringLiteral("the loopback link of the new namespace did not come up");
  return {};
}

}  // namespace testing_support
