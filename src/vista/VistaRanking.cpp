// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/VistaRanking.h"


#include "modelo/Descripcion.h"
#include "modelo/Textos.h"
#include "plataforma/Accesible.h"

namespace vista {

using plataforma::Frame;
using plataforma::Image;
using plataforma::Label;
using plataforma::placed;

namespace {

// Shows the score of both players, the kind of game with the own colour, and whose turn it is. The
// constructor lays out the controls once; mostrarRanking and mostrarPartida then fill them from
// the model through ponerTexto, which leaves a label alone when its text is already right. FR and
// FA do double work: they show the own colour and hold the pictures the turn mark borrows. A
// change of those pictures, or of the stored turn colour, has to be followed by mostrarMarcaTurno.
void ponerTexto(Label& l, const QString& texto) {
  if (l.Caption() != texto) l.setCaption(texto);
}

std::unique_ptr<Label> valor(Frame& marco, const char* nombre, int left, int top, int width, int height) {
  return placed(plataforma::dentro<Label>(marco), QString::fromLatin1(nombre), left, top, width, height);
}

}  // namespace

VistaRanking::VistaRanking(QWidget* cliente, QMenuBar& barra) {
  fraRanking = placed(std::make_unique<Frame>(cliente, QStringLiteral("Tu Ranking ")), QStringLiteral("Ranking"), 120, 4680, 3495, 1335);
  Frame2 = placed(std::make_unique<Frame>(cliente, QString()), QStringLiteral("Frame2"), 3960, 4680, 1215, 1335);
  Frame3 = placed(std::make_unique<Frame>(cliente, QStringLiteral("Ranking del adversario ")), QStringLiteral("Frame3"), 5520, 4680, 3495, 1335);
  for (auto* frame : {fraRanking.get(), Frame2.get(), Frame3.get()}) frame->setFondoPropio(true);

  const QString played = QStringLiteral("Numero de partidas jugadas :");
  // Index 0 is the player's frame and 1 the opponent's; it goes into the controls' names too, as
  // in Labe(0) and Labe(1).
  for (int k = 0; k < 2; ++k) {
    Frame& frame = *(k == 0 ? fraRanking : Frame3);
    Labe[k] = placed(plataforma::dentro<Label>(frame, played), QStringLiteral("Labe(%1)").arg(k), 120, 240, 2172, 252);
    Label2[k] = placed(plataforma::dentro<Label>(frame, QStringLiteral("Ganadas :")), QStringLiteral("Label2(%1)").arg(k), 120, 480,
                       k == 0 ? 750 : 852, k == 0 ? 240 : 252);
    Label3[k] = placed(plataforma::dentro<Label>(frame, QStringLiteral("Perdidas :")), QStringLiteral("Label3(%1)").arg(k), 120, 720, 735, 255);
    Label4[k] = placed(plataforma::dentro<Label>(frame, QStringLiteral("Empates :")), QStringLiteral("Label4(%1)").arg(k), 120, 960, 735, 255);
  }
  Partidas2 = valor(*fraRanking, "Partidas2", 2280, 240, 1092, 252);
  Ganadas2 = valor(*fraRanking, "Ganadas2", 960, 480, 1200, 252);
  Perdidas2 = valor(*fraRanking, "Perdidas2", 960, 720, 1212, 252);
  Empatadas2 = valor(*fraRanking, "Empatadas2", 960, 960, 1212, 252);
  Partidas3 = valor(*Frame3, "Partidas3", 2280, 240, 1140, 252);
  Ganadas3 = valor(*Frame3, "Ganadas3", 960, 480, 972, 252);
  Perdidas3 = valor(*Frame3, "Perdidas3", 960, 720, 1212, 252);
  Empatadas3 = valor(*Frame3, "Empatadas3", 960, 960, 1212, 252);

  // FR and FA share one place and size, so one would cover the other if both were shown; they stay
  // hidden until mostrarPartida sets them.
  FR = placed(plataforma::dentro<Image>(*Frame2, false), QStringLiteral("FR"), 360, 240, 480, 480);
  FR->setVisible(false);
  FA = placed(plataforma::dentro<Image>(*Frame2, false), QStringLiteral("FA"), 360, 240, 480, 480);
  FA->setVisible(false);
  lblPartida = valor(*Frame2, "Partida", 120, 840, 975, 255);
  lblPartida->setAlignment(Qt::AlignCenter);
  // The font is copied, changed and set back, which keeps the label's family. The fractional size
  // needs setPointSizeF, as setPointSize takes whole points.
  QFont bold = lblPartida->font();
  bold.setBold(true);
  bold.setPointSizeF(9.75);
  lblPartida->setFont(bold);
  lblPartida->setVisible(false);

  // Whose turn it is, where the menu bar leaves room and the window keeps its size.
  m_turno = std::make_unique<plataforma::MarcaConTexto>(
      barra, QStringList{modelo::textoTurno(modelo::Toca::Propio), modelo::textoTurno(modelo::Toca::Adversario)});
  // Plain pointers into m_turno, not to be used beyond its life. The header gives them no starting
  // value, so they must be set before mostrarMarcaTurno runs.
  MarcaTurno = &m_turno->marca();
  MarcaTurno->setName(QStringLiteral("MarcaTurno"));
  MarcaTurno->setVisible(false);
  Turno = &m_turno->texto();
  Turno->setName(QStringLiteral("lblTurno"));

  // A screen reader skips the captions, which the figures' names already say.
  for (int k = 0; k < 2; ++k) {
    for (Label* l : {Labe[k].get(), Label2[k].get(), Label3[k].get(), Label4[k].get()}) plataforma::ocultarAccesible(*l);
  }
}

VistaRanking::~VistaRanking() = default;

void VistaRanking::mostrarRanking(const modelo::Ranking& ranking) {
  const modelo::Cuentas& c = ranking.propias();
  ponerTexto(*Partidas2, QString::number(c.partidas));
  ponerTexto(*Ganadas2, QString::number(c.ganadas));
  ponerTexto(*Perdidas2, QString::number(c.perdidas));
  ponerTexto(*Empatadas2, QString::number(c.empatadas));
  // The opponent's figures are already text, in a fixed order: played, won, lost, drawn.
  const auto& contrario = ranking.contrario();
  ponerTexto(*Partidas3, contrario[0]);
  ponerTexto(*Ganadas3, contrario[1]);
  ponerTexto(*Perdidas3, contrario[2]);
  ponerTexto(*Empatadas3, contrario[3]);
}

void VistaRanking::mostrarPartida(const modelo::Partida& p) {
  FA->setVisible(p.marcaAmarilla());
  FR->setVisible(p.marcaRoja());
  lblPartida->setVisible(p.tipo() != modelo::Tipo::Ninguno);
  ponerTexto(*lblPartida, modelo::textoTipo(p.tipo()));
  // The same state the board's description starts with.
  const modelo::Toca toca = p.toca();
  ponerTexto(*Turno, modelo::textoTurno(toca));
  // On the player's turn this is the own colour, on the opponent's the other one, and with Nadie
  // it is Ninguna, which hides the mark.
  m_colorDelTurno = toca == modelo::Toca::Nadie     ? modelo::Ficha::Ninguna
                    : toca == modelo::Toca::Propio ? p.propia()
                                                   : p.colorContrario();
  mostrarMarcaTurno();
}

void VistaRanking::mostrarMarcaTurno() {
  // With no colour the old picture stays, unseen because the mark is hidden. FR and FA lend their
  // pictures even while they are hidden themselves.
  if (m_colorDelTurno != modelo::Ficha::Ninguna)
    MarcaTurno->setPicture((m_colorDelTurno == modelo::Ficha::Roja ? FR : FA)->Picture());
  MarcaTurno->setVisible(m_colorDelTurno != modelo::Ficha::Ninguna);
}

// Each mark is set as soon as it is read, so FR may already have changed when this returns false.
bool VistaRanking::ponerApariencia(const LectorDeImagen& leer) {
  const std::optional<QPixmap> roja = leer(QStringLiteral("RojoT.gif"));
  if (!roja) return false;
  FR->setPicture(*roja);
  const std::optional<QPixmap> amarilla = leer(QStringLiteral("AmarillaT.gif"));
  if (!amarilla) return false;
  FA->setPicture(*amarilla);
  // The turn mark got its picture earlier; without this it would keep the old skin's until the
  // next mostrarPartida.
  mostrarMarcaTurno();
  return true;
}

void VistaRanking::ponerMarcas(const QPixmap& roja, const QPixmap& amarilla) {
  FR->setPicture(roja);
  FA->setPicture(amarilla);
  mostrarMarcaTurno();
}

}  // namespace vista
