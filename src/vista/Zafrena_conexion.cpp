// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena.h"
#include "ficheros/Opciones.h"
#include "modelo/Textos.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/Ordenador.h"
#include "vista/dialogos/TablaC.h"

namespace vista {

// The socket events and the connection's dialogs: each event goes to the session.

void Zafrena::Servidor_DataArrival(long) { m_sesion.recibir(Servidor->GetData(), modelo::Lado::Servidor); }

void Zafrena::Cliente_DataArrival(long) { m_sesion.recibir(Cliente->GetData(), modelo::Lado::Cliente); }

void Zafrena::Servidor_ConnectionRequest(long requestID) { m_sesion.conexionEntrante(requestID); }

void Zafrena::Servidor_Close() { m_sesion.cerrada(modelo::Lado::Servidor); }

void Zafrena::Servidor_Error(int, const QString& description) { m_sesion.fallo(modelo::Lado::Servidor, description); }

void Zafrena::Cliente_Connect() { m_sesion.conectada(); }

void Zafrena::Cliente_Close() { m_sesion.cerrada(modelo::Lado::Cliente); }

void Zafrena::Cliente_Error(int, const QString& description) { m_sesion.fallo(modelo::Lado::Cliente, description); }

void Zafrena::abrirConectar() {
  mostrarDialogo(TablaC, [this] { return new dialogos::TablaC(*this); });
}

void Zafrena::abrirOrdenador() {
  if (!m_sesion.libre()) return;
  // A new dialog on each opening, at the starting level; an open one only comes to the front.
  // A closed one is gone once the events run.
  if (!Ordenador || !Ordenador->isVisible()) Ordenador = nullptr;
  mostrarDialogo(Ordenador, [this] { return new dialogos::Ordenador(*this); });
}

void Zafrena::contraOrdenador(const modelo::ContraOrdenador& eleccion, modelo::Tipo tipo) {
  if (!m_sesion.libre()) return;
  if (eleccion != m_preferencias.contraOrdenador()) {
    m_preferencias.ponerContraOrdenador(eleccion);
    // A file that cannot be written leaves the choice as made for this run.
    ficheros::guardarContraOrdenador(enRutaFicheros(ficheros::kFicheroOpciones), eleccion);
  }
  m_companeros.contraOrdenador(eleccion, tipo);
  mostrarPista();
}

void Zafrena::empezarContraOrdenador(std::optional<int> nivel) {
  if (nivel) {
    contraOrdenador({*nivel, m_preferencias.contraOrdenador().fichas}, modelo::Tipo::Amistoso);
  } else {
    abrirOrdenador();
  }
}

void Zafrena::abrirIP() {
  mostrarDialogo(IP, [this] { return new dialogos::IP(*this); });
}

QList<modelo::Direccion> Zafrena::direccionesLocales() const { return m_sesion.direccionesParaAmigo(); }

std::optional<modelo::LineasIP> Zafrena::dialogoIPAbierto() {
  m_reenvio.dialogoAbierto();
  return m_reenvio.lineasIP(direccionesLocales());
}

void Zafrena::alternarRouter() {
  const auto i = m_reenvio.interruptor() == modelo::Interruptor::Encendido ? modelo::Interruptor::Apagado
                                                                            : modelo::Interruptor::Encendido;
  m_reenvio.ponerInterruptor(i);
  // A file that cannot be written leaves the switch as chosen for this run.
  ficheros::guardarInterruptorRouter(enRutaFicheros(ficheros::kFicheroOpciones), i);
  mostrarRouter();
}

void Zafrena::mostrarRouter() {
  m_menus->mostrarRouter(m_reenvio);
  if (auto* dlg = qobject_cast<dialogos::IP*>(IP.data())) dlg->mostrarRouter(m_reenvio.lineasIP(direccionesLocales()));
}

}  // namespace vista
