// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The text cursor rests (stops blinking) when the player leaves the program alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "Dobles.h"
#include "plataforma/ReposoDelCursor.h"

using testing_support::waitFor;

namespace {

// Checks that the text cursor stops blinking after a quiet spell and blinks again on a key, a
// click or a change of focus. The fixture shows a real window with two editors and counts the
// paint events of the focused one, so the tests see the blinking itself as well as the flash time
// Qt reports. That flash time belongs to the whole application, so each test compares it with the
// value saved in SetUp().
struct PaintCounter : QObject {
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class CursorRestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flash = QApplication::cursorFlashTime();
    // With a flash time of 0 the cursor would not blink at all, and the tests could not tell rest
    // from normal.
    ASSERT_GT(flash, 0);
    auto* layout = new QVBoxLayout(&window);
    line = new QLineEdit;
    box = new QPlainTextEdit;
    // The layout hands both editors to the window, which deletes them; the fixture's pointers do
    // not own them.
    layout->addWidget(line);
    layout->addWidget(box);
    window.show();
    window.activateWindow();
    line->setFocus();
    // Activation comes through the event loop, and an editor without focus has no blinking cursor
    // to count.
    ASSERT_TRUE(waitFor([&] { return line->hasFocus(); }, 2000));
  }

  // Paint events the focused box gets in ms milliseconds.
  int paintsIn(QWidget* w, int ms) {
    PaintCounter c;
    w->installEventFilter(&c);
    QElapsedTimer t;
    t.start();
    // The limit is a second longer than the time asked for, so the elapsed time ends the wait and
    // not the limit.
    waitFor([&] { return t.elapsed() >= ms; }, ms + 1000);
    w->removeEventFilter(&c);
    return c.paints;
  }

  int flash = 0;
  QWidget window;
  QLineEdit* line = nullptr;
  QPlainTextEdit* box = nullptr;
};

}  // namespace

TEST_F(CursorRestTest, StopsBlinkingAfterTheQuietTimeAndBlinksAgainOnAKey) {
  // Blinking: the cursor is painted on and off every half flash period.
  ASSERT_GE(paintsIn(line, 1500), 2);
  plataforma::ReposoDelCursor rest(300);
  EXPECT_FALSE(rest.resting());
  ASSERT_TRUE(waitFor([&] { return rest.resting(); }, 3000));
  EXPECT_EQ(QApplication::cursorFlashTime(), 0);
  // One paint is allowed for, such as the last one that settles the cursor; regular blinking would
  // give at least two.
  EXPECT_LE(paintsIn(line, 1500), 1);

  QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(line, &key);
  EXPECT_FALSE(rest.resting());
  EXPECT_EQ(QApplication::cursorFlashTime(), flash);
  // The key that wakes the cursor must also be typed, not swallowed on the way.
  EXPECT_EQ(line->text(), QStringLiteral("a"));
  // And it rests again after another quiet spell.
  EXPECT_TRUE(waitFor([&] { return rest.resting(); }, 3000));
}

TEST_F(CursorRestTest, AClickOrAChangeOfFocusWakesIt) {
  plataforma::ReposoDelCursor rest(200);
  ASSERT_TRUE(waitFor([&] { return rest.resting(); }, 3000));
  const QPointF at(2, 2);
  QMouseEvent press(QEvent::MouseButtonPress, at, box->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // Mouse events of a QPlainTextEdit arrive at its viewport, not at the editor itself.
  QCoreApplication::sendEvent(box->viewport(), &press);
  EXPECT_FALSE(rest.resting());
  EXPECT_EQ(QApplication::cursorFlashTime(), flash);

  // It must be resting again first, or the focus change would have nothing to wake.
  ASSERT_TRUE(waitFor([&] { return rest.resting(); }, 3000));
  box->setFocus();
  ASSERT_TRUE(waitFor([&] { return box->hasFocus(); }, 2000));
  EXPECT_FALSE(rest.resting());
  EXPECT_EQ(QApplication::cursorFlashTime(), flash);
}

TEST_F(CursorRestTest, GivesTheBlinkBackWhenItGoes) {
  {
    plataforma::ReposoDelCursor rest(100);
    ASSERT_TRUE(waitFor([&] { return rest.resting(); }, 3000));
    ASSERT_LE(paintsIn(line, 1500), 1);
  }
  EXPECT_EQ(QApplication::cursorFlashTime(), flash);
  // The editor must really blink again; the right flash time alone would not show that.
  EXPECT_GE(paintsIn(line, 1500), 2);
}
