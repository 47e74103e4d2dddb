#include <QCoreApplication>
#include <gtest/gtest.h>

// The model needs no display: an event loop of Qt Core is all its tests run under.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
