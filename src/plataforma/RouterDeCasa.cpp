// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "plataforma/RouterDeCasa.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <natpmp.h>
#include <optional>
#include <poll.h>
#include <unistd.h>

#include "plataforma/CompuertaEventos.h"

namespace plataforma {

namespace {

using Reloj = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr quint16 kPuerto = modelo::kPuertoAnfitrion;
constexpr char kPuertoTexto[] = "1500";
constexpr char kTcp[] = "TCP";
// Every wait on the router is bounded: a silent or slow router costs this much, no more.
constexpr milliseconds kEsperaNatPmp{2000};
constexpr int kDescubrimientoMs = 2000;
constexpr auto kQuitarYa = milliseconds{2000};
// UPnP errors: the router takes permanent mappings only; the port is mapped elsewhere.
constexpr int kSoloPermanentes = 725;
constexpr int kConflicto = 718;
// A lease the router grants is renewed at half its life; an absurd one is brought into range.
constexpr int kPlazoMinimo = 60;

using modelo::Direccion;

// An address from the router, only when it is an IPv4 address written exactly as one.
std::optional<Direccion> ipv4De(const QString& texto) {
  const auto d = Direccion::leer(texto);
  if (!d || d->familia() != modelo::Familia::IPv4) return std::nullopt;
  return d;
}

QString textoDe(const char* buffer, std::size_t tamano) {
  return QString::fromLatin1(buffer, static_cast<qsizetype>(strnlen(buffer, tamano)));
}

// One NAT-PMP request and its answer from the default gateway, within kEsperaNatPmp; nothing
// when there is no gateway, it does not answer, or it refuses.
template <typename Enviar>
std::optional<natpmpresp_t> natpmp(Enviar enviar) {
  natpmp_t n{};
  n.s = -1;
  if (initnatpmp(&n, 0, 0) < 0) {
    // It leaves its socket open when it finds no gateway.
    if (n.s >= 0) ::close(n.s);
    return std::nullopt;
  }
  std::optional<natpmpresp_t> respuesta;
  if (enviar(&n) >= 0) {
    const auto fin = Reloj::now() + kEsperaNatPmp;
    for (;;) {
      natpmpresp_t r{};
      const int e = readnatpmpresponseorretry(&n, &r);
      if (e >= 0) {
        respuesta = r;
        break;
      }
      if (e != NATPMP_TRYAGAIN) break;
      const auto queda = std::chrono::duration_cast<milliseconds>(fin - Reloj::now()).count();
      if (queda <= 0) break;
      timeval tv{};
      getnatpmprequesttimeout(&n, &tv);
      const long long hastaReintento = std::max<long long>(0, tv.tv_sec * 1000LL + tv.tv_usec / 1000);
      pollfd p{n.s, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(std::min<long long>(queda, hastaReintento + 1)));
    }
  }
  closenatpmp(&n);
  return respuesta;
}

}  // namespace

// What the worker thread knows of the router; only it touches this.
class RouterDeCasa::Trabajador {
 public:
  struct Informe {
    std::optional<modelo::Puerta> puerta;
    int plazo = 0;
    std::optional<Direccion> direccion;
  };

  ~Trabajador() { olvidarIgd(); }

  bool mapeado() const { return m_metodo != Metodo::Ninguno; }

  Informe abrir(int plazo) {
    Informe inf;
    if (m_metodo != Metodo::Upnp && abrirNatPmp(plazo, inf)) return inf;
    abrirUpnp(plazo, inf);
    return inf;
  }

  void quitar() {
    if (m_metodo == Metodo::NatPmp) {
      natpmp([](natpmp_t* n) { return sendnewportmappingrequest(n, NATPMP_PROTOCOL_TCP, kPuerto, 0, 0); });
    } else if (m_metodo == Metodo::Upnp && m_igd == Igd::Hallado) {
      UPNP_DeletePortMapping(m_urls.controlURL, m_datos.first.servicetype, kPuertoTexto, kTcp, nullptr);
    }
    m_metodo = Metodo::Ninguno;
  }

  std::optional<Direccion> direccion() {
    if (const auto ip = direccionNatPmp()) return ip;
    return igd() ? direccionUpnp() : std::nullopt;
  }

