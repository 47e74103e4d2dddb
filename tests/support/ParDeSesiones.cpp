// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ParDeSesiones.h"

#include <algorithm>

#include "modelo/Mensajes.h"

namespace testing_support {

namespace {

// A chat text runs to the end of a read and a ranking message takes the digits after it, so
// neither has anything joined after it; the sending program never puts them mid-read either.
bool cierraLectura(const QString& t) {
  return t.startsWith(QLatin1String("Chat")) || (t.startsWith(QLatin1Char('R')) && !modelo::textosFijos().contains(t));
}

}  // namespace

int CajasConRespuesta::show(const QString& text, int flags, const QString& title) {
  if ((flags & 0x0F) != modelo::mb::YesNo || !responder) return CajasConGuion::show(text, flags, title);
  shown.push_back({text, flags, title});
  return responder(text);
}

int CajasConRespuesta::vistas(const QString& text) const {
  int n = 0;
  for (const ShownBox& b : shown) n += b.text == text ? 1 : 0;
  return n;
}

ParDeSesiones::Copia::Copia(ParDeSesiones& par, modelo::Lado lado) : m_par(par), m_lado(lado) {}

void ParDeSesiones::Copia::ceder() {
  ++m_anidado;
  maxAnidado = std::max(maxAnidado, m_anidado);
  // Only what had arrived when the yield began: the other copy does not run meanwhile, so
  // this ends even when the texts read here make this copy send and yield again.
  const std::size_t llegados = m_pendientes.size() + (m_cierrePendiente ? 1 : 0);
  for (std::size_t i = 0; i < llegados && leer(); ++i) ++lecturasAlCeder;
  --m_anidado;
}

bool ParDeSesiones::Copia::enviar(modelo::Lado lado, const QString& texto) {
  if (lado != m_lado || !m_abierto) return false;
  Copia& destino = m_par.otra(*this);
  m_par.anotar(*this, "sends", texto);
  if (destino.m_abierto) destino.m_pendientes.push_back(texto);
  return true;
}

bool ParDeSesiones::Copia::abierto(modelo::Lado lado) const { return lado == m_lado && m_abierto; }

void ParDeSesiones::Copia::cerrar(modelo::Lado lado) {
  if (lado != m_lado || !m_abierto) return;
  m_par.anotar(*this, "closes", {});
  m_abierto = false;
  // Nothing more is read from a closed socket, and its close event is never reported.
  m_pendientes.clear();
  m_cierrePendiente = false;
  Copia& otra = m_par.otra(*this);
  if (otra.m_abierto) otra.m_cierrePendiente = true;
}

void ParDeSesiones::Copia::Pantalla::terminar() {
  PantallaGrabada::terminar();
  m_copia.m_par.anotar(m_copia, "ends its program", {});
  m_copia.m_terminada = true;
  // The system closes the ended program's socket.
  m_copia.cerrar(m_copia.m_lado);
}

void ParDeSesiones::Copia::Pantalla::guardarRanking() {
  PantallaGrabada::guardarRanking();
  m_copia.m_guardadas = m_copia.sesion().ranking().propias();
}

std::unique_ptr<modelo::Sesion> ParDeSesiones::Copia::nuevaSesion() {
  auto s = std::make_unique<modelo::Sesion>(*this, cajas, vista, vista);
  s->nickCargado(QStringLiteral("Nick"));
  return s;
}

void ParDeSesiones::Copia::arrancar() {
  m_par.anotar(*this, "starts again", {});
  cerrar(m_lado);
  m_sesion.reset();
  static_cast<PantallaGrabada&>(vista) = PantallaGrabada{};
  cajas.clear();
  m_terminada = false;
  m_sesion = nuevaSesion();
  m_sesion->cargarRanking(m_guardadas);
}

bool ParDeSesiones::Copia::leer() {
  if (m_pendientes.empty()) {
    if (!m_cierrePendiente) return false;
    // The close is reported once every text sent before it was read.
    m_cierrePendiente = false;
    m_par.anotar(*this, m_anidado > 0 ? "gets the close while it sends" : "gets the close", {});
    m_sesion->cerrada(m_lado);
    return true;
  }
  QString texto = m_pendientes.front();
  m_pendientes.pop_front();
  while (!m_pendientes.empty() && !cierraLectura(texto) && m_par.juntar && m_par.juntar()) {
    texto += m_pendientes.front();
    m_pendientes.pop_front();
    ++textosJuntados;
  }
  m_par.anotar(*this, m_anidado > 0 ? "reads while it sends" : "reads", texto);
  m_sesion->recibir(texto, m_lado);
  return true;
}

ParDeSesiones::ParDeSesiones() : anfitrion(*this, modelo::Lado::Servidor), invitado(*this, modelo::Lado::Cliente) {}

bool ParDeSesiones::conectar() {
  if (anfitrion.m_abierto || invitado.m_abierto || !quieto()) return false;
  if (!invitado->abrirConectar()) return false;
  if (!anfitrion->empezarEspera()) {
    invitado->dialogoConectarCerrado();
    return false;
  }
  anfitrion->esperando();
  invitado->conexionSolicitada();
  invitado->dialogoConectarCerrado();
  nota("connection");
  anfitrion.m_abierto = true;
  invitado.m_abierto = true;
  anfitrion->aceptada();
  invitado->conectada();
  invitado->activada();
  return entregarTodo();
}

bool ParDeSesiones::unidos() const {
  const modelo::Sesion& a = anfitrion.sesion();
  const modelo::Sesion& i = invitado.sesion();
  return anfitrion.m_abierto && invitado.m_abierto && quieto() && a.conectado() && i.conectado() &&
         a.servidorConectado() && i.clienteConectado();
}

void ParDeSesiones::anotar(const Copia& c, const char* que, const QString& texto) {
  std::string linea = std::string(&c == &anfitrion ? "host " : "guest ") + que;
  if (!texto.isEmpty()) linea += " \"" + texto.toStdString() + "\"";
  nota(linea);
}

void ParDeSesiones::nota(const std::string& linea) {
  m_registro.push_back(linea);
  if (m_registro.size() > 80) m_registro.pop_front();
}

std::string ParDeSesiones::registro() const {
  std::string r;
  for (const std::string& l : m_registro) r += l + "\n";
  return r;
}

bool ParDeSesiones::entregarTodo(const std::function<bool()>& elegir, const std::function<void()>& entre) {
  bool anfitrionPrimero = true;
  // Every answer in the vocabulary ends an exchange in a few reads.
  for (int lecturas = 0; lecturas < 1000; ++lecturas) {
    if (quieto()) return true;
    const bool alAnfitrion = elegir ? elegir() : anfitrionPrimero;
    anfitrionPrimero = !anfitrionPrimero;
    Copia& c = alAnfitrion ? anfitrion : invitado;
    if (!c.leer()) otra(c).leer();
    if (entre) entre();
  }
  return quieto();
}

}  // namespace testing_support
