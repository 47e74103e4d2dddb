// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Charla.h"

#include "modelo/Mensajes.h"
#include "modelo/Textos.h"

namespace modelo {

namespace {

// A third counted send within one interval shows the warning.
constexpr int kEnviosAviso = 3;

constexpr int kEnter = 13;
constexpr int kEsc = 27;
constexpr int kEspacio = 32;

}  // namespace

Charla::Charla(Conexion& conexion, MessageBoxes& avisos, Pantalla& vista)
    : m_conexion(conexion), m_avisos(avisos), m_vista(vista) {}

void Charla::nickCargado(const QString& nick) {
  m_nick = nick;
  m_nickAnunciado = nick;
}

void Charla::pedirNick() {
  m_avisos.show(QStringLiteral("Introduzca un Nick."), mb::Information, kZafrena);
  m_nick = m_nickAnunciado;
  m_vista.nickDevuelto(m_nick);
}

void Charla::anunciarNick(bool enviarlo, const QString& final) {
  const QString nuevo = m_nick;
  const QString linea = QStringLiteral("*** ") + m_nickAnunciado + QStringLiteral(" es ahora conocido como ") + nuevo;
  m_vista.chatPropio(linea);
  if (enviarlo) m_conexion.enviar(kChat + linea + final);
  m_nickAnunciado = nuevo;
}

// The peer's transcript shows an empty line after an announcement made by a click in the chat.
bool Charla::confirmarNick(bool conSalto) {
  if (m_nick.isEmpty()) {
    pedirNick();
    return false;
  }
  if (m_nick != m_nickAnunciado) anunciarNick(true, conSalto ? kSalto : QString());
  return true;
}

void Charla::nickIntroducido() {
  // As it was when Enter came: the send lets events run.
  const bool enviarlo = m_conexion.conectado();
  if (!m_nick.isEmpty() && m_nick != m_nickAnunciado) {
    anunciarNick(enviarlo, QString());
    if (enviarlo) contarEnvio();
  }
  if (m_nick.isEmpty()) pedirNick();
}

void Charla::enviarLinea(const QString& texto) {
  // Taken before the send yields, so the echo is the line that was sent.
  const QString linea = QStringLiteral("<") + m_nick + QStringLiteral(">") + texto;
  m_conexion.enviar(kChat + linea);
  // A full transcript is emptied first (with the offer to save it), as for a received line.
  m_vista.chatPropio(linea);
}

void Charla::contarEnvio() {
  if (++m_envios == kEnviosAviso) {
    m_vista.demasiadosEnvios();
    m_envios = 0;
  }
}

int Charla::teclaEnLinea(int tecla, const QString& linea) {
  if (tecla >= 1 && tecla <= 255 && !confirmarNick(false)) return 0;
  // Tab is left alone: it moves the focus on, and the box never takes a tab character.
  if (tecla == kEnter) {
    if (!m_conexion.conectado()) {
      m_vista.lineaChatVaciada();
    } else if (!linea.isEmpty()) {
      enviarLinea(linea);
      m_vista.lineaChatVaciada();
      contarEnvio();
    }
    return 0;
  }
  if (linea.isEmpty() && tecla == kEspacio) return 0;
  return tecla;
}

int Charla::teclaEnNick(int tecla) {
  // Tab and Shift+Tab move the focus on, as anywhere; a line box takes no tab character.
  if (tecla == kEsc || tecla == kEspacio) return 0;
  if (tecla != kEnter) return tecla;
  // Only a connected Enter is swallowed.
  const int sigue = m_conexion.conectado() ? 0 : tecla;
  nickIntroducido();
  return sigue;
}

void Charla::recibido(const QString& mensaje) { m_vista.chatRecibido(mensaje.mid(kChat.size(), kMaxTextoChat)); }

}  // namespace modelo
