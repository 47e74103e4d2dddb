// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CasaConRouter.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "Dobles.h"

namespace testing_support {

// Builds a small routed network out of four Linux network namespaces and runs a port-forwarding
// daemon in it. The constructor makes the namespaces and wires them with ip, sysctl and nft;
// arrancarDaemon then starts miniupnpd in the router, and mapeos and mapearAlVecino talk to it
// through upnpc from the neighbour's side. Programs enter a namespace through the hook from
// dentroDe, so the test's own thread stays in its original network. Failures do not throw: they go
// through impedido, which the caller reads back as impedimento and problema.
const QString CasaConRouter::kInternet = QStringLiteral("81.32.47.1");
const QString CasaConRouter::kAmigo = QStringLiteral("81.32.47.20");
const QString CasaConRouter::kRouterLan = QStringLiteral("192.168.7.1");
const QString CasaConRouter::kCasa = QStringLiteral("192.168.7.20");
const QString CasaConRouter::kVecino = QStringLiteral("192.168.7.30");

namespace {

// Goes into both the daemon's configuration and urlDescripcion, which must agree for upnpc to
// reach it.
constexpr int kPuertoUpnp = 5000;

// The enumerator's position is its slot in m_redes, so a new Equipo needs that array enlarged too.
int indice(Equipo l) { return static_cast<int>(l); }

// A network namespace belongs to a thread, hence thread-self rather than self. O_CLOEXEC keeps the
// descriptor out of the programs started later.
int redDeEsteHilo() { return ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC); }

// A new network namespace, held by the descriptor returned; this thread stays where it was.
int redNueva(QString& problema) {
  // Opened before unshare, because afterwards the same path leads to the new namespace and there
  // would be no way back.
  const int propia = redDeEsteHilo();
  if (propia < 0) {
    problema = QStringLiteral("the network namespace of this thread cannot be opened");
    return -1;
  }
  int nueva = -1;
  if (::unshare(CLONE_NEWNET) != 0) {
    problema = QStringLiteral("no network namespace can be made here (%1): it needs root or CAP_SYS_ADMIN")
                   .arg(QString::fromLocal8Bit(std::strerror(errno)));
  } else {
    // The thread is now inside the new namespace, so this descriptor refers to that one and keeps
    // it alive with no process in it.
    nueva = redDeEsteHilo();
    // Back home; should that fail, nothing this test does afterwards is safe to run.
    if (::setns(propia, CLONE_NEWNET) != 0) std::abort();
  }
  ::close(propia);
  // The caller owns the descriptor and must close it.
  return nueva;
}

// Home machines reach each other across the bridge: with br_netfilter its frames pass this
// forward hook too.
const char* const kReglas = R"(table inet filter {
  chain forward {
    type filter hook forward priority 0; policy drop;
    ct state established,related accept
    iifname "lan" oifname "wan" accept
    iifname "lan" oifname "lan" accept
    jump miniupnpd
  }
  chain miniupnpd {
  }
  chain prerouting {
    type nat hook prerouting priority -100; policy accept;
    jump prerouting_miniupnpd
  }
  chain postrouting {
    type nat hook postrouting priority 100; policy accept;
    jump postrouting_miniupnpd
    oifname "wan" masquerade
  }
  chain prerouting_miniupnpd {
  }
  chain postrouting_miniupnpd {
  }
}
)";

}  // namespace

