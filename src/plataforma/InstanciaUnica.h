// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace plataforma {

// One copy per folder of stored files: copies that keep their files apart run side by side.
class InstanciaUnica {
 public:
  explicit InstanciaUnica(const QString& storedFilesFolder);
  ~InstanciaUnica();
  // Only a live copy holding the lock refuses the start; a lock that cannot be taken for any
  // other reason (a temporary folder that cannot be written, say) lets this copy run.
  bool anotherCopyRuns() const { return m_anotherCopy; }

 private:
  std::unique_ptr<QLockFile> m_lock;
  bool m_anotherCopy = false;
};

QString programFolder();    // the folder of the running program file
QString programBaseName();  // the program file's name without extension

}  // namespace plataforma
