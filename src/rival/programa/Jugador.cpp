#include "rival/programa/Jugador.h"

#include <QTimer>
#include <random>

namespace rival {

namespace {

Posicion::Ficha fichaDe(modelo::Ficha f) {
  switch (f) {
    case modelo::Ficha::Amarilla:
      return Posicion::Ficha::Amarilla;
    case modelo::Ficha::Roja:
      return Posicion::Ficha::Roja;
    case modelo::Ficha::Ninguna:
      break;
  }
  return Posicion::Ficha::Vacia;
}

}  // namespace

const QString Jugador::kNick = QStringLiteral("Rival");
const QString Jugador::kRespuestaChat = QStringLiteral("¡Hola! Soy el ordenador; solo sé jugar. ¡Suerte!");

Jugador::Jugador(modelo::Transporte& transporte, int nivel, QObject* parent)
    : QObject(parent), m_sesion(transporte, *this, *this, *this), m_motor(std::random_device{}()), m_nivel(nivel) {
  m_sesion.nickCargado(kNick);
}

void Jugador::conectada() {
  // The session takes the connecting side's part once the connect dialog has asked for it.
  m_sesion.abrirConectar();
  m_sesion.conexionSolicitada();
  m_sesion.dialogoConectarCerrado();
  m_sesion.conectada();
}

void Jugador::recibir(const QString& texto) {
  m_sesion.recibir(texto, modelo::Lado::Cliente);
  pensarLuego();
}

void Jugador::cerrada() {
  if (m_terminado) return;
  m_sesion.cerrada(modelo::Lado::Cliente);
  terminar();
}

void Jugador::fallo(const QString& descripcion) {
  if (m_terminado) return;
  m_sesion.fallo(modelo::Lado::Cliente, descripcion);
  terminar();
}

void Jugador::pensarLuego() {
  // After the texts of this read are all handled, and once per read: a take-back or a restart
  // read with the move may have taken the turn away again.
  if (m_pensando) return;
  m_pensando = true;
  QTimer::singleShot(0, this, [this] {
    m_pensando = false;
    pensar();
  });
}

std::optional<int> Jugador::columnaPensada() {
  const modelo::Partida& p = m_sesion.partida();
  // A set-up is whole with its colour and its kind; the kind decides the result message.
  if (m_terminado || !m_sesion.conectado() || !p.hayPartida() || p.tipo() == modelo::Tipo::Ninguno || !p.turno())
    return std::nullopt;
  Posicion::Casillas casillas{};
  for (int c = 1; c <= modelo::kColumnas; ++c)
    for (int f = 1; f <= modelo::kFilas; ++f)
      casillas[static_cast<std::size_t>((c - 1) * modelo::kFilas + f - 1)] = fichaDe(m_sesion.tablero().en(c, f));
  const std::optional<Posicion> posicion = Posicion::desdeCasillas(casillas);
  // A board no game reaches, or the other colour to move: the rival waits.
  if (!posicion || posicion->llena() || posicion->turnoAmarillo() != p.marcaAmarilla()) return std::nullopt;
  return m_motor.elegirColumna(*posicion, m_nivel);
}

void Jugador::pensar() {
  if (const std::optional<int> columna = columnaPensada()) m_sesion.pulsarTablero(*columna);
}

void Jugador::chatRecibido(const QString& texto) {
  // Only a line a player typed ("<nick>text"), not a greeting or a nickname change, and at
  // most one answer in each pause.
  if (!texto.startsWith(QLatin1Char('<'))) return;
  const auto ahora = m_reloj();
  if (m_ultimoChat && ahora - *m_ultimoChat < kPausaChat) return;
  m_ultimoChat = ahora;
  m_sesion.enviarLineaChat(kRespuestaChat);
}

void Jugador::terminar() {
  if (m_terminado) return;
  m_terminado = true;
  emit terminado();
}

int Jugador::show(const QString& text, int flags, const QString&) {
  if ((flags & modelo::mb::YesNo) != modelo::mb::YesNo) return modelo::mb::Ok;
  // A take-back only in a friendly game: a challenge counts.
  if (text.contains(QLatin1String("anular la jugada")))
    return m_sesion.partida().tipo() == modelo::Tipo::Amistoso ? modelo::mb::Yes : modelo::mb::No;
  if (text.contains(QLatin1String("pide Rehacer"))) return modelo::mb::Yes;
  // Any other question would be about leaving, which the rival never asks for.
  return modelo::mb::No;
}

}  // namespace rival
