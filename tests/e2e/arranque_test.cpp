// SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "Dobles.h"
#include "ProgramaReal.h"

#include <QFile>
#include <QProcess>

using namespace testing_support;

class RealStartup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x.ok()) << "Xvfb did not start"; }
  Xvfb x;
};

TEST_F(RealStartup, WindowAppearsAndASecondCopyFromTheSameFolderIsRefused) {
  CopiaDelPrograma copy;
  ProgramaEnMarcha first(x, copy.executable());
  ASSERT_TRUE(waitFor([&] { return !x.windows(QStringLiteral("^Zafrena$")).isEmpty(); }, 20000))
      << "no window titled Zafrena";

  ProgramaEnMarcha second(x, copy.executable());
  ASSERT_TRUE(waitFor([&] { return !x.windows(QStringLiteral("^Aplicación\\.$")).isEmpty(); }, 20000))
      << "the second copy showed no refusal";
  const QString box = x.windows(QStringLiteral("^Aplicación\\.$")).last();
  x.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
  x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("--window"), box, QStringLiteral("Return")});
  EXPECT_TRUE(second.finished(15000)) << "the refused copy did not end";
  EXPECT_EQ(first.process().state(), QProcess::Running);
  EXPECT_FALSE(x.windows(QStringLiteral("^Zafrena$")).isEmpty());
}

TEST_F(RealStartup, CopiesFromTwoFoldersRunSideBySide) {
  CopiaDelPrograma a, b;
  ProgramaEnMarcha first(x, a.executable());
  ProgramaEnMarcha second(x, b.executable());
  EXPECT_TRUE(waitFor([&] { return x.windows(QStringLiteral("^Zafrena$")).size() >= 2; }, 20000));
  EXPECT_TRUE(x.windows(QStringLiteral("^Aplicación\\.$")).isEmpty());
  EXPECT_EQ(first.process().state(), QProcess::Running);
  EXPECT_EQ(second.process().state(), QProcess::Running);
}

// A client's connection now and then fails at once while the server runs ("could not connect to
// display"): such a start is made again, so a test does not depend on a quiet machine.
TEST_F(RealStartup, AStartThatCouldNotReachTheDisplayIsMadeAgain) {
  CopiaDelPrograma copy;
  const QString marker = copy.file(QStringLiteral("failed-once"));
  const QString wrapper = copy.file(QStringLiteral("start-once"));
  QFile script(wrapper);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\n"
               "dir=$(dirname \"$0\")\n"
               "if [ ! -e \"$dir/failed-once\" ]; then\n"
               "  : > \"$dir/failed-once\"\n"
               "  echo 'qt.qpa.xcb: could not connect to display' >&2\n"
               "  exit 1\n"
               "fi\n"
               "exec \"$dir/zafrena\"\n");
  script.close();
  script.setPermissions(script.permissions() | QFile::ExeOwner);

  ProgramaEnMarcha program(x, wrapper);
  EXPECT_TRUE(QFile::exists(marker)) << "the first start did not fail";
  EXPECT_EQ(program.process().state(), QProcess::Running);
  EXPECT_TRUE(waitFor([&] { return !x.windows(QStringLiteral("^Zafrena$")).isEmpty(); }, 30000));
}

// Another X server may hold a display whose files this /tmp does not show (it has a /tmp of its
// own) while its abstract socket is seen by every client here. The tests' server must not take
// that display and leave its clients talking to the other one.
TEST(XServer, ADisplayHeldElsewhereIsNotTaken) {
  QProcess other;
  int held = -1;
  for (int n = 900; n < 960 && held < 0; ++n) {
    if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
      continue;
    other.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(n), QStringLiteral("-displayfd"), QStringLiteral("1"),
                                         QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24"),
                                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray answer;
    while (!answer.contains('\n') && other.waitForReadyRead(60000)) answer += other.readAllStandardOutput();
    if (answer.trimmed() == QByteArray::number(n)) {
      held = n;
    } else {
      other.kill();
      other.waitForFinished(5000);
    }
  }
  ASSERT_GE(held, 0) << "no display for the other server";
  QFile::remove(QStringLiteral("/tmp/.X11-unix/X%1").arg(held));
  QFile::remove(QStringLiteral("/tmp/.X%1-lock").arg(held));

  Xvfb x(held);
  ASSERT_TRUE(x.ok());
  EXPECT_NE(x.display(), QStringLiteral(":%1").arg(held));
  EXPECT_EQ(x.run(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).trimmed(), QStringLiteral("1280 1024"));
  other.terminate();
  if (!other.waitForFinished(5000)) other.kill();
  other.waitForFinished(5000);
}
