// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Acceso.h"

#include "vista/Zafrena_sesion.h"

namespace testing_support {

modelo::Pantalla& Acceso::pantalla(Zafrena& z) { return *z.m_vista; }

}  // namespace testing_support