// Each check that fails records its reason and returns, leaving an object that exists but has no
// network; callers must look at impedimento() before using it.
CasaConRouter::CasaConRouter() {
  // With explicit folders findExecutable looks only there and not in PATH, which for ordinary
  // users often lacks the sbin folders.
  for (const char* programa : {"ip", "nft", "upnpc", "sysctl"}) {
    if (QStandardPaths::findExecutable(QLatin1String(programa), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                                 QStringLiteral("/usr/bin"), QStringLiteral("/bin")})
            .isEmpty()) {
      impedido(Impedimento::FaltaAqui,
               QStringLiteral("%1 is not installed (scripts/deps.sh installs it)").arg(QLatin1String(programa)));
      return;
    }
  }
  if (!m_dir.isValid()) {
    impedido(Impedimento::Fallo, QStringLiteral("no temporary folder"));
    return;
  }
  // Filled by reference, so if the third namespace fails the first two are already in m_redes for
  // the destructor to close, and the rest stay at -1.
  for (int& red : m_redes) {
    QString por;
    red = redNueva(por);
    if (red < 0) {
      impedido(Impedimento::FaltaAqui, por);
      return;
    }
  }
  // paso has usually recorded the exact command that failed; the general message must not
  // overwrite it.
  if (!construir() && m_impedimento == Impedimento::Ninguno)
    impedido(Impedimento::Fallo, QStringLiteral("the router could not be built"));
}

// Returns false so that a failing step can record its reason and leave in one statement. A later
// call replaces the earlier reason.
bool CasaConRouter::impedido(Impedimento i, const QString& por) {
  m_impedimento = i;
  m_problema = por;
  return false;
}

CasaConRouter::~CasaConRouter() {
  if (m_daemon.state() != QProcess::NotRunning) {
    // SIGTERM first: miniupnpd then takes its rules away; the namespaces go all the same.
    m_daemon.terminate();
    // After a kill the second wait collects the process; if it had already ended, that wait
    // returns at once.
    if (!m_daemon.waitForFinished(5000)) m_daemon.kill();
    m_daemon.waitForFinished(5000);
  }
  // The links and every rule go with the last descriptor or process in each namespace.
  for (int red : m_redes)
    if (red >= 0) ::close(red);
}

// Names this process by its pid, since it is the separate ip process that opens the path:
// descriptor 9 of process 4242 gives /proc/4242/fd/9.
QString CasaConRouter::rutaDe(Equipo equipo) const {
  return QStringLiteral("/proc/%1/fd/%2").arg(QCoreApplication::applicationPid()).arg(m_redes[indice(equipo)]);
}

// Captures the descriptor's number, not this object, so the namespace must still be open when the
// child starts. The child inherits it across the fork, and close-on-exec takes effect only after
// setns has used it. Linux ties the death signal to the thread that started the child, so that
// thread has to outlive the program.
std::function<void()> CasaConRouter::dentroDe(Equipo equipo) const {
  const int red = m_redes[indice(equipo)];
  // Runs in the child before it starts the program: only system calls.
  return [red] {
    // Leaving with 127 keeps the program from running in the machine's own network when the
    // namespace cannot be entered.
    if (red < 0 || ::setns(red, CLONE_NEWNET) != 0) ::_exit(127);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  };
}

CasaConRouter::Salida CasaConRouter::ejecutar(Equipo equipo, const QString& programa, const QStringList& args,
                                              int timeoutMs) const {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setChildProcessModifier(dentroDe(equipo));
  p.start(programa, args);
  Salida s;
  // A program that overruns is killed, which counts as a crash exit, so ok is false while the
  // output written so far is still returned.
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished(3000);
  }
  s.texto = QString::fromUtf8(p.readAll());
  s.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  return s;
}

// The first element is the program and the rest its arguments, so comando must not be empty.
bool CasaConRouter::paso(Equipo equipo, const QStringList& comando) {
  const Salida s = ejecutar(equipo, comando.first(), comando.mid(1));
  if (!s.ok)
    return impedido(Impedimento::Fallo,
                    QStringLiteral("'%1' failed: %2").arg(comando.join(QLatin1Char(' ')), s.texto.trimmed()));
  return true;
}

