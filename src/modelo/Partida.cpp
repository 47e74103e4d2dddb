#include "modelo/Partida.h"

namespace modelo {

QString textoTipo(Tipo t) {
  switch (t) {
    case Tipo::Amistoso:
      return QStringLiteral("Amistoso");
    case Tipo::Reto:
      return QStringLiteral("Reto");
    case Tipo::Ninguno:
      break;
  }
  return {};
}

void Partida::nuevoAbierto() {
  m_nuevoAceptado = false;
  m_enCurso = false;
}

void Partida::nuevoAceptado(Ficha color, Tipo tipo) {
  if (color != Ficha::Ninguna) m_colorElegido = color;
  if (tipo != Tipo::Ninguno) m_tipoElegido = tipo;
  m_nuevoAceptado = true;
  m_enCurso = true;
  m_activa = true;
}

void Partida::nuevoCancelado() {
  m_nuevoAceptado = false;
  // A set-up that arrived while the dialog was open stands.
  if (!hayPartida()) m_enCurso = false;
}

void Partida::ponerMarca(Ficha propia, bool turno) {
  m_propia = propia;
  m_turno = turno;
}

void Partida::ponerTipo(Tipo t) {
  m_tipo = t;
  m_anular = t == Tipo::Amistoso;
}

void Partida::recibirColor(Ficha propia, bool turno) {
  ponerMarca(propia, turno);
  m_enCurso = true;
  m_activa = true;
}

void Partida::recibirTipo(Tipo t, bool alojando) {
  ponerTipo(t);
  m_preparacionRecibida = true;
  m_enCurso = true;
  if (alojando) m_activa = true;
}

void Partida::comprobarPreparacion() {
  if (m_preparacionRecibida && marcaRoja() && m_activa) {
    m_turno = false;
    m_preparacionRecibida = false;
  }
}

void Partida::reiniciar() {
  *this = Partida{};
  m_turno = false;
}

}  // namespace modelo
