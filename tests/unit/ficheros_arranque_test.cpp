// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <algorithm>
#include <map>
#include <optional>

#include <sys/stat.h>

#include "CajasEsperadas.h"
#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "UsuarioComun.h"
#include "VentanaDePrueba.h"
#include "ficheros/Ficheros.h"
#include "ficheros/Formatos.h"

using testing_support::VentanaDeJuego;
using testing_support::readBytes;
using testing_support::expectBoxes;
using testing_support::ShownBox;
using testing_support::writeBytes;

namespace {

// Tests how the game window reads its three stored files at the start and writes them back after a
// player's action. A test lays out a program folder, replaces files in it, queues the answers to
// the message boxes and then runs Form_Load or a save. Afterwards it compares the boxes shown, the
// values held by the window and the bytes on disk. Files and answers must be in place before the
// step that uses them, so the load tests build an unloaded window and call Form_Load themselves,
// while the save tests start from a loaded one.
const QString kNick = QStringLiteral("Nick.dat");
const QString kRanking = QStringLiteral("Ranking.dat");
const QString kCfg = QStringLiteral("zafrena.cfg");

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

// How a stored file lies in the program folder before the start.
struct Setup {
  // Asset comes first and is the default: the file stays as the window's folder was laid out. The
  // other kinds replace or remove it.
  enum Kind { Asset, Missing, Bytes, ReadOnly, Folder, DanglingLink };
  Kind kind = Asset;
  // Used for Bytes and ReadOnly; the other kinds leave it empty.
  QByteArray bytes;
};
Setup asset() { return {}; }
Setup missing() { return {Setup::Missing, {}}; }
Setup bytes(const QByteArray& b) { return {Setup::Bytes, b}; }
Setup readOnly(const QByteArray& b) { return {Setup::ReadOnly, b}; }
Setup folder() { return {Setup::Folder, {}}; }
Setup danglingLink() { return {Setup::DanglingLink, {}}; }

// A "%1" in the bytes stands for the program folder.
void apply(const VentanaDeJuego& g, const QString& name, const Setup& s) {
  const QString path = g.h.file(name);
  // Returns before the removal below, so the file already in the folder is kept.
  if (s.kind == Setup::Asset) return;
  // Clears the name first, because a folder or a link cannot be made where a file still stands.
  // For Missing this is the whole job.
  QFile::remove(path);
  switch (s.kind) {
    case Setup::Bytes:
    case Setup::ReadOnly:
      // Works on a copy, since replace changes its object and the setup is const. The content goes
      // in before the permissions are taken away, or the write itself could be refused.
      writeBytes(path, QByteArray(s.bytes).replace("%1", QFile::encodeName(g.h.folder())));
      if (s.kind == Setup::ReadOnly) QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
      break;
    case Setup::Folder:
      // The inner folder keeps the outer one from being empty, so a plain removal of the path
      // fails too.
      QDir().mkpath(path + QStringLiteral("/dentro"));
      break;
    case Setup::DanglingLink:
      // The target's parent folder does not exist. The link therefore looks like a missing file,
      // yet creating a file through it fails as well.
      QFile::link(g.h.file(QStringLiteral("no-existe/") + name), path);
      break;
    default:
      break;
  }
}

// Everything in the program folder, to prove that nothing was written.
std::map<QString, QByteArray> snapshot(const VentanaDeJuego& g) {
  // Maps a name to its content, a bar and the octal mode: a file holding "ab" with mode 0644
  // becomes "ab|100644". A change of permissions thus shows up as well as a change of bytes. The
  // listing does not go into subfolders.
  std::map<QString, QByteArray> all;
  const QDir dir(g.h.folder());
  // Hidden catches names with a leading dot, and System is what makes Qt list broken links.
  for (const QFileInfo& fi : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    // Starts zeroed, so a failed lstat gives a mode of 0 instead of leftover memory. lstat
    // describes a link itself and therefore also works on a dangling one.
    struct stat st {};
    ::lstat(QFile::encodeName(fi.filePath()).constData(), &st);
    // A folder or a dangling link has no bytes to read and gets a fixed marker in place of
    // content.
    all[fi.fileName()] = (fi.isFile() ? readBytes(fi.filePath()) : QByteArray("<other>")) + "|" +
                         QByteArray::number(static_cast<int>(st.st_mode), 8);
  }
  return all;
}

const ShownBox kAskNick{QStringLiteral("El fichero Nick.dat no se encuentra o esta defectuoso.\r\n¿Desea crear un nuevo "
                                       "Nick.dat?"),
                        20, QStringLiteral("Error")};
const ShownBox kAskRanking{QStringLiteral("El fichero Ranking.dat no se encuentra o esta defectuoso.\r\n¿Desea crear "
                                          "un nuevo Ranking.dat?"),
                           20, QStringLiteral("Error")};
const ShownBox kBadCfg{QStringLiteral("El fichero zafrena.cfg no se encuentra o esta defectuoso."), 16,
                       QStringLiteral("Error")};
// Callers pass the full path, in the table as "%1/Nick.dat", which the test resolves to the
// program folder.
ShownBox notCreated(const QString& path) {
  return {QStringLiteral("Tiene el disco protegido contra escritura\r\n") + path + QStringLiteral(" no a sido creado."),
          64, QStringLiteral("Zafrena")};
}
// Takes the bare file name, unlike notCreated and notSaved, whose callers give the full path.
ShownBox writeProtected(const QString& name) {
  return {QStringLiteral("Tiene el disco protegido contra escritura\r\n") + name + QStringLiteral(" no a sido guardado."),
          64, QStringLiteral("Zafrena")};
}

// Comes first of a pair in these tests, with notSaved following it.
const ShownBox kUnexpected{QStringLiteral("Error no esperado."), 16, QStringLiteral("Error")};
ShownBox notSaved(const QString& path) {
  return {QStringLiteral("El fichero ") + path + QStringLiteral(" no a sido guardado\r\nni su información."), 64,
          QStringLiteral("Zafrena")};
}

// Two leading bytes, the tag 08 00, the length 04 00 in little-endian order and the four letters
// of "Nick": ten bytes in total.
const QByteArray kNickFile = hex("0000080004004e69636b");

// Random bytes from a fixed seed, so a failure can be replayed.
QByteArray randomBytes(quint32 seed, int n) {
  // The generator is local and seeded anew on entry, so equal arguments give equal bytes.
  // randomNickRewritten depends on that.
  QRandomGenerator rng(seed);
  QByteArray b(n, '\0');
  for (auto& c : b) c = static_cast<char>(rng.bounded(256));
  return b;
}
// Makes sure that bytes 2 and 3 are not the tag 08 00. Should the seed ever yield exactly that
// pair, byte 3 becomes 1, so the load has to ask about the file.
QByteArray randomNickWithWrongTag() {
  QByteArray b = randomBytes(61, 40);
  if (b[2] == 8 && b[3] == 0) b[3] = 1;
  return b;
}
// The same bytes after a new record for "Nick" went over them at offset 2.
QByteArray randomNickRewritten() {
  // Builds the same 40 bytes again from the same seed, then lays the eight-byte record over
  // offsets 2 to 9. The first two bytes and the last 30 stay, which is what the load is expected
  // to leave on disk.
  QByteArray b = randomNickWithWrongTag();
  b.replace(2, 8, QByteArray::fromHex("080004004e69636b"));
  return b;
}
// A text that began with a quote, perhaps after blanks, might be read in part and change the
// folder before failing. The row CfgRandomBytes expects the old values untouched, so such a first
// byte is turned into 'x'.
QByteArray randomCfgWithoutOpeningQuote() {
  QByteArray b = randomBytes(62, 60);
  while (b[0] == '"' || b[0] == ' ' || b[0] == '\t') b[0] = 'x';
  return b;
}
// Longer than the 86 bytes that the four counts span, so the row using it also shows that a load
// leaves a longer file alone.
const QByteArray kRandomRanking = randomBytes(63, 200);

// Reads four bytes as a little-endian number at an offset that need not be aligned, such as 41.
// There is no bounds check: offset + 4 must not exceed the array's size. The largest offset used
// is 82, within 200 bytes.
qint32 at(const QByteArray& b, int offset) {
  return qFromLittleEndian<qint32>(reinterpret_cast<const uchar*>(b.constData()) + offset);
}

// What the player does that stores each file: a nickname typed in the chat frame is saved on
// the way out, a game's end saves the ranking, a skin chosen saves the settings.
void tomarNickYSalir(VentanaDeJuego& g, const QString& nick) {
  plataforma::TextBox* caja = g->texto(QStringLiteral("NChat"));
  caja->setText(nick);
  int enter = 13;
  caja->onKeyPress(enter);
  g->menu(QStringLiteral("mnuSalir"))->click();
}
// Counts a win directly on the session in place of a played game; counting the result is enough to
// bring about the ranking save.
void ganarPartida(VentanaDeJuego& g) { testing_support::Acceso::sesion(*g.w).contar(modelo::Resultado::Ganada); }
// The index chosen in the menu is also the number that ends up in the settings file, so index 1 is
// stored as "",1.
void elegirApariencia(VentanaDeJuego& g, int apariencia) { g->menu(QStringLiteral("mnuSDefecto"), apariencia)->click(); }

// ---------------------------------------------------------------- the load step, row by row

struct LoadCase {
  // Also becomes the suffix of the generated test's name, so it must be unique in the table and
  // hold no spaces or punctuation.
  const char* name;
  Setup nick, ranking, cfg;
  // Queued in this order before the load. 6 agrees to a new file and 7 ends the load, so a row
  // with two questions needs two answers.
  std::vector<int> answers;
  std::vector<ShownBox> boxes;  // a "%1" in a text stands for the program folder
  // True expects Form_Load to return false and the process to be ended once. The test then stops
  // after comparing the folder, and the fields below go unchecked.
  bool ends;
  QString shownNick;                  // when the nickname is reached and shown
  ficheros::Cuentas counts;           // when the ranking is reached
  QString skinFolder;                 // Directorio_Apariencia afterwards ("%1": the program folder)
  int skin;                           // Apariencia afterwards
  // In the table {} means no file, while QByteArray() means a file that exists with zero bytes.
  // The two must not be mixed up.
  std::optional<QByteArray> nickAfter;     // nothing: the file is not there afterwards
  std::optional<QByteArray> rankingAfter;  // nothing: the file is not there afterwards
};
// GoogleTest finds this by argument lookup and prints the row's name; without it a failure would
// dump the raw bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// Holds no window of its own, because the files have to be replaced after the folder is laid out
// and before the load, which differs by row.
class StoredFilesLoad : public ::testing::TestWithParam<LoadCase> {};

// The whole start, skins included: the skin the settings leave applies, so what the read left
// is what the window keeps.
TEST_P(StoredFilesLoad, QuestionsBoxesAndFiles) {
  const LoadCase c = GetParam();
  VentanaDeJuego g(true, false);
  apply(g, kNick, c.nick);
  apply(g, kRanking, c.ranking);
  apply(g, kCfg, c.cfg);
  // The answers have to be waiting before Form_Load, which shows its questions while it runs.
  for (int a : c.answers) g.h.boxes.answer(a);
  // What a failed read leaves in the skin values must be what was there before.
  testing_support::Acceso::preferencias(*g.w).ponerDirectorio(QStringLiteral("antes"));
  // Folder "antes" and skin 2 serve as markers. A row whose settings cannot be read expects them
  // back, while CfgNoComma expects "/p" with 2, because there the folder is taken before the
  // number fails.
  testing_support::Acceso::preferencias(*g.w).aparienciaPuesta(2);
  // Taken after the files are replaced, so a difference later on can come only from the load.
  const auto before = snapshot(g);

  EXPECT_EQ(g->Form_Load(), !c.ends);

  // The expected boxes are copied because the row is const, and "%1" is filled in here because the
  // folder is not known until the window exists.
  std::vector<ShownBox> expected = c.boxes;
  for (auto& b : expected) b.text.replace(QStringLiteral("%1"), g.h.folder());
  expectBoxes(g.h.boxes.shown, expected);
  EXPECT_EQ(g->terminado(), c.ends);
  EXPECT_EQ(g.h.process.endCalls, c.ends ? 1 : 0);
  // After an ended load the nickname, the counts and the skin may not have been reached, so just
  // the untouched folder is checked.
  if (c.ends) {
    EXPECT_EQ(snapshot(g), before) << "ending at a question writes nothing";
    return;
  }
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), c.shownNick);
  EXPECT_EQ(g->sesion().nickAnunciado(), c.shownNick);
  EXPECT_EQ(g->sesion().ranking().propias(), c.counts);
  // The captions are checked apart from the session's counts: a load could fill the session
  // correctly and still leave the labels on the window stale.
  EXPECT_EQ(g->etiqueta(QStringLiteral("Partidas2"))->Caption(), QString::number(c.counts.partidas));
  EXPECT_EQ(g->etiqueta(QStringLiteral("Ganadas2"))->Caption(), QString::number(c.counts.ganadas));
  EXPECT_EQ(g->etiqueta(QStringLiteral("Perdidas2"))->Caption(), QString::number(c.counts.perdidas));
  EXPECT_EQ(g->etiqueta(QStringLiteral("Empatadas2"))->Caption(), QString::number(c.counts.empatadas));
  EXPECT_EQ(g->preferencias().directorio(), QString(c.skinFolder).replace(QStringLiteral("%1"), g.h.folder()));
  EXPECT_EQ(g->preferencias().apariencia(), c.skin);
  // Derived from the expected boxes, so a row needs no extra column. CfgEmpty, for example, keeps
  // skin 2 and yet must show the built-in pictures.
  const bool cfgFailed = std::any_of(c.boxes.begin(), c.boxes.end(), [](const ShownBox& b) { return b.text == kBadCfg.text; });
  // The built-in pictures are the skin "Por defecto"; any other comes up without them.
  EXPECT_EQ(!g->imagen(QStringLiteral("Defecto"), 0)->Picture().isNull(), cfgFailed || c.skin == 0)
      << "the built-in pictures go up when the settings fail";
  // Returns nothing for a missing file, a folder or a dangling link, which keeps "not there" apart
  // from "there but empty".
  const auto fileAfter = [&](const QString& name) -> std::optional<QByteArray> {
    if (!QFileInfo(g.h.file(name)).isFile()) return std::nullopt;
    return readBytes(g.h.file(name));
  };
  EXPECT_EQ(fileAfter(kNick), c.nickAfter);
  EXPECT_EQ(fileAfter(kRanking), c.rankingAfter);
  EXPECT_FALSE(QFile::exists(g.h.file(kCfg)) && c.cfg.kind == Setup::Missing) << "the settings are never created";
}

