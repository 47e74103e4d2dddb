// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/dialogos/Revisar.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QStringList>
#include <QVBoxLayout>

#include "modelo/Descripcion.h"
#include "rival/motor/Posicion.h"

namespace vista::dialogos {

namespace {

QString quien(bool amarilla) { return amarilla ? QStringLiteral("Amarillas") : QStringLiteral("Rojas"); }

QString veredicto(const rival::JugadaRevisada& j) {
  switch (j.veredicto) {
    case rival::Veredicto::MantuvoVictoria:
      return QStringLiteral("mantiene la victoria");
    case rival::Veredicto::MantuvoTablas:
      return QStringLiteral("mantiene el empate");
    case rival::Veredicto::TiroVictoria:
      return j.despues == rival::Resultado::Tablas ? QStringLiteral("tira la victoria: ahora es empate")
                                                   : QStringLiteral("tira la victoria: ahora pierde");
    case rival::Veredicto::TiroTablas:
      return QStringLiteral("tira el empate: ahora pierde");
    case rival::Veredicto::YaPerdida:
      return QStringLiteral("ya estaba perdida, nada la salvaba");
    case rival::Veredicto::Desconocido:
      break;
  }
  return QStringLiteral("aún no se sabe");
}

QString columnas(const std::vector<int>& v) {
  QStringList s;
  for (const int c : v) s << QString::number(c);
  return s.join(QStringLiteral(", "));
}

// The board of the review: the position shown, drawn plainly.
class Dibujo : public QWidget {
 public:
  explicit Dibujo(QWidget* parent) : QWidget(parent) { setMinimumSize(7 * 32 + 16, 6 * 32 + 16); }
  modelo::Tablero tablero;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int lado = std::min((width() - 16) / 7, (height() - 16) / 6);
    p.fillRect(rect(), QColor(0, 64, 160));
    for (int c = 1; c <= modelo::kColumnas; ++c)
      for (int f = 1; f <= modelo::kFilas; ++f) {
        const modelo::Ficha ficha = tablero.en(c, f);
        p.setBrush(ficha == modelo::Ficha::Amarilla ? QColor(240, 210, 0)
                   : ficha == modelo::Ficha::Roja   ? QColor(210, 30, 30)
                                                    : QColor(255, 255, 255));
        p.drawEllipse(8 + (c - 1) * lado + 2, 8 + (modelo::kFilas - f) * lado + 2, lado - 4, lado - 4);
      }
  }
};

}  // namespace

Revisar::Motor Revisar::motorDelPrograma() {
  return [](const std::string& columnas, const rival::Revisor::Progreso& progreso) {
    rival::Revisor revisor;
    return revisor.revisar(columnas, progreso);
  };
}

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
    s += static_cast<char>('0' + j.casilla.columna);
  }
  return s;
}

QString Revisar::textoDe(const rival::JugadaRevisada& j, std::size_t indice, const rival::Revision& r) {
  QString t = QStringLiteral("%1. %2, columna %3: %4.").arg(indice + 1).arg(quien(j.amarilla)).arg(j.columna).arg(veredicto(j));
  if (j.primerError) {
    t += QStringLiteral(" Primer error de las %1").arg(quien(j.amarilla).toLower());
    if (!r.primerErrorSeguro[j.amarilla ? 0 : 1]) t += QStringLiteral(" que se sabe");
    t += QLatin1Char('.');
    if (!j.mantenian.empty())
      t += QStringLiteral(" Mantenían el resultado: %1%2.")
               .arg(j.mantenian.size() == 1 ? QStringLiteral("la columna ") : QStringLiteral("las columnas "))
               .arg(columnas(j.mantenian));
    if (!j.mantenianCompletas) t += QStringLiteral(" De otras columnas aún no se sabe.");
  }
  return t;
}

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
  caja->addWidget(Progreso);
  caja->addWidget(Estado);
  caja->addWidget(Tablero, 1);
  caja->addWidget(Lista, 1);
  resize(560, 640);

  Lista->addItem(QStringLiteral("Tablero vacío."));
  for (std::size_t i = 0; i < m_jugadas.size(); ++i)
    Lista->addItem(QStringLiteral("%1. %2, columna %3.").arg(i + 1).arg(quien(i % 2 == 0)).arg(m_jugadas[i].casilla.columna));
  connect(Lista, &QListWidget::currentRowChanged, this, [this](int fila) {
    if (fila >= 0 && fila != m_mostrada) mostrar(fila);
  });
  for (QWidget* w : {static_cast<QWidget*>(Lista), Tablero}) w->installEventFilter(this);

  if (m_columnas.empty() && !m_jugadas.empty()) {
    Progreso->hide();
    Estado->setText(QStringLiteral("Esta partida no se puede revisar: sus jugadas no siguen las reglas."));
  } else {
    Estado->setText(QStringLiteral("Revisando la partida..."));
    m_hilo = std::thread([this, motor = std::move(motor)] {
      auto r = motor(m_columnas, [this](int hechos, int total) {
        if (m_parar) return false;
        QMetaObject::invokeMethod(this, [this, hechos, total] { progreso(hechos, total); }, Qt::QueuedConnection);
        return true;
      });
      if (m_parar) return;
      QMetaObject::invokeMethod(this, [this, r = std::move(r)] { terminado(r); }, Qt::QueuedConnection);
    });
  }
  mostrar(static_cast<int>(m_jugadas.size()));
  onUnload = [this](int&) { deleteLater(); };
}

