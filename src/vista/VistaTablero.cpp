// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/VistaTablero.h"

#include <QShortcut>
#include <algorithm>

#include "modelo/Descripcion.h"
#include "modelo/Textos.h"
#include "plataforma/Accesible.h"
#include "plataforma/Servicios.h"
#include "vista/Celdas.h"
#include "vista/Pista.h"
#include "vista/dialogos/Revisar.h"

namespace vista {

using plataforma::Image;
using plataforma::Label;
using plataforma::placed;

namespace {

struct Zone {
  double above, below;
};
// Neighbouring zones overlap between two integers; the later (higher) column wins there.
constexpr Zone kZones[8] = {{0, 0}, {104, 826}, {825, 1561}, {1560, 2281}, {2280, 2986},
                            {2985, 3706}, {3705, 4426}, {4425, 5161}};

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

}  // namespace

VistaTablero::VistaTablero(QWidget& ventana, QWidget* cliente, modelo::Sesion& sesion,
                           plataforma::Accesibilidad* accesibilidad)
    : m_sesion(sesion), m_accesibilidad(accesibilidad) {
  // Under the frames, which cover them.
  Vertical = placed(std::make_unique<Label>(cliente, QStringLiteral("Vertical")), QStringLiteral("Vertical"), 840, 5400, 615, 255);
  Orizontal = placed(std::make_unique<Label>(cliente, QStringLiteral("Orizontal")), QStringLiteral("Orizontal"), 1680, 5400, 735, 255);

  picTablero = placed(std::make_unique<Image>(cliente, true), QStringLiteral("Tablero"), 0, 0, 4230, 3645);
  picTablero->setEnabled(false);

  for (int i = 1; i <= 42; ++i) {
    Pieza[i] = placed(std::make_unique<Image>(cliente, true), QStringLiteral("Pieza(%1)").arg(i), 360, 5160, 390, 390);
    Pieza[i]->setVisible(false);
  }
  // The hint's marks: over the board, under the click area.
  for (int c = 1; c <= modelo::kColumnas; ++c) {
    MarcaPista[c] = placed(std::make_unique<Image>(cliente, true), QStringLiteral("MarcaPista(%1)").arg(c), 0, 0, 492, 492);
    MarcaPista[c]->setPicture(Pista::dibujoMarca());
    MarcaPista[c]->setVisible(false);
  }

  Defecto[0] = placed(std::make_unique<Image>(cliente, false), QStringLiteral("Defecto(0)"), 2040, 6120, 5280, 4560);
  for (int i = 1; i <= 4; ++i) {
    Defecto[i] = placed(std::make_unique<Image>(cliente, false), QStringLiteral("Defecto(%1)").arg(i), 1680,
                        6120 + 480 * (i - 1), 480, 480);
  }
  for (auto& d : Defecto) d->setVisible(false);

  // Ctrl+1 to Ctrl+7 drop a piece into that column from anywhere in the window, as a click over
  // it would. Held down, a key drops once: the opponent may have answered before it repeats.
  for (int columna = 1; columna <= modelo::kColumnas; ++columna) {
    auto* tecla = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + columna)), &ventana);
    tecla->setObjectName(QStringLiteral("Columna%1").arg(columna));
    tecla->setAutoRepeat(false);
    QObject::connect(tecla, &QShortcut::activated, &ventana, [this, columna] { m_sesion.pulsarTablero(columna); });
  }
}

void VistaTablero::ponerZona(QWidget* cliente) {
  // Above the board picture and every piece, so it takes every click over the board.
  Trans = placed(std::make_unique<plataforma::LabelTransparente>(cliente), QStringLiteral("Trans"), 840, 2760, 1935, 1695);
  Trans->alFrente();

  // What a screen reader finds: the board as a place to play, with its keys; not the pointer's
  // figures under the frames.
  plataforma::exponerComo(*Trans, QAccessible::Canvas);
  plataforma::ponerAyudaAccesible(*Trans, modelo::kAyudaTablero);
  for (Label* l : {Vertical.get(), Orizontal.get()}) plataforma::ocultarAccesible(*l);

  Trans->onClick = [this] { Trans_Click(); };
  Trans->onMouseMove = [this](double x, double y) { Trans_MouseMove(x, y); };
  Trans->onKeyDown = [this](int tecla) { return Trans_KeyDown(tecla); };
}

VistaTablero::~VistaTablero() = default;

void VistaTablero::zonaAlFrente() { Trans->alFrente(); }

void VistaTablero::Preparar_Tablero() {
  Trans->Move(1, 1, 5292, 4572);
  picTablero->Move(1, 1, 5292, 4572);
  for (int i = 1; i <= 42; ++i) {
    Pieza[i]->setWidth(kLadoFicha);
    Pieza[i]->setHeight(kLadoFicha);
  }
  zonaAlFrente();
}

void VistaTablero::Trans_MouseMove(double x, double y) {
  for (int k = 1; k <= 7; ++k) {
    if (x > kZones[k].above && x < kZones[k].below && y > 104 && y < 4441) m_sesion.apuntar(k);
  }
  Orizontal->setCaption(QString::number(x));
  Vertical->setCaption(QString::number(y));
  marcarColumna();
}

void VistaTablero::marcarColumna() {
  const int c = m_sesion.apuntada();
  if (c < 1 || c > modelo::kColumnas) {
    Trans->setMarca(std::nullopt);
    return;
  }
  // Round the column's cells, clear of the next column's.
  constexpr int kMargen = 90;
  const int arriba = topDe(modelo::kFilas) - kMargen;
  Trans->setMarca(QRect(leftDe(c) - kMargen - Trans->Left(), arriba - Trans->Top(), kLadoFicha + 2 * kMargen,
                        topDe(1) + kLadoFicha + kMargen - arriba));
}