// The size follows from the last count, which starts at offset 82 and takes four bytes. This is
// also the content of a newly created ranking.
const QByteArray kZeros(86, '\0');
// 12 played, 5 won, 6 lost, 1 drawn, byte by byte.
QByteArray ranking12561() {
  QByteArray b(86, '\0');
  // Each count is four little-endian bytes, so 0c000000 is 12. Replacing four bytes with four
  // keeps the length at 86 and the gaps between the counts at zero.
  b.replace(0, 4, hex("0c000000"));
  b.replace(20, 4, hex("05000000"));
  b.replace(41, 4, hex("06000000"));
  b.replace(82, 4, hex("01000000"));
  return b;
}
const QByteArray kRanking12561 = ranking12561();

// Nickname rows come before ranking rows, as the load asks in that order. A wrong tag or a length
// past the end brings the question, whereas a file that is too short gives the default silently
// and stays as it is. NickLengthPastTheEndYes claims nine letters but holds three; the new record
// starts at offset 2, so the leading aaaa survives. RankingShort keeps 44 bytes: the losses at 41
// lack their last byte yet still read as 6, and the draws at 82 read as 0.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredFilesLoad,
    ::testing::Values(
        LoadCase{"AllInPlace", asset(), asset(), asset(), {}, {}, false, "Nick", {0, 0, 0, 0}, "", 0, kNickFile, kZeros},
        LoadCase{"StoredValues", bytes(hex("0000080003004a6f65")), bytes(kRanking12561),
                 bytes("\"%1/Apariencias/Cuadrados\",3\r\n"), {}, {}, false, "Joe", {12, 5, 6, 1},
                 "%1/Apariencias/Cuadrados", 3, hex("0000080003004a6f65"), kRanking12561},
        LoadCase{"ReadOnlyFilesLoad", readOnly(hex("000008000300416e616b")), readOnly(kRanking12561),
                 readOnly("\"\",1\r\n"), {}, {}, false, "Ana", {12, 5, 6, 1}, "", 1, hex("000008000300416e616b"),
                 kRanking12561},
        // Nick.dat
        LoadCase{"NickMissingYes", missing(), asset(), asset(), {6}, {kAskNick}, false, "Nick", {0, 0, 0, 0}, "", 0,
                 kNickFile, kZeros},
        LoadCase{"NickMissingNo", missing(), asset(), asset(), {7}, {kAskNick}, true, "", {}, "", 0, {}, {}},
        LoadCase{"NickWrongTagYes", bytes(hex("0000020004004e69636bffff")), asset(), asset(), {6}, {kAskNick}, false,
                 "Nick", {0, 0, 0, 0}, "", 0, hex("0000080004004e69636bffff"), kZeros},
        LoadCase{"NickWrongTagNo", bytes(hex("0000020004004e69636b")), asset(), asset(), {7}, {kAskNick}, true, "",
                 {}, "", 0, {}, {}},
        LoadCase{"NickLengthPastTheEndYes", bytes(hex("aaaa08000900416e61")), asset(), asset(), {6}, {kAskNick},
                 false, "Nick", {0, 0, 0, 0}, "", 0, hex("aaaa080004004e69636b"),
                 kZeros},
        LoadCase{"NickShort", bytes(hex("000008")), asset(), asset(), {}, {}, false, "Nick", {0, 0, 0, 0}, "", 0,
                 hex("000008"), kZeros},
        LoadCase{"NickEmptyFile", bytes({}), asset(), asset(), {}, {}, false, "Nick", {0, 0, 0, 0}, "", 0,
                 QByteArray(), kZeros},
        LoadCase{"NickZeroLength", bytes(hex("000008000000")), asset(), asset(), {}, {}, false, "Nick", {0, 0, 0, 0},
                 "", 0, hex("000008000000"), kZeros},
        LoadCase{"NickRandomBytesYes", bytes(randomNickWithWrongTag()), asset(), asset(), {6}, {kAskNick}, false,
                 "Nick", {0, 0, 0, 0}, "", 0, randomNickRewritten(), kZeros},
        LoadCase{"NickNotAFileYes", folder(), asset(), asset(), {6}, {kAskNick, notCreated("%1/Nick.dat")}, true, "",
                 {}, "", 0, {}, {}},
        LoadCase{"NickCannotBeCreated", danglingLink(), asset(), asset(), {6}, {kAskNick, notCreated("%1/Nick.dat")},
                 true, "", {}, "", 0, {}, {}},
        // Ranking.dat
        LoadCase{"RankingMissingYes", asset(), missing(), asset(), {6}, {kAskRanking}, false, "Nick", {0, 0, 0, 0}, "",
                 0, kNickFile, kZeros},
        LoadCase{"RankingMissingNo", asset(), missing(), asset(), {7}, {kAskRanking}, true, "", {}, "", 0, {}, {}},
        LoadCase{"RankingShort", asset(), bytes(kRanking12561.left(44)), asset(), {}, {}, false, "Nick",
                 {12, 5, 6, 0}, "", 0, kNickFile, kRanking12561.left(44)},
        LoadCase{"RankingEmptyFile", asset(), bytes({}), asset(), {}, {}, false, "Nick", {0, 0, 0, 0}, "", 0,
                 kNickFile, QByteArray()},
        LoadCase{"RankingRandomBytes", asset(), bytes(kRandomRanking), asset(), {}, {}, false, "Nick",
                 {at(kRandomRanking, 0), at(kRandomRanking, 20), at(kRandomRanking, 41), at(kRandomRanking, 82)}, "",
                 0, kNickFile, kRandomRanking},
        LoadCase{"RankingNotAFileYes", asset(), folder(), asset(), {6}, {kAskRanking, notCreated("%1/Ranking.dat")},
                 true, "", {}, "", 0, {}, {}},
        LoadCase{"RankingCannotBeCreated", asset(), danglingLink(), asset(), {6},
                 {kAskRanking, notCreated("%1/Ranking.dat")}, true, "", {}, "", 0, {}, {}},
        LoadCase{"NickDamagedKeptRankingMissingCreatedYes", bytes("lo que hubiera"), missing(), asset(), {6, 6},
                 {kAskNick, kAskRanking}, false, "Nick", {0, 0, 0, 0}, "", 0,
                 ficheros::escribirNick("lo que hubiera", QStringLiteral("Nick")), kZeros},
        LoadCase{"BothMissingYes", missing(), missing(), asset(), {6, 6}, {kAskNick, kAskRanking}, false, "Nick",
                 {0, 0, 0, 0}, "", 0, kNickFile, kZeros},
        // zafrena.cfg: a box, the built-in pictures, and the skin values as they were
        // The skin the start then applies saves the settings, which cannot be saved there.
        LoadCase{"CfgMissing", asset(), asset(), missing(), {}, {kBadCfg, writeProtected(kCfg)}, false, "Nick", {0, 0, 0, 0}, "antes", 2,
                 kNickFile, kZeros},
        LoadCase{"CfgNoClosingQuote", asset(), asset(), bytes("\"/p,3\r\n"), {}, {kBadCfg}, false, "Nick",
                 {0, 0, 0, 0}, "antes", 2, kNickFile, kZeros},
        LoadCase{"CfgNoComma", asset(), asset(), bytes("\"/p\" 3\r\n"), {}, {kBadCfg}, false, "Nick", {0, 0, 0, 0},
                 "/p", 2, kNickFile, kZeros},
        LoadCase{"CfgNoNumber", asset(), asset(), bytes("\"/p\",\r\n"), {}, {kBadCfg}, false, "Nick", {0, 0, 0, 0},
                 "/p", 2, kNickFile, kZeros},
        LoadCase{"CfgEmpty", asset(), asset(), bytes({}), {}, {kBadCfg}, false, "Nick", {0, 0, 0, 0}, "antes", 2,
                 kNickFile, kZeros},
        LoadCase{"CfgRandomBytes", asset(), asset(), bytes(randomCfgWithoutOpeningQuote()), {}, {kBadCfg}, false,
                 "Nick", {0, 0, 0, 0}, "antes", 2, kNickFile, kZeros},
        LoadCase{"CfgNotAFile", asset(), asset(), folder(), {}, {kBadCfg, kUnexpected, notSaved("%1/zafrena.cfg")}, false, "Nick", {0, 0, 0, 0}, "antes", 2,
                 kNickFile, kZeros}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// ---------------------------------------------------------------- the whole start

TEST(StoredFilesAtStart, ANoEndsTheLoadStepAndNothingIsWritten) {
  // A fresh window for each file, since the first No has already ended the other one. The file not
  // removed stays valid, so exactly one question is expected.
  for (const QString& name : {kNick, kRanking}) {
    VentanaDeJuego g(false, false);
    QFile::remove(g.h.file(name));
    const auto before = snapshot(g);
    g.h.boxes.answer(7);
    EXPECT_FALSE(g->Form_Load());
    expectBoxes(g.h.boxes.shown, {name == kNick ? kAskNick : kAskRanking});
    EXPECT_EQ(g.h.process.endCalls, 1);
    EXPECT_EQ(snapshot(g), before) << name.toStdString();
    // The timer shows how far the start got: it stays off here and is on in the next test, where
    // the load goes through.
    EXPECT_FALSE(g->reloj(QStringLiteral("TSendas"))->Enabled()) << "the load step stops at the No";
  }
}

TEST(StoredFilesAtStart, MissingFilesCreatedThenTheStartGoesOn) {
  VentanaDeJuego g(false, false);
  QFile::remove(g.h.file(kNick));
  QFile::remove(g.h.file(kRanking));
  // One Yes for the nickname and one for the ranking, in the order the questions come.
  g.h.boxes.answer(6);
  g.h.boxes.answer(6);
  EXPECT_TRUE(g->Form_Load());
  EXPECT_EQ(readBytes(g.h.file(kNick)), kNickFile);
  EXPECT_EQ(readBytes(g.h.file(kRanking)), kZeros);
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Nick"));
  EXPECT_EQ(g->etiqueta(QStringLiteral("Partidas2"))->Caption(), QStringLiteral("0"));
  EXPECT_TRUE(g->reloj(QStringLiteral("TSendas"))->Enabled());
}

// ---------------------------------------------------------------- saving

// Each save as the player brings it about, in a started window.
struct SaveCase {
  const char* name;
  QString fileName;  // the stored file the save concerns
  // A plain function pointer, so the lambdas in the table cannot capture anything and get their
  // window as the argument.
  void (*save)(VentanaDeJuego& g);
};
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// The ranking row loads 11 games played and then counts a win: 11 + 1 = 12 played and 0 + 1 = 1
// won.
const ficheros::Cuentas kTrasGanar{12, 1, 0, 0};

// Gives each save test a window that has already loaded valid files. The test then alters the disk
// behind its back and triggers the row's save through run, so what is measured is the save and not
// the load.
class StoredFileSave : public ::testing::TestWithParam<SaveCase> {
 protected:
  // A fatal failure here keeps the test body from running, so a start that went wrong is not
  // mistaken for a faulty save. It also ensures that the boxes compared later come from the save.
  void SetUp() override {
    ASSERT_TRUE(g.loaded);
    ASSERT_TRUE(g.h.boxes.shown.empty());
  }
  void run() { GetParam().save(g); }
  // The nickname and ranking writers take the old bytes because they write over them and keep the
  // rest. The settings are replaced whole, so old plays no part there. "Ana", kTrasGanar and skin
  // 1 must match what the rows of the save table do.
  QByteArray expectedBytes(const QByteArray& old) const {
    const SaveCase c = GetParam();
    if (c.fileName == kNick) return ficheros::escribirNick(old, QStringLiteral("Ana"));
    if (c.fileName == kRanking) return ficheros::escribirRanking(old, kTrasGanar);
    return ficheros::escribirConfiguracion(QString(), 1);
  }
  VentanaDeJuego g{true, true};
};

TEST_P(StoredFileSave, AReadOnlyFileLosesItsMarkAndIsSaved) {
  const QString path = g.h.file(GetParam().fileName);
  // The added "resto" tells the two ways of saving apart: it must remain after the nickname and
  // ranking data and be gone from the settings.
  const QByteArray old = readBytes(path) + "resto";
  writeBytes(path, old);
  // Owner and group may read but not write. The save must give the owner write access again, and
  // the group's read access checked below must not get lost on the way.
  QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup);
  run();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_EQ(readBytes(path), expectedBytes(old));
  EXPECT_TRUE(QFile(path).permissions() & QFile::WriteOwner);
  EXPECT_TRUE(QFile(path).permissions() & QFile::ReadGroup);
  EXPECT_FALSE(QFile::exists(ficheros::rutaTemporal(path)));
}

