#include "platform/FontWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// The toolkit asks for the same process-wide configuration later and finds it loaded.
FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

FontWarmUp::~FontWarmUp() { wait(); }

void FontWarmUp::wait() {
  if (m_thread.joinable()) m_thread.join();
}

}  // namespace platform