bool CasaConRouter::construir() {
  // In these commands netns follows the peer, so the far end is created directly in the other
  // namespace; that is why both home machines can call theirs eth0.
  const QString ip = QStringLiteral("ip");
  // The WAN link to the Internet side; the home LAN is a bridge on the router with a link to
  // each home machine.
  const std::vector<std::pair<Equipo, QStringList>> pasos{
      {Equipo::Router,
       {ip, "link", "add", "wan", "type", "veth", "peer", "name", "isp", "netns", rutaDe(Equipo::Internet)}},
      {Equipo::Router, {ip, "link", "add", "lan", "type", "bridge"}},
      {Equipo::Router, {ip, "link", "add", "casa", "type", "veth", "peer", "name", "eth0", "netns", rutaDe(Equipo::Casa)}},
      {Equipo::Router,
       {ip, "link", "add", "vecino", "type", "veth", "peer", "name", "eth0", "netns", rutaDe(Equipo::Vecino)}},
      {Equipo::Router, {ip, "link", "set", "casa", "master", "lan"}},
      {Equipo::Router, {ip, "link", "set", "vecino", "master", "lan"}},
      {Equipo::Router, {ip, "addr", "add", kInternet + "/24", "dev", "wan"}},
      {Equipo::Router, {ip, "addr", "add", kRouterLan + "/24", "dev", "lan"}},
      {Equipo::Internet, {ip, "addr", "add", kAmigo + "/24", "dev", "isp"}},
      {Equipo::Casa, {ip, "addr", "add", kCasa + "/24", "dev", "eth0"}},
      {Equipo::Vecino, {ip, "addr", "add", kVecino + "/24", "dev", "eth0"}},
  };
  // Stops at the first failure, because later steps name links that earlier ones create.
  for (const auto& [equipo, comando] : pasos)
    if (!paso(equipo, comando)) return false;
  // A new namespace starts with its loopback down.
  for (Equipo equipo : {Equipo::Internet, Equipo::Router, Equipo::Casa, Equipo::Vecino})
    if (!paso(equipo, {ip, "link", "set", "lo", "up"})) return false;
  for (const char* enlace : {"wan", "lan", "casa", "vecino"})
    if (!paso(Equipo::Router, {ip, "link", "set", QLatin1String(enlace), "up"})) return false;
  if (!paso(Equipo::Internet, {ip, "link", "set", "isp", "up"})) return false;
  // The link goes up before the route is added: the kernel refuses a gateway it cannot yet reach
  // through a live interface.
  for (Equipo equipo : {Equipo::Casa, Equipo::Vecino})
    if (!paso(equipo, {ip, "link", "set", "eth0", "up"}) ||
        !paso(equipo, {ip, "route", "add", "default", "via", kRouterLan}))
      return false;
  // The Internet side has no route home: it reaches only the router's own address, as out there.
  const QString reglas = m_dir.filePath(QStringLiteral("router.nft"));
  QFile f(reglas);
  if (!f.open(QIODevice::WriteOnly) || f.write(kReglas) < 0)
    return impedido(Impedimento::Fallo, QStringLiteral("the router's rules could not be written"));
  // Flushes the buffered text to disk before nft, another process, reads the file.
  f.close();
  // ip_forward is kept per network namespace, so run inside the router this leaves the machine's
  // own setting alone.
  return paso(Equipo::Router, {"sysctl", "-q", "-w", "net.ipv4.ip_forward=1"}) &&
         paso(Equipo::Router, {"nft", "-f", reglas});
}

