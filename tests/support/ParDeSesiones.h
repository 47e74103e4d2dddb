// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Two sessions joined by a connection in memory: the host and the connecting side, each with
// its own boxes and view, playing each other through the real dispatcher without a socket.

#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Dobles.h"
#include "ModeloDobles.h"
#include "modelo/Sesion.h"

namespace testing_support {

// Boxes that record what they show; a yes/no question goes to the responder when there is one.
class CajasConRespuesta : public CajasConGuion {
 public:
  int show(const QString& text, int flags, const QString& title) override;
  int vistas(const QString& text) const;
  std::function<int(const QString& text)> responder;
};

class ParDeSesiones {
 public:
  // One copy of the game. Its sends wait in the other copy's socket until that copy reads: when
  // it yields inside a send, as a real send lets pending events run, or when the test delivers.
  // Closing a socket ends its own sends and reads; the other copy reads what was sent before
  // and then gets the close event. A copy whose program ended has closed its socket.
  class Copia : public modelo::Transporte {
   public:
    Copia(ParDeSesiones& par, modelo::Lado lado);
    void ceder() override;
    bool enviar(modelo::Lado lado, const QString& texto) override;
    bool abierto(modelo::Lado lado) const override;
    void cerrar(modelo::Lado lado) override;

    modelo::Sesion& sesion() { return *m_sesion; }
    const modelo::Sesion& sesion() const { return *m_sesion; }
    modelo::Sesion* operator->() { return m_sesion.get(); }
    modelo::Lado lado() const { return m_lado; }
    // Texts sent by the other copy and not read yet.
    const std::deque<QString>& pendientes() const { return m_pendientes; }
    bool socketAbierto() const { return m_abierto; }
    // One read of what has arrived, or the close event after the last text; false when nothing
    // had arrived.
    bool leer();
    // The program ended (the session told its view to end it): it takes no further commands.
    bool terminada() const { return m_terminada; }
    // The program started again: a new session that reads back the counts last stored.
    void arrancar();
    // The counts as the last store of "Ranking.dat" left them.
    const modelo::Cuentas& guardadas() const { return m_guardadas; }

    CajasConRespuesta cajas;
    // Records what the session shows; an end of the program ends the copy, a store of the
    // ranking keeps the counts for the next start.
    class Pantalla : public PantallaGrabada {
     public:
      explicit Pantalla(Copia& c) : m_copia(c) {}
      void terminar() override;
      void guardarRanking() override;

     private:
      Copia& m_copia;
    };
    Pantalla vista{*this};
    // How deep the yields of this copy have nested, at most; reads made inside a yield; texts
    // read together with the one before them.
    int maxAnidado = 0;
    int lecturasAlCeder = 0;
    int textosJuntados = 0;

   private:
    ParDeSesiones& m_par;
    modelo::Lado m_lado;
    bool m_abierto = false;
    bool m_cierrePendiente = false;
    bool m_terminada = false;
    int m_anidado = 0;
    std::deque<QString> m_pendientes;
    modelo::Cuentas m_guardadas;
    // A session as a window starts it, with the nickname it loads.
    std::unique_ptr<modelo::Sesion> nuevaSesion();
    std::unique_ptr<modelo::Sesion> m_sesion = nuevaSesion();
    friend class ParDeSesiones;
  };

  ParDeSesiones();
  ParDeSesiones(const ParDeSesiones&) = delete;
  ParDeSesiones& operator=(const ParDeSesiones&) = delete;

  Copia& otra(const Copia& c) { return &c == &anfitrion ? invitado : anfitrion; }
  // The host waits and accepts, the other side connects; the greeting is delivered. Again after
  // a connection ended, once both sockets are closed and nothing is on its way: false when a
  // copy does not start a wait or a connect then.
  bool conectar();
  bool quieto() const {
    return anfitrion.m_pendientes.empty() && invitado.m_pendientes.empty() && !anfitrion.m_cierrePendiente &&
           !invitado.m_cierrePendiente;
  }
  // Both sockets open, both sessions connected, nothing on its way.
  bool unidos() const;
  // Reads until nothing is pending, the copy to read chosen by elegir (true: the host) or in
  // turn, running entre after each read (what a player does while texts arrive); false when
  // the two never fell quiet (a ping-pong of answers).
  bool entregarTodo(const std::function<bool()>& elegir = {}, const std::function<void()>& entre = {});
  // Whether the next waiting text is read together with the ones before it, as a socket joins
  // texts that arrive before the reader reads.
  std::function<bool()> juntar;
  // The last texts sent and reads made, and what the test noted between them, oldest first, for
  // a failure's message.
  std::string registro() const;
  void nota(const std::string& linea);

  Copia anfitrion;
  Copia invitado;

 private:
  void anotar(const Copia& c, const char* que, const QString& texto);
  std::deque<std::string> m_registro;
};

}  // namespace testing_support
