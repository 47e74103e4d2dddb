// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Arbitrary bytes in "Ranking.dat", "Nick.dat" and "zafrena.cfg": the pure readers and writers
// agree with an independent reading of the layouts, a write never loses a byte it does not own,
// and a window started on any of them, then left, takes it without harm.

#include <QFile>
#include <cstdint>

#include "Dobles.h"
#include "FuzzSupport.h"
#include "ZafrenaDePrueba.h"
#include "vista/Zafrena.h"
#include "modelo/Cp1252.h"
#include "ficheros/Formatos.h"

using vista::Zafrena;

using fuzzing::fail;

namespace {

// Reads width bytes (at most 4) with the lowest first; bytes past the end count as zero. The bytes
// 34 12 (hex) read with width 2 give 0x1234.
std::uint32_t le(const QByteArray& b, int pos, int width) {
  std::uint32_t v = 0;
  for (int k = 0; k < width; ++k)
    if (pos + k < b.size()) v |= std::uint32_t(static_cast<unsigned char>(b[pos + k])) << (8 * k);
  return v;
}

QString hex(const QByteArray& b) { return QString::fromLatin1(b.toHex(' ')); }

// Reads the four counts at fixed offsets through le(), so a short file is expected to give zeros
// for the missing bytes, then writes other counts over the same file and compares byte by byte.
void checkRanking(const QByteArray& file, const ficheros::Cuentas& other) {
  const ficheros::Cuentas c = ficheros::leerRanking(file);
  const ficheros::Cuentas expected{qint32(le(file, 0, 4)), qint32(le(file, 20, 4)), qint32(le(file, 41, 4)),
                                   qint32(le(file, 82, 4))};
  if (!(c == expected)) fail("Ranking.dat read differs from its layout", hex(file));
  // Only a file of full size can come back identical; a shorter one grows to kTamanoRanking when
  // written.
  const QByteArray same = ficheros::escribirRanking(file, c);
  if (file.size() >= ficheros::kTamanoRanking && same != file)
    fail("rewriting the counts just read changed Ranking.dat", hex(file) + QStringLiteral("\n") + hex(same));
  const QByteArray out = ficheros::escribirRanking(file, other);
  if (out.size() != std::max<qsizetype>(file.size(), ficheros::kTamanoRanking))
    fail("Ranking.dat written with a wrong size", hex(out));
  // A count at position p owns bytes p to p + 3. Any other byte must equal the one in the file, or
  // be zero where the file was too short to have it.
  for (int i = 0; i < out.size(); ++i) {
    bool field = false;
    for (int p : ficheros::kPosicionesRanking) field = field || (i >= p && i < p + 4);
    const char before = i < file.size() ? file[i] : '\0';
    if (!field && out[i] != before) fail("a byte outside the counts changed", hex(file) + QStringLiteral("\n") + hex(out));
  }
  if (!(ficheros::leerRanking(out) == other)) fail("written counts do not read back", hex(out));
}

// The record is a 16-bit 8 at offset 2, a 16-bit length at 4 and the text from 6. No value means a
// malformed record, while an empty string means a file of two bytes or fewer, or a zero length. A
// length of 4 needs at least 10 bytes.
std::optional<QString> nickByLayout(const QByteArray& b) {
  if (b.size() <= 2) return QString();
  if (le(b, 2, 2) != 8) return std::nullopt;
  const int n = int(le(b, 4, 2));
  if (n == 0) return QString();
  if (6 + n > b.size()) return std::nullopt;
  return modelo::cp1252::decode(b.mid(6, n));
}

// The rewrite check skips an empty nickname, because that can come from a file too short to hold a
// record, and writing one would lengthen it.
void checkNick(const QByteArray& file, const QString& other) {
  const std::optional<QString> n = ficheros::leerNick(file);
  if (n != nickByLayout(file)) fail("Nick.dat read differs from its layout", hex(file));
  if (n && !n->isEmpty() && ficheros::escribirNick(file, *n) != file)
    fail("rewriting the nickname just read changed Nick.dat", hex(file));
  const QByteArray out = ficheros::escribirNick(file, other);
  if (ficheros::leerNick(out) != other) fail("written nickname does not read back", hex(out));
  // The record ends after the encoded bytes: a nickname of 5 bytes ends at 11. A shorter file
  // grows to that size, a longer one keeps its length.
  const int end = 6 + int(modelo::cp1252::encode(other).size());
  if (out.size() != std::max<qsizetype>(file.size(), end)) fail("Nick.dat written with a wrong size", hex(out));
  // The two bytes ahead of the record must survive, zero-filled where the file lacked them, and so
  // must whatever follows the record's end.
  if (out.left(2) != file.left(2).leftJustified(std::min<qsizetype>(2, out.size()), '\0') ||
      out.mid(end) != file.mid(end))
    fail("a byte outside the nickname record changed", hex(file) + QStringLiteral("\n") + hex(out));
}

// Only a complete configuration goes through the write and read round trip, since both fields are
// dereferenced for it.
void checkConfiguration(const QByteArray& file) {
  const ficheros::Configuracion c = ficheros::leerConfiguracion(file);
  if (c.directorio && c.directorio->contains(QLatin1Char('"'))) fail("folder field holds a quote", hex(file));
  if (!c.completa()) return;
  const ficheros::Configuracion again =
      ficheros::leerConfiguracion(ficheros::escribirConfiguracion(*c.directorio, *c.apariencia));
  if (again.directorio != c.directorio || again.apariencia != c.apariencia)
    fail("zafrena.cfg written from what was read reads back otherwise", hex(file));
}

// One program folder for every input; each input starts a window of its own there.
testing_support::JuegoDeDobles& juego() {
  // Built at the first call rather than at program load, so the QApplication made by
  // LLVMFuzzerInitialize already exists.
  static testing_support::JuegoDeDobles h;
  return h;
}

// A null pointer leaves the file absent, which is a different case from an empty array. Removing
// first keeps an earlier input's file from staying behind.
void put(const QString& path, const QByteArray* bytes) {
  QFile::remove(path);
  if (bytes) testing_support::writeBytes(path, *bytes);
}

// Starts a window on the three files (every question answered Yes), then leaves it, which
// saves the ranking and the nickname again.
void checkWindow(const QByteArray* nick, const QByteArray* ranking, const QByteArray* cfg) {
  auto& h = juego();
  put(h.file(QStringLiteral("Nick.dat")), nick);
  put(h.file(QStringLiteral("Ranking.dat")), ranking);
  put(h.file(QStringLiteral("zafrena.cfg")), cfg);
  // The boxes are shared between inputs, so what the previous one left in them is dropped before
  // the new window starts.
  h.boxes.clear();
  h.boxes.script.clear();
  ZafrenaDePrueba z(h.services(), h.folder());
  if (!z.Form_Load()) fail("the start ended the program although every question was answered Yes");

  // An absent file, a malformed record and an empty nickname are all expected to end in the
  // default "Nick".
  const std::optional<QString> read = nick ? ficheros::leerNick(*nick) : std::nullopt;
  const QString expectedNick = read && !read->isEmpty() ? *read : QStringLiteral("Nick");
  if (z.preferencias().nick() != expectedNick) fail("nickname loaded wrongly", z.preferencias().nick());
  const ficheros::Cuentas counts = ranking ? ficheros::leerRanking(*ranking) : ficheros::Cuentas{};
  const QString shown[4] = {z.etiqueta(QStringLiteral("Partidas2"))->Caption(), z.etiqueta(QStringLiteral("Ganadas2"))->Caption(), z.etiqueta(QStringLiteral("Perdidas2"))->Caption(),
                            z.etiqueta(QStringLiteral("Empatadas2"))->Caption()};
  const qint32 want[4] = {counts.partidas, counts.ganadas, counts.perdidas, counts.empatadas};
  for (int k = 0; k < 4; ++k)
    if (shown[k] != QString::number(want[k])) fail("ranking label shows another count", shown[k]);

  // The way out saves the nickname as the chat frame holds it (a long one is cut to the box).
  const QString inBox = z.texto(QStringLiteral("NChat"))->Text();
  // A prefix is enough here, as the length at which the box cuts is not known to this check.
  if (!expectedNick.startsWith(inBox)) fail("the chat frame shows another nickname", inBox);
  z.menu(QStringLiteral("mnuSalir"))->click();
  if (!z.terminado()) fail("the way out did not end the program");
  // The file on disk must match what the pure writer makes from the original bytes and the loaded
  // counts. An absent file counts as an empty one.
  const QByteArray storedRanking = testing_support::readBytes(h.file(QStringLiteral("Ranking.dat")));
  const QByteArray oldRanking = ranking ? *ranking : QByteArray();
  if (storedRanking != ficheros::escribirRanking(oldRanking, counts))
    fail("saving the loaded ranking lost bytes", hex(oldRanking) + QStringLiteral("\n") + hex(storedRanking));
  const QByteArray storedNick = testing_support::readBytes(h.file(QStringLiteral("Nick.dat")));
  // Compared with the text in the box, not with expectedNick, because a nickname that was cut is
  // saved in its cut form.
  if (ficheros::leerNick(storedNick) != inBox) fail("saving the loaded nickname lost it", hex(storedNick));
}

}  // namespace

