#include "platform/SdlSound.h"

#include <QFile>
#include <SDL.h>

namespace platform {

SdlSound::SdlSound() {
  // SDL would take SIGINT and SIGTERM for itself and the program would ignore them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  m_ready = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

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
  SDL_AudioSpec audio;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &audio, &buffer, &length)) return false;
  // The loader asks for 4096-frame buffers, and closing waits for two of them to drain: a
  // short sound would hold the window for half a second after it ended. About 40 ms will do.
  Uint16 frames = 256;
  while (frames < 8192 && frames * 25 < audio.freq) frames = static_cast<Uint16>(frames * 2);
  audio.samples = frames;
  const SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &audio, nullptr, 0);
  if (dev == 0) {
    SDL_FreeWAV(buffer);
    return false;
  }
  const bool queued = SDL_QueueAudio(dev, buffer, length) == 0;
  SDL_FreeWAV(buffer);
  if (queued) {
    SDL_PauseAudioDevice(dev, 0);
    // Synchronous, as the game expects: the window waits while the sound plays. The bound
    // only guards against a device that stops taking data.
    const Uint64 bytesPerSecond =
        static_cast<Uint64>(audio.freq) * audio.channels * (SDL_AUDIO_BITSIZE(audio.format) / 8);
    const Uint64 limitMs = (bytesPerSecond ? Uint64{length} * 1000 / bytesPerSecond : 0) + 2000;
    const Uint64 start = SDL_GetTicks64();
    while (SDL_GetQueuedAudioSize(dev) > 0 && SDL_GetTicks64() - start < limitMs) SDL_Delay(5);
  }
  SDL_CloseAudioDevice(dev);
  return queued;
}

}  // namespace platform
