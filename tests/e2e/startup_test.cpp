/*
 * Starts real copies of the program on a virtual X server and tells from window titles whether a
 * second one is refused, which depends on the folder it runs from.
 */
#include <gtest/gtest.h>

#include "Doubles.h"
#include "RealProgram.h"

using namespace testing_support;

class RealStartup : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(x.ok()) << "Xvfb did not start"; }
  // As a fixture member it outlives the programs, which are locals of each test and need its
  // display until they end.
  Xvfb x;
};

TEST_F(RealStartup, WindowAppearsAndASecondCopyFromTheSameFolderIsRefused) {
  ProgramCopy copy;
  RunningProgram first(x, copy.executable());
  // The second copy starts only once this window shows; started together, either one could be the
  // copy refused.
  ASSERT_TRUE(waitFor([&] { return !x.windows(QStringLiteral("^Zafrena$")).isEmpty(); }, 20000))
      << "no window titled Zafrena";

  RunningProgram second(x, copy.executable());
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
  ProgramCopy a, b;
  RunningProgram first(x, a.executable());
  RunningProgram second(x, b.executable());
  EXPECT_TRUE(waitFor([&] { return x.windows(QStringLiteral("^Zafrena$")).size() >= 2; }, 20000));
  // Looked for after two main windows are up, since an empty list any earlier would prove nothing.
  EXPECT_TRUE(x.windows(QStringLiteral("^Aplicación\\.$")).isEmpty());
  EXPECT_EQ(first.process().state(), QProcess::Running);
  EXPECT_EQ(second.process().state(), QProcess::Running);
}
