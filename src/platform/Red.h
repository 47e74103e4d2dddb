#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QTcpSocket;

// The network side of a socket control. It lives in a module of its own, loaded the first
// time a control is used: the network library and the security libraries it pulls in cost
// the start-up a tenth of its time and a twentieth of its memory, and most starts play no
// network game for a while.
namespace platform::red {

// How a connection reports its events: through the window's event gate.
using Entregar = void (*)(std::function<void()> evento);

class Conexion {
 public:
  virtual ~Conexion() = default;

  int LocalPort = 0;
  int RemotePort = 0;

  // These throw SocketError as the control's methods do.
  virtual void Bind(int localPort) = 0;
  virtual void Listen() = 0;
  virtual int StateValue() const = 0;
  virtual void Accept(long requestID) = 0;
  virtual void Connect(const QString& remoteHost, int remotePort) = 0;
  virtual void SendData(const QByteArray& bytes) = 0;
  virtual QByteArray GetData() = 0;
  virtual void Close() = 0;
  virtual QString LocalIP() const = 0;
  virtual QString RemoteHostIP() const = 0;
  virtual bool isConnected() const = 0;
  virtual QTcpSocket* socket() const = 0;

  std::function<void(long requestID)> onConnectionRequest;
  std::function<void()> onConnect;
  std::function<void(long bytesTotal)> onDataArrival;
  std::function<void()> onClose;
  std::function<void(int number, const QString& description)> onError;
};

using Crear = Conexion* (*)(Entregar entregar);

// The module's one entry point.
inline constexpr char kFuncionCrear[] = "zafrena_red_crear";
inline constexpr char kModulo[] = "libzafrena-red.so";

// Programs that link the network side in (the tests) hand it over instead of the module.
void usarEnlazada(Crear crear);

}  // namespace platform::red
