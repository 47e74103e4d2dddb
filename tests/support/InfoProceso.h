// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What /proc tells about a running process: memory figures, open descriptors and the processes
// it started.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/prctl.h>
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

// A process as /proc shows it. Its start time tells it from a later one given the same number.
struct Proceso {
  qint64 pid = 0;
  qint64 padre = 0;
  QByteArray inicio;
  bool zombi = false;

  // The program file it runs; empty for a zombie.
  QString ejecutable() const { return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget(); }
  // Its command line as the system keeps it, each argument ended by a zero byte.
  QByteArray lineaDeOrdenes() const {
    QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // Its arguments after the program, joined by blanks.
  QString argumentos() const {
    QList<QByteArray> args = lineaDeOrdenes().split('\0');
    if (!args.isEmpty()) args.removeFirst();
    return QString::fromUtf8(args.join(' ').trimmed());
  }
};

// What /proc/<pid>/stat says of one process; none when it is gone.
inline std::optional<Proceso> proceso(qint64 pid) {
  QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray stat = f.readAll();
  // The name, between parentheses, may hold blanks: the fields are counted after it.
  const QList<QByteArray> campos = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
  // state ppid ... starttime is the 20th after the name.
  if (campos.size() < 20) return std::nullopt;
  return Proceso{pid, campos[1].toLongLong(), campos[19], campos[0] == "Z" || campos[0] == "X"};
}

// Whether that very process still runs: not gone, not a zombie, not another with its number.
inline bool vive(const Proceso& p) {
  const auto ahora = proceso(p.pid);
  return ahora && !ahora->zombi && ahora->inicio == p.inicio;
}

// The living processes that descend from pid, the ones another program on the machine started
// left out.
inline QList<Proceso> descendientes(qint64 pid) {
  QHash<qint64, QList<Proceso>> hijos;
  for (const QString& entrada : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numero = false;
    const qint64 n = entrada.toLongLong(&numero);
    if (!numero) continue;
    if (const auto p = proceso(n); p && !p->zombi) hijos[p->padre] << *p;
  }
  QList<Proceso> v;
  QList<qint64> pendientes{pid};
  while (!pendientes.isEmpty()) {
    for (const Proceso& h : hijos.value(pendientes.takeFirst())) {
      v << h;
      pendientes << h.pid;
    }
  }
  return v;
}

// The descendants of pid that run the program file named so (its last part, or its whole path).
inline QList<Proceso> descendientesQueEjecutan(qint64 pid, const QString& programa) {
  QList<Proceso> v;
  for (const Proceso& p : descendientes(pid)) {
    const QString exe = p.ejecutable();
    if (exe == programa || exe.endsWith(QLatin1Char('/') + programa)) v << p;
  }
  return v;
}

// Makes this process inherit the orphans of whatever it starts, so that a program left behind by
// a game that ended is still one of its descendants; this process's number.
inline qint64 adoptarHuerfanos() {
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  return ::getpid();
}

}  // namespace testing_support
