// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Revisar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>

#include "modelo/Descripcion.h"
#include "rival/motor/Posicion.h"
#include "vista/Pista.h"

namespace vista::dialogos {

namespace {

// Replays a finished or interrupted game move by move while an engine judges it on a second
// thread. columnasDe checks the moves and turns them into the text the engine reads; the worker
// posts partial and final results to the window's thread, where progreso and terminado store them
// and rewrite the list. Every change of position goes through mostrar, which keeps the board, the
// selected row and the accessible description in step. Only the stop flag is shared for writing
// between the threads, and the destructor sets it and waits for the worker.
QString quien(bool amarilla) { return amarilla ? QStringLiteral("Amarillas") : QStringLiteral("Rojas"); }

QString veredicto(const rival::JugadaRevisada& j) {
  switch (j.veredicto) {
    case rival::Veredicto::Pendiente:
      return QStringLiteral("en estudio");
    case rival::Veredicto::Gano:
      return QStringLiteral("gana la partida");
    case rival::Veredicto::MantuvoVictoria:
      return QStringLiteral("mantiene la victoria");
    case rival::Veredicto::MantuvoTablas:
      return QStringLiteral("mantiene el empate");
    case rival::Veredicto::TiroVictoria:
      // Losing a won position has two outcomes, so the result after the move decides the wording.
      return j.despues == rival::Resultado::Tablas ? QStringLiteral("tira la victoria: ahora es empate")
                                                   : QStringLiteral("tira la victoria: ahora pierde");
    case rival::Veredicto::TiroTablas:
      return QStringLiteral("tira el empate: ahora pierde");
    case rival::Veredicto::YaPerdida:
      return QStringLiteral("ya estaba perdida, nada la salvaba");
    case rival::Veredicto::AcercoDerrota:
      return QStringLiteral("ya estaba perdida, pero adelanta la derrota de la jugada %1 a la %2")
          .arg(j.derrotaAntes)
          .arg(j.derrotaDespues);
    // An unknown verdict leaves the switch and shares the final return.
    case rival::Veredicto::Desconocido:
      break;
  }
  return QStringLiteral("aún no se sabe");
}

// "la columna 4", "las columnas 2 y 6", "las columnas 1, 2 y 6".
QString columnas(const std::vector<int>& v) {
  // The list must not be empty, because takeLast needs an element; textoDe checks this before
  // calling.
  QStringList s;
  for (const int c : v) s << QString::number(c);
  if (s.size() == 1) return QStringLiteral("la columna ") + s.front();
  const QString ultima = s.takeLast();
  return QStringLiteral("las columnas %1 y %2").arg(s.join(QStringLiteral(", ")), ultima);
}

// The review's board: the position shown, in the main board's colours, centred in its place;
// a ring round the piece just dropped and an arrow where each column that kept the result would
// have dropped its piece.
class Dibujo : public QWidget {
 public:
  // Leaves at least 16 pixels per cell plus the border of 8 on each side that paintEvent draws
  // round the board.
  explicit Dibujo(QWidget* parent) : QWidget(parent) { setMinimumSize(7 * 16 + 16, 6 * 16 + 16); }
  modelo::Tablero tablero;
  std::optional<modelo::Casilla> ultima;
  std::vector<modelo::Casilla> mantenian;

