// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "plataforma/PuertaRouter.h"

// The router of the local network through libnatpmp and miniupnpc: NAT-PMP first, then
// UPnP-IGD. The libraries block (discovery alone takes seconds), so one worker thread makes
// every call, one request after another; the answers come back queued to this object's thread.
namespace plataforma {

class RouterDeCasa : public QObject, public PuertaRouter {
  Q_OBJECT
 public:
  RouterDeCasa();
  ~RouterDeCasa() override;
  void abrir(int plazo) override;
  void renovarEn(int segundos) override;
  void quitar() override;
  void quitarYa() override;
  void preguntarDireccion() override;

 private:
  enum class Tarea { Abrir, Quitar, Direccion };
  struct Pedido {
    Tarea tarea;
    int plazo = 0;
  };
  class Trabajador;
  void encolar(Pedido p);
  void bucle();

  QTimer m_renovacion;
  std::mutex m_mutex;
  std::condition_variable m_cambio;
  std::deque<Pedido> m_cola;
  // Set under the mutex; the worker stops at the next request.
  enum class Marcha { Sigue, Para } m_marcha = Marcha::Sigue;
  // The worker is inside a request, or holds a mapping: what quitarYa() waits for.
  enum class Trabajo { Parado, Ocupado } m_trabajo = Trabajo::Parado;
  enum class Mapeo { Ninguno, Hecho } m_mapeo = Mapeo::Ninguno;
  std::thread m_hilo;
};

}  // namespace plataforma
