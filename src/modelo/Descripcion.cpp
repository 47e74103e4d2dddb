// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Descripcion.h"

#include <QStringList>

namespace modelo {

namespace {

// Turns the game and the board into Spanish sentences: the turn, the whole board, a single column
// and the result. Nothing is kept between calls, so each text reflects the game and board passed
// in. describirTablero gathers its sentences in a list, where a move not yet made leaves an empty
// one, and drops the empty ones before joining.
QString casilla(Casilla k) { return QStringLiteral("columna %1, fila %2").arg(k.columna).arg(k.fila); }

// "1", "1 y 3", "1, 3 y 5".
QString enumerar(const QStringList& v) {
  // One item comes back as it is and none gives an empty text; this also keeps v.last() away from
  // an empty list.
  if (v.size() < 2) return v.join(QString());
  return v.mid(0, v.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" y ") + v.last();
}

}  // namespace

QString textoTurno(Toca t) {
  switch (t) {
    case Toca::Propio:
      return QStringLiteral("Te toca mover");
    case Toca::Adversario:
      return QStringLiteral("Le toca al adversario");
    case Toca::Nadie:
      break;
  }
  return {};
}

QString describirTablero(const Partida& p, const Tablero& t) {
  const Toca toca = p.toca();
  // textoTurno has no words for Nadie, so going on would open the description with a bare full
  // stop.
  if (toca == Toca::Nadie) return QStringLiteral("No hay ninguna partida en curso.");
  // The news first: whose turn it is and the move that made it so; then what stays, and only
  // what there is.
  const std::optional<Casilla> propia = t.ultimaDe(p.propia());
  const std::optional<Casilla> contraria = t.ultimaDe(p.colorContrario());
  const QString dePropia = propia ? QStringLiteral("Tu última jugada: %1.").arg(casilla(*propia)) : QString();
  const QString deContraria =
      contraria ? QStringLiteral("Última jugada del adversario: %1.").arg(casilla(*contraria)) : QString();
  QStringList frases;
  // When it is the player's turn the adversary's move is the news, and the other way round; the
  // move left over comes after the colour and the kind of game.
  frases << textoTurno(toca) + QLatin1Char('.') << (toca == Toca::Propio ? deContraria : dePropia);
  frases << (p.propia() == Ficha::Amarilla ? QStringLiteral("Juegas con las amarillas.")
                                           : QStringLiteral("Juegas con las rojas."));
  if (p.tipo() == Tipo::Amistoso) frases << QStringLiteral("Partida amistosa.");
  if (p.tipo() == Tipo::Reto) frases << QStringLiteral("Partida de reto.");
  frases << (toca == Toca::Propio ? dePropia : deContraria);

  QStringList llenas;
  for (int c = 1; c <= kColumnas; ++c)
    if (t.altura(c) >= kFilas) llenas << QString::number(c);
  if (llenas.size() == 1) frases << QStringLiteral("Columna llena: %1.").arg(llenas.first());
  else if (llenas.size() > 1) frases << QStringLiteral("Columnas llenas: %1.").arg(enumerar(llenas));
  // Before a side's first move its sentence is empty, and joining it would leave a double space.
  frases.removeAll(QString());
  return frases.join(QLatin1Char(' '));
}

QString describirColumna(const Tablero& t, int columna) {
  const int alto = t.altura(columna);
  const QString cabeza = QStringLiteral("Columna %1").arg(columna);
  if (alto == 0) return cabeza + QStringLiteral(", vacía.");
  // A move received out of place may leave a hole under it.
  QStringList colores;
  // Counted apart from alto, which includes any holes below the top piece.
  int n = 0;
  for (int fila = 1; fila <= alto; ++fila) {
    const Ficha f = t.en(columna, fila);
    if (f != Ficha::Ninguna) ++n;
    // A hole is named too, so the place in the list still matches the row.
    colores << (f == Ficha::Roja ? QStringLiteral("roja") : f == Ficha::Amarilla ? QStringLiteral("amarilla") : QStringLiteral("vacía"));
  }
  // "Llena" says how many a full column holds; a hole in it leaves the count to say.
  QString cuantas = n == 1 ? QStringLiteral("1 ficha") : QStringLiteral("%1 fichas").arg(n);
  // With six rows, six pieces give "llena", while five pieces and a hole give "5 fichas, llena".
  if (alto >= kFilas) cuantas = n == kFilas ? QStringLiteral("llena") : cuantas + QStringLiteral(", llena");
  return cabeza + QStringLiteral(", ") + cuantas + QStringLiteral(", desde abajo: ") + colores.join(QStringLiteral(", ")) +
         QLatin1Char('.');
}

QString anuncioResultado(Resultado r) {
  switch (r) {
    case Resultado::Ganada:
      return QStringLiteral("Has ganado.");
    case Resultado::Perdida:
      return QStringLiteral("Ha ganado el adversario.");
    case Resultado::Empatada:
      break;
  }
  return QStringLiteral("Empate.");
}

}  // namespace modelo
