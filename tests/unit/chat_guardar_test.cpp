// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "VentanaDePrueba.h"
#include "ficheros/RegistroChat.h"
#include "plataforma/CarpetaGuardada.h"
#include "modelo/Cp1252.h"

using testing_support::VentanaDeJuego;
using testing_support::readBytes;
using testing_support::writeBytes;

namespace {

// Checks saving the chat transcript from the bottom up: first the date line as text, then the
// writer as bytes on disk, then the menu item mnuGuardar clicked in a whole window. In the window
// tests the clock is fixed, and the file names and box answers are queued before the click,
// because the click runs the save to its end and takes them from those queues. Afterwards each
// test reads back the file, the boxes shown and the dialog calls. A saved file is the date line,
// CR LF, the transcript and one more CR LF, in Windows-1252. The box texts below are compared
// character for character.
const QString kGuardado = QStringLiteral("Chat guardado.");
const QString kVacio = QStringLiteral("El Chat no contine nada.\r\n¿Seguro que quiere guardarlo?");
const QString kError = QStringLiteral("Error no esperado.");
const QString kNoGuardado = QStringLiteral("El Chat no a sido guardado.");

// ---------------------------------------------------------------- date line

struct DateCase {
  QDateTime when;
  // UTF-8 text, decoded with fromUtf8 before it is compared.
  const char* line;
};
// GoogleTest finds this overload by argument lookup and prints the expected line when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const DateCase& c, std::ostream* os) { *os << c.line; }

class DateLine : public ::testing::TestWithParam<DateCase> {};

// Needs no window: lineaFecha depends only on the time it is given, which is why later tests can
// call it with the fixed clock to build their expected files.
TEST_P(DateLine, SpanishNamesAndTime) {
  EXPECT_EQ(ficheros::lineaFecha(GetParam().when), QString::fromUtf8(GetParam().line));
}

// Takes year, month, day, hour, minute and second, and gives a local time, so the fields come out
// as they were put in.
QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// The hour and the day are written without padding, minutes and seconds with two digits: 9, 7, 5
// gives "9:07:05" and midnight gives "0:00:00". The weekday is worked out from the date, so each
// row has to name the real one; 29 February 2000 covers a leap day.
INSTANTIATE_TEST_SUITE_P(
    Table, DateLine,
    ::testing::Values(
        DateCase{at(2026, 12, 14, 18, 5, 9), "Zafrena Chat guardado Lunes, 14 de Diciembre de 2026 a las 18:05:09"},
        DateCase{at(2002, 3, 3, 9, 7, 5), "Zafrena Chat guardado Domingo, 3 de Marzo de 2002 a las 9:07:05"},
        // Every weekday and every month once; midnight and the last second of a day.
        DateCase{at(2024, 1, 2, 0, 0, 0), "Zafrena Chat guardado Martes, 2 de Enero de 2024 a las 0:00:00"},
        DateCase{at(2024, 2, 7, 23, 59, 59), "Zafrena Chat guardado Miercoles, 7 de Febrero de 2024 a las 23:59:59"},
        DateCase{at(2024, 4, 4, 10, 10, 10), "Zafrena Chat guardado Jueves, 4 de Abril de 2024 a las 10:10:10"},
        DateCase{at(2024, 5, 31, 1, 2, 3), "Zafrena Chat guardado Viernes, 31 de Mayo de 2024 a las 1:02:03"},
        DateCase{at(2024, 6, 29, 12, 0, 0), "Zafrena Chat guardado Sabado, 29 de Junio de 2024 a las 12:00:00"},
        DateCase{at(2024, 7, 1, 7, 0, 1), "Zafrena Chat guardado Lunes, 1 de Julio de 2024 a las 7:00:01"},
        DateCase{at(2024, 8, 11, 8, 9, 10), "Zafrena Chat guardado Domingo, 11 de Agosto de 2024 a las 8:09:10"},
        DateCase{at(2024, 9, 10, 9, 59, 0), "Zafrena Chat guardado Martes, 10 de Septiembre de 2024 a las 9:59:00"},
        DateCase{at(2024, 10, 9, 20, 1, 1), "Zafrena Chat guardado Miercoles, 9 de Octubre de 2024 a las 20:01:01"},
        DateCase{at(2024, 11, 14, 13, 30, 0), "Zafrena Chat guardado Jueves, 14 de Noviembre de 2024 a las 13:30:00"},
        DateCase{at(2000, 2, 29, 6, 6, 6), "Zafrena Chat guardado Martes, 29 de Febrero de 2000 a las 6:06:06"}));

// ---------------------------------------------------------------- the writer

TEST(TextWriter, Cp1252BytesWithCrLfLineEnds) {
  // Removed with its contents when the test ends.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.txt"));
  struct Case {
    QString text;
    QByteArray bytes;
  };
  // A lone LF and a lone CR each become CR LF, while a pair that is already there is not doubled:
  // "a\nb\rc\r\n" gives "a\r\nb\r\nc\r\n". The euro sign has its own byte, 0x80, and a character
  // outside the code page becomes "?". A null text is a success too and leaves an empty file.
  const Case cases[] = {
      {QStringLiteral("a\r\nb\r\n"), QByteArray("a\r\nb\r\n")},
      {QStringLiteral("a\nb\rc\r\n\r\n"), QByteArray("a\r\nb\r\nc\r\n\r\n")},
      {QStringLiteral("adiós ñ €"), QByteArray("adi\xF3s \xF1 \x80")},
      {QStringLiteral("漢"), QByteArray("?")},
      {QString(), QByteArray()},
  };
  // All cases write to the same path, so from the second one on the writer also has to replace a
  // file; the empty text must leave nothing of the "?" before it.
  for (const Case& c : cases) {
    // Stops here on failure, since the read below would otherwise compare the bytes of the
    // previous case.
    ASSERT_TRUE(ficheros::escribirTextoAtomico(path, c.text)) << c.text.toStdString();
    EXPECT_EQ(readBytes(path), c.bytes) << c.text.toStdString();
  }
  // Only the file itself is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("t.txt")});
}

// ---------------------------------------------------------------- Guardar_Chat

struct SaveWindow {
  // The body runs after g has been built, so the clock is fixed on a finished window. Tests that
  // don't set another time expect this one: "Domingo, 3 de Marzo de 2002 a las 9:07:05".
  SaveWindow() { g.h.process.clock = at(2002, 3, 3, 9, 7, 5); }
  VentanaDeJuego g{false, false};
  // Lets w-> reach the game window, while w.g.h reaches the recorded boxes, dialogs and clock.
  ZafrenaDePrueba* operator->() const { return g.w.get(); }
  // Appends by setting the whole text again, so nothing is added to it: the caller supplies the
  // nickname and the CR LF.
  void say(const QString& text) { g->texto(QStringLiteral("LChat"))->setText(g->texto(QStringLiteral("LChat"))->Text() + text); }
  std::vector<QString> boxes() const { return g.h.boxes.texts(); }
  // The program folder the window was given; not started, its stored files are there too.
  QString folder() const { return g.h.folder(); }
  // The default name is used both as the dialog's answer and as the file read back, so the two
  // can't drift apart.
  QString target(const QString& name = QStringLiteral("charla.txt")) const { return g.h.file(name); }
};

// A transcript normally ends in its own CR LF, so the file ends in two: "<Pepe>hola\r\n" is stored
// as "<Pepe>hola\r\n\r\n".
QByteArray expectedFile(const QString& dateLine, const QString& transcript) {
  return modelo::cp1252::encode(dateLine + QStringLiteral("\r\n") + transcript + QStringLiteral("\r\n"));
}

TEST(GuardarChat, TheTwoDatedExamples) {
  struct Case {
    QDateTime when;
    QString transcript;
    const char* dateLine;
  };
  const Case cases[] = {
      {at(2002, 3, 3, 9, 7, 5), QStringLiteral("<Pepe>hola\r\n<Juan>adiós\r\n"),
       "Zafrena Chat guardado Domingo, 3 de Marzo de 2002 a las 9:07:05"},
      {at(2026, 12, 14, 18, 5, 9), QStringLiteral("*** Pepe es ahora conocido como Juan\r\n<Juan>¿qué tal?\r\n"),
       "Zafrena Chat guardado Lunes, 14 de Diciembre de 2026 a las 18:05:09"},
  };
  // A new window for each case keeps the box and dialog counts starting at zero.
  for (const Case& c : cases) {
    SaveWindow w;
    // Replaces the time set by the constructor; it has to happen before the click, when the date
    // line is made.
    w.g.h.process.clock = c.when;
    w.say(c.transcript);
    w.g.h.dialogs.saveFiles.push_back(w.target());
    w->menu(QStringLiteral("mnuGuardar"))->click();
    EXPECT_EQ(readBytes(w.target()), expectedFile(QString::fromUtf8(c.dateLine), c.transcript));
    EXPECT_EQ(w.boxes(), std::vector<QString>{kGuardado});
    EXPECT_EQ(w.g.h.boxes.shown.at(0).flags, plataforma::mb::Information);
    EXPECT_EQ(w.g.h.boxes.shown.at(0).title, QStringLiteral("Zafrena"));
    // An assertion that stops the test, because the next lines index the first call.
    ASSERT_EQ(w.g.h.dialogs.saveCalls.size(), 1u);
    EXPECT_EQ(w.g.h.dialogs.saveCalls[0].title, QStringLiteral("Guardar archivo"));
    EXPECT_EQ(w.g.h.dialogs.saveCalls[0].filter, QStringLiteral("Archivos de Texto (*.txt)"));
    // A first save starts in the documents folder. After a refused replacement the dialog starts
    // in the folder of the chosen file instead, see AsksBeforeReplacingAnExistingFile.
    EXPECT_EQ(w.g.h.dialogs.saveCalls[0].folder, plataforma::documentsFolder());
    // The transcript stays as it was.
    EXPECT_EQ(w->texto(QStringLiteral("LChat"))->Text(), c.transcript);
  }
}

TEST(GuardarChat, EmptyTranscriptAsksFirst) {
  struct Case {
    int answer;
    bool written;
  };
  for (const Case c : {Case{plataforma::mb::Yes, true}, Case{plataforma::mb::No, false}}) {
    SaveWindow w;
    w.g.h.boxes.answer(c.answer);
    // Queued for both answers, so that with No the missing file shows the dialog was never
    // reached, not that it had nothing to return.
    w.g.h.dialogs.saveFiles.push_back(w.target());
    w->menu(QStringLiteral("mnuGuardar"))->click();
    ASSERT_FALSE(w.g.h.boxes.shown.empty());
    EXPECT_EQ(w.g.h.boxes.shown[0].text, kVacio);
    EXPECT_EQ(w.g.h.boxes.shown[0].flags, plataforma::mb::QuestionYesNoDefaultNo);
    EXPECT_EQ(w.g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
    EXPECT_EQ(w.g.h.dialogs.saveCalls.size(), c.written ? 1u : 0u);
    EXPECT_EQ(QFile::exists(w.target()), c.written);
    // With no transcript the file is the date line and two line ends: one closes the date line,
    // the other follows the empty text.
    if (c.written) {
      EXPECT_EQ(readBytes(w.target()),
                QByteArray("Zafrena Chat guardado Domingo, 3 de Marzo de 2002 a las 9:07:05\r\n\r\n"));
      // The parentheses keep the comma inside the braces from being read as a separator of macro
      // arguments.
      EXPECT_EQ(w.boxes(), (std::vector<QString>{kVacio, kGuardado}));
    } else {
      EXPECT_EQ(w.boxes(), std::vector<QString>{kVacio});
    }
  }
}

TEST(GuardarChat, NoToAnEmptyTranscriptAfterAnEarlierSaveWritesNothing) {
  SaveWindow w;
  w.say(QStringLiteral("<Pepe>hola\r\n"));
  w.g.h.dialogs.saveFiles.push_back(w.target());
  w->menu(QStringLiteral("mnuGuardar"))->click();
  const QByteArray first = readBytes(w.target());
  // Without this the comparison at the end could pass with two empty results.
  ASSERT_FALSE(first.isEmpty());
  // Empties the transcript, so that the next save meets the question again.
  w->boton(QStringLiteral("BChat"))->click();
  // Drops the boxes of the first save; otherwise its "Chat guardado." would be in the list
  // compared below.
  w.g.h.boxes.clear();
  w.g.h.boxes.answer(plataforma::mb::No);
  // A rewritten file would carry another date line, so the byte comparison would notice it.
  w.g.h.process.clock = at(2003, 1, 1, 1, 1, 1);
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_EQ(w.boxes(), std::vector<QString>{kVacio});
  EXPECT_EQ(readBytes(w.target()), first);
}

// No file name is queued, which the dialog reports as a cancel: one call, no file and no box, not
// even the one that says nothing was saved.
TEST(GuardarChat, CancelledDialogSavesAndShowsNothing) {
  SaveWindow w;
  w.say(QStringLiteral("<Pepe>hola\r\n"));
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_TRUE(w.g.h.boxes.shown.empty());
  EXPECT_EQ(w.g.h.dialogs.saveCalls.size(), 1u);
  EXPECT_FALSE(QFile::exists(w.target()));
}

TEST(GuardarChat, MenuItemDoesNothingWhileTheConnectDialogIsOpen) {
  SaveWindow w;
  w.say(QStringLiteral("<Pepe>hola\r\n"));
  modelo::Sesion& s = testing_support::Acceso::sesion(*w.g.w);
  // Puts the session in the state it has while the connect dialog is open; the menu item has to
  // look at it before anything is asked.
  s.abrirConectar();
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_TRUE(w.g.h.dialogs.saveCalls.empty());
  EXPECT_TRUE(w.g.h.boxes.shown.empty());
  s.dialogoConectarCerrado();
  // The same click works once the dialog is closed, which shows the state blocked it and not the
  // test's setup. No name is queued, so this call ends as a cancel.
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_EQ(w.g.h.dialogs.saveCalls.size(), 1u);
}

TEST(SaveDialog, TxtAddedOnlyToANameWithoutExtension) {
  struct Case {
    const char* chosen;
    const char* written;
  };
  // An extension of another kind is kept, and so is the case of ".TXT". Only the last dot matters
  // in "dos.partes.txt", and a blank is no extension: "sin ext" becomes "sin ext.txt".
  const Case cases[] = {{"charla", "charla.txt"},     {"charla.txt", "charla.txt"}, {"charla.TXT", "charla.TXT"},
                        {"charla.log", "charla.log"}, {"dos.partes.txt", "dos.partes.txt"},
                        {"sin ext", "sin ext.txt"}};
  for (const Case& c : cases) {
    SaveWindow w;
    w.say(QStringLiteral("<Pepe>hola\r\n"));
    w.g.h.dialogs.saveFiles.push_back(w.target(QString::fromLatin1(c.chosen)));
    w->menu(QStringLiteral("mnuGuardar"))->click();
    EXPECT_TRUE(QFile::exists(w.target(QString::fromLatin1(c.written)))) << c.chosen;
    EXPECT_EQ(w.boxes(), std::vector<QString>{kGuardado}) << c.chosen;
  }
}

TEST(SaveDialog, AsksBeforeReplacingAnExistingFile) {
  struct Case {
    const char* name;
    int answer;
    bool replaced;
  };
  for (const Case c : {Case{"Yes", plataforma::mb::Yes, true}, Case{"No", plataforma::mb::No, false}}) {
    SaveWindow w;
    w.say(QStringLiteral("<Pepe>nuevo\r\n"));
    writeBytes(w.target(), "viejo");
    // The name is typed without extension: the question is about the file with ".txt".
    w.g.h.dialogs.saveFiles.push_back(w.target(QStringLiteral("charla")));
    w.g.h.boxes.answer(c.answer);
    w->menu(QStringLiteral("mnuGuardar"))->click();
    ASSERT_FALSE(w.g.h.boxes.shown.empty()) << c.name;
    const auto& q = w.g.h.boxes.shown[0];
    // The path is shown with the platform's separators and already carries the added extension.
    EXPECT_EQ(q.text, QDir::toNativeSeparators(w.target()) + QStringLiteral(" ya existe.\r\n¿Desea reemplazarlo?"));
    EXPECT_EQ(q.title, QStringLiteral("Guardar archivo"));
    // Compares only the low four bits, which hold the kind of buttons, so the icon and the default
    // button are left open here.
    EXPECT_EQ(q.flags & 0x0F, plataforma::mb::YesNo);
    if (c.replaced) {
      EXPECT_EQ(readBytes(w.target()), expectedFile(ficheros::lineaFecha(w.g.h.process.clock), "<Pepe>nuevo\r\n"));
      EXPECT_EQ(w.boxes().back(), kGuardado);
    } else {
      // No goes back to the dialog, there in the file's folder; cancelling it keeps the old file.
      ASSERT_EQ(w.g.h.dialogs.saveCalls.size(), 2u);
      // Compared as QDir and not as strings, so another spelling of the same folder is still
      // equal.
      EXPECT_EQ(QDir(w.g.h.dialogs.saveCalls[1].folder), QDir(w.folder()));
      EXPECT_EQ(readBytes(w.target()), QByteArray("viejo"));
      // Only the question was shown: cancelling the second dialog adds no box.
      EXPECT_EQ(w.g.h.boxes.shown.size(), 1u);
        }
  }
}

TEST(SaveDialog, NoThenAnotherNameSavesThere) {
  SaveWindow w;
  w.say(QStringLiteral("<Pepe>hola\r\n"));
  writeBytes(w.target(), "viejo");
  // The first name exists and is refused; the second is taken when the dialog comes back. One
  // answer is enough, since otra.txt doesn't exist and raises no question.
  w.g.h.dialogs.saveFiles = {w.target(), w.target(QStringLiteral("otra.txt"))};
  w.g.h.boxes.answer(plataforma::mb::No);
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_EQ(readBytes(w.target()), QByteArray("viejo"));
  EXPECT_TRUE(readBytes(w.target(QStringLiteral("otra.txt"))).endsWith("<Pepe>hola\r\n\r\n"));
}

TEST(GuardarChat, ReadOnlyFileIsReplaced) {
  SaveWindow w;
  w.say(QStringLiteral("<Pepe>hola\r\n"));
  writeBytes(w.target(), "viejo");
  // Only the file loses its write bits. Its folder stays writable, so the file can still be
  // replaced.
  ASSERT_TRUE(QFile::setPermissions(w.target(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  w.g.h.dialogs.saveFiles.push_back(w.target());
  w.g.h.boxes.answer(plataforma::mb::Yes);
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_EQ(readBytes(w.target()), expectedFile(ficheros::lineaFecha(w.g.h.process.clock), "<Pepe>hola\r\n"));
  EXPECT_EQ(w.boxes().back(), kGuardado);
  // Its attributes were reset to normal: it is writable now.
  EXPECT_TRUE(QFileInfo(w.target()).permissions() & QFile::WriteOwner);
}

TEST(GuardarChat, TranscriptTextCannotChangeWhereOrWhat) {
  SaveWindow w;
  // %1 and %2 would be filled in if the text went through QString::arg, and the paths and quotes
  // would matter if any of it were used as a file name. All of it has to arrive in the file
  // unchanged.
  const QString tricky = QStringLiteral("<Pepe>%1 %2 %n ../../fuera.txt\r\n<Juan>C:\\x.txt \"|> /dev/null\r\n");
  w.say(tricky);
  w.g.h.dialogs.saveFiles.push_back(w.target());
  const auto entries = [&w] {
    return QDir(w.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  };
  // Listed before the save, because the program folder already holds files. Hidden entries count
  // too, so a leftover temporary file would show up.
  QStringList expected = entries();
  expected.append(QStringLiteral("charla.txt"));
  // append puts the new name last, while the folder is listed by name.
  expected.sort();
  w->menu(QStringLiteral("mnuGuardar"))->click();
  EXPECT_EQ(readBytes(w.target()), expectedFile(ficheros::lineaFecha(w.g.h.process.clock), tricky));
  EXPECT_EQ(entries(), expected);
  EXPECT_FALSE(QFile::exists(QDir(w.folder()).absoluteFilePath(QStringLiteral("../../fuera.txt"))));
}

// ---------------------------------------------------------------- a place that cannot be written

struct BadTarget {
  // Also used as the test's name, where GoogleTest allows letters and digits but no blanks.
  const char* name;
  // Prepares the program folder; returns the path the dialog gives.
  QString (*prepare)(const QString& folder);
  // Set where the case depends on a missing write right, which the superuser isn't held to.
  bool needsNonRoot;
};
void PrintTo(const BadTarget& c, std::ostream* os) { *os << c.name; }

class Unwritable : public ::testing::TestWithParam<BadTarget> {};

// Each case must end in exactly two messages, the error and then the notice that nothing was
// saved, whatever came before them.
TEST_P(Unwritable, ErrorThenNotSaved) {
  const BadTarget& c = GetParam();
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  SaveWindow w;
  const QString transcript = QStringLiteral("<Pepe>hola\r\n");
  w.say(transcript);
  // Run after the window exists, because the folder to prepare is the window's own.
  const QString path = c.prepare(w.folder());
  const QByteArray before = readBytes(path);
  w.g.h.dialogs.saveFiles.push_back(path);
  w.g.h.boxes.answer(plataforma::mb::Yes);  // to a question about replacing, if one comes
  w->menu(QStringLiteral("mnuGuardar"))->click();
  const auto& shown = w.g.h.boxes.shown;
  // Counted from the end, since a question about replacing may come first: with three boxes the
  // error is number 1 and the notice number 2, from zero.
  ASSERT_GE(shown.size(), 2u);
  const testing_support::ShownBox& error = shown[shown.size() - 2];
  const testing_support::ShownBox& notSaved = shown[shown.size() - 1];
  EXPECT_EQ(error.text, kError);
  EXPECT_EQ(error.title, QStringLiteral("Error"));
  EXPECT_EQ(error.flags, plataforma::mb::Critical);
  EXPECT_EQ(notSaved.text, kNoGuardado);
  EXPECT_EQ(notSaved.title, QStringLiteral("Zafrena"));
  EXPECT_EQ(notSaved.flags, plataforma::mb::Information);
  EXPECT_FALSE(w.g.h.boxes.saw(kGuardado));
  EXPECT_EQ(w->texto(QStringLiteral("LChat"))->Text(), transcript);
  // An old file there is left whole.
  EXPECT_EQ(readBytes(path), before);
  // Gives the write right back, since the files inside a folder can't be deleted without it. In
  // the other cases there is no such folder and the call changes nothing.
  QFile::setPermissions(w.folder() + QStringLiteral("/cerrada"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Unwritable,
    ::testing::Values(
        BadTarget{"FolderIsAFile",
                  [](const QString& folder) {
                    // A plain file stands where the path needs a folder, so nothing can be created
                    // below it.
                    writeBytes(folder + QStringLiteral("/archivo"), "x");
                    return folder + QStringLiteral("/archivo/charla.txt");
                  },
                  false},
        BadTarget{"FolderGone", [](const QString& folder) { return folder + QStringLiteral("/no-existe/charla.txt"); },
                  false},
        BadTarget{"NameIsAFolder",
                  [](const QString& folder) {
                    // The name already ends in ".txt", so the path stays as it is and meets the
                    // folder.
                    QDir(folder).mkdir(QStringLiteral("carpeta.txt"));
                    return folder + QStringLiteral("/carpeta.txt");
                  },
                  false},
        BadTarget{"FolderWithoutWriteRight",
                  [](const QString& folder) {
                    const QString d = folder + QStringLiteral("/cerrada");
                    QDir(folder).mkdir(QStringLiteral("cerrada"));
                    // Written before the right is taken away, because afterwards no file could be
                    // created there.
                    writeBytes(d + QStringLiteral("/charla.txt"), "viejo");
                    // Reading and entering stay allowed, so the test can still read the old file
                    // and compare it.
                    QFile::setPermissions(d, QFile::ReadOwner | QFile::ExeOwner);
                    return d + QStringLiteral("/charla.txt");
                  },
                  true}),
    [](const ::testing::TestParamInfo<BadTarget>& p) { return std::string(p.param.name); });

}  // namespace
