// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "ficheros/Opciones.h"
#include "modelo/Textos.h"
#include "plataforma/SingleInstance.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/Ordenador.h"
#include "vista/dialogos/TablaC.h"

namespace vista {

// The socket events and the connection commands: each hands its event to the session.

void Zafrena::Servidor_DataArrival(long) { m_sesion.recibir(Servidor->GetData(), modelo::Lado::Servidor); }

void Zafrena::Cliente_DataArrival(long) { m_sesion.recibir(Cliente->GetData(), modelo::Lado::Cliente); }

void Zafrena::mnuEhost_Click() { m_sesion.esperar(); }

void Zafrena::mnuChost_Click() {
  if (!m_sesion.abrirConectar()) return;
  if (!TablaC) {
    auto* dlg = new dialogos::TablaC(*this);
    TablaC = dlg;
    dlg->Form_Load();
  }
  TablaC->Show();
}

void Zafrena::Servidor_ConnectionRequest(long requestID) { m_sesion.conexionEntrante(requestID); }

void Zafrena::Cliente_Connect() { m_sesion.conectada(); }

void Zafrena::Servidor_Close() { m_sesion.cerrada(modelo::Lado::Servidor); }

void Zafrena::Cliente_Close() { m_sesion.cerrada(modelo::Lado::Cliente); }

void Zafrena::Servidor_Error(int, const QString& description) { m_sesion.fallo(modelo::Lado::Servidor, description); }

void Zafrena::Cliente_Error(int, const QString& description) { m_sesion.fallo(modelo::Lado::Cliente, description); }

void Zafrena::mnuOrdenador_Click() {
  if (!m_sesion.libre()) return;
  // A new dialog on each opening, at the starting level; an open one only comes to the front.
  // A closed one is gone once the events run.
  if (!Ordenador || !Ordenador->isVisible()) {
    auto* dlg = new dialogos::Ordenador(*this);
    Ordenador = dlg;
    dlg->Form_Load();
  }
  Ordenador->Show();
}

void Zafrena::contraOrdenador(int nivel) {
  // A wait or a connection that began while the dialog was open stands.
  if (!m_sesion.libre()) return;
  m_oponente = Oponente::Ordenador;
  mnuEhost_Click();
  if (!m_sesion.esperaMarcada() || m_sesion.estado() != modelo::Estado::Esperando) {
    m_oponente = Oponente::Persona;
    return;
  }
  // The opponent lies beside the game's program file, wherever the game's data are.
  m_rival = svc.shell->startChild(plataforma::programFolder() + QStringLiteral("/zafrena-rival"),
                                  {QStringLiteral("--nivel"), QString::number(nivel)}, [this] { rivalTerminado(); });
  if (!m_rival) rivalFallido();
  mostrarPista();
}

void Zafrena::rivalTerminado() {
  // Gone with its connection, as it should; gone before it connected, it never will.
  if (m_sesion.estado() == modelo::Estado::Esperando) rivalFallido();
}

void Zafrena::rivalFallido() {
  // The one step is undone: no wait is left that nobody will answer, and the item is offered again.
  m_sesion.desconectar();
  MsgBox(QStringLiteral("No se pudo poner en marcha el rival del ordenador (zafrena-rival)."), plataforma::mb::Critical,
         modelo::kError);
}

void Zafrena::empezarContraOrdenador(std::optional<int> nivel) {
  if (nivel) {
    contraOrdenador(*nivel);
  } else {
    mnuOrdenador_Click();
  }
}

void Zafrena::mnuIP_Click() {
  if (!m_sesion.hayRed()) return;
  if (!IP) {
    auto* dlg = new dialogos::IP(*this);
    IP = dlg;
    dlg->Form_Load();
  }
  IP->Show();
}

void Zafrena::mnuPuerto_Click() {
  const auto i = m_reenvio.interruptor() == modelo::Interruptor::Encendido ? modelo::Interruptor::Apagado
                                                                            : modelo::Interruptor::Encendido;
  m_reenvio.ponerInterruptor(i);
  // A file that cannot be written leaves the switch as chosen for this run.
  ficheros::guardarInterruptorRouter(enRutaFicheros(ficheros::kFicheroOpciones), i);
  mostrarRouter();
}

void Zafrena::mostrarRouter() {
  mnuPuerto->setChecked(m_reenvio.interruptor() == modelo::Interruptor::Encendido);
  if (auto* dlg = qobject_cast<dialogos::IP*>(IP.data())) dlg->mostrarRouter(m_reenvio.lineasIP());
}

}  // namespace vista
