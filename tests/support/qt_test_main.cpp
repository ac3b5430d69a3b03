#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "framework/qt/desktop_scale.h"

// Widgets need an application object; tests run on the offscreen platform,
// scaled as the program is. The formula history of the run is its own.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  FollowDesktopScale();
  const QTemporaryDir state;
  if (!state.isValid()) return 1;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
