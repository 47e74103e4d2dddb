// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <functional>

#include "modelo/Reenvio.h"

// The home router's port forwarding (NAT-PMP, UPnP-IGD). Requests never wait for the router;
// its answers arrive later, one at a time, from the event loop.
namespace plataforma {

class PuertaRouter : public modelo::Router {
 public:
  // The answer to abrir(): what became of the port, with the lease granted in seconds.
  std::function<void(modelo::Puerta, int plazo)> onRespuesta;
  // The router's Internet address, whenever it gives one that is an IPv4 address.
  std::function<void(const modelo::Direccion&)> onDireccion;
  // The renewal asked for with renovarEn() is due.
  std::function<void()> onRenovar;
};

}  // namespace plataforma
