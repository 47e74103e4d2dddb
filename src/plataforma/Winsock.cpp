// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Winsock.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "modelo/Cp1252.h"
#include "plataforma/CompuertaEventos.h"

namespace plataforma {
namespace {

QString describe(QAbstractSocket::SocketError e) {
  switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return QStringLiteral("Conexión rechazada");
    case QAbstractSocket::HostNotFoundError: return QStringLiteral("No se encuentra el host");
    case QAbstractSocket::SocketTimeoutError: return QStringLiteral("Tiempo de espera agotado");
    case QAbstractSocket::NetworkError: return QStringLiteral("Error de red");
    case QAbstractSocket::AddressInUseError: return QStringLiteral("Dirección en uso");
    case QAbstractSocket::SocketAccessError: return QStringLiteral("Acceso denegado");
    case QAbstractSocket::SocketResourceError: return QStringLiteral("Sin recursos para el socket");
    default: return QStringLiteral("Error del socket");
  }
}

int numberOf(QAbstractSocket::SocketError e) {
  switch (e) {
    case QAbstractSocket::ConnectionRefusedError: return 10061;
    case QAbstractSocket::HostNotFoundError: return 11001;
    case QAbstractSocket::SocketTimeoutError: return 10060;
    case QAbstractSocket::AddressInUseError: return Winsock::kAddressInUse;
    case QAbstractSocket::NetworkError: return 10050;
    default: return 10000 + static_cast<int>(e);
  }
}

// Whether a live TCP socket of this machine holds the local port: listening, connecting,
// connected, or closed by its peer but not yet by its owner. Connections in TIME_WAIT or
// closing down do not count: the port may be taken again over them.
bool puertoVivo(int port) {
  constexpr int kEstablished = 0x01, kSynSent = 0x02, kSynRecv = 0x03, kCloseWait = 0x08, kListen = 0x0A;
  for (const char* tabla : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    QFile f(QString::fromLatin1(tabla));
    if (!f.open(QIODevice::ReadOnly)) continue;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    for (qsizetype i = 1; i < lineas.size(); ++i) {
      // "sl local_address rem_address st ...", the address as hex "ADDR:PORT".
      const QList<QByteArray> campos = lineas[i].simplified().split(' ');
      if (campos.size() < 4) continue;
      bool ok = false;
      const int puerto = campos[1].mid(campos[1].lastIndexOf(':') + 1).toInt(&ok, 16);
      if (!ok || puerto != port) continue;
      const int estado = campos[3].toInt(&ok, 16);
      if (ok && (estado == kEstablished || estado == kSynSent || estado == kSynRecv || estado == kCloseWait ||
                 estado == kListen))
        return true;
    }
  }
  return false;
}

// A peer whose machine went off or whose cable was pulled sends no close: the kernel's probes
// of a silent connection find it gone, and so does a send nobody acknowledges, within
// Winsock::kPeerGoneSeconds. A live peer's kernel answers both, however slow its player.
void watchPeer(QTcpSocket* s) {
  const qintptr fd = s->socketDescriptor();
  if (fd < 0) return;
  s->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
  const int idle = Winsock::kKeepAliveIdle, interval = Winsock::kKeepAliveInterval, probes = Winsock::kKeepAliveProbes;
  const unsigned int unacknowledgedMs = Winsock::kPeerGoneSeconds * 1000;
  const int sd = static_cast<int>(fd);
  ::setsockopt(sd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
  ::setsockopt(sd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
  ::setsockopt(sd, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
  ::setsockopt(sd, IPPROTO_TCP, TCP_USER_TIMEOUT, &unacknowledgedMs, sizeof unacknowledgedMs);
}

}  // namespace

Winsock::Winsock(QObject* parent) : QObject(parent) {}

Winsock::~Winsock() {
  onConnectionRequest = nullptr;
  onConnect = nullptr;
  onDataArrival = nullptr;
  onClose = nullptr;
  onError = nullptr;
  Close();
}

void Winsock::fire(std::function<void()> ev) {
  QPointer<Winsock> self(this);
  CompuertaEventos::deliver([self, ev = std::move(ev)] {
    if (self) ev();
  });
}

void Winsock::Bind(int localPort, const QString& localIP) {
  LocalPort = localPort;
  m_localIP = localIP;
  if (!m_server) {
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &Winsock::newConnection);
    // A listener that cannot take a waiting connection (no descriptors left) fails as a whole.
    connect(m_server, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError err) {
      m_server->close();
      m_bound = false;
      m_state = Error;
      const int number = numberOf(err);
      const QString text = describe(err);
      fire([this, number, text] {
        if (onError) onError(number, text);
      });
    });
  }
  if (m_server->isListening()) m_server->close();
  const QHostAddress direccion = localIP.isEmpty() ? QHostAddress(QHostAddress::Any) : QHostAddress(localIP);
  if (!m_server->listen(direccion, static_cast<quint16>(localPort))) {
    const auto err = m_server->serverError();
    throw ErrorDeSocket(err == QAbstractSocket::AddressInUseError ? kAddressInUse : numberOf(err), describe(err));
  }
  // Connections wait in the backlog until Listen. (A server that does not listen yet has no
  // socket to pause: pausing it then crashes.)
  m_server->pauseAccepting();
  m_bound = true;
  m_state = Open;
}

void Winsock::Listen() {
  if (!m_bound) Bind(LocalPort, m_localIP);
  m_server->resumeAccepting();
  m_state = Listening;
}

QString Winsock::ListenIP() const {
  return m_server && m_server->isListening() ? m_server->serverAddress().toString() : QString();
}

int Winsock::StateValue() const { return m_state; }

void Winsock::newConnection() {
  while (m_server && m_server->hasPendingConnections()) {
    QTcpSocket* s = m_server->nextPendingConnection();
    s->setParent(this);
    const long id = m_nextRequest++;
    m_requests.insert(id, s);
    QPointer<QTcpSocket> guard(s);
    fire([this, id, guard] {
      // Close() before Accept(requestID) is the usual order inside the event: it must
      // not refuse the request being offered.
      const long before = m_offered;
      m_offered = id;
      if (guard && onConnectionRequest) onConnectionRequest(id);
      m_offered = before;
      // A request nobody accepted is refused.
      if (auto p = m_requests.take(id)) {
        p->abort();
        p->deleteLater();
      }
    });
  }
}

void Winsock::Accept(long requestID) {
  QPointer<QTcpSocket> s = m_requests.take(requestID);
  if (!s) throw ErrorDeSocket(10022, QStringLiteral("Petición de conexión no válida"));
  if (m_server) m_server->close();
  m_bound = false;
  dropSocket();
  adopt(s);
  m_state = Connected;
  // Data that came with the request is announced as soon as the handlers are ready.
  if (s->bytesAvailable() > 0) readyRead();
}

void Winsock::adopt(QTcpSocket* s) {
  m_socket = s;
  s->setParent(this);
  s->setReadBufferSize(kMaxUnread);
  s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  watchPeer(s);
  connect(s, &QTcpSocket::readyRead, this, &Winsock::readyRead);
  connect(s, &QTcpSocket::disconnected, this, &Winsock::disconnected);
  connect(s, &QTcpSocket::bytesWritten, this, [this] {
    if (!m_heldForWrite || !m_socket || m_socket->bytesToWrite() > kMaxUnsent) return;
    m_heldForWrite = false;
    if (m_socket->bytesAvailable() > 0) readyRead();
  });
  connect(s, &QTcpSocket::errorOccurred, this, &Winsock::socketError);
  connect(s, &QTcpSocket::connected, this, [this] {
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    watchPeer(m_socket);
    m_state = Connected;
    fire([this] {
      if (onConnect) onConnect();
    });
  });
}

void Winsock::dropSocket() {
  if (!m_socket) return;
  QTcpSocket* s = m_socket;
  m_socket = nullptr;
  m_dataPending = false;
  m_heldForWrite = false;
  s->disconnect(this);
  if (s->state() == QAbstractSocket::ConnectedState) {
    // What was queued still goes out before the connection ends.
    s->flush();
    s->disconnectFromHost();
    if (s->state() == QAbstractSocket::UnconnectedState) s->deleteLater();
    else connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    QTimer::singleShot(5000, s, [s] { s->abort(); s->deleteLater(); });
  } else {
    s->abort();
    s->deleteLater();
  }
}

void Winsock::Connect(const QString& remoteHost, int remotePort) {
  RemotePort = remotePort;
  dropSocket();
  // A port left in TIME_WAIT by the last connection is taken again at once; a port that a live
  // socket holds (another copy connected from it, a listener) is refused at once (10048), not
  // later by the connect.
  if (LocalPort > 0 && puertoVivo(LocalPort)) throw ErrorDeSocket(kAddressInUse, describe(QAbstractSocket::AddressInUseError));
  auto* s = new QTcpSocket(this);
  if (LocalPort > 0 && !s->bind(QHostAddress::Any, static_cast<quint16>(LocalPort), QAbstractSocket::ReuseAddressHint)) {
    const auto err = s->error();
    delete s;
    throw ErrorDeSocket(err == QAbstractSocket::AddressInUseError ? kAddressInUse : numberOf(err), describe(err));
  }
  adopt(s);
  m_state = Connecting;
  s->connectToHost(remoteHost.trimmed(), static_cast<quint16>(remotePort));
}

void Winsock::readyRead() {
  if (m_dataPending) return;
  m_dataPending = true;
  fire([this] { deliverData(); });
}

void Winsock::deliverData() {
  m_dataPending = false;
  if (!m_socket || m_socket->bytesAvailable() <= 0) return;
  if (m_socket->bytesToWrite() > kMaxUnsent) {
    m_heldForWrite = true;
    return;
  }
  m_inDataArrival = true;
  if (onDataArrival) onDataArrival(static_cast<long>(m_socket->bytesAvailable()));
  m_inDataArrival = false;
  // Qt does not announce data again that came while the handler ran.
  if (m_socket && m_socket->bytesAvailable() > 0) readyRead();
}

void Winsock::disconnected() {
  QTcpSocket* s = m_socket;
  if (!s) return;
  // A connection that failed (a peer gone silent, found by the kernel) ends with its error, which
  // is reported on its own: the peer did not close it.
  if (m_state == Error) return;
  m_state = Closing;
  fire([this, guard = QPointer<QTcpSocket>(s)] {
    if (!guard || guard != m_socket) return;
    // Whatever the peer sent before it closed is read before the close is reported.
    if (m_socket->bytesAvailable() > 0) deliverData();
    if (guard != m_socket) return;
    if (onClose) onClose();
  });
}

void Winsock::socketError() {
  if (!m_socket) return;
  const auto err = m_socket->error();
  if (err == QAbstractSocket::RemoteHostClosedError) return;  // reported as a close
  // Port 1501 is shared with a connection left in TIME_WAIT, so another live connection from it
  // to the same host is refused only at connect, where Qt loses the reason: it is that address.
  const bool tupleInUse = m_state == Connecting && LocalPort > 0 && err == QAbstractSocket::UnknownSocketError;
  m_state = Error;
  const int number = tupleInUse ? kAddressInUse : numberOf(err);
  const QString text = describe(tupleInUse ? QAbstractSocket::AddressInUseError : err);
  // Qt may report a failed connect from inside connectToHost; the event must not run inside
  // the caller's Connect, so it always comes from the event loop, unless the control was
  // closed or reused by then.
  QTimer::singleShot(0, this, [this, number, text, guard = QPointer<QTcpSocket>(m_socket)] {
    if (!guard || guard != m_socket) return;
    fire([this, number, text] {
      if (onError) onError(number, text);
    });
  });
}

void Winsock::SendData(const QString& data) {
  if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
    throw ErrorDeSocket(kNotConnected, QStringLiteral("No conectado"));
  const QByteArray bytes = modelo::cp1252::encode(data);
  if (m_socket->write(bytes) != bytes.size()) throw ErrorDeSocket(10054, QStringLiteral("Error al enviar"));
  m_socket->flush();
}

QString Winsock::GetData() {
  if (!m_socket) return {};
  return modelo::cp1252::decode(m_socket->readAll());
}

void Winsock::Close() {
  if (m_server) m_server->close();
  m_bound = false;
  for (auto it = m_requests.begin(); it != m_requests.end();) {
    if (it.key() == m_offered) {
      ++it;
      continue;
    }
    if (it.value()) {
      it.value()->abort();
      it.value()->deleteLater();
    }
    it = m_requests.erase(it);
  }
  dropSocket();
  m_state = Closed;
}

bool Winsock::isConnected() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

QList<modelo::DireccionPropia> Winsock::LocalIPs() const {
  QList<modelo::DireccionPropia> propias;
  for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
    for (const QNetworkAddressEntry& e : i.addressEntries()) {
      const QHostAddress a = e.ip();
      std::optional<modelo::Direccion> d;
      if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        const quint32 v4 = qToBigEndian(a.toIPv4Address());
        d = modelo::Direccion::deBytes(modelo::Familia::IPv4, reinterpret_cast<const quint8*>(&v4));
      } else if (a.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR v6 = a.toIPv6Address();
        d = modelo::Direccion::deBytes(modelo::Familia::IPv6, v6.c);
      }
      if (d) propias.append({*d, e.isTemporary() ? modelo::Vigencia::Temporal : modelo::Vigencia::Estable});
    }
  }
  return propias;
}

QString Winsock::RemoteHostIP() const { return m_socket ? m_socket->peerAddress().toString() : QString(); }

}  // namespace plataforma