TEST_P(StoredFileSave, AMissingFileIsReportedWriteProtectedAndNotCreated) {
  const QString path = g.h.file(GetParam().fileName);
  // Removed after the load, so the window runs normally and meets the gap when it saves. The
  // snapshot is taken after this, which makes a newly created file show as a difference.
  QFile::remove(path);
  const auto before = snapshot(g);
  run();
  expectBoxes(g.h.boxes.shown, {writeProtected(GetParam().fileName)});
  EXPECT_EQ(snapshot(g), before);
  // The win is counted in memory even though it cannot be stored, so the ranking row shows 11 + 1
  // = 12. The other rows count no game and stay at 0.
  EXPECT_EQ(g->sesion().ranking().propias().partidas, GetParam().fileName == kRanking ? 12 : 0) << "the counts in play stay";
}

TEST_P(StoredFileSave, AnyOtherFailureShowsTwoBoxesAndKeepsTheOldFile) {
  const QString path = g.h.file(GetParam().fileName);
  const QByteArray old = readBytes(path);
  // A folder with something in it takes the temporary file's name, so no file can be opened there
  // and a plain delete does not clear it. The save thus fails while the stored file is still
  // whole.
  ASSERT_TRUE(QDir().mkpath(ficheros::rutaTemporal(path) + QStringLiteral("/ocupado")));
  run();
  expectBoxes(g.h.boxes.shown, {kUnexpected, notSaved(path)});
  EXPECT_EQ(readBytes(path), old);
}

