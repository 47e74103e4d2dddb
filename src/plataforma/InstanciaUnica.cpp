// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/InstanciaUnica.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace plataforma {

InstanciaUnica::InstanciaUnica(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  const QByteArray key =
      QCryptographicHash::hash((canonical.isEmpty() ? folder : canonical).toUtf8(), QCryptographicHash::Sha1).toHex();
  // The lock lives outside the program folder, which may be read-only: with the session's other
  // runtime files, or in the temporary folder where the session has none.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  const QDir lugar = QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir() ? QDir(runtime) : QDir::temp();
  m_lock = std::make_unique<QLockFile>(lugar.filePath(QStringLiteral("zafrena-%1.lock").arg(QString::fromLatin1(key))));
  m_lock->setStaleLockTime(0);
  // A lock left by a copy that is gone is stale at once and taken over.
  m_anotherCopy = !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError;
}

InstanciaUnica::~InstanciaUnica() = default;

QString programFolder() { return QCoreApplication::applicationDirPath(); }

QString programBaseName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }

}  // namespace plataforma
