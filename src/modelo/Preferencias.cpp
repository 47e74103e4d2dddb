// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Preferencias.h"

namespace modelo {

// Keeps the directory, the appearance and the sound setting. A read appearance counts only if a
// directory, even an empty one, was read with it; aparienciaInicial then checks its range, and
// aparienciaPuesta or aparienciaFallida records the outcome.
void Preferencias::configuracionLeida(const std::optional<QString>& directorio, std::optional<int> apariencia) {
  if (directorio) m_directorio = *directorio;
  if (directorio && apariencia) m_apariencia = *apariencia;
}

std::optional<int> Preferencias::aparienciaInicial() const {
  const int i = m_apariencia;
  // kUsuario is valid only with a directory.
  const bool danada = i == kUsuario ? m_directorio.isEmpty() : (i < kPorDefecto || i > kUsuario);
  if (danada) return std::nullopt;
  return i;
}

void Preferencias::aparienciaPuesta(int index) {
  m_apariencia = index;
  m_marcada = index;
  if (index == kUsuario) m_usuarioOfrecido = true;
}

void Preferencias::aparienciaFallida() {
  m_directorio.clear();
  m_apariencia = kPorDefecto;
  m_marcada = kPorDefecto;
  m_usuarioOfrecido = false;
}

void Preferencias::alternarSonido() {
  // Without this return, the toggle would turn Averiado into Activado.
  if (m_sonido == Sonido::Averiado) return;
  m_sonido = m_sonido == Sonido::Activado ? Sonido::Desactivado : Sonido::Activado;
}

}  // namespace modelo
