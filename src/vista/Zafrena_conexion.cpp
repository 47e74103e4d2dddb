// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "ficheros/Opciones.h"
#include "modelo/Textos.h"
#include "plataforma/InstanciaUnica.h"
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
  m_companeros.contraOrdenador(nivel);
  mostrarPista();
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
