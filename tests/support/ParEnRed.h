// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "VentanaDePrueba.h"

namespace testing_support {

// The line each side sends in answer to a ranking message, for the given nickname.
QString versionLine(const QString& nick);

// Two main windows in one process, each in its own program folder, connected over loopback
// on the real ports: host waits on 1500 ("&Esperar el Host"), client connects from 1501
// through its connect dialog. Construct, then ASSERT_TRUE(pair.connect()).
struct ParEnRed {
  ParEnRed();
  // Host waits, client types 127.0.0.1 in TablaC and presses Conectar; true once both
  // captions read "Zafrena - Conexión efectuada." and each shows the other's version line.
  bool connect(int timeoutMs = 10000);
  // Both windows have shown the other's version line (the greeting is over).
  bool greeted() const;

  VentanaDeJuego host;
  VentanaDeJuego client;
};

}  // namespace testing_support
