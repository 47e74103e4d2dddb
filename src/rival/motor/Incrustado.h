// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The data file the build names for this source (ZAFRENA_INCRUSTADO), put into the program as
// it is between the symbols <nombre>_inicio and <nombre>_fin. The file's digest is in the text
// so a compiler cache sees a changed file.
#define ZAFRENA_INCRUSTAR(nombre)                                 \
  __asm__(".section .rodata\n"                                     \
          ".balign 8\n" #nombre "_inicio:\n"                       \
          ".incbin \"" ZAFRENA_INCRUSTADO "\"\n" #nombre "_fin:\n" \
          "# " ZAFRENA_INCRUSTADO_SHA256 "\n"                      \
          ".global " #nombre "_inicio\n"                           \
          ".global " #nombre "_fin\n"                              \
          ".previous\n");                                          \
  extern "C" const unsigned char nombre##_inicio[];                \
  extern "C" const unsigned char nombre##_fin[]
