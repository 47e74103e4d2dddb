// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/SonidoSdl.h"

#include <QFile>
#include <SDL.h>
#include <dlfcn.h>

namespace plataforma {

namespace {

// The few SDL2 entry points the player needs, looked up in the shared library by name.
struct Sdl {
  decltype(&SDL_SetHint) SetHint = nullptr;
  decltype(&SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&SDL_RWFromConstMem) RWFromConstMem = nullptr;
  decltype(&SDL_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&SDL_FreeWAV) FreeWAV = nullptr;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&SDL_QueueAudio) QueueAudio = nullptr;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
  decltype(&SDL_GetQueuedAudioSize) GetQueuedAudioSize = nullptr;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
  decltype(&SDL_GetTicks64) GetTicks64 = nullptr;
  decltype(&SDL_Delay) Delay = nullptr;
};

template <typename F>
bool buscar(void* lib, const char* nombre, F& f) {
  f = reinterpret_cast<F>(::dlsym(lib, nombre));
  return f != nullptr;
}

// Loaded once and kept for the life of the process: SDL's audio threads may outlive a player.
const Sdl* sdl() {
  static const Sdl* const cargada = []() -> const Sdl* {
    void* lib = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return nullptr;
    static Sdl s;
    const bool todas = buscar(lib, "SDL_SetHint", s.SetHint) && buscar(lib, "SDL_InitSubSystem", s.InitSubSystem) &&
                       buscar(lib, "SDL_QuitSubSystem", s.QuitSubSystem) &&
                       buscar(lib, "SDL_RWFromConstMem", s.RWFromConstMem) &&
                       buscar(lib, "SDL_LoadWAV_RW", s.LoadWAV_RW) && buscar(lib, "SDL_FreeWAV", s.FreeWAV) &&
                       buscar(lib, "SDL_OpenAudioDevice", s.OpenAudioDevice) &&
                       buscar(lib, "SDL_QueueAudio", s.QueueAudio) &&
                       buscar(lib, "SDL_PauseAudioDevice", s.PauseAudioDevice) &&
                       buscar(lib, "SDL_GetQueuedAudioSize", s.GetQueuedAudioSize) &&
                       buscar(lib, "SDL_CloseAudioDevice", s.CloseAudioDevice) &&
                       buscar(lib, "SDL_GetTicks64", s.GetTicks64) && buscar(lib, "SDL_Delay", s.Delay);
    if (!todas) return nullptr;
    // SDL would take SIGINT and SIGTERM for itself and the program would ignore them.
    s.SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return &s;
  }();
  return cargada;
}

}  // namespace

SonidoSdl::SonidoSdl() = default;

SonidoSdl::~SonidoSdl() {
  if (m_estado == Estado::Listo) sdl()->QuitSubSystem(SDL_INIT_AUDIO);
}

bool SonidoSdl::play(const QString& path) {
  // One attempt to open the audio: a machine without sound stays silent at no further cost.
  if (m_estado == Estado::SinAbrir)
    m_estado = sdl() && sdl()->InitSubSystem(SDL_INIT_AUDIO) == 0 ? Estado::Listo : Estado::Fallido;
  if (m_estado != Estado::Listo) return false;
  const Sdl& s = *sdl();
  // Read through Qt so that any file name the system can open works.
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = f.readAll();
  SDL_RWops* rw = s.RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_AudioSpec audio;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!s.LoadWAV_RW(rw, 1, &audio, &buffer, &length)) return false;
  // The loader asks for 4096-frame buffers, and closing waits for two of them to drain: a
  // short sound would hold the window for half a second after it ended. About 40 ms will do.
  Uint16 frames = 256;
  while (frames < 8192 && frames * 25 < audio.freq) frames = static_cast<Uint16>(frames * 2);
  audio.samples = frames;
  const SDL_AudioDeviceID dev = s.OpenAudioDevice(nullptr, 0, &audio, nullptr, 0);
  if (dev == 0) {
    s.FreeWAV(buffer);
    return false;
  }
  const bool queued = s.QueueAudio(dev, buffer, length) == 0;
  s.FreeWAV(buffer);
  if (queued) {
    s.PauseAudioDevice(dev, 0);
    // Synchronous, as the game expects: the window waits while the sound plays. The bound
    // only guards against a device that stops taking data.
    const Uint64 bytesPerSecond =
        static_cast<Uint64>(audio.freq) * audio.channels * (SDL_AUDIO_BITSIZE(audio.format) / 8);
    const Uint64 limitMs = (bytesPerSecond ? Uint64{length} * 1000 / bytesPerSecond : 0) + 2000;
    const Uint64 start = s.GetTicks64();
    while (s.GetQueuedAudioSize(dev) > 0 && s.GetTicks64() - start < limitMs) s.Delay(5);
  }
  s.CloseAudioDevice(dev);
  return queued;
}

}  // namespace plataforma
