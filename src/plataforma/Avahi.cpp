// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/Avahi.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QHash>
#include <QNetworkInterface>
#include <QSet>
#include <QSysInfo>
#include <QTimer>

namespace plataforma {

namespace {

const QString kServicio = QStringLiteral("org.freedesktop.Avahi");
const QString kServidor = QStringLiteral("org.freedesktop.Avahi.Server");
const QString kGrupo = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
const QString kNavegador = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
constexpr int kCualquierInterfaz = -1;
// Avahi's protocols.
constexpr int kCualquierProtocolo = -1;
constexpr int kIPv4 = 0;
constexpr int kIPv6 = 1;

QDBusConnection bus() { return QDBusConnection::systemBus(); }

QDBusMessage llamada(const QString& ruta, const QString& interfaz, const QString& metodo, const QVariantList& args = {}) {
  QDBusMessage m = QDBusMessage::createMethodCall(kServicio, ruta, interfaz, metodo);
  m.setArguments(args);
  return m;
}

// Runs then() with the answer, in the context of owner; errors and late answers go nowhere.
template <typename F>
void alResponder(QObject* owner, const QDBusMessage& m, F then) {
  // The watcher is a child of owner, which is also the context of the connection, so then() cannot
  // run on an owner already destroyed.
  auto* w = new QDBusPendingCallWatcher(bus().asyncCall(m), owner);
  QObject::connect(w, &QDBusPendingCallWatcher::finished, owner, [w, then] {
    w->deleteLater();
    const QDBusMessage r = w->reply();
    if (r.type() == QDBusMessage::ReplyMessage) then(r);
  });
}

// The service name must be unique on the network and at most 63 bytes.
QString nombreServicio(const QString& nick) {
  // Nick Ana on machine torre gives "Zafrena - Ana en torre". The limit counts UTF-8 bytes, where
  // an ñ takes two, and the cut starts at the end, with the machine name.
  QString nombre = QStringLiteral("Zafrena - %1 en %2").arg(nick, QSysInfo::machineHostName());
  while (nombre.toUtf8().size() > 63) nombre.chop(1);
  return nombre;
}

// The address a game was resolved to, when it is one of the family Avahi says it is and can be
// connected to; a link-local IPv6 address takes the name of the interface it was found on.
std::optional<modelo::Direccion> direccionDe(int interfaz, int protocolo, const QString& texto) {
  std::optional<modelo::Direccion> d = modelo::Direccion::leer(texto);
  if (!d) return std::nullopt;
  const modelo::Familia familia = protocolo == kIPv4 ? modelo::Familia::IPv4 : modelo::Familia::IPv6;
  // The line above takes whatever is not IPv4 for IPv6, so the protocol itself is tested here too.
  if ((protocolo != kIPv4 && protocolo != kIPv6) || d->familia() != familia) return std::nullopt;
  if (d->alcance() == modelo::Alcance::Otra) return std::nullopt;
  if (familia == modelo::Familia::IPv6 && d->alcance() == modelo::Alcance::Enlace) {
    // Without its interface, a link-local address leads nowhere.
    const QString nombre = QNetworkInterface::interfaceNameFromIndex(interfaz);
    if (nombre.isEmpty()) return std::nullopt;
    // The same bytes with the interface's name: fe80::1 found on eth0 is reached only through
    // eth0.
    return modelo::Direccion::deBytes(familia, d->bytes().data(), nombre);
  }
  return d;
}

// Inside a reply the nested array comes as a QDBusArgument still to be decoded; a value already
// converted is taken directly.
QList<QByteArray> bytesDe(const QVariant& v) {
  if (v.canConvert<QDBusArgument>()) return qdbus_cast<QList<QByteArray>>(v.value<QDBusArgument>());
  return v.value<QList<QByteArray>>();
}

// Browses _zafrena._tcp and resolves each service found. The browser's signals are taken from
// any path before the browser exists, so none sent before its path is known is missed.
class AvahiExplorador : public QObject, public Explorador {
  Q_OBJECT

 public:
  AvahiExplorador() {
    bus().connect(kServicio, QString(), kNavegador, QStringLiteral("ItemNew"), this, SLOT(senal(QDBusMessage)));
    bus().connect(kServicio, QString(), kNavegador, QStringLiteral("ItemRemove"), this, SLOT(senal(QDBusMessage)));
    alResponder(this,
                llamada(QStringLiteral("/"), kServidor, QStringLiteral("ServiceBrowserNew"),
                        {kCualquierInterfaz, kCualquierProtocolo, QString::fromLatin1(kTipoServicio), QString(), 0u}),
                [this](const QDBusMessage& r) {
                  // Set before the replay, or senal would hold the signals again. The list is
                  // moved out first, so senal never appends to the one being walked.
                  m_ruta = r.arguments().value(0).value<QDBusObjectPath>().path();
                  const QList<QDBusMessage> antes = std::move(m_antes);
                  for (const QDBusMessage& m : antes) senal(m);
                });
  }

  ~AvahiExplorador() override {
    if (!m_ruta.isEmpty()) bus().asyncCall(llamada(m_ruta, kNavegador, QStringLiteral("Free")));
  }

