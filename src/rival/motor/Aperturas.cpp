#include "rival/motor/Aperturas.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace rival {

namespace {

// A position by the smaller of its key and its mirror's, and the move for that one.
struct Apertura {
  std::uint64_t clave;
  int columna;
};

constexpr Apertura kAperturas[] = {
#include "rival/motor/Aperturas.inc"
};

static_assert(std::ranges::is_sorted(kAperturas, {}, &Apertura::clave));

}  // namespace

int columnaDeApertura(const Posicion& posicion) {
  const std::uint64_t clave = posicion.clave();
  const std::uint64_t reflejada = posicion.claveReflejada();
  const std::uint64_t buscada = std::min(clave, reflejada);
  const auto it = std::ranges::lower_bound(kAperturas, buscada, {}, &Apertura::clave);
  if (it == std::end(kAperturas) || it->clave != buscada) return 0;
  return buscada == clave ? it->columna : Posicion::kColumnas + 1 - it->columna;
}

}  // namespace rival
