// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ficheros/RegistroChat.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>

#include "modelo/Cp1252.h"
#include "modelo/Textos.h"

namespace ficheros {

namespace {

// Sunday is day 1, as the game counts.
const std::array<const char*, 7> kDias = {"Domingo", "Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado"};
const std::array<const char*, 12> kMeses = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                            "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

}  // namespace

QString lineaFecha(const QDateTime& when) {
  const QDate d = when.date();
  const QTime t = when.time();
  // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0, the first name, and
  // leaves Monday at 1, "Lunes".
  const QString dia = QString::fromLatin1(kDias[static_cast<size_t>(d.dayOfWeek() % 7)]);
  const QString mes = QString::fromLatin1(kMeses[static_cast<size_t>(d.month() - 1)]);
  const QString hora = QStringLiteral("%1:%2:%3")
                           .arg(t.hour())
                           .arg(t.minute(), 2, 10, QLatin1Char('0'))
                           .arg(t.second(), 2, 10, QLatin1Char('0'));
  // Each arg fills the lowest marker still left, so the calls must keep the order of the sentence.
  return QStringLiteral("Zafrena Chat guardado %1, %2 de %3 de %4 a las %5")
      .arg(dia)
      .arg(d.day())
      .arg(mes)
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(hora);
}

void quitarSoloLectura(const QString& path) {
  QFile f(path);
  if (!f.exists()) return;
  // Adds the write bits to those already set, so the other permissions stay.
  f.setPermissions(f.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

bool escribirTextoAtomico(const QString& path, const QString& text) {
  QString crlf = text;
  // All breaks become a single LF before growing to CR LF. The pair must go first: if lone CRs
  // were replaced before it, "a CR LF b" would end up with two breaks.
  crlf.replace(modelo::kSalto, QStringLiteral("\n"));
  crlf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  crlf.replace(QLatin1Char('\n'), modelo::kSalto);
  const QByteArray bytes = modelo::cp1252::encode(crlf);

  QSaveFile file(path);
  // Never fall back to writing over the old file in place.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // A short write counts as a failure too; cancelling drops the temporary file.
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  // Only here does the new file take the old one's place, so success is known no earlier.
  return file.commit();
}

}  // namespace ficheros
