// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

#include "ZafrenaDePrueba.h"
#include "Acceso.h"
#include "ModeloDobles.h"
#include "VentanaDePrueba.h"
#include "vista/dialogos/Informacion.h"
#include "vista/Transcripcion.h"
#include "modelo/Cp1252.h"

using testing_support::VentanaDeJuego;

namespace {

// Drives the chat boxes of the game window with handler calls, clicks and real Qt events, and
// checks what reaches the transcript, the recorded wire, the announced nickname and the send
// counter. ChatWindow sets up a connected or an offline window in which Pepe is the announced
// nickname; a different text in the nickname box is then a change still to be announced. While
// connected, sent lines and a nickname confirmed with Enter are counted, and the third opens the
// Informacion warning and starts the count again. A full transcript asks whether to save, is
// emptied and then takes the new line. The handlers get the key by reference and report a
// swallowed key as 0.
const QString kPepe = QStringLiteral("Pepe");
const QString kJuan = QStringLiteral("Juan");
const QString kSinNick = QStringLiteral("Introduzca un Nick.");
// Holds the line end as shown in the transcript; tests of the wire cut it with chopped(2) where it
// isn't sent.
const QString kAnuncio = QStringLiteral("*** Pepe es ahora conocido como Juan\r\n");
const QString kAviso = QStringLiteral("No mandes mas de 2 mensajes en menos de 1 segundos,\r\n"
                                      "puede producir LAG y la desconexión.");

// A window that is not loaded: TSendas stays still, so no tick can clear the counter mid-test.
struct ChatWindow {
  // Connecting comes first and its traces in the transcript and the boxes are wiped, so that a
  // test sees only its own. Then Pepe is announced, and only after that is the nickname box
  // filled: with Juan in it, the next click or key finds a difference and announces it.
  explicit ChatWindow(bool connected, const QString& nickBox = kPepe) {
    if (connected) {
      testing_support::alojarCon(testing_support::Acceso::sesion(*g.w), red);
      g->texto(QStringLiteral("LChat"))->setText(QString());
      g.h.boxes.clear();
    }
    g->anunciarNick(kPepe);
    g->texto(QStringLiteral("NChat"))->setText(nickBox);
  }
  // The last text on the wire, "" when nothing was sent.
  QString sent() const { return red.envios.empty() ? QString() : red.envios.back().texto; }
  // Declared before g, which gets its address: members are built in this order and destroyed in
  // reverse, so the transport is there for as long as the window is.
  testing_support::TransporteGrabado red;
  VentanaDeJuego g{true, false, &red};
  ZafrenaDePrueba* operator->() const { return g.w.get(); }
  QString transcript() const { return g->texto(QStringLiteral("LChat"))->Text(); }
  // Sets the text directly, past the checks made while typing, and then passes Enter to the
  // handler. What becomes of the key is dropped; tests that care about it call onKeyPress
  // themselves.
  void sendLine(const QString& line) {
    g->texto(QStringLiteral("Chat"))->setText(line);
    // A variable and not a literal, because the handler writes to it.
    int k = 13;
    g->texto(QStringLiteral("Chat"))->onKeyPress(k);
  }
};

// Gives null while the window isn't loaded, so tests can ask for it without opening it.
vista::dialogos::Informacion* informacion(ZafrenaDePrueba& w) { return w.dialogo<vista::dialogos::Informacion>(QStringLiteral("Informacion")); }

// ---------------------------------------------------------------- Chat_KeyPress

struct ChatKeyCase {
  const char* name;
  bool connected;
  QString nickBox;
  QString typed;
  int key;
  // 0 means the handler swallowed the key; the same value as before lets it through to the box.
  int keyAfter;
  QString typedAfter;
  QString transcript;
  // The nickname the session holds as announced after the key, which can differ from the text in
  // the box.
  QString nickAnterior;
  int counted;
  // When set, the box with the request is expected and the nickname box has its announced text
  // back.
  bool askedForNick;
};
void PrintTo(const ChatKeyCase& c, std::ostream* os) { *os << c.name; }

class ChatKey : public ::testing::TestWithParam<ChatKeyCase> {};

TEST_P(ChatKey, HandlerOutcome) {
  const ChatKeyCase& c = GetParam();
  ChatWindow w(c.connected, c.nickBox);
  w->texto(QStringLiteral("Chat"))->setText(c.typed);
  int k = c.key;
  w->texto(QStringLiteral("Chat"))->onKeyPress(k);
  EXPECT_EQ(k, c.keyAfter);
  EXPECT_EQ(w->texto(QStringLiteral("Chat"))->Text(), c.typedAfter);
  EXPECT_EQ(w.transcript(), c.transcript);
  EXPECT_EQ(w->sesion().nickAnunciado(), c.nickAnterior);
  // An empty nickname isn't left standing: the box gets Pepe back, the last one announced.
  // Otherwise the text stays as the case put it.
  EXPECT_EQ(w->texto(QStringLiteral("NChat"))->Text(), c.askedForNick ? kPepe : c.nickBox);
  EXPECT_EQ(w->sesion().envios(), c.counted);
  if (c.askedForNick) {
    ASSERT_EQ(w.g.h.boxes.shown.size(), 1u);
    EXPECT_EQ(w.g.h.boxes.shown[0].text, kSinNick);
    EXPECT_EQ(w.g.h.boxes.shown[0].flags, plataforma::mb::Information);
    EXPECT_EQ(w.g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  } else {
    EXPECT_TRUE(w.g.h.boxes.shown.empty());
  }
  EXPECT_FALSE(w->dialogo(QStringLiteral("Informacion")));
}

const QString kHola = QStringLiteral("hola");
// A null string, which Qt compares as equal to an empty one, so it serves for every empty box or
// transcript.
const QString kNone;

// The rule for every key is the session's; the window passes the key and the line, and takes
// back the key and the emptied line.
INSTANTIATE_TEST_SUITE_P(
    Table, ChatKey,
    ::testing::Values(
        ChatKeyCase{"EnterConnectedSendsAndEchoes", true, kPepe, kHola, 13, 0, kNone, "<Pepe>hola\r\n", kPepe, 1, false},
        ChatKeyCase{"SpaceAfterTextKept", true, kPepe, "h", 32, 32, "h", kNone, kPepe, 0, false},
        ChatKeyCase{"EmptyNickLetterLost", true, kNone, kHola, 'a', 0, kHola, kNone, kPepe, 0, true}),
    [](const ::testing::TestParamInfo<ChatKeyCase>& p) { return std::string(p.param.name); });

TEST(ChatTyping, LineStartsWithoutBlankAndHoldsAtMostOneHundredCharacters) {
  ChatWindow w(true);
  // Blanks are refused only while the line is empty: the two in front are lost, the one after "a"
  // stays.
  w->texto(QStringLiteral("Chat"))->typeText(QStringLiteral("  a b"));
  EXPECT_EQ(w->texto(QStringLiteral("Chat"))->Text(), QStringLiteral("a b"));
  w->texto(QStringLiteral("Chat"))->setText(QString());
  // Of 120 letters the last 20 are dropped as they are typed, and Enter then sends the 100 that
  // are left.
  w->texto(QStringLiteral("Chat"))->typeText(QString(120, QLatin1Char('x')));
  EXPECT_EQ(w->texto(QStringLiteral("Chat"))->Text(), QString(100, QLatin1Char('x')));
  w->texto(QStringLiteral("Chat"))->typeKey(13);
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>") + QString(100, QLatin1Char('x')) + QStringLiteral("\r\n"));
  EXPECT_TRUE(w->texto(QStringLiteral("Chat"))->Text().isEmpty());
}

// Every way text gets into the chat box keeps to its 100 characters, and Enter sends what it holds.
struct InsertCase {
  const char* name;
  // Gets the editor itself, so that each case can use the way in that Qt offers and not the
  // window's own typing helper.
  std::function<void(QPlainTextEdit&, const QString&)> insert;
};
void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

// Delivers the press at once through the application, so event filters see it as well. sendEvent
// doesn't take the event over, which is why it can live on the stack.
void sendKey(QWidget& w, int key, Qt::KeyboardModifiers mods, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(&w, &press);
}

class ChatInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(ChatInsert, HoldsAtMostOneHundredCharacters) {
  ChatWindow w(true);
  w->texto(QStringLiteral("Chat"))->typeText(QStringLiteral("abc"));
  QPlainTextEdit& e = *w->texto(QStringLiteral("Chat"))->textEdit();
  // A letter outside Windows-1252, so that typed keys reach the editor past the game's handler.
  const QChar zhe(0x0436);
  // 150 letters meet a box with "abc" in it, so 97 fit and 53 are cut; the insertion isn't refused
  // as a whole.
  GetParam().insert(e, QString(150, zhe));
  // What fits goes in where the text lands (a drop lands where it is let go).
  const QString held = w->texto(QStringLiteral("Chat"))->Text();
  EXPECT_EQ(held.size(), 100);
  EXPECT_EQ(held.count(zhe), 97);
  // Checked with contains, since a drop may put the new letters before or after the old ones.
  EXPECT_TRUE(held.contains(QStringLiteral("abc")));
  // Full: nothing more gets in, whichever way it comes.
  GetParam().insert(e, QString(zhe));
  EXPECT_EQ(w->texto(QStringLiteral("Chat"))->Text(), held);
  w->texto(QStringLiteral("Chat"))->typeKey(13);
  // The echo is the text as held: letters outside the code page aren't replaced in the transcript.
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>") + held + QStringLiteral("\r\n"));
  EXPECT_TRUE(w->texto(QStringLiteral("Chat"))->Text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, ChatInsert,
    ::testing::Values(
        InsertCase{"CtrlV",
                   [](QPlainTextEdit& e, const QString& t) {
                     QGuiApplication::clipboard()->setText(t);
                     // The text is the control character a real Ctrl+V carries; the editor goes by
                     // the key and the modifier.
                     sendKey(e, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
                   }},
        InsertCase{"ShiftInsert",
                   [](QPlainTextEdit& e, const QString& t) {
                     QGuiApplication::clipboard()->setText(t);
                     sendKey(e, Qt::Key_Insert, Qt::ShiftModifier);
                   }},
        InsertCase{"ContextMenuPaste",
                   [](QPlainTextEdit& e, const QString& t) {
                     QGuiApplication::clipboard()->setText(t);
                     // Calls the editor's slot directly, so no key event is involved and a limit
                     // built on keys alone would miss it.
                     e.paste();
                   }},
        InsertCase{"Drop",
                   [](QPlainTextEdit& e, const QString& t) {
                     // Outlives the three events below, which keep only a pointer to it.
                     QMimeData data;
                     data.setText(t);
                     // As a drag ends: it enters the box, moves over it and is dropped there.
                     QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                     // Sent to the viewport, because a scrolling editor receives drag and drop
                     // there and not on its frame.
                     QApplication::sendEvent(e.viewport(), &enter);
                     QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                     QApplication::sendEvent(e.viewport(), &move);
                     QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                     QApplication::sendEvent(e.viewport(), &drop);
                   }},
        InsertCase{"InputMethod",
                   [](QPlainTextEdit& e, const QString& t) {
                     // Committed text arrives without any key press, as from an input method for
                     // accents or other scripts.
                     QInputMethodEvent im;
                     im.setCommitString(t);
                     QApplication::sendEvent(&e, &im);
                   }},
        // Keys whose character the game's key handler does not see reach the editor itself.
        InsertCase{"KeysOutsideTheCodePage",
                   [](QPlainTextEdit& e, const QString& t) {
                     // One event for each letter, so the limit has to hold in the middle of a
                     // series: the first 97 are taken and the rest refused.
                     for (QChar c : t) sendKey(e, Qt::Key_unknown, Qt::NoModifier, QString(c));
                   }}),
    [](const ::testing::TestParamInfo<InsertCase>& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- NChat_KeyPress

struct NickKeyCase {
  const char* name;
  bool connected;
  QString nickBox;
  int key;
  // 0 when the session swallows the key. Enter is swallowed while connected and left at 13
  // offline.
  int keyAfter;
  QString transcript;
  QString nickAnterior;
  // Only a connected Enter counts; offline the announcement is written to the own transcript and
  // the counter stays at 0.
  int counted;
  bool askedForNick;
};
void PrintTo(const NickKeyCase& c, std::ostream* os) { *os << c.name; }

class NickKey : public ::testing::TestWithParam<NickKeyCase> {};

// Same pattern as ChatKey, but with the key pressed in the nickname box, and with the wire checked
// too.
TEST_P(NickKey, HandlerOutcome) {
  const NickKeyCase& c = GetParam();
  ChatWindow w(c.connected, c.nickBox);
  int k = c.key;
  w->texto(QStringLiteral("NChat"))->onKeyPress(k);
  EXPECT_EQ(k, c.keyAfter);
  EXPECT_EQ(w.transcript(), c.transcript);
  EXPECT_EQ(w->sesion().nickAnunciado(), c.nickAnterior);
  EXPECT_EQ(w->texto(QStringLiteral("NChat"))->Text(), c.askedForNick ? kPepe : c.nickBox);
  EXPECT_EQ(w->sesion().envios(), c.counted);
  EXPECT_EQ(w.g.h.boxes.saw(kSinNick), c.askedForNick);
  // Together with the line above: if a box was shown it was the request, and there was only one.
  EXPECT_EQ(w.g.h.boxes.shown.size(), c.askedForNick ? 1u : 0u);
  // A connected announcement goes out; offline nothing does.
  EXPECT_EQ(w.sent(), c.connected && c.counted ? QStringLiteral("Chat") + kAnuncio.chopped(2) : QString());
}

// The rule for every key is the session's; the window passes the key and takes it back.
INSTANTIATE_TEST_SUITE_P(
    Table, NickKey,
    ::testing::Values(NickKeyCase{"EnterConnectedAnnouncesAndCounts", true, kJuan, 13, 0, kAnuncio, kJuan, 1, false},
                      NickKeyCase{"EnterOfflineAnnouncesOwnOnly", false, kJuan, 13, 13, kAnuncio, kJuan, 0, false}),
    [](const ::testing::TestParamInfo<NickKeyCase>& p) { return std::string(p.param.name); });

TEST(NickTyping, NineCharactersAndNoBlanks) {
  ChatWindow w(false, QString());
  // Blanks are dropped before the length counts: "JuanCarlosPerez" is cut after nine letters,
  // which leaves "JuanCarlo".
  w->texto(QStringLiteral("NChat"))->typeText(QStringLiteral("Juan Carlos Perez"));
  EXPECT_EQ(w->texto(QStringLiteral("NChat"))->Text(), QStringLiteral("JuanCarlo"));
  EXPECT_EQ(w->texto(QStringLiteral("NChat"))->MaxLength(), 9);
}

// ---------------------------------------------------------------- clicks

struct ClickCase {
  const char* name;
  // The box clicked.
  const char* box;
  QString nickBox;
  QString transcript;
  // Expected only while connected; the offline round of the same case expects nothing on the wire.
  QString envio;
  QString nickAnterior;
  bool askedForNick;
};
void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class Clicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(Clicks, CommitTheNickname) {
  const ClickCase& c = GetParam();
  // Both rounds share every expectation but the wire, so the transcript, the nickname and the
  // request must not depend on the connection.
  for (bool connected : {true, false}) {
    ChatWindow w(connected, c.nickBox);
    w->texto(QString::fromLatin1(c.box))->onClick();
    EXPECT_EQ(w.transcript(), c.transcript) << connected;
    // Offline the announcement reaches no socket.
    EXPECT_EQ(w.sent(), connected ? c.envio : QString()) << connected;
    EXPECT_EQ(w->sesion().nickAnunciado(), c.nickAnterior) << connected;
    EXPECT_EQ(w->texto(QStringLiteral("NChat"))->Text(), c.askedForNick ? kPepe : c.nickBox) << connected;
    EXPECT_EQ(w.g.h.boxes.saw(kSinNick), c.askedForNick) << connected;
    // Announcements made by a click don't use up the allowance for sending.
    EXPECT_EQ(w->sesion().envios(), 0) << connected;
  }
}

// The wire text is "Chat" followed by the announcement. The two NChat rows differ from the others:
// the click stores whatever is in the box, even an empty nickname, with no announcement and no
// request.
INSTANTIATE_TEST_SUITE_P(
    Table, Clicks,
    ::testing::Values(
        // Only a click in the input box sends the extra line break.
        ClickCase{"ChatChanged", "Chat", kJuan, kAnuncio, "Chat" + kAnuncio, kJuan, false},
        ClickCase{"ChatUnchanged", "Chat", kPepe, kNone, kNone, kPepe, false},
        ClickCase{"ChatEmpty", "Chat", kNone, kNone, kNone, kPepe, true},
        ClickCase{"LChatChanged", "LChat", kJuan, kAnuncio, "Chat" + kAnuncio.chopped(2), kJuan, false},
        ClickCase{"LChatUnchanged", "LChat", kPepe, kNone, kNone, kPepe, false},
        ClickCase{"LChatEmpty", "LChat", kNone, kNone, kNone, kPepe, true},
        // A click in the nickname box takes its text without a word.
        ClickCase{"NChatTakesTheText", "NChat", kJuan, kNone, kNone, kJuan, false},
        ClickCase{"NChatEmpty", "NChat", kNone, kNone, kNone, kNone, false}),
    [](const ::testing::TestParamInfo<ClickCase>& p) { return std::string(p.param.name); });

TEST(Clicks, ChangeTakenByNickClickIsNotAnnouncedLater) {
  ChatWindow w(true, kJuan);
  // Stores Juan as the announced nickname, so the click and the letter that follow find no
  // difference and write nothing.
  w->texto(QStringLiteral("NChat"))->onClick();
  w->texto(QStringLiteral("Chat"))->onClick();
  int k = 'a';
  w->texto(QStringLiteral("Chat"))->onKeyPress(k);
  EXPECT_TRUE(w.transcript().isEmpty());
  EXPECT_EQ(w->sesion().nickAnunciado(), kJuan);
}

TEST(Clicks, BorrarChatEmptiesTheTranscriptOnly) {
  ChatWindow w(true);
  // Gives the transcript a line and the counter a 1; the button has to empty the first and leave
  // the second.
  w.sendLine(kHola);
  w->texto(QStringLiteral("Chat"))->setText(QStringLiteral("sin enviar"));
  w->boton(QStringLiteral("BChat"))->click();
  EXPECT_TRUE(w.transcript().isEmpty());
  EXPECT_EQ(w->texto(QStringLiteral("Chat"))->Text(), QStringLiteral("sin enviar"));
  EXPECT_EQ(w->sesion().envios(), 1);
  EXPECT_TRUE(w.g.h.boxes.shown.empty());
}

// ---------------------------------------------------------------- transcript

TEST(Transcript, ReadOnlyAndScrolledToTheNewestLine) {
  ChatWindow w(true);
  w->texto(QStringLiteral("LChat"))->typeText(QStringLiteral("x"));
  EXPECT_TRUE(w.transcript().isEmpty());
  EXPECT_TRUE(w->texto(QStringLiteral("LChat"))->textEdit()->isReadOnly());
  // Shown so that the box gets a real size and its scroll bar a range.
  w.g.w->show();
  for (int i = 0; i < 60; ++i) {
    w.sendLine(QStringLiteral("linea %1").arg(i));
    // The caret position counts a line break as two, like the text itself, so the two numbers can
    // be compared directly.
    ASSERT_EQ(w->texto(QStringLiteral("LChat"))->SelStart(), w.transcript().size()) << i;
  }
  QScrollBar* bar = w->texto(QStringLiteral("LChat"))->textEdit()->verticalScrollBar();
  // Without a range the next check would hold trivially, with 0 equal to 0.
  EXPECT_GT(bar->maximum(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  // The player's caret elsewhere does not move where lines go.
  w->texto(QStringLiteral("LChat"))->setSelStart(3);
  w.sendLine(QStringLiteral("fin"));
  EXPECT_TRUE(w.transcript().endsWith(QStringLiteral("linea 59\r\n<Pepe>fin\r\n")));
  // Adding a line brings the caret back from position 3 to the end.
  EXPECT_EQ(w->texto(QStringLiteral("LChat"))->SelStart(), w.transcript().size());
}

TEST(Transcript, LengthCountsLineBreaksAsTwo) {
  ChatWindow w(false);
  // The length after each part is 1, 3, 9, 13 and 22. The last part has seven characters but adds
  // nine, because its lone CR and lone LF each grow to a pair.
  const QString parts[] = {QStringLiteral("a"), QStringLiteral("\r\n"), QStringLiteral("bc\r\n\r\n"),
                           QStringLiteral("ñ€\r\n"), QStringLiteral("x\ry\nz\r\n")};
  for (const QString& p : parts) {
    ASSERT_TRUE(vista::anadirTexto(*w->texto(QStringLiteral("LChat")), p));
    // longitudTexto has to agree with the length of the text as read back, since the room left is
    // worked out from it.
    EXPECT_EQ(vista::longitudTexto(*w->texto(QStringLiteral("LChat"))), w.transcript().size()) << p.toStdString();
  }
  // Lone CR or LF from the peer end up as CR LF like every other line end.
  EXPECT_EQ(w.transcript(), QStringLiteral("a\r\nbc\r\n\r\nñ€\r\nx\r\ny\r\nz\r\n"));
}

TEST(Transcript, FillsExactlyToTheCapacity) {
  ChatWindow w(false);
  // 100 characters with its line end.
  const QString block = QString(98, QLatin1Char('x')) + QStringLiteral("\r\n");
  while (vista::longitudTexto(*w->texto(QStringLiteral("LChat"))) + block.size() <= vista::kCapacidadChat)
    ASSERT_TRUE(vista::anadirTexto(*w->texto(QStringLiteral("LChat")), block));
  const int room = vista::kCapacidadChat - vista::longitudTexto(*w->texto(QStringLiteral("LChat")));
  // The steps below need at least one free place; a block that fitted exactly would leave nothing
  // to test.
  ASSERT_GT(room, 0);
  // One character too many and the text is refused as a whole; the caller learns it from the
  // false.
  EXPECT_FALSE(vista::anadirTexto(*w->texto(QStringLiteral("LChat")), QString(room + 1, QLatin1Char('y'))));
  const QString before = w.transcript();
  EXPECT_EQ(before.size(), vista::longitudTexto(*w->texto(QStringLiteral("LChat"))));
  // Succeeds only if the refused text left nothing behind, because it needs every free place.
  EXPECT_TRUE(vista::anadirTexto(*w->texto(QStringLiteral("LChat")), QString(room, QLatin1Char('y'))));
  EXPECT_EQ(w.transcript().size(), vista::kCapacidadChat);
  EXPECT_FALSE(vista::anadirTexto(*w->texto(QStringLiteral("LChat")), QStringLiteral("z")));
  EXPECT_EQ(w.transcript().size(), vista::kCapacidadChat);
}

// Adds blocks of 1002 characters until one is refused, then exactly the places that are left. It
// appends, so it also works on a transcript that already holds something.
void fillToCapacity(ZafrenaDePrueba& w) {
  const QString block = QString(1000, QLatin1Char('x')) + QStringLiteral("\r\n");
  while (vista::anadirTexto(*w.texto(QStringLiteral("LChat")), block)) {
  }
  vista::anadirTexto(*w.texto(QStringLiteral("LChat")), QString(vista::kCapacidadChat - vista::longitudTexto(*w.texto(QStringLiteral("LChat"))), QLatin1Char('x')));
  // In a helper this ends only the helper: the test is marked as failed but goes on.
  ASSERT_EQ(w.texto(QStringLiteral("LChat"))->Text().size(), vista::kCapacidadChat);
}

struct FullCase {
  const char* name;
  int answer;
  // Whether a Yes leads on to the save dialog; either way the transcript is emptied afterwards.
  bool saved;
};
void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class FullTranscript : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullTranscript, OwnLineAsksEmptiesAndIsWrittenIntoTheEmptiedTranscript) {
  const FullCase& c = GetParam();
  ChatWindow w(true);
  fillToCapacity(*w.g.w);
  // Copied before the line is sent, because the window's own text is gone by the time the file is
  // checked.
  const QString full = w.transcript();
  const QString target = w.g.h.file(QStringLiteral("lleno.txt"));
  // Queued for No as well, so that an unwanted save would leave a file to be found.
  w.g.h.dialogs.saveFiles.push_back(target);
  w.g.h.boxes.answer(c.answer);
  // One send is already counted, so the line brings it to 2, still below the warning at 3.
  w->contarEnvios(1);
  w.sendLine(kHola);
  ASSERT_FALSE(w.g.h.boxes.shown.empty());
  EXPECT_EQ(w.g.h.boxes.shown[0].text, QStringLiteral("Chat completo, desea guardarlo?"));
  EXPECT_EQ(w.g.h.boxes.shown[0].flags, plataforma::mb::QuestionYesNo);
  EXPECT_EQ(w.g.h.boxes.shown[0].title, QStringLiteral("Zafrena"));
  // The line is written, the box cleared and the send counted, as for a transcript with room.
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>hola\r\n"));
  EXPECT_TRUE(w->texto(QStringLiteral("Chat"))->Text().isEmpty());
  EXPECT_EQ(w->sesion().envios(), 2);
  EXPECT_EQ(w.g.h.dialogs.saveCalls.size(), c.saved ? 1u : 0u);
  EXPECT_EQ(QFile::exists(target), c.saved);
  if (c.saved) {
    const QByteArray bytes = testing_support::readBytes(target);
    // Only the end is compared, as the file begins with the date line. It holds the old transcript
    // without the new line, so saving comes before emptying and writing.
    EXPECT_TRUE(bytes.endsWith(modelo::cp1252::encode(full) + "\r\n"));
    EXPECT_TRUE(w.g.h.boxes.saw(QStringLiteral("Chat guardado.")));
  }
  // A second Enter finds the box empty: nothing is asked, written or counted again.
  w.g.h.boxes.clear();
  int k = 13;
  w->texto(QStringLiteral("Chat"))->onKeyPress(k);
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>hola\r\n"));
  EXPECT_TRUE(w.g.h.boxes.shown.empty());
  EXPECT_EQ(w->sesion().envios(), 2);
}

TEST(FullTranscriptWrites, OwnLineThatCompletesTheCountShowsTheWarning) {
  ChatWindow w(true);
  fillToCapacity(*w.g.w);
  // The line is then the third send. Taking the way through a full transcript must not skip the
  // count: it returns to 0 and the warning opens.
  w->contarEnvios(2);
  w.sendLine(kHola);
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>hola\r\n"));
  EXPECT_EQ(w->sesion().envios(), 0);
  ASSERT_NE(informacion(*w.g.w), nullptr);
  EXPECT_TRUE(informacion(*w.g.w)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Table, FullTranscript,
                         ::testing::Values(FullCase{"AnsweredNo", plataforma::mb::No, false},
                                           FullCase{"AnsweredYes", plataforma::mb::Yes, true}),
                         [](const ::testing::TestParamInfo<FullCase>& p) { return std::string(p.param.name); });

TEST(FullTranscriptWrites, AnnouncementsAndReceivedLinesGoIntoTheEmptiedTranscript) {
  ChatWindow w(false, kJuan);
  fillToCapacity(*w.g.w);
  // Offline, with Juan still to be announced: the click writes the announcement, which here meets
  // a full transcript.
  w->texto(QStringLiteral("Chat"))->onClick();
  EXPECT_TRUE(w.g.h.boxes.saw(QStringLiteral("Chat completo, desea guardarlo?")));
  EXPECT_EQ(w.transcript(), kAnuncio);
  EXPECT_EQ(w->sesion().nickAnunciado(), kJuan);

  fillToCapacity(*w.g.w);
  w.g.h.boxes.clear();
  // Calls the receiving side directly, as for a line from the peer; the line end is added on this
  // side.
  testing_support::Acceso::pantalla(*w.g.w).chatRecibido(QStringLiteral("<Ana>hola"));
  EXPECT_EQ(w.g.h.boxes.texts(), std::vector<QString>{QStringLiteral("Chat completo, desea guardarlo?")});
  EXPECT_EQ(w.transcript(), QStringLiteral("<Ana>hola\r\n"));

  // One line longer than the whole transcript keeps what fits.
  testing_support::Acceso::pantalla(*w.g.w).chatRecibido(QString(vista::kCapacidadChat + 10, QLatin1Char('z')));
  // The cut falls on the text and not on the line end: the CR LF takes two places, so at most the
  // capacity less two is left for the letters.
  EXPECT_EQ(w.transcript().size(), vista::kCapacidadChat);
  EXPECT_TRUE(w.transcript().endsWith(QStringLiteral("zz\r\n")));
}

TEST(FullTranscriptWrites, WindowKeepsWorkingWhileFull) {
  ChatWindow w(true);
  fillToCapacity(*w.g.w);
  // Every Enter on a full transcript asks once and leaves only its own line; events still run between.
  for (int i = 0; i < 3; ++i) {
    fillToCapacity(*w.g.w);
    w.sendLine(QStringLiteral("otra"));
    // The timer can fire only when the event loop runs, so it shows that no nested loop or box is
    // holding the window up after a line.
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    EXPECT_TRUE(testing_support::waitFor([&ticked] { return ticked; }));
  }
  // One question for each round. The third line also completes the count and opens Informacion,
  // which is a window of its own and not among the recorded boxes.
  EXPECT_EQ(w.g.h.boxes.shown.size(), 3u);
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>otra\r\n"));
}

// ---------------------------------------------------------------- flood counter and Informacion

TEST(Flood, ThirdLineInOneTickShowsTheWarning) {
  ChatWindow w(true);
  w.sendLine(QStringLiteral("uno"));
  w.sendLine(QStringLiteral("dos"));
  EXPECT_EQ(w->sesion().envios(), 2);
  EXPECT_FALSE(w->dialogo(QStringLiteral("Informacion")));
  w.sendLine(QStringLiteral("tres"));
  // Back to 0 as the warning opens, so the next line counts as the first and not as the fourth.
  EXPECT_EQ(w->sesion().envios(), 0);
  vista::dialogos::Informacion* info = informacion(*w.g.w);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->Label1->Caption(), kAviso);
  // The third line went out and was echoed all the same.
  EXPECT_EQ(w.transcript(), QStringLiteral("<Pepe>uno\r\n<Pepe>dos\r\n<Pepe>tres\r\n"));
  // The warning doesn't block: the line is sent while it is still open.
  w.sendLine(QStringLiteral("cuatro"));
  EXPECT_EQ(w->sesion().envios(), 1);
}

TEST(Flood, TickClearsTheCounter) {
  ChatWindow w(true);
  w.sendLine(QStringLiteral("uno"));
  w.sendLine(QStringLiteral("dos"));
  // The timer is switched on and fired by hand, so the test doesn't have to wait for a real
  // interval.
  w->reloj(QStringLiteral("TSendas"))->setEnabled(true);
  w->reloj(QStringLiteral("TSendas"))->fire();
  EXPECT_EQ(w->sesion().envios(), 0);
  w.sendLine(QStringLiteral("tres"));
  EXPECT_EQ(w->sesion().envios(), 1);
  EXPECT_FALSE(w->dialogo(QStringLiteral("Informacion")));
}

TEST(Flood, NicknameEnterCountsOnlyWhenConnected) {
  struct Case {
    bool connected;
    int counted;
  };
  for (const Case c : {Case{true, 1}, Case{false, 0}}) {
    ChatWindow w(c.connected);
    w.sendLine(QStringLiteral("uno"));
    w->texto(QStringLiteral("NChat"))->setText(kJuan);
    int k = 13;
    w->texto(QStringLiteral("NChat"))->onKeyPress(k);
    // While connected the line and the nickname make two sends; offline neither is counted.
    EXPECT_EQ(w->sesion().envios(), c.connected ? 2 : 0) << c.connected;
    w->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Ana"));
    // Set again, because the handler may have turned the variable into 0.
    k = 13;
    w->texto(QStringLiteral("NChat"))->onKeyPress(k);
    // Three counted sends: the warning and a new count.
    EXPECT_EQ(w->sesion().envios(), 0) << c.connected;
    // The counter reads 0 in both rounds, once because it was reset and once because it never
    // moved; only the warning tells them apart.
    EXPECT_EQ(w->dialogo(QStringLiteral("Informacion")) != nullptr, c.connected) << c.connected;
  }
}

// Changes the nickname three times, through both click handlers and a letter in the input box.
// Each change is announced from the one before, Pepe to Juan to Ana to Eva, and three
// announcements still don't raise the warning.
TEST(Flood, AnnouncementsByClickOrKeyAreNotCounted) {
  ChatWindow w(true, kJuan);
  w->texto(QStringLiteral("Chat"))->onClick();
  w->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Ana"));
  w->texto(QStringLiteral("LChat"))->onClick();
  w->texto(QStringLiteral("NChat"))->setText(QStringLiteral("Eva"));
  int k = 'a';
  w->texto(QStringLiteral("Chat"))->onKeyPress(k);
  EXPECT_EQ(w->sesion().envios(), 0);
  EXPECT_EQ(w.transcript(), QStringLiteral("*** Pepe es ahora conocido como Juan\r\n"
                                           "*** Juan es ahora conocido como Ana\r\n"
                                           "*** Ana es ahora conocido como Eva\r\n"));
}

TEST(InformacionWindow, LayoutAndTexts) {
  ChatWindow w(true);
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("x"));
  vista::dialogos::Informacion* info = informacion(*w.g.w);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Caption(), QStringLiteral("Zafrena"));
  EXPECT_EQ(info->Width(), 5070);
  EXPECT_EQ(info->Height(), 1230);
  EXPECT_TRUE(info->windowFlags() & Qt::Tool);
  EXPECT_FALSE(info->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(info->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(info->Image1->Left(), 120);
  EXPECT_EQ(info->Image1->Top(), 120);
  EXPECT_EQ(info->Image1->Width(), 480);
  EXPECT_FALSE(info->Image1->Picture().isNull());
  EXPECT_EQ(info->Label1->Left(), 840);
  EXPECT_EQ(info->Label1->Top(), 120);
  // The label takes the size of its two lines.
  EXPECT_GT(info->Label1->Width(), 0);
  // Measured against the height of the font in use, so it holds for any font: taller than one
  // line.
  EXPECT_GT(info->Label1->Height(), info->Label1->label()->fontMetrics().height());
  EXPECT_EQ(info->Command1->Caption(), QStringLiteral("Aceptar"));
  EXPECT_EQ(info->Command1->Left(), 1920);
  EXPECT_EQ(info->Command1->Top(), 720);
  EXPECT_EQ(info->Command1->Width(), 1335);
  EXPECT_EQ(info->Command1->Height(), 375);
}

TEST(InformacionWindow, ShownAgainComesToTheFrontAsOneWindow) {
  ChatWindow w(true);
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("x"));
  // A QPointer turns null if the window is deleted, so a window that was closed and made anew
  // couldn't pass as the first.
  QPointer<plataforma::Form> first = w->dialogo(QStringLiteral("Informacion"));
  // The count began again after the first warning, so three more lines raise the second.
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("y"));
  EXPECT_EQ(w->dialogo(QStringLiteral("Informacion")), first);
  EXPECT_TRUE(first->isVisible());
}

struct CloseCase {
  const char* name;
  // A plain function pointer, which the lambdas below can become because they capture nothing.
  void (*close)(vista::dialogos::Informacion&);
};
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class InformacionClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(InformacionClose, UnloadsAndTheNextWarningLoadsAgain) {
  ChatWindow w(true);
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("x"));
  // Watches the object itself, as the lookup by name stops finding the window earlier than it is
  // destroyed.
  QPointer<vista::dialogos::Informacion> info = informacion(*w.g.w);
  ASSERT_TRUE(info);
  GetParam().close(*info);
  // Gone from the lookup as soon as it is closed, so a new warning can't pick up the window that
  // is on its way out.
  EXPECT_FALSE(w->dialogo(QStringLiteral("Informacion")));
  EXPECT_TRUE(testing_support::waitFor([&info] {
    // Deferred deletions wait for control to return to an event loop, and the test has none
    // running, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return info.isNull();
  }));
  // Three lines again make a warning, and this time it has to load a new window.
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("y"));
  ASSERT_NE(informacion(*w.g.w), nullptr);
  EXPECT_TRUE(w->dialogo(QStringLiteral("Informacion"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Table, InformacionClose,
    ::testing::Values(CloseCase{"Aceptar", [](vista::dialogos::Informacion& f) { f.Command1->button()->click(); }},
                      CloseCase{"EscOnTheButton",
                                [](vista::dialogos::Informacion& f) {
                                  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                                  // Sent to the button, which has the focus in use; the key has to
                                  // lead from there to the window's closing.
                                  QApplication::sendEvent(f.Command1->button(), &esc);
                                }},
                      CloseCase{"CloseBox", [](vista::dialogos::Informacion& f) { f.close(); }}),
    [](const ::testing::TestParamInfo<CloseCase>& p) { return std::string(p.param.name); });

TEST(InformacionWindow, OtherKeysDoNotClose) {
  ChatWindow w(true);
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("x"));
  // A plain letter sent to the window itself, to show that Escape is singled out and not just any
  // key.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QApplication::sendEvent(w->dialogo(QStringLiteral("Informacion")), &key);
  ASSERT_TRUE(w->dialogo(QStringLiteral("Informacion")));
  EXPECT_TRUE(w->dialogo(QStringLiteral("Informacion"))->isVisible());
}

TEST(InformacionWindow, TakesTheActivationBack) {
  ChatWindow w(true);
  // Without a visible game window there would be no activation to take away or give back.
  w.g.w->show();
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("x"));
  plataforma::Form* info = w->dialogo(QStringLiteral("Informacion"));
  // Waits until Informacion is active, so that the step after it really takes the activation from
  // it.
  ASSERT_TRUE(testing_support::waitFor([info] { return QApplication::activeWindow() == info; }));
  w.g.w->activateWindow();
  EXPECT_TRUE(testing_support::waitFor([info] { return QApplication::activeWindow() == info; }));
}

TEST(InformacionWindow, LeavesAWaitingModalBoxAlone) {
  ChatWindow w(true);
  w.g.w->show();
  for (int i = 0; i < 3; ++i) w.sendLine(QStringLiteral("x"));
  plataforma::Form* info = w->dialogo(QStringLiteral("Informacion"));
  ASSERT_TRUE(testing_support::waitFor([info] { return QApplication::activeWindow() == info; }));
  // A child of the game window, but on the stack: it is declared after w and so destroyed first,
  // which takes it out of its parent before the parent deletes its children.
  QDialog box(w.g.w.get());
  box.setModal(true);
  box.show();
  box.activateWindow();
  // The box has to be active first; only then do the rounds below show whether Informacion pulls
  // the activation away from it.
  ASSERT_TRUE(testing_support::waitFor([&box] { return QApplication::activeWindow() == &box; }));
  // The reclaim is queued as a zero-time event; a few rounds of the loop would have run it.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &box);
  box.hide();
}

}  // namespace