 private:
  std::optional<Direccion> direccionNatPmp() {
    const auto r = natpmp([](natpmp_t* n) { return sendpublicaddressrequest(n); });
    if (!r || r->type != NATPMP_RESPTYPE_PUBLICADDRESS) return std::nullopt;
    // Already in network order.
    return Direccion::deBytes(modelo::Familia::IPv4, reinterpret_cast<const quint8*>(&r->pnu.publicaddress.addr.s_addr));
  }

  // False when no NAT-PMP gateway mapped the port: UPnP is tried next.
  bool abrirNatPmp(int plazo, Informe& inf) {
    inf.direccion = direccionNatPmp();
    const auto r = natpmp([plazo](natpmp_t* n) {
      return sendnewportmappingrequest(n, NATPMP_PROTOCOL_TCP, kPuerto, kPuerto, static_cast<uint32_t>(plazo));
    });
    if (!r || r->type != NATPMP_RESPTYPE_TCPPORTMAPPING || r->pnu.newportmapping.privateport != kPuerto) {
      m_metodo = Metodo::Ninguno;
      return false;
    }
    if (r->pnu.newportmapping.mappedpublicport != kPuerto) {
      // Another machine holds the port: the one the router gave instead is given back.
      natpmp([](natpmp_t* n) { return sendnewportmappingrequest(n, NATPMP_PROTOCOL_TCP, kPuerto, 0, 0); });
      m_metodo = Metodo::Ninguno;
      inf.puerta = modelo::Puerta::Ocupada;
      return true;
    }
    m_metodo = Metodo::NatPmp;
    inf.puerta = modelo::Puerta::Abierta;
    inf.plazo = std::clamp(static_cast<int>(std::min<uint32_t>(r->pnu.newportmapping.lifetime, modelo::kPlazoRouter)),
                           kPlazoMinimo, modelo::kPlazoRouter);
    return true;
  }

  void abrirUpnp(int plazo, Informe& inf) {
    inf.puerta = modelo::Puerta::SinRouter;
    if (!igd()) return;
    if (!inf.direccion) inf.direccion = direccionUpnp();
    const char* control = m_urls.controlURL;
    const char* servicio = m_datos.first.servicetype;
    char cliente[64] = {}, puertoInterno[16] = {}, descripcion[128] = {}, activa[16] = {}, duracion[32] = {};
    if (UPNP_GetSpecificPortMappingEntry(control, servicio, kPuertoTexto, kTcp, nullptr, cliente, puertoInterno,
                                         descripcion, activa, duracion) == UPNPCOMMAND_SUCCESS &&
        textoDe(cliente, sizeof cliente) != m_lan) {
      inf.puerta = modelo::Puerta::Ocupada;
      return;
    }
    const QByteArray lan = m_lan.toLatin1();
    const QByteArray pedido = QByteArray::number(plazo);
    int concedido = plazo;
    int e = UPNP_AddPortMapping(control, servicio, kPuertoTexto, kPuertoTexto, lan.constData(), "Zafrena", kTcp,
                                nullptr, pedido.constData());
    if (e == kSoloPermanentes) {
      concedido = 0;
      e = UPNP_AddPortMapping(control, servicio, kPuertoTexto, kPuertoTexto, lan.constData(), "Zafrena", kTcp,
                              nullptr, "0");
    }
    if (e == UPNPCOMMAND_SUCCESS) {
      m_metodo = Metodo::Upnp;
      inf.puerta = modelo::Puerta::Abierta;
      inf.plazo = concedido;
    } else if (e == kConflicto) {
      inf.puerta = modelo::Puerta::Ocupada;
    } else if (e < 0) {
      // No answer that makes sense: the next request looks for the router again.
      olvidarIgd();
    }
  }

  std::optional<Direccion> direccionUpnp() {
    char texto[64] = {};
    if (UPNP_GetExternalIPAddress(m_urls.controlURL, m_datos.first.servicetype, texto) != UPNPCOMMAND_SUCCESS)
      return std::nullopt;
    return ipv4De(textoDe(texto, sizeof texto));
  }

