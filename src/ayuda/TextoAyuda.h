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

// The anchor of the n-th heading (from 1), which a line of the index naming it links to.
inline QString anclaDe(int n) { return QStringLiteral("apartado-%1").arg(n); }

// Lays the help text out line by line; the text is never read as markup. A heading is the target
// of every other line that names it whole (the index): such a line links to it.
inline void componer(QTextDocument& doc, const QString& texto) {
  doc.clear();
  QTextCursor cursor(&doc);
  QTextCharFormat normal;
  normal.setFontWeight(QFont::Normal);
  QTextCharFormat cabecera;
  cabecera.setFontWeight(QFont::Bold);
  cabecera.setFontPointSize(doc.defaultFont().pointSizeF() > 0 ? doc.defaultFont().pointSizeF() * 1.4 : 14);
  cabecera.setForeground(QColor(0, 0, 128));
  QTextCharFormat enlace = normal;
  enlace.setAnchor(true);
  enlace.setFontUnderline(true);
  enlace.setForeground(QColor(0, 0, 192));

  QString limpio = texto;
  limpio.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  const QStringList lineas = limpio.split(QLatin1Char('\n'));
  QStringList titulos;
  for (const QString& linea : lineas)
    if (const QString t = titulo(linea); !t.isNull()) titulos << t;
  bool primera = true;
  int cabeceras = 0;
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
    if (!t.isNull()) {
      QTextCharFormat destino = cabecera;
      destino.setAnchor(true);
      destino.setAnchorNames({anclaDe(++cabeceras)});
      cursor.insertText(t, destino);
      continue;
    }
    const QString nombre = linea.trimmed();
    const qsizetype n = nombre.isEmpty() ? -1 : titulos.indexOf(nombre);
    if (n < 0) {
      cursor.insertText(linea, normal);
      continue;
    }
    const qsizetype sangria = linea.indexOf(nombre);
    cursor.insertText(linea.left(sangria), normal);
    enlace.setAnchorHref(QLatin1Char('#') + anclaDe(int(n) + 1));
    cursor.insertText(nombre, enlace);
    cursor.insertText(linea.mid(sangria + nombre.size()), normal);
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
