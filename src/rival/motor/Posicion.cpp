#include "rival/motor/Posicion.h"

namespace rival {

std::optional<Posicion> Posicion::desdeJugadas(std::string_view columnas) {
  Posicion p;
  for (const char ch : columnas) {
    const int c = ch - '0';
    if (c < 1 || c > kColumnas || !p.puedeJugar(c) || (p.m_jugadas > 0 && p.ganoElUltimo())) return std::nullopt;
    p.jugar(c);
  }
  return p;
}

bool Posicion::puedeJugar(int columna) const {
  return columna >= 1 && columna <= kColumnas && (m_ocupadas & bits::cima(columna - 1)) == 0;
}

int Posicion::filaLibre(int columna) const {
  if (!puedeJugar(columna)) return 0;
  return bits::contar(m_ocupadas & bits::columna(columna - 1)) + 1;
}

bool Posicion::esGanadora(int columna) const {
  return (ganadorasPropias() & posibles() & bits::columna(columna - 1)) != 0;
}

void Posicion::jugar(int columna) { jugarCasilla(posibles() & bits::columna(columna - 1)); }

Posicion::Ficha Posicion::ficha(int columna, int fila) const {
  const std::uint64_t b = bits::fondo(columna - 1) << (fila - 1);
  if (!(m_ocupadas & b)) return Ficha::Vacia;
  // The side to move is yellow after an even number of moves.
  const bool delQueMueve = (m_propias & b) != 0;
  return delQueMueve == turnoAmarillo() ? Ficha::Amarilla : Ficha::Roja;
}

}  // namespace rival
