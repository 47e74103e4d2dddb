// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// An ordinary user for tests that show what a player who owns nothing of the system meets.
// Only a test that runs as root can become one; elsewhere there is none and such a test skips.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <optional>

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace testing_support {

struct Cuenta {
  uid_t uid;
  gid_t gid;
};

inline std::optional<Cuenta> ordinaryAccount() {
  if (::geteuid() != 0) return std::nullopt;
  const passwd* pw = ::getpwnam("nobody");
  if (!pw || pw->pw_uid == 0) return std::nullopt;
  return Cuenta{pw->pw_uid, pw->pw_gid};
}

// The process starts as the account, with no supplementary groups; 126 when it could not.
inline void runAs(QProcess& p, const Cuenta& a) {
  p.setChildProcessModifier([a] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(a.gid) != 0 || ::setuid(a.uid) != 0) ::_exit(126);
  });
}

inline bool giveTo(const QString& path, const Cuenta& a) {
  return ::chown(QFile::encodeName(path).constData(), a.uid, a.gid) == 0;
}

}  // namespace testing_support
