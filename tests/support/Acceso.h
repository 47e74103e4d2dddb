// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vista/Zafrena.h"

using vista::Zafrena;

namespace testing_support {

// The window's model, for a test that arranges a state the handlers would take long to reach.
struct Acceso {
  static modelo::Sesion& sesion(Zafrena& z) { return z.m_sesion; }
  static modelo::Preferencias& preferencias(Zafrena& z) { return z.m_preferencias; }
  // What the session tells the window, for a test that plays the session's part.
  static modelo::Pantalla& pantalla(Zafrena& z);
};

}  // namespace testing_support
