// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sys/fsuid.h>
#include <unistd.h>

namespace testing_support {

// File permissions do not bind the superuser, and the tests run as root in CI. While this
// lives, the calling thread's file accesses are checked as a plain user's (the file system
// user "nobody"), and the given folder with everything in it belongs to that user, so a
// read-only file is as read-only as it is for a player. As any other user it changes nothing.
class ComoUsuarioComun {
 public:
  static constexpr uid_t kNobody = 65534;

  explicit ComoUsuarioComun(const QString& folder) {
    if (::geteuid() != 0) return;
    giveAway(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) giveAway(it.next());
    ::setfsgid(kNobody);
    ::setfsuid(kNobody);
    m_active = true;
  }
  ~ComoUsuarioComun() {
    if (!m_active) return;
    ::setfsuid(0);
    ::setfsgid(0);
  }
  ComoUsuarioComun(const ComoUsuarioComun&) = delete;
  ComoUsuarioComun& operator=(const ComoUsuarioComun&) = delete;

 private:
  static void giveAway(const QString& path) {
    if (::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) != 0) {
      // A path that cannot change hands keeps its owner; the test then sees root's rights there.
    }
  }
  bool m_active = false;
};

}  // namespace testing_support