void VistaTablero::Trans_Click() { m_sesion.pulsarTablero(m_sesion.apuntada()); }

bool VistaTablero::Trans_KeyDown(int tecla) {
  int columna = m_sesion.apuntada();
  switch (tecla) {
    case Qt::Key_Left:
      columna = columna <= 1 ? 1 : columna - 1;
      break;
    case Qt::Key_Right:
      columna = columna == 0 ? 1 : std::min(columna + 1, modelo::kColumnas);
      break;
    case Qt::Key_Home:
      columna = 1;
      break;
    case Qt::Key_End:
      columna = modelo::kColumnas;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // As a click: a board that takes no click takes no drop, and no column, no drop.
      if (Trans->Enabled() && columna != 0) Trans_Click();
      return true;
    default:
      return false;
  }
  // The pointer goes to the middle of the column, so a click and the keys agree on it.
  if (Trans->Enabled()) {
    Trans_MouseMove((kZones[columna].above + kZones[columna].below) / 2, 2000);
  } else {
    m_sesion.apuntar(columna);
    marcarColumna();
  }
  decirDelTablero(modelo::describirColumna(m_sesion.tablero(), columna));
  return true;
}

void VistaTablero::fichaPuesta(modelo::Ficha f, modelo::Casilla k) {
  // A new piece takes the lowest-numbered hidden picture of its pool.
  const Reserva p = reserva(f);
  for (int i = p.primera; i <= p.ultima; ++i) {
    Image& pieza = *Pieza[i];
    if (pieza.Visible()) continue;
    pieza.setTop(topDe(k.fila));
    pieza.setLeft(leftDe(k.columna));
    pieza.setVisible(true);
    return;
  }
}

void VistaTablero::fichaQuitada(modelo::Ficha f) {
  // A take-back hides the highest-numbered shown picture and parks it.
  const Reserva p = reserva(f);
  for (int i = p.ultima; i >= p.primera; --i) {
    Image& pieza = *Pieza[i];
    if (!pieza.Visible()) continue;
    pieza.setVisible(false);
    pieza.setTop(kAparcadoTop);
    pieza.setLeft(kAparcadoLeft);
    return;
  }
}

void VistaTablero::partidaReiniciada() {
  // The pieces stay where they are; the next game places each one before showing it.
  for (int i = 1; i <= 42; ++i) Pieza[i]->setVisible(false);
  marcarColumna();
}

void VistaTablero::mostrarPartida(const modelo::Partida& p) {
  Trans->setEnabled(p.turno());
  // A received move or a reset chooses the column too.
  marcarColumna();
}

void VistaTablero::describirTablero() {
  // Every move, take-back, result and reset ends in a change of the game, which comes here;
  // a screen reader hears each new state of the board once.
  decirDelTablero(modelo::describirTablero(m_sesion.partida(), m_sesion.tablero()));
}

void VistaTablero::decirDelTablero(const QString& texto) {
  if (texto == m_descripcionTablero) return;
  m_descripcionTablero = texto;
  m_accesibilidad->describe(*Trans, texto);
}

std::string VistaTablero::columnasEnTablero() const { return dialogos::Revisar::columnasDe(m_sesion.tablero().jugadas()); }

void VistaTablero::marcarPista(const std::vector<int>& columnas) {
  if (columnas.empty()) m_pistaMarcada.reset();
  else m_pistaMarcada = columnasEnTablero();
  for (int c = 1; c <= modelo::kColumnas; ++c) {
    const bool marcada = std::find(columnas.begin(), columnas.end(), c) != columnas.end();
    const int fila = m_sesion.tablero().altura(c) + 1;
    if (marcada && fila <= modelo::kFilas) {
      MarcaPista[c]->setLeft(leftDe(c));
      MarcaPista[c]->setTop(topDe(fila));
    }
    MarcaPista[c]->setVisible(marcada && fila <= modelo::kFilas);
  }
}

void VistaTablero::mostrarPista(bool vigente) {
  // The marks are for one position on the own turn: a move, a take-back, a new game, the end of
  // the game or of the connection takes them away.
  if (m_pistaMarcada && (!vigente || columnasEnTablero() != *m_pistaMarcada)) marcarPista({});
}

bool VistaTablero::ponerApariencia(const LectorDeImagen& leer) {
  auto poner = [&leer](Image& destino, const QString& fichero) {
    const std::optional<QPixmap> p = leer(fichero);
    if (p) destino.setPicture(*p);
    return p.has_value();
  };
  if (!poner(*picTablero, QStringLiteral("Tablero.gif"))) return false;
  for (int Indice = 1; Indice <= 21; ++Indice) {
    if (!poner(*Pieza[Indice], QStringLiteral("Rojo.gif"))) return false;
  }
  for (int Indice = 22; Indice <= 42; ++Indice) {
    if (!poner(*Pieza[Indice], QStringLiteral("Amarilla.gif"))) return false;
  }
  return true;
}

QPixmap VistaTablero::imagenDefecto(int i) {
  if (Defecto[i]->Picture().isNull()) Defecto[i]->setPicture(imagenIncorporada(i));
  return Defecto[i]->Picture();
}

void VistaTablero::ponerDefecto() {
  for (int i = 0; i <= 4; ++i) imagenDefecto(i);
  picTablero->setPicture(Defecto[0]->Picture());
  for (int Indice = 1; Indice <= 21; ++Indice) Pieza[Indice]->setPicture(Defecto[3]->Picture());
  for (int Indice = 22; Indice <= 42; ++Indice) Pieza[Indice]->setPicture(Defecto[1]->Picture());
}

}  // namespace vista
