#include "vista/Zafrena.h"
#include "modelo/Textos.h"
#include "vista/dialogos/IP.h"
#include "vista/dialogos/TablaC.h"

namespace vista {

// The socket events and the connection commands: each hands its event to the session.

void Zafrena::Servidor_DataArrival(long) { m_sesion.recibir(Servidor->GetData(), modelo::Lado::Servidor); }

void Zafrena::Cliente_DataArrival(long) { m_sesion.recibir(Cliente->GetData(), modelo::Lado::Cliente); }

void Zafrena::mnuEhost_Click() {
  if (!m_sesion.empezarEspera()) return;
  try {
    Servidor->LocalPort = modelo::kPuertoAnfitrion;
    Servidor->RemotePort = modelo::kPuertoInvitado;
    Servidor->Bind(modelo::kPuertoAnfitrion);
    Servidor->Listen();
    m_sesion.esperando();
  } catch (const plataforma::SocketError&) {
    m_sesion.esperaFallida();
  }
}

void Zafrena::mnuChost_Click() {
  if (!m_sesion.abrirConectar()) return;
  if (!TablaC) {
    auto* dlg = new dialogos::TablaC(*this);
    TablaC = dlg;
    dlg->Form_Load();
  }
  TablaC->Show();
}

void Zafrena::Servidor_ConnectionRequest(long requestID) {
  if (m_sesion.servidorConectado()) Servidor->Close();
  if (Servidor->StateValue() != plataforma::Winsock::Closed) {
    Servidor->Close();
    Cliente->Close();
  }
  try {
    Servidor->Accept(requestID);
  } catch (const plataforma::SocketError& e) {
    // The peer gave up before it was taken: a socket failure like any other.
    Servidor_Error(e.number(), e.description());
    return;
  }
  m_sesion.aceptada();
}

void Zafrena::Cliente_Connect() { m_sesion.conectada(); }

void Zafrena::Servidor_Close() { m_sesion.cerrada(modelo::Lado::Servidor); }

void Zafrena::Cliente_Close() { m_sesion.cerrada(modelo::Lado::Cliente); }

void Zafrena::Servidor_Error(int, const QString& description) { m_sesion.fallo(modelo::Lado::Servidor, description); }

void Zafrena::Cliente_Error(int, const QString& description) { m_sesion.fallo(modelo::Lado::Cliente, description); }

void Zafrena::mnuIP_Click() {
  if (Cliente->LocalIP() == QLatin1String("127.0.0.1")) {
    MsgBox(QStringLiteral("No hay conexión."), plataforma::mb::Critical, modelo::kError);
    return;
  }
  if (!IP) {
    auto* dlg = new dialogos::IP(*this);
    IP = dlg;
    dlg->Form_Load();
  }
  IP->Show();
}

}  // namespace vista