// libFuzzer calls this once before the first input, which gives the windows the QApplication they
// need.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startApplication();
  return 0;
}

// Input: a flag byte, a length byte and the nickname file, a length byte and the ranking file, 16
// bytes of counts, a length byte and another nickname, and the rest as the configuration. Reader
// clamps each chunk, so an input that ends early just gives shorter or empty ones.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Reader in(data, size);
  // Bits 0 to 2 leave out the nickname, ranking and configuration files in the window check, which
  // runs only when bits 4 to 6 are zero. 0x05 starts a window with just the ranking file; 0x15
  // starts none.
  const std::uint8_t absent = in.byte();
  const QByteArray nick = in.take(in.byte());
  const QByteArray ranking = in.take(in.byte());
  const QByteArray otherCounts = in.take(16);
  // The remainder keeps the nickname to 23 bytes at most: a length byte of 30 takes 6.
  const QByteArray otherNick = in.take(in.byte() % 24);
  const QByteArray cfg = in.take(in.left());

  checkRanking(ranking, {qint32(le(otherCounts, 0, 4)), qint32(le(otherCounts, 4, 4)), qint32(le(otherCounts, 8, 4)),
                         qint32(le(otherCounts, 12, 4))});
  checkNick(nick, modelo::cp1252::decode(otherNick));
  checkConfiguration(cfg);
  // A whole window per input is some eighty times slower than the readers alone: the window
  // takes one input in eight, so the readers keep their pace.
  if ((absent & 0x70) == 0)
    checkWindow(absent & 1 ? nullptr : &nick, absent & 2 ? nullptr : &ranking, absent & 4 ? nullptr : &cfg);
  return 0;
}
