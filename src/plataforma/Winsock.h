// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <stdexcept>

#include "modelo/Direccion.h"

class QTcpServer;
class QTcpSocket;

namespace plataforma {

// An error raised by a socket method; the caller traps it.
class ErrorDeSocket : public std::runtime_error {
 public:
  ErrorDeSocket(int number, const QString& description)
      : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
  int number() const { return m_number; }
  QString description() const { return m_description; }

 private:
  int m_number;
  QString m_description;
};

// One TCP socket control: it listens and accepts, or connects, and delivers its events
// on the window thread. Texts are carried as Windows-1252 bytes.
class Winsock : public QObject {
  Q_OBJECT
 public:
  enum State { Closed = 0, Open = 1, Listening = 2, ConnectionPending = 3, ResolvingHost = 4,
               HostResolved = 5, Connecting = 6, Connected = 7, Closing = 8, Error = 9 };
  static constexpr int kAddressInUse = 10048;
  static constexpr int kNotConnected = 40006;
  // Unread bytes held per connection. When they are reached the socket stops reading and
  // TCP flow control makes the peer wait, so a peer that sends megabytes costs no memory.
  static constexpr qsizetype kMaxUnread = 64 * 1024;
  // Unsent bytes kept per connection. A peer that does not read what it is sent gets no more
  // of what it sends handled until this drains, so its questions cannot pile up answers.
  static constexpr qint64 kMaxUnsent = 256 * 1024;
  // A connection silent this long is probed, at this interval, and given up after so many
  // unanswered probes; data unacknowledged for kPeerGoneSeconds gives it up too. Either way the
  // socket reports an error.
  static constexpr int kKeepAliveIdle = 20;
  static constexpr int kKeepAliveInterval = 5;
  static constexpr int kKeepAliveProbes = 4;
  static constexpr int kPeerGoneSeconds = kKeepAliveIdle + kKeepAliveInterval * kKeepAliveProbes;

  explicit Winsock(QObject* parent = nullptr);
  ~Winsock() override;

  int LocalPort = 0;
  int RemotePort = 0;

  // On localIP alone, or on every address of the machine when it is empty.
  void Bind(int localPort, const QString& localIP = QString());
  void Listen();
  // The address the socket listens on, "" when it does not: "0.0.0.0" for every address.
  QString ListenIP() const;
  int StateValue() const;
  void Accept(long requestID);
  void Connect(const QString& remoteHost, int remotePort);
  void SendData(const QString& data);
  QString GetData();
  void Close();
  // Every address of this machine's, loopback ones too.
  QList<modelo::DireccionPropia> LocalIPs() const;
  QString RemoteHostIP() const;
  bool isConnected() const;
  QTcpSocket* socket() const { return m_socket; }

  std::function<void(long requestID)> onConnectionRequest;
  std::function<void()> onConnect;
  std::function<void(long bytesTotal)> onDataArrival;
  std::function<void()> onClose;
  std::function<void(int number, const QString& description)> onError;

 private:
  void adopt(QTcpSocket* s);
  void dropSocket();
  void newConnection();
  void readyRead();
  void deliverData();
  void disconnected();
  void socketError();
  void fire(std::function<void()> ev);

  QTcpServer* m_server = nullptr;
  QTcpSocket* m_socket = nullptr;
  QHash<long, QPointer<QTcpSocket>> m_requests;
  long m_nextRequest = 1;
  long m_offered = 0;  // the request whose ConnectionRequest event is running
  QString m_localIP;
  bool m_bound = false;
  bool m_dataPending = false;
  bool m_inDataArrival = false;
  bool m_heldForWrite = false;
  State m_state = Closed;
};

}  // namespace plataforma
