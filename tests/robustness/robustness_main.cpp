#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Root passes every permission check while it holds these capabilities;
// without them the file modes hold for it too. Threads started later
// inherit the calling thread's set, so this runs first.
void DropFileCapabilities() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return;
  for (const unsigned cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1U << (cap % 32));
  syscall(SYS_capset, &header, data);
}

}  // namespace

// Widgets on the offscreen platform, with a runtime and a state directory of the run's own.
int main(int argc, char** argv) {
  DropFileCapabilities();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir runtime;
  if (!runtime.isValid() ||
      !QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
    return 1;
  }
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  // The formula history of the run is its own, so runs of a seed stay alike.
  const QTemporaryDir state;
  if (!state.isValid()) return 1;
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
