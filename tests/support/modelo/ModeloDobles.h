// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Doubles of what the session talks to: a transport that records every send and a view that
// records every event, so the model is tested without a window or a socket.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "Cajas.h"
#include "Eleccion.h"
#include "modelo/Sesion.h"

namespace testing_support {

struct Envio {
  modelo::Lado lado;
  QString texto;
  bool operator==(const Envio&) const = default;
};

class TransporteGrabado : public modelo::Transporte {
 public:
  void ceder() override {
    ++cesiones;
    if (alCeder) alCeder();
  }
  bool enviar(modelo::Lado lado, const QString& texto) override {
    envios.push_back({lado, texto});
    return acepta;
  }
  bool abierto(modelo::Lado lado) const override { return lado == modelo::Lado::Servidor ? servidorAbierto : clienteAbierto; }
  void cerrar(modelo::Lado lado) override {
    cierres.push_back(lado);
    (lado == modelo::Lado::Servidor ? servidorAbierto : clienteAbierto) = false;
    if (lado == modelo::Lado::Servidor) escuchando = false;
  }
  // The texts sent, in order, on either socket.
  QStringList textos() const {
    QStringList t;
    for (const Envio& e : envios) t << e.texto;
    return t;
  }
  void olvidar() { envios.clear(); }
  bool escuchar(modelo::Escucha a) override {
    alcance = a;
    escuchando = escucha;
    return escucha;
  }
  modelo::Intento conectar(const QString& direccion) override {
    conexiones << direccion;
    return intento;
  }
  std::optional<QString> aceptar(long peticion) override {
    aceptadas.push_back(peticion);
    if (!falloAlAceptar) servidorAbierto = true;
    return falloAlAceptar;
  }
  bool enReposo(modelo::Lado lado) const override {
    return !abierto(lado) && !(lado == modelo::Lado::Servidor && escuchando);
  }
  QList<modelo::DireccionPropia> direccionesPropias() const override { return propias; }

  std::vector<Envio> envios;
  std::vector<modelo::Lado> cierres;
  int cesiones = 0;
  bool acepta = true;
  bool servidorAbierto = false;
  bool clienteAbierto = false;
  // The listening socket, the connect requests and the offers taken, and how each goes.
  bool escucha = true;
  bool escuchando = false;
  // Whom the last listen let in.
  std::optional<modelo::Escucha> alcance;
  modelo::Intento intento = modelo::Intento::Pedido;
  std::optional<QString> falloAlAceptar;
  QStringList conexiones;
  std::vector<long> aceptadas;
  QList<modelo::DireccionPropia> propias{{*modelo::Direccion::leer(u"192.168.1.2")}};
  // Runs inside each yield: where a data arrival would be handled in the middle of a send.
  std::function<void()> alCeder;
};

class PantallaGrabada : public modelo::Pantalla, public modelo::Efectos {
 public:
  void fichaPuesta(modelo::Ficha f, modelo::Casilla k) override {
    eventos << QStringLiteral("puesta %1 %2").arg(modelo::letra(f), k.codigo());
    std::vector<modelo::Casilla>& pila = mostradas(f);
    if (pila.size() < static_cast<size_t>(modelo::kFichasPorColor)) pila.push_back(k);
  }
  void fichaQuitada(modelo::Ficha f) override {
    eventos << QStringLiteral("quitada ") + modelo::letra(f);
    std::vector<modelo::Casilla>& pila = mostradas(f);
    if (!pila.empty()) pila.pop_back();
  }
  void partidaReiniciada() override {
    eventos << QStringLiteral("reiniciada");
    amarillasMostradas.clear();
    rojasMostradas.clear();
  }
  void partidaCambiada() override { ++cambiosPartida; }
  void conexionCambiada() override { ++cambiosConexion; }
  void rankingCambiado() override { ++cambiosRanking; }
  void sonar(modelo::Sonido s) override { sonidos.push_back(s); }
  void saludar() override { eventos << QStringLiteral("saludo"); }
  void chatRecibido(const QString& texto) override { chat << texto; }
  void chatPropio(const QString& linea) override { propio << linea; }
  void nickDevuelto(const QString& n) override { devuelto << n; }
  void lineaChatVaciada() override { ++lineasVaciadas; }
  void demasiadosEnvios() override { ++avisosEnvios; }
  void guardarRanking() override { ++rankingGuardado; }
  void guardarNick() override { ++nickGuardado; }
  void vigilarCierre(bool si) override { vigilando = si; }
  void terminar() override { ++terminado; }
  void llamarAtencion() override { ++atenciones; }
  void anunciar(const QString& texto) override { anuncios << texto; }

