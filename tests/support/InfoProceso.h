// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What /proc tells about a running process: memory figures and open descriptors.

#include <QDir>
#include <QFile>
#include <QSet>
#include <QString>
#include <unistd.h>

namespace testing_support {

// A "Vm..." line of /proc/<pid>/status in kB ("VmRSS", "VmHWM"); -1 when unreadable.
inline long statusKb(qint64 pid, const char* field) {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
  return -1;
}

// The descriptors the game itself opens: files, pipes and its TCP sockets. Local (Unix-domain)
// sockets are left out: those are the desktop's buses (the session D-Bus, the accessibility bus),
// which the toolkit may connect to at any time after start-up, where the desktop has them.
inline int ownDescriptors(qint64 pid) {
  QSet<QByteArray> local;
  QFile unix_(QStringLiteral("/proc/%1/net/unix").arg(pid));
  if (unix_.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> lines = unix_.readAll().split('\n');
    // "Num RefCount Protocol Flags Type St Inode Path": the inode is the seventh field.
    for (qsizetype i = 1; i < lines.size(); ++i) {
      const QList<QByteArray> f = lines[i].simplified().split(' ');
      if (f.size() >= 7) local.insert(f[6]);
    }
  }
  const QString dir = QStringLiteral("/proc/%1/fd").arg(pid);
  int n = 0;
  for (const QString& fd : QDir(dir).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
    char buf[256];
    const ssize_t len = ::readlink(QFile::encodeName(dir + QLatin1Char('/') + fd).constData(), buf, sizeof buf);
    const QByteArray target(buf, len > 0 ? len : 0);
    // "socket:[123]": the inode is between the brackets.
    if (target.startsWith("socket:[") && local.contains(target.mid(8, target.size() - 9))) continue;
    ++n;
  }
  return n;
}

}  // namespace testing_support