TEST_P(StoredFileSave, OnlyItsOwnFileChanges) {
  const auto before = snapshot(g);
  run();
  EXPECT_TRUE(g.h.boxes.shown.empty());
  const QString chosen = GetParam().fileName;
  auto after = snapshot(g);
  // Without this check a save that did nothing would pass, since the comparison below puts the old
  // content back first.
  EXPECT_NE(after[chosen], before.at(chosen));
  // With the chosen entry reset, the two maps must be equal. That also catches a temporary file
  // left behind or a changed mode on another file.
  after[chosen] = before.at(chosen);
  EXPECT_EQ(after, before) << "only the chosen file changes";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredFileSave,
    ::testing::Values(SaveCase{"Nick", kNick, [](VentanaDeJuego& g) { tomarNickYSalir(g, QStringLiteral("Ana")); }},
                      SaveCase{"Ranking", kRanking,
                               [](VentanaDeJuego& g) {
                                 // Loads the counts into the session without touching the disk, so
                                 // that the win on the next line is what writes the file.
                                 testing_support::Acceso::sesion(*g.w).cargarRanking({11, 0, 0, 0});
                                 ganarPartida(g);
                               }},
                      SaveCase{"Settings", kCfg, [](VentanaDeJuego& g) { elegirApariencia(g, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredFilePaths, OneSeparatorBetweenFolderAndName) {
  for (const bool trailing : {false, true}) {
    // Built by hand because the test has to control the exact text of the folder handed to the
    // window. h is declared before w and so outlives it, as w works with its services.
    testing_support::JuegoDeDobles h;
    h.layOut(true);
    // "Eva" differs from the default "Nick", so seeing it in the text box proves that the file was
    // found at the joined path.
    writeBytes(h.file(kNick), ficheros::escribirNick({}, QStringLiteral("Eva")));
    const QString folder = h.folder() + (trailing ? QStringLiteral("/") : QString());
    ZafrenaDePrueba w(h.services(), folder);
    for (const QString& name : {kRanking, kCfg, kNick})
      EXPECT_EQ(w.enRuta(name), h.folder() + QStringLiteral("/") + name) << "trailing " << trailing;
    ASSERT_TRUE(w.Form_Load());
    EXPECT_EQ(w.texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Eva"));
    testing_support::Acceso::sesion(w).cargarRanking({2, 1, 1, 0});
    testing_support::Acceso::sesion(w).contar(modelo::Resultado::Ganada);
    // Two played and one won become 3 and 2 after the win, with the one loss unchanged. Reading
    // from h's own path shows that the save went to the same place for both spellings of the
    // folder.
    EXPECT_EQ(ficheros::leerRanking(readBytes(h.file(kRanking))), (ficheros::Cuentas{3, 2, 1, 0}));
    w.menu(QStringLiteral("mnuSDefecto"), 2)->click();
    EXPECT_EQ(readBytes(h.file(kCfg)), QByteArray("\"\",2\r\n"));
    EXPECT_TRUE(h.boxes.shown.empty());
  }
}

TEST(SettingsFile, ASaveReplacesTheWholeFile) {
  VentanaDeJuego g(true, true);
  ASSERT_TRUE(g.loaded);
  // Far longer than the six bytes of the new content, so writing over the start without cutting
  // the file would leave a visible tail. Written after the load, it does not reach the window's
  // own folder setting, which stays empty.
  writeBytes(g.h.file(kCfg), QByteArray("\"/una/carpeta/mucho/mas/larga\",3\r\nrestos de antes\r\n"));
  elegirApariencia(g, 1);
  EXPECT_EQ(readBytes(g.h.file(kCfg)), QByteArray("\"\",1\r\n"));
}

// A damaged nickname file that is read-only: the new file is "created" by leaving it as it is,
// then saved over like any other, and the start goes on. Checked as a player's rights.
TEST(StoredFilesCreate, AReadOnlyDamagedFileIsKeptThenSaved) {
  VentanaDeJuego g(false, false);
  // The tag is 02 where 08 is expected, which brings the question, and the trailing ffff shows
  // later whether the old file was kept or made anew.
  apply(g, kNick, readOnly(hex("0000020004004e69636bffff")));
  g.h.boxes.answer(plataforma::mb::Yes);
  {
    // Lives for the load alone and ends with the block, before the checks. A superuser passes over
    // the read-only mark, so the test would prove nothing with such rights.
    testing_support::ComoUsuarioComun plain(g.h.folder());
    EXPECT_TRUE(g->Form_Load());
  }
  expectBoxes(g.h.boxes.shown, {kAskNick});
  EXPECT_FALSE(g->terminado());
  EXPECT_EQ(g.h.process.endCalls, 0);
  EXPECT_EQ(g->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Nick"));
  // The tag has become 08 and ffff is still at the end: the record was written over the old file,
  // not into an empty one.
  EXPECT_EQ(readBytes(g.h.file(kNick)), hex("0000080004004e69636bffff"));
}

TEST(StoredFilesRoundTrip, WhatTheWindowSavesItLoadsBack) {
  VentanaDeJuego g(true, true);
  ASSERT_TRUE(g.loaded);
  // One game short of the expected file in each affected count: 11 and 4 become 12 and 5 with the
  // win, giving the bytes of kRanking12561.
  testing_support::Acceso::sesion(*g.w).cargarRanking({11, 4, 6, 1});
  ganarPartida(g);
  EXPECT_EQ(readBytes(g.h.file(kRanking)), kRanking12561);
  // "Cargar" a skin of the player's own.
  const QString pieles = g.h.file(QStringLiteral("Apariencias/Cuadrados"));
  // The folder is queued before the click, because the menu entry asks for it at once.
  g.h.dialogs.folders.push_back(pieles);
  g->menu(QStringLiteral("mnuSCargar"), 0)->click();
  // The stored folder gains a closing slash that the chosen one lacked, and the number for a skin
  // loaded this way is 3.
  EXPECT_EQ(readBytes(g.h.file(kCfg)), "\"" + QFile::encodeName(pieles) + "/\",3\r\n");
  tomarNickYSalir(g, QStringLiteral("Ana"));
  EXPECT_EQ(readBytes(g.h.file(kNick)), hex("000008000300416e616b"));

  VentanaDeJuego fresh(true, false);
  // Moves the three saved files into a second window's folder before its load, so the values
  // checked below can come only from the files and not from the first window's memory.
  for (const QString& name : {kNick, kRanking, kCfg}) writeBytes(fresh.h.file(name), readBytes(g.h.file(name)));
  EXPECT_TRUE(fresh->Form_Load());
  EXPECT_TRUE(g.h.boxes.shown.empty());
  EXPECT_TRUE(fresh.h.boxes.shown.empty());
  EXPECT_EQ(fresh->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("Ana"));
  EXPECT_EQ(fresh->sesion().nickAnunciado(), QStringLiteral("Ana"));
  EXPECT_EQ(fresh->etiqueta(QStringLiteral("Ganadas2"))->Caption(), QStringLiteral("5"));
  EXPECT_EQ(fresh->etiqueta(QStringLiteral("Empatadas2"))->Caption(), QStringLiteral("1"));
  EXPECT_EQ(fresh->preferencias().directorio(), pieles + QStringLiteral("/"));
  EXPECT_EQ(fresh->preferencias().apariencia(), 3);
}
