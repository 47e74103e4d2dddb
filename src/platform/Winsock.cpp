/*
 * Forwards the socket control's calls to a red::Conexion, created by the first call that needs one
 * from a linked-in factory or one looked up in the shared module. Bind, Listen, Accept and Connect
 * go through conPuertos, which copies the ports in before the call and out after it. Events come
 * back through reenviar, which copies the ports out before running the game's handler. Until that
 * object exists, StateValue reports Closed and SendData throws.
 */
#include "platform/Winsock.h"

#include <QFile>
#include <dlfcn.h>

#include "platform/Cp1252.h"
#include "platform/EventGate.h"
#include "platform/SingleInstance.h"

namespace platform {

namespace {

red::Crear g_enlazada = nullptr;

void entregar(std::function<void()> evento) { EventGate::deliver(std::move(evento)); }

// The module beside the program, by its full path only: nothing from the library path.
red::Crear crear() {
  // Tested ahead of the cached module, so a factory handed over after a failed load is still used.
  if (g_enlazada) return g_enlazada;
  // The static runs the load once per process and keeps a null result too, so a failed load is not
  // tried again.
  static const red::Crear cargada = []() -> red::Crear {
    const QByteArray ruta = QFile::encodeName(programFolder() + QLatin1Char('/') + QLatin1String(red::kModulo));
    void* modulo = ::dlopen(ruta.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo) return nullptr;
    return reinterpret_cast<red::Crear>(::dlsym(modulo, red::kFuncionCrear));
  }();
  return cargada;
}

}  // namespace

void red::usarEnlazada(Crear c) { g_enlazada = c; }

Winsock::Winsock(QObject* parent) : QObject(parent) {}

Winsock::~Winsock() = default;

template <typename... Args>
std::function<void(Args...)> Winsock::reenviar(std::function<void(Args...)> Winsock::*handler) {
  // The lambda reads the member when the event fires, so a handler assigned or replaced after the
  // connection was made is the one that runs.
  return [this, handler](Args... args) {
    puertosDelLado();
    if (this->*handler) (this->*handler)(args...);
  };
}

red::Conexion& Winsock::red() {
  if (!m_red) {
    const red::Crear c = crear();
    red::Conexion* r = c ? c(&entregar) : nullptr;
    if (!r) throw SocketError(kNoNetwork, QStringLiteral("La red no está disponible"));
    m_red.reset(r);
    // The game's handlers see the ports as the connection left them.
    r->onConnectionRequest = reenviar(&Winsock::onConnectionRequest);
    r->onConnect = reenviar(&Winsock::onConnect);
    r->onDataArrival = reenviar(&Winsock::onDataArrival);
    r->onClose = reenviar(&Winsock::onClose);
    r->onError = reenviar(&Winsock::onError);
  }
  // Repeated on each use, not just at creation, because the game can change the public port fields
  // between calls.
  puertosAlLado();
  return *m_red;
}

void Winsock::puertosAlLado() {
  m_red->LocalPort = LocalPort;
  m_red->RemotePort = RemotePort;
}

void Winsock::puertosDelLado() {
  LocalPort = m_red->LocalPort;
  RemotePort = m_red->RemotePort;
}

// Each call hands the ports over and takes them back, even when the call throws.
void Winsock::conPuertos(const std::function<void(red::Conexion&)>& llamada) {
  // Stays outside the try: if no connection can be made, m_red is null and puertosDelLado would
  // dereference it.
  red::Conexion& r = red();
  try {
    llamada(r);
  } catch (...) {
    puertosDelLado();
    throw;
  }
  puertosDelLado();
}

void Winsock::Bind(int localPort) {
  conPuertos([&](red::Conexion& r) { r.Bind(localPort); });
}
void Winsock::Listen() {
  conPuertos([](red::Conexion& r) { r.Listen(); });
}
void Winsock::Accept(long requestID) {
  conPuertos([&](red::Conexion& r) { r.Accept(requestID); });
}
void Winsock::Connect(const QString& remoteHost, int remotePort) {
  conPuertos([&](red::Conexion& r) { r.Connect(remoteHost, remotePort); });
}

int Winsock::StateValue() const { return m_red ? m_red->StateValue() : Closed; }

void Winsock::SendData(const QString& data) {
  if (!m_red) throw SocketError(kNotConnected, QStringLiteral("No conectado"));
  m_red->SendData(cp1252::encode(data));
}

QString Winsock::GetData() { return m_red ? cp1252::decode(m_red->GetData()) : QString(); }

void Winsock::Close() {
  if (m_red) m_red->Close();
}

QString Winsock::LocalIP() {
  if (m_red) return m_red->LocalIP();
  // Asking is no reason to refuse: a copy that cannot reach the network names no address.
  try {
    // Asking for the address creates the connection object, and later calls reuse it.
    return red().LocalIP();
  } catch (const SocketError&) {
    return QStringLiteral("127.0.0.1");
  }
}

QString Winsock::RemoteHostIP() const { return m_red ? m_red->RemoteHostIP() : QString(); }
bool Winsock::isConnected() const { return m_red && m_red->isConnected(); }
QTcpSocket* Winsock::socket() const { return m_red ? m_red->socket() : nullptr; }

}  // namespace platform
