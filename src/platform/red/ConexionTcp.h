#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

#include "platform/Red.h"
#include "platform/Winsock.h"

class QTcpServer;
class QTcpSocket;

namespace platform {

// The network side of a socket control, over Qt's TCP classes.
class ConexionTcp : public QObject, public red::Conexion {
  Q_OBJECT
 public:
  using enum Winsock::State;
  static constexpr int kAddressInUse = Winsock::kAddressInUse;
  static constexpr qsizetype kMaxUnread = Winsock::kMaxUnread;
  static constexpr qint64 kMaxUnsent = Winsock::kMaxUnsent;

  explicit ConexionTcp(red::Entregar entregar);
  ~ConexionTcp() override;

  void Bind(int localPort) override;
  void Listen() override;
  int StateValue() const override;
  void Accept(long requestID) override;
  void Connect(const QString& remoteHost, int remotePort) override;
  void SendData(const QByteArray& bytes) override;
  QByteArray GetData() override;
  void Close() override;
  QString LocalIP() const override;
  QString RemoteHostIP() const override;
  bool isConnected() const override;
  QTcpSocket* socket() const override { return m_socket; }

 private:
  void adopt(QTcpSocket* s);
  void dropSocket();
  void newConnection();
  void readyRead();
  void deliverData();
  void disconnected();
  void socketError();
  void fire(std::function<void()> ev);

  red::Entregar m_entregar;
  QTcpServer* m_server = nullptr;
  QTcpSocket* m_socket = nullptr;
  QHash<long, QPointer<QTcpSocket>> m_requests;
  long m_nextRequest = 1;
  long m_offered = 0;  // the request whose ConnectionRequest event is running
  bool m_bound = false;
  bool m_dataPending = false;
  bool m_inDataArrival = false;
  bool m_heldForWrite = false;
  Winsock::State m_state = Closed;
};

}  // namespace platform

// The module's entry point (red::kFuncionCrear); programs that link the network side in
// hand it to red::usarEnlazada.
extern "C" platform::red::Conexion* zafrena_red_crear(platform::red::Entregar entregar);