  bool igd() {
    if (m_igd == Igd::Hallado) return true;
    int error = 0;
    UPNPDev* equipos = upnpDiscover(kDescubrimientoMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
    if (!equipos) return false;
    char lan[64] = {};
    const int r = UPNP_GetValidIGD(equipos, &m_urls, &m_datos, lan, sizeof lan);
    freeUPNPDevlist(equipos);
    if (r == 0) return false;
    // The mapping points to this machine's own address toward the router, and to nothing else.
    const QString propia = textoDe(lan, sizeof lan);
    if (r != 1 || !ipv4De(propia)) {
      FreeUPNPUrls(&m_urls);
      return false;
    }
    m_lan = propia;
    m_igd = Igd::Hallado;
    return true;
  }

  void olvidarIgd() {
    if (m_igd == Igd::Hallado) FreeUPNPUrls(&m_urls);
    m_igd = Igd::Ninguno;
    if (m_metodo == Metodo::Upnp) m_metodo = Metodo::Ninguno;
  }

  enum class Metodo { Ninguno, NatPmp, Upnp } m_metodo = Metodo::Ninguno;
  enum class Igd { Ninguno, Hallado } m_igd = Igd::Ninguno;
  UPNPUrls m_urls{};
  IGDdatas m_datos{};
  QString m_lan;
};

RouterDeCasa::RouterDeCasa() {
  m_renovacion.setSingleShot(true);
  connect(&m_renovacion, &QTimer::timeout, this, [this] {
    CompuertaEventos::deliver([this] {
      if (onRenovar) onRenovar();
    });
  });
  m_hilo = std::thread([this] { bucle(); });
}

RouterDeCasa::~RouterDeCasa() {
  {
    const std::lock_guard lock(m_mutex);
    m_marcha = Marcha::Para;
    m_cola.clear();
  }
  m_cambio.notify_all();
  m_hilo.join();
}

void RouterDeCasa::abrir(int plazo) { encolar({Tarea::Abrir, plazo}); }

void RouterDeCasa::renovarEn(int segundos) { m_renovacion.start(std::clamp(segundos, 1, 86400) * 1000); }

void RouterDeCasa::quitar() {
  m_renovacion.stop();
  {
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_cola, [](const Pedido& p) { return p.tarea == Tarea::Abrir; });
  }
  encolar({Tarea::Quitar});
}

void RouterDeCasa::quitarYa() {
  m_renovacion.stop();
  std::unique_lock lock(m_mutex);
  m_cola.clear();
  if (m_mapeo == Mapeo::Ninguno && m_trabajo == Trabajo::Parado) return;
  // A request under way may still map the port: the removal follows it.
  m_cola.push_back({Tarea::Quitar});
  m_cambio.notify_all();
  m_cambio.wait_for(lock, kQuitarYa, [this] {
    return m_cola.empty() && m_trabajo == Trabajo::Parado && m_mapeo == Mapeo::Ninguno;
  });
}

void RouterDeCasa::preguntarDireccion() {
  {
    const std::lock_guard lock(m_mutex);
    for (const Pedido& p : m_cola) {
      if (p.tarea == Tarea::Direccion) return;
    }
  }
  encolar({Tarea::Direccion});
}

void RouterDeCasa::encolar(Pedido p) {
  {
    const std::lock_guard lock(m_mutex);
    m_cola.push_back(p);
  }
  m_cambio.notify_all();
}

void RouterDeCasa::bucle() {
  Trabajador t;
  for (;;) {
    Pedido p{Tarea::Quitar};
    {
      std::unique_lock lock(m_mutex);
      m_cambio.wait(lock, [this] { return m_marcha == Marcha::Para || !m_cola.empty(); });
      if (m_marcha == Marcha::Para) return;
      p = m_cola.front();
      m_cola.pop_front();
      m_trabajo = Trabajo::Ocupado;
    }
    Trabajador::Informe inf;
    switch (p.tarea) {
      case Tarea::Abrir:
        inf = t.abrir(p.plazo);
        break;
      case Tarea::Quitar:
        t.quitar();
        break;
      case Tarea::Direccion:
        inf.direccion = t.direccion();
        break;
    }
    if (inf.direccion || inf.puerta) {
      // Like a socket's events, an answer waits while a message box does.
      QMetaObject::invokeMethod(
          this,
          [this, inf] {
            CompuertaEventos::deliver([this, inf] {
              if (inf.direccion && onDireccion) onDireccion(*inf.direccion);
              if (inf.puerta && onRespuesta) onRespuesta(*inf.puerta, inf.plazo);
            });
          },
          Qt::QueuedConnection);
    }
    {
      const std::lock_guard lock(m_mutex);
      m_trabajo = Trabajo::Parado;
      m_mapeo = t.mapeado() ? Mapeo::Hecho : Mapeo::Ninguno;
    }
    m_cambio.notify_all();
  }
}

}  // namespace plataforma
