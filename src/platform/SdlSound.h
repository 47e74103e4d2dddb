#pragma once

#include "platform/Services.h"

namespace platform {

// Plays a wave file with SDL2 and returns when it has been heard to its end.
class SdlSound : public Sound {
 public:
  SdlSound();
  ~SdlSound() override;
  bool play(const QString& path) override;

 private:
  bool m_ready = false;
};

}  // namespace platform
