#include "modelo/Mensajes.h"

#include <QStringView>
#include <algorithm>
#include <vector>

#include "modelo/Tablero.h"

namespace modelo {
namespace {

bool esCifra(QChar c, char desde, char hasta) { return c >= QLatin1Char(desde) && c <= QLatin1Char(hasta); }

// Length of a ranking field starting at pos: an optional sign, then digits, at most
// kMaxCifrasCampo characters in all. Stops at the first character that cannot belong.
qsizetype campoRanking(QStringView text, qsizetype pos) {
  qsizetype k = 0;
  while (pos + k < text.size() && k < kMaxCifrasCampo) {
    const QChar c = text[pos + k];
    if (!(esCifra(c, '0', '9') || (k == 0 && c == QLatin1Char('-')))) break;
    ++k;
  }
  return k;
}

}  // namespace

const QStringList& textosFijos() {
  static const QStringList textos = {
      QStringLiteral("Anular"),     QStringLiteral("AnularOK"), QStringLiteral("AnularC"),
      QStringLiteral("Lag"),        QStringLiteral("SCloseR"),  QStringLiteral("Close"),
      QStringLiteral("CloseR"),     QStringLiteral("Pierdes"),  QStringLiteral("PierdesR"),
      QStringLiteral("RehacerC"),   QStringLiteral("RehacerOK"), QStringLiteral("Rehacer"),
      QStringLiteral("EmpateR"),    QStringLiteral("Empate"),   QStringLiteral("EAmarillas"),
      QStringLiteral("ERojas"),     QStringLiteral("EAmistoso"), QStringLiteral("EReto")};
  return textos;
}

bool esCodigoCasilla(QStringView text) { return modelo::Casilla::leer(text).has_value(); }

QStringList dividir(const QString& text) {
  const QStringView t(text);
  const qsizetype n = t.size();
  // Only messages starting in the first kMaxPartes * kMaxLargoMensaje characters can belong to
  // a split of at most kMaxPartes messages (a chat message may then run on to the end), so the
  // work does not grow with what a peer piles up.
  const qsizetype limite = std::min<qsizetype>(n, qsizetype{kMaxPartes} * kMaxLargoMensaje);
  // paso[i]: length of the message taken at i, 0 when the text from i cannot be split.
  // Filled from the end, so each choice knows whether the rest splits.
  std::vector<qsizetype> paso(static_cast<size_t>(limite) + 1, 0);
  auto restoValido = [&](qsizetype j) { return j == n || (j < limite && paso[static_cast<size_t>(j)] > 0); };

  for (qsizetype i = limite - 1; i >= 0; --i) {
    qsizetype mejor = 0;
    auto probar = [&](qsizetype len) {
      if (len > mejor && i + len <= n && restoValido(i + len)) mejor = len;
    };
    const QStringView desde = t.mid(i);
    const QChar primera = t[i];
    // A chat message runs to the end; "Chat" alone is no chat message.
    if (primera == QLatin1Char('C') && n - i > kChat.size() && desde.startsWith(kChat)) probar(n - i);
    for (const QString& fijo : textosFijos()) {
      if (fijo.front() == primera && desde.startsWith(fijo)) probar(fijo.size());
    }
    if (n - i >= 2 && esCodigoCasilla(desde.left(2))) probar(2);
    if (primera == QLatin1Char('R')) {
      // "R" f "/" f "/" f "/" f: three fields closed by "/", then a last one of any length it can take.
      qsizetype pos = i + 1;
      bool bien = true;
      for (int campo = 0; campo < 3 && bien; ++campo) {
        pos += campoRanking(t, pos);
        bien = pos < n && t[pos] == QLatin1Char('/');
        ++pos;
      }
      if (bien) {
        const qsizetype ultimo = campoRanking(t, pos);
        for (qsizetype k = ultimo; k >= 0; --k) probar(pos + k - i);
      }
    }
    paso[static_cast<size_t>(i)] = mejor;
  }

  if (n == 0 || paso[0] == 0) return {text};
  QStringList partes;
  for (qsizetype i = 0; i < n; i += paso[static_cast<size_t>(i)]) {
    if (partes.size() == kMaxPartes) return {text};
    partes.append(text.mid(i, paso[static_cast<size_t>(i)]));
  }
  return partes;
}

}  // namespace modelo