// Needs a network the constructor finished building. The daemon is looked for here and not there,
// so a test that does without it can still use the network.
bool CasaConRouter::arrancarDaemon(Protocolos protocolos) {
  const QString miniupnpd = QStandardPaths::findExecutable(QStringLiteral("miniupnpd"),
                                                           {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
  if (miniupnpd.isEmpty())
    return impedido(Impedimento::FaltaAqui,
                    QStringLiteral("miniupnpd is not installed (scripts/deps.sh installs miniupnpd-nftables)"));
  const QString conf = m_dir.filePath(QStringLiteral("miniupnpd.conf"));
  QFile f(conf);
  const QString texto = QStringLiteral(
                            "ext_ifname=wan\n"
                            "ext_ip=%1\n"
                            "listening_ip=lan\n"
                            "port=%2\n"
                            "enable_natpmp=%3\n"
                            "enable_upnp=yes\n"
                            "secure_mode=yes\n"
                            "system_uptime=no\n"
                            "uuid=3b1c2f4e-7a55-4c1e-9d0b-2a6e5f8c1d42\n"
                            "allow 1024-65535 192.168.7.0/24 1024-65535\n"
                            "deny 0-65535 0.0.0.0/0 0-65535\n")
                            .arg(kInternet)
                            .arg(kPuertoUpnp)
                            .arg(protocolos == Protocolos::NatPmpYUpnp ? QStringLiteral("yes") : QStringLiteral("no"));
  if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
    return impedido(Impedimento::Fallo, QStringLiteral("miniupnpd's configuration could not be written"));
  f.close();
  QObject::connect(&m_daemon, &QProcess::readyRead, &m_daemon, [this] { m_registro += m_daemon.readAll(); });
  m_daemon.setProcessChannelMode(QProcess::MergedChannels);
  m_daemon.setChildProcessModifier(dentroDe(Equipo::Router));
  // In the foreground; its pid file in the test's folder, not the machine's /run.
  m_daemon.start(miniupnpd, {"-d", "-f", conf, "-P", m_dir.filePath(QStringLiteral("miniupnpd.pid"))});
  if (!m_daemon.waitForStarted(10000)) return impedido(Impedimento::Fallo, QStringLiteral("miniupnpd did not start"));
  // An empty list already counts as an answer, so a fresh daemon passes. The state is tested first
  // to stop waiting as soon as the daemon dies, and tested again afterwards because that also ends
  // the wait.
  if (!waitFor([&] { return m_daemon.state() != QProcess::Running || mapeos().has_value(); }, 20000) ||
      m_daemon.state() != QProcess::Running)
    return impedido(Impedimento::Fallo, QStringLiteral("miniupnpd does not answer: ") + registroDaemon());
  return true;
}

// Adds whatever has not been collected yet and returns the whole log since the start, not just the
// new part.
QString CasaConRouter::registroDaemon() {
  if (m_daemon.isOpen()) m_registro += m_daemon.readAll();
  return QString::fromUtf8(m_registro);
}

// Given to upnpc with -u, this address spares it the discovery of the router by multicast.
QString CasaConRouter::urlDescripcion() const {
  return QStringLiteral("http://%1:%2/rootDesc.xml").arg(kRouterLan).arg(kPuertoUpnp);
}

// The closing error text decides whether the list is complete, not upnpc's exit code. No value
// means no full answer; an empty vector means the router holds no forwardings.
std::optional<std::vector<Mapeo>> CasaConRouter::mapeos() const {
  const Salida s = ejecutar(Equipo::Vecino, QStringLiteral("upnpc"), {"-u", urlDescripcion(), "-l"});
  // The list ends when the router says there is no further entry.
  if (!s.texto.contains(QLatin1String("SpecifiedArrayIndexInvalid"))) return std::nullopt;
  //  0 TCP  1500->192.168.7.20:1500  'NAT-PMP 1500 tcp' '' 3597
  static const QRegularExpression linea(
      QStringLiteral(R"(^\s*\d+\s+(TCP|UDP)\s+(\d+)->([0-9.]+):(\d+)\s+'(.*)'\s+'.*'\s+(\d+)\s*$)"),
      QRegularExpression::MultilineOption);
  std::vector<Mapeo> lista;
  for (auto it = linea.globalMatch(s.texto); it.hasNext();) {
    const auto m = it.next();
    lista.push_back({m.captured(1), m.captured(2).toInt(), m.captured(3), m.captured(4).toInt(), m.captured(5),
                     m.captured(6).toInt()});
  }
  return lista;
}

bool CasaConRouter::mapearAlVecino(int puerto) const {
  const QString p = QString::number(puerto);
  return ejecutar(Equipo::Vecino, QStringLiteral("upnpc"), {"-u", urlDescripcion(), "-a", kVecino, p, p, "TCP"}).ok;
}

}  // namespace testing_support
