#pragma once

#include <thread>

namespace platform {

// Reading the system's font configuration is a third of the program's start-up work, and
// the first text drawn waits for it. It needs nothing from the window system, so a second
// thread reads it while the main thread connects to the display; wait() before any window.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  void wait();

 private:
  std::thread m_thread;
};

}  // namespace platform