  // Side of a square cell: the largest that fits both ways once the border is taken off. With 7
  // columns and 6 rows, a widget of 300 x 200 gives min(284 / 7, 184 / 6) = min(40, 30) = 30. The
  // lower bound of 1 keeps the cells from vanishing in a tiny widget.
  int lado() const { return std::max(1, std::min((width() - 16) / modelo::kColumnas, (height() - 16) / modelo::kFilas)); }
  // Columns and rows count from 1 and row 1 is the bottom one, while y grows downwards, so the row
  // is flipped: the top row gets offset 0 and row 1 gets kFilas - 1 cells.
  QRect casilla(int c, int f) const {
    const int l = lado();
    const int x = (width() - modelo::kColumnas * l) / 2, y = (height() - modelo::kFilas * l) / 2;
    return {x + (c - 1) * l, y + (modelo::kFilas - f) * l, l, l};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The top left and bottom right cells together span the whole grid, which is then widened by
    // the border.
    const int l = lado();
    // The default skin's board: pure blue, black holes.
    p.fillRect(casilla(1, modelo::kFilas).united(casilla(modelo::kColumnas, 1)).adjusted(-8, -8, 8, 8), QColor(0, 0, 255));
    p.setPen(Qt::NoPen);
    for (int c = 1; c <= modelo::kColumnas; ++c)
      for (int f = 1; f <= modelo::kFilas; ++f) {
        const modelo::Ficha ficha = tablero.en(c, f);
        p.setBrush(ficha == modelo::Ficha::Amarilla ? QColor(240, 210, 0)
                   : ficha == modelo::Ficha::Roja   ? QColor(210, 30, 30)
                                                    : QColor(0, 0, 0));
        p.drawEllipse(casilla(c, f).adjusted(2, 2, -2, -2));
      }
    if (ultima) {
      // The ring grows with the cells but never gets thinner than 2 pixels.
      p.setPen(QPen(Qt::white, std::max(2, l / 10)));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(casilla(ultima->columna, ultima->fila).adjusted(3, 3, -3, -3));
    }
    const QPixmap flecha = Pista::dibujoMarca();
    for (const modelo::Casilla& k : mantenian) p.drawPixmap(casilla(k.columna, k.fila).adjusted(4, 4, -4, -4), flecha);
  }
};

}  // namespace

// Wraps the real engine in the function type the constructor takes, so a caller can pass another
// one. The Revisor is created inside the call and therefore lives on the worker thread for one
// review only.
Revisar::Motor Revisar::motorDelPrograma() {
  return [](const std::string& columnas, const rival::Revisor::Progreso& progreso, const std::atomic<bool>& parar) {
    rival::Revisor revisor;
    return revisor.revisar(columnas, progreso, &parar);
  };
}

// Writes the game as one digit per move, so moves in columns 4, 4 and 3 give "443". The moves are
// replayed on a position of its own, and the first one that breaks the rules makes the result
// empty. A game without moves also gives an empty text, so the constructor looks at the move list
// to tell the two apart.
std::string Revisar::columnasDe(const std::vector<modelo::Jugada>& jugadas) {
  std::string s;
  rival::Posicion p;
  for (std::size_t i = 0; i < jugadas.size(); ++i) {
    const modelo::Jugada& j = jugadas[i];
    const bool amarilla = i % 2 == 0;
    // Each piece where the rules drop it, the colours in turn from yellow.
    if (j.ficha != (amarilla ? modelo::Ficha::Amarilla : modelo::Ficha::Roja) || p.filaLibre(j.casilla.columna) != j.casilla.fila ||
        (i > 0 && p.ganoElUltimo()))
      return {};
    p.jugar(j.casilla.columna);
    // A single character is enough because column numbers have one digit.
    s += static_cast<char>('0' + j.casilla.columna);
  }
  return s;
}

// Describes one move; indice counts from 0 and the text from 1. A first error at index 2 may read
// "3. Amarillas, columna 4: tira la victoria: ahora es empate. Primer error de las amarillas.
// Mantenía el resultado: la columna 5."
QString Revisar::textoDe(const rival::JugadaRevisada& j, std::size_t indice, const rival::Revision& r) {
  QString t = QStringLiteral("%1. %2, columna %3: %4.").arg(indice + 1).arg(quien(j.amarilla)).arg(j.columna).arg(veredicto(j));
  if (j.primerError) {
    t += QStringLiteral(" Primer error de las %1").arg(quien(j.amarilla).toLower());
    // Index 0 is yellow and 1 is red. Without certainty that this is the first error, the sentence
    // is limited to what is known so far.
    if (!r.primerErrorSeguro[j.amarilla ? 0 : 1]) t += QStringLiteral(" que se sabe");
    t += QLatin1Char('.');
    if (!j.mantenian.empty())
      t += (j.mantenian.size() == 1 ? QStringLiteral(" Mantenía el resultado: %1.") : QStringLiteral(" Mantenían el resultado: %1."))
               .arg(columnas(j.mantenian));
    if (!j.mantenianCompletas) t += QStringLiteral(" De otras columnas aún no se sabe.");
  }
  return t;
}

QString Revisar::resumenDe(const rival::Revision& r) {
  QStringList resumen;
  const int n = static_cast<int>(r.jugadas.size());
  switch (r.final) {
    case rival::Final::Amarillas:
      resumen << QStringLiteral("Ganaron las amarillas con la jugada %1.").arg(n);
      break;
    case rival::Final::Rojas:
      resumen << QStringLiteral("Ganaron las rojas con la jugada %1.").arg(n);
      break;
    case rival::Final::Empate:
      resumen << QStringLiteral("Empate: el tablero se llenó.");
      break;
    case rival::Final::SinTerminar:
      resumen << QStringLiteral("La partida quedó sin terminar tras %1 jugadas.").arg(n);
      break;
  }
  // The order of the cases matters: a known error comes first, then a move that only hastened a
  // defeat already certain, and only then the claim that there were no errors, which needs the
  // certainty flag. The stored indices count from 0, hence the + 1.
  for (std::size_t lado = 0; lado < 2; ++lado) {
    const QString quienes = quien(lado == 0).toLower();
    if (r.primerError[lado])
      resumen << QStringLiteral("Primer error de las %1: jugada %2.").arg(quienes).arg(*r.primerError[lado] + 1);
    else if (r.primeraQueAcerca[lado])
      resumen << QStringLiteral("Las %1 tenían la partida perdida desde el principio; la primera jugada que adelantó su "
                                "derrota fue la %2.")
                     .arg(quienes)
                     .arg(*r.primeraQueAcerca[lado] + 1);
    else if (r.primerErrorSeguro[lado])
      resumen << QStringLiteral("Las %1 no cometieron errores.").arg(quienes);
    else
      resumen << QStringLiteral("De las %1 no se sabe si cometieron errores.").arg(quienes);
  }
  return resumen.join(QLatin1Char(' '));
}

// Builds the window, fills the list with plain move texts so that the game can be browsed at once,
// and starts the engine unless the moves were rejected.
Revisar::Revisar(QWidget* owner, const std::vector<modelo::Jugada>& jugadas, Motor motor)
    : plataforma::Form(plataforma::Form::Kind::Dialog, owner), m_columnas(columnasDe(jugadas)), m_jugadas(jugadas) {
  setObjectName(QStringLiteral("Revisar"));
  setCaption(QStringLiteral("Revisar la partida"));
  auto* caja = new QVBoxLayout(this);
  Progreso = new QProgressBar(this);
  Progreso->setObjectName(QStringLiteral("Progreso"));
  Progreso->setAccessibleName(QStringLiteral("Progreso de la revisión"));
  Estado = new QLabel(this);
  Estado->setObjectName(QStringLiteral("Estado"));
  Estado->setWordWrap(true);
  Tablero = new Dibujo(this);
  Tablero->setObjectName(QStringLiteral("Tablero"));
  Tablero->setFocusPolicy(Qt::StrongFocus);
  Lista = new QListWidget(this);
  Lista->setObjectName(QStringLiteral("Lista"));
  Lista->setAccessibleName(QStringLiteral("Jugadas"));
  Lista->setWordWrap(true);
  Lista->setMinimumHeight(48);
  Cerrar = new QPushButton(QStringLiteral("Cerrar"), this);
  Cerrar->setObjectName(QStringLiteral("Cerrar"));
  connect(Cerrar, &QPushButton::clicked, this, [this] { Unload(); });
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(Cerrar);
  caja->addWidget(Progreso);
  caja->addWidget(Estado);
  caja->addWidget(Tablero, 1);
  caja->addWidget(Lista, 1);
  caja->addLayout(botones);

  // Row 0 is the empty board, so row n shows the position after n moves. ponerFilas and mostrar
  // depend on this shift of one.
  Lista->addItem(QStringLiteral("Tablero vacío."));
  for (std::size_t i = 0; i < m_jugadas.size(); ++i)
    Lista->addItem(QStringLiteral("%1. %2, columna %3.").arg(i + 1).arg(quien(i % 2 == 0)).arg(m_jugadas[i].casilla.columna));
  connect(Lista, &QListWidget::currentRowChanged, this, [this](int fila) {
    // mostrar selects a row itself, which raises this signal again. It has updated m_mostrada by
    // then, so the comparison ends the loop.
    if (fila >= 0 && fila != m_mostrada) mostrar(fila);
  });
  // The filter sees the keys before the list and the board do, so that both can step through the
  // game.
  for (QWidget* w : {static_cast<QWidget*>(Lista), Tablero}) w->installEventFilter(this);

  // No columns although there are moves means that columnasDe rejected them. A game without moves
  // goes on to the engine.
  if (m_columnas.empty() && !m_jugadas.empty()) {
    m_fase = Fase::Fallida;
    Progreso->hide();
    Estado->setText(QStringLiteral("Esta partida no se puede revisar: sus jugadas no siguen las reglas."));
  } else {
    Estado->setText(QStringLiteral("Revisando la partida..."));
    // The worker touches no widget. It reads m_columnas, which is not changed after construction,
    // and sends its results as queued calls that run on the window's thread. The partial review is
    // captured by value because the reference may not outlast the callback.
    m_hilo = std::thread([this, motor = std::move(motor)] {
      auto r = motor(
          m_columnas,
          [this](const rival::Revision& hastaAhora, int hechos, int total) {
            // Returning false tells the engine to stop, in addition to the flag it receives
            // itself.
            if (m_parar) return false;
            QMetaObject::invokeMethod(
                this, [this, hastaAhora, hechos, total] { progreso(hastaAhora, hechos, total); }, Qt::QueuedConnection);
            return true;
          },
          m_parar);
      if (m_parar) return;
      QMetaObject::invokeMethod(this, [this, r = std::move(r)] { terminado(r); }, Qt::QueuedConnection);
    });
  }
  // Starts at the last position. Results the worker has already posted wait for the event loop, so
  // they are handled after this call.
  mostrar(static_cast<int>(m_jugadas.size()));
  onUnload = [this](int&) { deleteLater(); };
}

Revisar::~Revisar() {
  onUnload = nullptr;
  // The engine stops at its next round; what it posts after that dies with the window.
  m_parar = true;
  // There is no thread to wait for when the moves were rejected. Otherwise the join is required:
  // destroying a joinable std::thread ends the program, and the worker still uses members of this
  // object.
  if (m_hilo.joinable()) m_hilo.join();
}

// The rectangle is in the coordinates of the board widget, not of the window.
QRect Revisar::casilla(int columna, int fila) const { return static_cast<const Dibujo*>(Tablero)->casilla(columna, fila); }

void Revisar::progreso(const rival::Revision& hastaAhora, int hechos, int total) {
  // Partial results count only while the review is running and must not replace a final one.
  if (m_fase != Fase::Revisando) return;
  Progreso->setMaximum(total);
  Progreso->setValue(hechos);
  m_revision = hastaAhora;
  ponerFilas();
}

void Revisar::terminado(std::optional<rival::Revision> r) {
  Progreso->hide();
  if (!r) {
    m_fase = Fase::Fallida;
    // Partial verdicts are dropped, so mostrar has no review to draw arrows from; the row texts
    // already written stay as they are.
    m_revision.reset();
    Estado->setText(QStringLiteral("No se pudo revisar la partida."));
    return;
  }
  // The phase must change before ponerFilas, because that call ends in mostrar, which draws the
  // arrows only in this phase.
  m_fase = Fase::Hecha;
  m_revision = std::move(r);
  Estado->setText(resumenDe(*m_revision));
  ponerFilas();
}

// Rewrites one row for each reviewed move, with the first error of each side in bold. It needs
// m_revision to be set and to hold no more moves than the list has rows for.
void Revisar::ponerFilas() {
  for (std::size_t i = 0; i < m_revision->jugadas.size(); ++i) {
    QListWidgetItem* item = Lista->item(static_cast<int>(i) + 1);
    item->setText(textoDe(m_revision->jugadas[i], i, *m_revision));
    QFont f = item->font();
    f.setBold(m_revision->jugadas[i].primerError);
    item->setFont(f);
  }
  // The position is the same, but its row text, which is part of the board's accessible
  // description, and its arrows may have changed.
  mostrar(m_mostrada);
}

// Shows the position after the given number of moves, clamped to the game's length. The board is
// rebuilt from empty each time, so stepping back needs no undo.
void Revisar::mostrar(int jugadas) {
  m_mostrada = std::clamp(jugadas, 0, static_cast<int>(m_jugadas.size()));
  auto* dibujo = static_cast<Dibujo*>(Tablero);
  dibujo->tablero.vaciar();
  for (int i = 0; i < m_mostrada; ++i) dibujo->tablero.soltar(m_jugadas[i].casilla.columna, m_jugadas[i].ficha);
  dibujo->ultima.reset();
  dibujo->mantenian.clear();
  if (m_mostrada > 0) {
    // The board already holds the played piece, which affects the arrow rows below. In another
    // column the alternative lands one above the top piece; in the played column the top piece is
    // the move itself, so its own row is used. If column 4 was just filled to height 3 and column
    // 2 has height 1, the arrows go to row 3 of column 4 and row 2 of column 2.
    const modelo::Casilla jugada = m_jugadas[static_cast<std::size_t>(m_mostrada) - 1].casilla;
    dibujo->ultima = jugada;
    // Where the columns that kept the result would have dropped their pieces instead.
    if (m_revision && m_fase == Fase::Hecha)
      for (const int c : m_revision->jugadas[static_cast<std::size_t>(m_mostrada) - 1].mantenian)
        dibujo->mantenian.push_back({c, dibujo->tablero.altura(c) + (c == jugada.columna ? 0 : 1)});
  }
  // Told as the main board tells its columns, each one that holds a piece.
  QStringList frases{Lista->item(m_mostrada)->text()};
  for (int c = 1; c <= modelo::kColumnas; ++c)
    if (dibujo->tablero.altura(c) > 0) frases << modelo::describirColumna(dibujo->tablero, c);
  Tablero->setAccessibleName(QStringLiteral("Tablero de la revisión"));
  Tablero->setAccessibleDescription(frases.join(QLatin1Char(' ')));
  // Does not come back here through the signal, since m_mostrada already equals this row.
  Lista->setCurrentRow(m_mostrada);
  Tablero->update();
}

// Sizes the window for the owner's screen and centres it on the owner, without leaving the
// available area. Without an owner, its own screen is used for both.
void Revisar::colocar() {
  const QWidget* dueno = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* pantalla = dueno ? dueno->screen() : screen();
  if (!pantalla) return;
  const QRect area = pantalla->availableGeometry();
  // The title bar and borders, once the window manager has put them on.
  const QSize marco = frameGeometry().size() - geometry().size();
  const QSize preferido(560, 640);
  // The preferred size shrinks to what the screen leaves inside the frame, but the layout's
  // minimum wins over both: 600 pixels of height with a frame of 30 give 570 if the minimum allows
  // it.
  resize(preferido.boundedTo(area.size() - marco).expandedTo(minimumSizeHint()));
  QRect r(QPoint(), size() + marco);
  r.moveCenter(dueno ? dueno->frameGeometry().center() : area.center());
  // right() of a QRect is the last pixel inside, hence the + 1. For an area from 0 with width 1000
  // and a window 560 wide, the left edge may go from 0 to 440. The max keeps the upper bound from
  // falling below the lower one, which std::clamp does not permit, so a window that is too wide
  // lines up with the left edge.
  r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() + 1 - r.width())));
  r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height())));
  move(r.topLeft());
}