  // The pieces shown, as the window's pools of pictures show them: 21 pictures a colour, a new
  // piece takes the next one, a take-back hides the latest, a reset hides them all.
  std::vector<modelo::Casilla>& mostradas(modelo::Ficha f) {
    return f == modelo::Ficha::Amarilla ? amarillasMostradas : rojasMostradas;
  }
  const std::vector<modelo::Casilla>& mostradas(modelo::Ficha f) const {
    return f == modelo::Ficha::Amarilla ? amarillasMostradas : rojasMostradas;
  }
  std::vector<modelo::Casilla> amarillasMostradas, rojasMostradas;

  QStringList eventos;
  QStringList chat;
  // This side's own lines, the nicknames shown again, the flood warnings.
  QStringList propio;
  QStringList devuelto;
  int avisosEnvios = 0;
  int lineasVaciadas = 0;
  std::vector<modelo::Sonido> sonidos;
  int cambiosPartida = 0, cambiosConexion = 0, cambiosRanking = 0;
  int rankingGuardado = 0, nickGuardado = 0, terminado = 0;
  // Times the player's attention was asked for.
  int atenciones = 0;
  QStringList anuncios;
  bool vigilando = false;
};

// A session (a window's too) as a connected host over a recording transport; the ranking
// message it sends on the connection is forgotten.
inline void alojarCon(modelo::Sesion& s, TransporteGrabado& red) {
  s.empezarEspera();
  s.esperando();
  red.servidorAbierto = true;
  s.aceptada();
  red.olvidar();
}

// Connecting: the connect dialog asked for the connection and it was made.
inline void conectarCon(modelo::Sesion& s, TransporteGrabado& red) {
  s.abrirConectar();
  s.conexionSolicitada();
  s.dialogoConectarCerrado();
  red.clienteAbierto = true;
  s.conectada();
  s.activada();
  red.olvidar();
}

// Each connection state as the entry points reach it from a new session; connected, it hosts.
// What was sent and closed on the way is forgotten.
inline void llevarA(modelo::Sesion& s, TransporteGrabado& red, modelo::Estado e) {
  switch (e) {
    case modelo::Estado::Inactivo:
      break;
    case modelo::Estado::Esperando:
      s.empezarEspera();
      s.esperando();
      break;
    case modelo::Estado::Conectado:
      alojarCon(s, red);
      break;
    case modelo::Estado::Cerrado:
      alojarCon(s, red);
      s.cerrada(modelo::Lado::Servidor);
      break;
    case modelo::Estado::Desconectado:
      s.empezarEspera();
      s.esperando();
      s.desconectar();
      break;
  }
  red.olvidar();
  red.cierres.clear();
}

inline const char* nombre(modelo::Estado e) {
  switch (e) {
    case modelo::Estado::Inactivo: return "inactivo";
    case modelo::Estado::Esperando: return "esperando";
    case modelo::Estado::Conectado: return "conectado";
    case modelo::Estado::Cerrado: return "cerrado";
    case modelo::Estado::Desconectado: return "desconectado";
  }
  return "?";
}

}  // namespace testing_support

namespace modelo {
inline void PrintTo(Estado e, std::ostream* os) { *os << testing_support::nombre(e); }
}  // namespace modelo

namespace testing_support {

// The New Game dialog accepted with a colour and a kind ("A"/"R" each), then the window
// active again: the set-up goes out.
inline void elegirCon(modelo::Sesion& s, const QString& color, const QString& tipo) {
  s.nuevoAbierto();
  s.nuevoAceptado(testing_support::colorDe(color), testing_support::tipoDe(tipo));
  s.activada();
}

// One session over the two doubles and scripted boxes.
struct SesionDePrueba {
  TransporteGrabado red;
  CajasConGuion cajas;
  PantallaGrabada vista;
  modelo::Sesion s{red, cajas, vista, vista};
  modelo::Sesion* operator->() { return &s; }

  // The nickname a window loads at start.
  SesionDePrueba() { s.nickCargado(QStringLiteral("Nick")); }

  // Hosting: waiting, then a connection taken; the ranking message it sends is forgotten.
  void alojar() { alojarCon(s, red); }
  // Connecting: the connect dialog asked for the connection and it was made.
  void conectar() { conectarCon(s, red); }
  void llevarA(modelo::Estado e) { testing_support::llevarA(s, red, e); }
  void recibir(const QString& texto) {
    s.recibir(texto, s.servidorConectado() ? modelo::Lado::Servidor : modelo::Lado::Cliente);
  }
  void elegir(const QString& color, const QString& tipo) { elegirCon(s, color, tipo); }
};

}  // namespace testing_support
