// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vista/Pista.h"

#include <QPainter>
#include <QPolygonF>
#include <QStringList>

namespace vista {

namespace {

// The player waits on the turn: each position gets a short search, which the table makes enough
// in the opening and any search past it mostly is; what it misses is told as not yet known.
constexpr std::chrono::seconds kTiempoPorPosicion{2};

}  // namespace

Pista::Pista(QObject* parent)
    : QObject(parent), m_revisor(std::make_unique<rival::Revisor>(rival::Limite::porReloj(kTiempoPorPosicion, {}))) {}

Pista::~Pista() {
  // The search ends at its next round; what it posts dies with this object.
  m_parar = true;
  if (m_hilo.joinable()) m_hilo.join();
}

bool Pista::pedir(const rival::Posicion& p, Listo listo) {
  if (m_pensando) return false;
  if (m_hilo.joinable()) m_hilo.join();
  m_pensando = true;
  m_hilo = std::thread([this, p, listo = std::move(listo)] {
    const rival::Mantienen m = m_revisor->columnasQueMantienen(p, &m_parar);
    QMetaObject::invokeMethod(
        this,
        [this, m, listo] {
          m_pensando = false;
          listo(m);
        },
        Qt::QueuedConnection);
  });
  return true;
}

QString Pista::texto(const rival::Mantienen& m) {
  QStringList c;
  for (const int col : m.columnas) c << QString::number(col);
  const QString donde = m.columnas.size() == 1 ? QStringLiteral("la columna %1").arg(c.join(QString()))
                                               : QStringLiteral("las columnas %1").arg(c.join(QStringLiteral(", ")));
  const QString resto = m.completas ? QString() : QStringLiteral(" De otras columnas aún no se sabe.");
  switch (m.resultado) {
    case rival::Resultado::Gana:
      return QStringLiteral("Pista: gana jugando en %1.").arg(donde) + resto;
    case rival::Resultado::Tablas:
      return QStringLiteral("Pista: mantiene el empate jugando en %1.").arg(donde) + resto;
    case rival::Resultado::Pierde:
      return QStringLiteral("Pista: la partida está perdida, juegue donde juegue.");
    case rival::Resultado::Desconocido:
      break;
  }
  return QStringLiteral("Pista: aún no se sabe qué columna conviene.");
}

std::vector<int> Pista::marcadas(const rival::Mantienen& m) {
  const bool mejor = m.resultado == rival::Resultado::Gana || m.resultado == rival::Resultado::Tablas;
  return mejor ? m.columnas : std::vector<int>{};
}

QPixmap Pista::dibujoMarca() {
  // The size of a piece's picture; the picture control stretches it to the cell.
  QPixmap p(32, 32);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  pintor.setBrush(Qt::white);
  const QPolygonF flecha{{11, 3}, {21, 3}, {21, 14}, {28, 14}, {16, 29}, {4, 14}, {11, 14}};
  pintor.drawPolygon(flecha);
  return p;
}

}  // namespace vista
