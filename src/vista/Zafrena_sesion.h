// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "vista/Zafrena.h"

namespace vista {

// The window's side of the session: the sockets it sends through and the view it tells.

class Zafrena::Sockets : public modelo::Transporte {
 public:
  // Keeps a reference to the window and takes no ownership, so the window must outlive this
  // object.
  explicit Sockets(Zafrena& z);
  void ceder() override;
  // False reports a socket error; callers do not see the exception.
  bool enviar(modelo::Lado lado, const QString& texto) override;
  bool abierto(modelo::Lado lado) const override;
  void cerrar(modelo::Lado lado) override;
  bool escuchar(modelo::Escucha alcance) override;
  // Returns as soon as the attempt is requested, not when the connection is made.
  modelo::Intento conectar(const QString& direccion) override;
  // An empty optional is success; otherwise it holds the error text.
  std::optional<QString> aceptar(long peticion) override;
  bool enReposo(modelo::Lado lado) const override;
  QList<modelo::DireccionPropia> direccionesPropias() const override;

 private:
  // The one place where a side is turned into a socket; the methods that take a Lado go through
  // it.
  plataforma::Winsock& socket(modelo::Lado lado) const;
  Zafrena& m_z;
};

// The session's questions go to whatever message boxes the window has at the time.
class Zafrena::Presentador : public modelo::Pantalla,
                       public modelo::Efectos,
                       public modelo::MessageBoxes,
                       public modelo::Manos,
                       public modelo::RedLocal {
 public:
  explicit Presentador(Zafrena& z);
  // Returns the answer of the window's MsgBox unchanged.
  int show(const QString& text, int flags, const QString& title) override;
  void fichaPuesta(modelo::Ficha f, modelo::Casilla k) override;
  void fichaQuitada(modelo::Ficha f) override;
  void partidaReiniciada() override;
  void partidaCambiada() override;
  void conexionCambiada() override;
  void rankingCambiado() override;
  void sonar(modelo::Sonido s) override;
  void saludar() override;
  void chatRecibido(const QString& texto) override;
  void chatPropio(const QString& linea) override;
  void nickDevuelto(const QString& nick) override;
  void lineaChatVaciada() override;
  void demasiadosEnvios() override;
  void guardarRanking() override;
  // Updates the preferences from the session before saving, so the two hold the same nick
  // afterwards.
  void guardarNick() override;
  void vigilarCierre(bool si) override;
  void terminar() override;
  void llamarAtencion() override;
  void anunciar(const QString& texto) override;
  void esperar(modelo::Escucha alcance) override;
  // False when the opponent's program could not be started.
  bool arrancarRival(int nivel) override;
  void terminarRival() override;
  modelo::Ficha fichaAlAzar() override;
  void publicar(const QString& nick) override;
  void retirar() override;

 private:
  // As a nested class this may use the window's private members, which is how it reaches the
  // views, the session and the services. The reference cannot be reseated.
  Zafrena& m_z;
};

}  // namespace vista