void Revisar::showEvent(QShowEvent* e) {
  // A spontaneous show comes from the window system, as when a minimised window is restored; the
  // window then stays where the player left it.
  if (!e->spontaneous()) colocar();
  plataforma::Form::showEvent(e);
}

void Revisar::keyPressEvent(QKeyEvent* e) {
  // Covers Escape when the focus is outside the list and the board, for example on the close
  // button.
  if (e->key() == Qt::Key_Escape) {
    Unload();
    return;
  }
  plataforma::Form::keyPressEvent(e);
}

// Handles the keys of the list and the board; returning true keeps a key from reaching the widget.
bool Revisar::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const int ultima = static_cast<int>(m_jugadas.size());
    if (tecla == Qt::Key_Escape) {
      Unload();
      return true;
    }
    // -1 stands for no move to show. Left on the empty board gives the same value, so that key
    // goes on to the widget.
    int a = -1;
    // Up and Down are taken over only on the board. The list moves its own selection with them and
    // reports it through currentRowChanged.
    if (tecla == Qt::Key_Left || (o == Tablero && tecla == Qt::Key_Up)) a = m_mostrada - 1;
    if (tecla == Qt::Key_Right || (o == Tablero && tecla == Qt::Key_Down)) a = m_mostrada + 1;
    if (tecla == Qt::Key_Home) a = 0;
    if (tecla == Qt::Key_End) a = ultima;
    if (a >= 0 && a <= ultima) {
      mostrar(a);
      return true;
    }
    // A step past the last move is swallowed, so the widget does not act on it either.
    if (a > ultima) return true;
  }
  return plataforma::Form::eventFilter(o, e);
}

}  // namespace vista::dialogos
