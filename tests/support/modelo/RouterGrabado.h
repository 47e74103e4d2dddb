// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <utility>

#include "modelo/Reenvio.h"

namespace testing_support {

// The home router as a record of what it was asked, in order: "abrir 3600", "renovarEn 1800",
// "quitar", "quitarYa", "direccion". Base is the model's Router or the platform's service
// built on it, so the window's tests use the same double.
template <typename Base = modelo::Router>
class RouterGrabado : public Base {
 public:
  void abrir(int plazo) override { pedidos << QStringLiteral("abrir %1").arg(plazo); }
  void renovarEn(int segundos) override { pedidos << QStringLiteral("renovarEn %1").arg(segundos); }
  void quitar() override { pedidos << QStringLiteral("quitar"); }
  void quitarYa() override { pedidos << QStringLiteral("quitarYa"); }
  void preguntarDireccion() override { pedidos << QStringLiteral("direccion"); }
  // What was asked since the last call.
  QStringList tomar() { return std::exchange(pedidos, {}); }
  QStringList pedidos;
};

}  // namespace testing_support
