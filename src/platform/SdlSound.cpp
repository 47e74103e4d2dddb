#include "platform/SdlSound.h"

#include <QFile>
#include <SDL.h>

namespace platform {

SdlSound::SdlSound() { m_ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

SdlSound::~SdlSound() {
  if (m_ready) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSound::play(const QString& path) {
  if (!m_ready) return false;
  // Read through Qt so that any file name the system can open works.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec spec;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return false;
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
  if (dev == 0) {
    SDL_FreeWAV(buffer);
    return false;
  }
  const bool queued = SDL_QueueAudio(dev, buffer, length) == 0;
  SDL_FreeWAV(buffer);
  if (queued) {
    SDL_PauseAudioDevice(dev, 0);
    // Synchronous, as the game expects: the window waits while the sound plays.
    const Uint32 bytesPerSecond = static_cast<Uint32>(spec.freq) * spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
    const Uint32 limitMs = bytesPerSecond ? length / bytesPerSecond * 1000 + 2000 : 2000;
    const Uint32 start = SDL_GetTicks();
    while (SDL_GetQueuedAudioSize(dev) > 0 && SDL_GetTicks() - start < limitMs) SDL_Delay(5);
  }
  SDL_CloseAudioDevice(dev);
  return queued;
}

}  // namespace platform
