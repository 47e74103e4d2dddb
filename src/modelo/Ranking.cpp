// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "modelo/Ranking.h"

#include "modelo/Numeros.h"

namespace modelo {

void Ranking::contar(Resultado r) {
  m_propias.partidas = modelo::masUno(m_propias.partidas);
  qint32& propia = r == Resultado::Ganada    ? m_propias.ganadas
                   : r == Resultado::Perdida ? m_propias.perdidas
                                             : m_propias.empatadas;
  propia = modelo::masUno(propia);

  // Played goes up with the opponent's column of the result; the other two are rewritten as
  // the numbers they begin with, in the order won, lost, drawn.
  const int subida = r == Resultado::Ganada ? 2 : r == Resultado::Perdida ? 1 : 3;
  for (int k = 0; k < 4; ++k) {
    const double n = modelo::numeroDe(m_contrario[k]);
    m_contrario[k] = modelo::textoDe(k == 0 || k == subida ? modelo::masUno(n) : n);
  }
}

QString Ranking::mensaje() const {
  return QStringLiteral("R") + QString::number(m_propias.partidas) + QLatin1Char('/') +
         QString::number(m_propias.ganadas) + QLatin1Char('/') + QString::number(m_propias.perdidas) +
         QLatin1Char('/') + QString::number(m_propias.empatadas);
}

void Ranking::leerMensajeContrario(QStringView mensaje) {
  int campo = 0;
  // Characters of a fifth or later field are dropped, so the reading can stop there.
  for (qsizetype i = 0; i < mensaje.size() && campo < 4; ++i) {
    const QChar c = mensaje[i];
    if (c == QLatin1Char('R')) continue;
    if (c == QLatin1Char('/')) {
      ++campo;
      continue;
    }
    if (m_contrario[campo].size() < kMaxEtiquetaRanking) m_contrario[campo] += c;
  }
}

}  // namespace modelo
