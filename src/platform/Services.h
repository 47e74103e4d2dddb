#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

// Everything that reaches outside the game (a person, the desktop, the process) goes
// through these small interfaces, so that tests replace them with scripted doubles.
namespace platform {

// Message box flags and answers as the game uses them.
namespace mb {
inline constexpr int Critical = 16;
inline constexpr int Information = 64;
inline constexpr int YesNo = 4;
inline constexpr int Question = 32;
inline constexpr int DefaultSecond = 256;
inline constexpr int CriticalYesNo = 20;
inline constexpr int QuestionYesNo = 36;
inline constexpr int QuestionYesNoDefaultNo = 292;
inline constexpr int Ok = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
}  // namespace mb

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Text with CR LF line breaks; returns 1 (OK), 6 (Yes) or 7 (No).
  virtual int show(const QString& text, int flags, const QString& title) = 0;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // An empty result means the player cancelled.
  virtual QString chooseFolder(QWidget* parent, const QString& title) = 0;
  virtual QString chooseSaveFile(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
};

class Sound {
 public:
  virtual ~Sound() = default;
  // Plays a wave file to its end, then returns; false when it cannot be played.
  virtual bool play(const QString& path) = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // A program and its arguments, never a shell command line; not waited for.
  virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;
  virtual bool openUrl(const QString& url) = 0;
};

class Process {
 public:
  virtual ~Process() = default;
  virtual void yield() = 0;    // run the pending window events
  virtual void endNow() = 0;   // stop the program at once, no further handler
  virtual QDateTime now() = 0;
};

struct Services {
  MessageBoxes* messages = nullptr;
  FileDialogs* files = nullptr;
  Sound* sound = nullptr;
  Shell* shell = nullptr;
  Process* process = nullptr;
};

}  // namespace platform
