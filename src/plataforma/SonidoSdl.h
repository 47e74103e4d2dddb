// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "plataforma/Servicios.h"

namespace plataforma {

// Plays a wave file with SDL2 and returns when it has been heard to its end. SDL2 and the
// audio libraries behind it are loaded at the first sound, not at start-up: they would
// double the program's start-up time and add a third to its memory before any sound is due.
class SonidoSdl : public Altavoz {
 public:
  SonidoSdl();
  ~SonidoSdl() override;
  bool play(const QString& path) override;

 private:
  enum class Estado { SinAbrir, Listo, Fallido };
  Estado m_estado = Estado::SinAbrir;
};

}  // namespace plataforma
