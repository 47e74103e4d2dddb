// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the help viewer and its tests; header-only, so the viewer links no window code of the game.

#include <QFile>
#include <QFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace ayuda {

inline const QString kTitulo = QStringLiteral("Ayuda de Zafrena");

// The heading text of a "== Título ==" line, or a null string for any other line.
inline QString titulo(const QString& linea) {
  static const QRegularExpression re(QStringLiteral("^==\\s*(.*\\S)\\s*==\\s*$"));
  const QRegularExpressionMatch m = re.match(linea);
  return m.hasMatch() ? m.captured(1) : QString();
}

// Lays the help text out line by line; the text is never read as markup.
inline void componer(QTextDocument& doc, const QString& texto) {
  doc.clear();
  QTextCursor cursor(&doc);
  QTextCharFormat normal;
  normal.setFontWeight(QFont::Normal);
  QTextCharFormat cabecera;
  cabecera.setFontWeight(QFont::Bold);
  cabecera.setFontPointSize(doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() * 1.4 : 14);
  cabecera.setForeground(QColor(0, 0, 128));

  QString limpio = texto;
  limpio.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lineas = limpio.split(QLatin1Char('\n'));
  bool primera = true;
  for (const QString& linea : lineas) {
    const QString t = titulo(linea);
    QTextBlockFormat bloque;
    if (!t.isNull()) {
      bloque.setHeadingLevel(2);
      bloque.setTopMargin(primera ? 0 : 8);
      bloque.setBottomMargin(4);
    }
    if (primera) {
      cursor.setBlockFormat(bloque);
      primera = false;
    } else {
      cursor.insertBlock(bloque);
    }
    if (!t.isNull()) cursor.insertText(t, cabecera);
    else cursor.insertText(linea, normal);
  }
}

// Fills the document from the help file; on failure it holds a Spanish message instead.
inline bool cargar(const QString& path, QTextDocument& doc) {
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
    componer(doc, QStringLiteral("== No se puede mostrar la ayuda ==\n\n"
                                 "No se ha podido leer el fichero de ayuda:\n") +
                      (path.isEmpty() ? QStringLiteral("(no se ha indicado ningún fichero)") : path));
    return false;
  }
  componer(doc, QString::fromUtf8(f.readAll()));
  return true;
}

}  // namespace ayuda
