// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Protocolo.h"

#include <algorithm>

#include "modelo/Mensajes.h"

namespace modelo {

Protocolo::Protocolo(const Conexion& conexion, Tabla tabla, std::function<void(const QString&, Lado)> cadaMensaje)
    : m_conexion(conexion), m_tabla(std::move(tabla)), m_cadaMensaje(std::move(cadaMensaje)) {
  for (auto& [texto, manejador] : m_tabla.fijos) m_fijos.insert(texto, manejador);
}

namespace {

struct Fin {
  bool& b;
  ~Fin() { b = false; }
};

}  // namespace

void Protocolo::recibir(const QString& texto, Lado lado) {
  for (const QString& parte : dividir(texto)) m_cola.push_back({parte, lado});
  atender();
}

void Protocolo::aparte(const std::function<void()>& hacer) {
  if (m_recibiendo) return hacer();
  m_recibiendo = true;
  {
    const Fin fin{m_recibiendo};
    hacer();
  }
  atender();
}

void Protocolo::atender() {
  // Called again from inside a send's yield: the outer call takes these after its own.
  if (m_recibiendo) return;
  m_recibiendo = true;
  const Fin fin{m_recibiendo};
  while (!m_cola.empty()) {
    const Parte p = m_cola.front();
    m_cola.pop_front();
    const bool abierta = m_conexion.abierto(p.lado);
    m_cadaMensaje(p.texto, p.lado);
    // A leaving message closed this socket: nothing after it would ever have been read.
    if (abierta && !m_conexion.abierto(p.lado)) {
      std::erase_if(m_cola, [&](const Parte& q) { return q.lado == p.lado; });
    }
  }
}

void Protocolo::tratar(const QString& m) const {
  if (const auto i = m_fijos.constFind(m); i != m_fijos.cend()) {
    i.value()();
  } else if (m.startsWith(QLatin1Char('R'))) {
    m_tabla.ranking(m);
  } else if (m.size() > kChat.size() && m.startsWith(kChat)) {
    m_tabla.chat(m);
  } else if (const std::optional<Casilla> k = Casilla::leer(m)) {
    m_tabla.jugada(*k);
  }
}

}  // namespace modelo
