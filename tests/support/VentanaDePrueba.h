// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "Dobles.h"
#include "ZafrenaDePrueba.h"
#include "vista/Zafrena.h"

using vista::Zafrena;

namespace testing_support {

// A main window over scripted doubles, in a program folder of its own.
struct VentanaDeJuego {
  // With a transport, the window's session sends through it instead of the sockets.
  explicit VentanaDeJuego(bool allAssets = false, bool load = true, modelo::Transporte* transporte = nullptr) {
    h.layOut(allAssets);
    w = std::make_unique<ZafrenaDePrueba>(h.services(), h.folder(), nullptr, transporte);
    if (load) loaded = w->Form_Load();
  }
  JuegoDeDobles h;
  std::unique_ptr<ZafrenaDePrueba> w;
  bool loaded = false;
  ZafrenaDePrueba* operator->() const { return w.get(); }
};

}  // namespace testing_support