 public slots:
  void senal(const QDBusMessage& m) {
    if (m_ruta.isEmpty()) {
      // Signals of another browser may be among these; the path test below drops them on replay.
      // Beyond 1000, further ones are not kept.
      if (m_antes.size() < 1000) m_antes.append(m);
      return;
    }
    if (m.path() != m_ruta) return;
    const QVariantList a = m.arguments();
    if (a.size() < 6) return;
    // Interface, protocol, name and domain, so one service seen over IPv4 and IPv6 has two keys.
    // Both texts go into a single arg call, so a %4 inside a service name is not taken for a place
    // mark.
    const QString clave = QStringLiteral("%1/%2/%3/%4")
                              .arg(a[0].toInt())
                              .arg(a[1].toInt())
                              .arg(a[2].toString(), a[4].toString());
    if (m.member() == QLatin1String("ItemRemove")) {
      // Raising the count makes a resolve still under way stale; onPerdida hears only of keys that
      // had been resolved.
      ++m_vez[clave];
      if (m_vistas.remove(clave) && onPerdida) onPerdida(clave);
      return;
    }
    // If ItemNew makes the count 1 and ItemRemove then makes it 2, the late answer carrying 1 is
    // dropped in resuelto.
    const quint64 vez = ++m_vez[clave];
    // The address of the family the game was found over.
    alResponder(this,
                llamada(QStringLiteral("/"), kServidor, QStringLiteral("ResolveService"),
                        {a[0].toInt(), a[1].toInt(), a[2].toString(), a[3].toString(), a[4].toString(), a[1].toInt(), 0u}),
                [this, clave, vez](const QDBusMessage& r) { resuelto(clave, vez, r); });
  }

 private:
  // A service counts as a game only when its address, port and TXT record all pass; otherwise it
  // is left out without notice.
  void resuelto(const QString& clave, quint64 vez, const QDBusMessage& r) {
    if (m_vez.value(clave) != vez) return;  // gone, or seen again, since
    const QVariantList a = r.arguments();
    if (a.size() < 10) return;
    const std::optional<modelo::Direccion> direccion = direccionDe(a[0].toInt(), a[6].toInt(), a[7].toString());
    if (!direccion) return;
    // The port is not passed on to onEncontrada, so a service on another port could not be told
    // apart there.
    if (a[8].value<quint16>() != kPuertoServicio) return;
    const std::optional<QString> nick = nickDeRegistro(bytesDe(a[9]));
    if (!nick) return;
    m_vistas.insert(clave);
    // The second value leaves out interface and protocol, so the finds of one service over several
    // of them share it.
    if (onEncontrada) onEncontrada({clave, a[2].toString() + u'/' + a[4].toString(), *nick, *direccion});
  }

  QString m_ruta;
  QList<QDBusMessage> m_antes;
  // Entries are never erased, so a count cannot return to a value that a pending answer still
  // carries.
  QHash<QString, quint64> m_vez;
  QSet<QString> m_vistas;
};

}  // namespace

// The TXT record travels as a list of byte arrays, a type registered here before a message carries
// it.
Avahi::Avahi() { qDBusRegisterMetaType<QList<QByteArray>>(); }

Avahi::~Avahi() { retirar(); }

// Three calls chained by their answers: EntryGroupNew, AddService and Commit. An error at one step
// leaves the next unsent.
void Avahi::anunciar(const QString& nick) {
  retirar();
  if (!bus().isConnected()) return;
  // Read after retirar has raised the count, so it stands for this announcement alone.
  const quint64 vez = m_vez;
  alResponder(this, llamada(QStringLiteral("/"), kServidor, QStringLiteral("EntryGroupNew")),
              [this, vez, nick](const QDBusMessage& r) {
                const QString grupo = r.arguments().value(0).value<QDBusObjectPath>().path();
                if (grupo.isEmpty()) return;
                // Another anunciar or retirar came while the group was being made: the daemon
                // frees it and m_grupo stays as it is.
                if (vez != m_vez) {
                  bus().asyncCall(llamada(grupo, kGrupo, QStringLiteral("Free")));
                  return;
                }
                m_grupo = grupo;
                QVariantList args{kCualquierInterfaz,
                                  kCualquierProtocolo,
                                  0u,
                                  nombreServicio(nick),
                                  QString::fromLatin1(kTipoServicio),
                                  QString(),
                                  QString(),
                                  QVariant::fromValue(kPuertoServicio),
                                  QVariant::fromValue(registroTxt(nick))};
                alResponder(this, llamada(grupo, kGrupo, QStringLiteral("AddService"), args),
                            [this, grupo](const QDBusMessage&) {
                              // Commit is what publishes the group, so it is sent only if the
                              // group was not withdrawn while AddService was under way.
                              if (grupo == m_grupo) bus().asyncCall(llamada(grupo, kGrupo, QStringLiteral("Commit")));
                            });
              });
}

void Avahi::retirar() {
  // Raised even when no group is held, as one may still be on its way from the daemon.
  ++m_vez;
  if (m_grupo.isEmpty()) return;
  bus().asyncCall(llamada(m_grupo, kGrupo, QStringLiteral("Free")));
  m_grupo.clear();
}

std::unique_ptr<Explorador> Avahi::explorar() {
  // Without a bus the caller still gets an object, so it has no null to test for.
  if (!bus().isConnected()) return std::make_unique<Explorador>();
  return std::make_unique<AvahiExplorador>();
}

}  // namespace plataforma

#include "Avahi.moc"
