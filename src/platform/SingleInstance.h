#pragma once

#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// One copy per folder of stored files: copies that keep their files apart run side by side.
class SingleInstance {
 public:
  explicit SingleInstance(const QString& storedFilesFolder);
  ~SingleInstance();
  bool anotherCopyRuns() const { return !m_owner; }

 private:
  std::unique_ptr<QLockFile> m_lock;
  bool m_owner = false;
};

QString programFolder();    // the folder of the running program file
QString programBaseName();  // the program file's name without extension

}  // namespace platform