Revisar::~Revisar() {
  onUnload = nullptr;
  // The engine stops at its next step; what it posts after that dies with the window.
  m_parar = true;
  if (m_hilo.joinable()) m_hilo.join();
}

void Revisar::progreso(int hechos, int total) {
  Progreso->setMaximum(total);
  Progreso->setValue(hechos);
}

void Revisar::terminado(std::optional<rival::Revision> r) {
  Progreso->hide();
  if (!r) {
    Estado->setText(QStringLiteral("No se pudo revisar la partida."));
    return;
  }
  m_revision = std::move(r);
  QStringList resumen;
  for (std::size_t lado = 0; lado < 2; ++lado) {
    const QString quienes = quien(lado == 0).toLower();
    if (m_revision->primerError[lado])
      resumen << QStringLiteral("Primer error de las %1: jugada %2.").arg(quienes).arg(*m_revision->primerError[lado] + 1);
    else if (m_revision->primerErrorSeguro[lado])
      resumen << QStringLiteral("Las %1 no cometieron errores.").arg(quienes);
    else
      resumen << QStringLiteral("De las %1 no se sabe si cometieron errores.").arg(quienes);
  }
  Estado->setText(resumen.join(QLatin1Char(' ')));
  for (std::size_t i = 0; i < m_revision->jugadas.size(); ++i) {
    QListWidgetItem* item = Lista->item(static_cast<int>(i) + 1);
    item->setText(textoDe(m_revision->jugadas[i], i, *m_revision));
    if (m_revision->jugadas[i].primerError) {
      QFont f = item->font();
      f.setBold(true);
      item->setFont(f);
    }
  }
  mostrar(m_mostrada);
}

void Revisar::mostrar(int jugadas) {
  m_mostrada = std::clamp(jugadas, 0, static_cast<int>(m_jugadas.size()));
  auto* dibujo = static_cast<Dibujo*>(Tablero);
  dibujo->tablero.vaciar();
  for (int i = 0; i < m_mostrada; ++i) dibujo->tablero.soltar(m_jugadas[i].casilla.columna, m_jugadas[i].ficha);
  // Told as the main board tells its columns, each one that holds a piece.
  QStringList frases{Lista->item(m_mostrada)->text()};
  for (int c = 1; c <= modelo::kColumnas; ++c)
    if (dibujo->tablero.altura(c) > 0) frases << modelo::describirColumna(dibujo->tablero, c);
  Tablero->setAccessibleName(QStringLiteral("Tablero de la revisión"));
  Tablero->setAccessibleDescription(frases.join(QLatin1Char(' ')));
  Lista->setCurrentRow(m_mostrada);
  Tablero->update();
}

bool Revisar::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    const int ultima = static_cast<int>(m_jugadas.size());
    int a = -1;
    if (tecla == Qt::Key_Left || (o == Tablero && tecla == Qt::Key_Up)) a = m_mostrada - 1;
    if (tecla == Qt::Key_Right || (o == Tablero && tecla == Qt::Key_Down)) a = m_mostrada + 1;
    if (tecla == Qt::Key_Home) a = 0;
    if (tecla == Qt::Key_End) a = ultima;
    if (a >= 0 && a <= ultima) {
      mostrar(a);
      return true;
    }
    if (a > ultima) return true;
  }
  return plataforma::Form::eventFilter(o, e);
}

}  // namespace vista::dialogos
