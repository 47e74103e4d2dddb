// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Zafrena_sesion.h"

#include "vista/Celdas.h"
#include "vista/Transcripcion.h"
#include "modelo/Descripcion.h"
#include "modelo/Textos.h"
#include "plataforma/InstanciaUnica.h"

namespace vista {

// How the window shows what the session says, and the sockets the session sends through.

namespace {

// Pools of pictures: red Pieza(1)..Pieza(21), yellow Pieza(22)..Pieza(42).
struct Reserva {
  int primera;
  int ultima;
};
constexpr Reserva kRojas{1, 21};
constexpr Reserva kAmarillas{22, 42};
Reserva reserva(modelo::Ficha f) { return f == modelo::Ficha::Roja ? kRojas : kAmarillas; }

// Where a picture taken back waits.
constexpr int kAparcadoLeft = 360;
constexpr int kAparcadoTop = 5160;

void ponerTexto(plataforma::Label& l, const QString& texto) {
  if (l.Caption() != texto) l.setCaption(texto);
}

}  // namespace

Zafrena::Sockets::Sockets(Zafrena& z) : m_z(z) {}

plataforma::Winsock& Zafrena::Sockets::socket(modelo::Lado lado) const {
  return lado == modelo::Lado::Servidor ? *m_z.Servidor : *m_z.Cliente;
}

void Zafrena::Sockets::ceder() { m_z.svc.process->yield(); }

bool Zafrena::Sockets::enviar(modelo::Lado lado, const QString& texto) {
  try {
    socket(lado).SendData(texto);
    return true;
  } catch (const plataforma::ErrorDeSocket&) {
    return false;
  }
}

bool Zafrena::Sockets::abierto(modelo::Lado lado) const { return socket(lado).isConnected(); }

void Zafrena::Sockets::cerrar(modelo::Lado lado) { socket(lado).Close(); }

bool Zafrena::Sockets::escuchar() {
  plataforma::Winsock& s = *m_z.Servidor;
  try {
    s.LocalPort = modelo::kPuertoAnfitrion;
    s.RemotePort = modelo::kPuertoInvitado;
    s.Bind(modelo::kPuertoAnfitrion);
    s.Listen();
    return true;
  } catch (const plataforma::ErrorDeSocket&) {
    return false;
  }
}

modelo::Intento Zafrena::Sockets::conectar(const QString& direccion) {
  plataforma::Winsock& c = *m_z.Cliente;
  try {
    c.LocalPort = modelo::kPuertoInvitado;
    c.RemotePort = modelo::kPuertoAnfitrion;
    c.Connect(direccion, modelo::kPuertoAnfitrion);
    return modelo::Intento::Pedido;
  } catch (const plataforma::ErrorDeSocket& e) {
    return e.number() == plataforma::Winsock::kAddressInUse ? modelo::Intento::DireccionEnUso : modelo::Intento::Fallido;
  }
}

std::optional<QString> Zafrena::Sockets::aceptar(long peticion) {
  try {
    m_z.Servidor->Accept(peticion);
    return std::nullopt;
  } catch (const plataforma::ErrorDeSocket& e) {
    return e.description();
  }
}

bool Zafrena::Sockets::enReposo(modelo::Lado lado) const { return socket(lado).StateValue() == plataforma::Winsock::Closed; }

QString Zafrena::Sockets::direccionLocal() const { return m_z.Cliente->LocalIP(); }

Zafrena::Presentador::Presentador(Zafrena& z) : m_z(z) {}

int Zafrena::Presentador::show(const QString& text, int flags, const QString& title) {
  return m_z.MsgBox(text, flags, title);
}

void Zafrena::Presentador::fichaPuesta(modelo::Ficha f, modelo::Casilla k) {
  // A new piece takes the lowest-numbered hidden picture of its pool.
  const Reserva p = reserva(f);
  for (int i = p.primera; i <= p.ultima; ++i) {
    plataforma::Image& pieza = *m_z.Pieza[i];
    if (pieza.Visible()) continue;
    pieza.setTop(topDe(k.fila));
    pieza.setLeft(leftDe(k.columna));
    pieza.setVisible(true);
    return;
  }
}

void Zafrena::Presentador::fichaQuitada(modelo::Ficha f) {
  // A take-back hides the highest-numbered shown picture and parks it.
  const Reserva p = reserva(f);
  for (int i = p.ultima; i >= p.primera; --i) {
    plataforma::Image& pieza = *m_z.Pieza[i];
    if (!pieza.Visible()) continue;
    pieza.setVisible(false);
    pieza.setTop(kAparcadoTop);
    pieza.setLeft(kAparcadoLeft);
    return;
  }
}

void Zafrena::Presentador::partidaReiniciada() {
  // The pieces stay where they are; the next game places each one before showing it.
  for (int i = 1; i <= 42; ++i) m_z.Pieza[i]->setVisible(false);
}

void Zafrena::Presentador::partidaCambiada() { m_z.mostrarPartida(); }

void Zafrena::Presentador::conexionCambiada() { m_z.mostrarConexion(); }

void Zafrena::Presentador::rankingCambiado() { m_z.mostrarRanking(); }

void Zafrena::Presentador::sonar(modelo::Sonido s) {
  switch (s) {
    case modelo::Sonido::Conexion:
      m_z.Sonido_Conexion();
      break;
    case modelo::Sonido::Poner:
      m_z.Sonido_Poner();
      break;
    case modelo::Sonido::Desconectado:
      m_z.Sonido_Desconectado();
      break;
  }
}

void Zafrena::Presentador::saludar() {
  m_z.LChat->setText(QString());
  m_z.LChat->setText(QStringLiteral("*** Conectado al Host") + modelo::kSalto + modelo::kVersion + modelo::kSalto);
  m_z.LChat->setSelStart(static_cast<int>(m_z.LChat->Text().size()));
}

void Zafrena::Presentador::chatRecibido(const QString& texto) { vista::Escribir_Chat(m_z, texto); }

void Zafrena::Presentador::chatPropio(const QString& linea) { vista::Escribir_Chat(m_z, linea); }

void Zafrena::Presentador::nickDevuelto(const QString& nick) { m_z.NChat->setText(nick); }

void Zafrena::Presentador::lineaChatVaciada() { m_z.Chat->setText(QString()); }

void Zafrena::Presentador::demasiadosEnvios() { m_z.Aviso_Envios(); }

void Zafrena::Presentador::guardarRanking() { m_z.Guardar_Ranking(modelo::Fichero::Ranking); }

void Zafrena::Presentador::guardarNick() {
  m_z.m_preferencias.ponerNick(m_z.m_sesion.nick());
  m_z.Guardar_Ranking(modelo::Fichero::Nick);
}

void Zafrena::Presentador::vigilarCierre(bool si) { m_z.Timer->setEnabled(si); }

void Zafrena::Presentador::terminar() { m_z.Terminar(); }

void Zafrena::Presentador::llamarAtencion() { m_z.svc.shell->askAttention(&m_z); }

void Zafrena::Presentador::anunciar(const QString& texto) { m_z.decirDelTablero(texto); }

void Zafrena::Presentador::esperar() { m_z.mnuEhost_Click(); }

bool Zafrena::Presentador::arrancarRival(int nivel) {
  // The opponent lies beside the game's program file, wherever the game's data are.
  m_z.m_rival = m_z.svc.shell->startChild(plataforma::programFolder() + QStringLiteral("/zafrena-rival"),
                                          {QStringLiteral("--nivel"), QString::number(nivel)},
                                          [this] { m_z.m_companeros.rivalTerminado(); });
  return m_z.m_rival != nullptr;
}

void Zafrena::Presentador::terminarRival() { m_z.m_rival.reset(); }

void Zafrena::Presentador::publicar(const QString& nick) { m_z.svc.discovery->anunciar(nick); }

void Zafrena::Presentador::retirar() { m_z.svc.discovery->retirar(); }

void Zafrena::mostrarPartida() {
  const modelo::Partida& p = m_sesion.partida();
  FA->setVisible(p.marcaAmarilla());
  FR->setVisible(p.marcaRoja());
  lblPartida->setVisible(p.tipo() != modelo::Tipo::Ninguno);
  ponerTexto(*lblPartida, modelo::textoTipo(p.tipo()));
  Trans->setEnabled(p.turno());
  mnuAJugada->setEnabled(p.anularPermitido());
  mnuRecargar->setEnabled(p.lagPermitido());
  mnuRevisar->setEnabled(!m_sesion.partidaTerminada().empty());
  mostrarPista();
  describirTablero();
}

void Zafrena::describirTablero() {
  // Every move, take-back, result and reset ends in a change of the game, which comes here;
  // a screen reader hears each new state of the board once.
  decirDelTablero(modelo::describirTablero(m_sesion.partida(), m_sesion.tablero()));
}

void Zafrena::decirDelTablero(const QString& texto) {
  if (texto == m_descripcionTablero) return;
  m_descripcionTablero = texto;
  svc.accessibility->describe(Trans->widget(), texto);
}

void Zafrena::mostrarConexion() {
  setCaption(modelo::titulo(m_sesion.estado()));
  mnuEhost->setChecked(m_sesion.esperaMarcada());
  mnuChost->setChecked(m_sesion.conectarMarcado());
  mnuEhost->setEnabled(!m_sesion.ordenesBloqueadas());
  mnuOrdenador->setEnabled(m_sesion.libre());
  m_companeros.sesionCambiada();
  mostrarPista();
}

void Zafrena::mostrarRanking() {
  const modelo::Cuentas& c = m_sesion.ranking().propias();
  ponerTexto(*Partidas2, QString::number(c.partidas));
  ponerTexto(*Ganadas2, QString::number(c.ganadas));
  ponerTexto(*Perdidas2, QString::number(c.perdidas));
  ponerTexto(*Empatadas2, QString::number(c.empatadas));
  const auto& contrario = m_sesion.ranking().contrario();
  ponerTexto(*Partidas3, contrario[0]);
  ponerTexto(*Ganadas3, contrario[1]);
  ponerTexto(*Perdidas3, contrario[2]);
  ponerTexto(*Empatadas3, contrario[3]);
}

}  // namespace vista
