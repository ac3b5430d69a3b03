#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLockFile>
#include <QScreen>
#include <QTemporaryDir>
#include <sys/stat.h>

#include <chrono>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/qt/profile.h"
#include "plot_window/frame/plot_placement.h"
#include "resources/resource_ids.h"
#include "tests/robustness/hang_guard.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

// What the dialog shows of its profile: colours, base, place, program area.
struct Shown {
  QColor text;
  QColor errorText;
  QColor back;
  int radix;
  std::optional<QPoint> pos;  // none: centred on the screen
  bool programShown;
};

const Shown kDefaults{QColor(0, 255, 0), QColor(255, 0, 0), QColor(0, 0, 0), 2, std::nullopt, false};

// A profile whose every value differs from its default.
const QByteArray kOwnProfile =
    "[indicator]\nctxt=255\ncetxt=65535\ncbk=16711680\n[digits]\nbasis=3\n[window]\nx=100\ny=50\n[view]\npgm=1\n";
const Shown kOwnValues{QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 0, 255), 3, QPoint(100, 50), true};

// Every key of the calculator, each given the same value text.
QByteArray EveryKey(const QByteArray& value) {
  return "[indicator]\nctxt=" + value + "\ncetxt=" + value + "\ncbk=" + value + "\n[digits]\nbasis=" + value +
         "\n[window]\nx=" + value + "\ny=" + value + "\n[view]\npgm=" + value + "\n";
}

class ProfileRobustness : public CalcFixture {
 protected:
  void WriteProfile(const QByteArray& text) const {
    QFile file(ProfilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
  }

  void StartOnDisk() {
    m_pApp = std::make_unique<COrvantisApp>();
    ASSERT_TRUE(m_pApp->InitInstance());
    m_pDlg = qobject_cast<COrvantisDlg*>(m_pApp->GetMainWnd());
    ASSERT_NE(m_pDlg, nullptr);
    // The program area opens through a posted command.
    QCoreApplication::sendPostedEvents();
    RunIdle();
  }

  void ExpectShown(const Shown& shown) {
    const QPalette pal = Input()->palette();
    EXPECT_EQ(pal.color(QPalette::Text), shown.text);
    EXPECT_EQ(pal.color(QPalette::Base), shown.back);
    EXPECT_EQ(m_pDlg->GetRadix(), shown.radix);
    EXPECT_EQ(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT)->isVisible(), shown.programShown);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centred((screen.width() - m_pDlg->width()) / 2, (screen.height() - m_pDlg->height()) / 2);
    EXPECT_EQ(m_pDlg->pos(), shown.pos.value_or(centred));
    Evaluate(QStringLiteral("("));
    EXPECT_EQ(Result()->palette().color(QPalette::Text), shown.errorText) << "the colour of messages";
  }

  // Every file and folder under the configuration directory, with its bytes.
  [[nodiscard]] std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    QDirIterator it(m_dir.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      QFile file(path);
      const QByteArray bytes = it.fileInfo().isDir()            ? QByteArray("<folder>")
                               : file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                : QByteArray("<unreadable>");
      files[QDir(m_dir.path()).relativeFilePath(path).toStdString()] = bytes.toStdString();
    }
    return files;
  }
};

// Values that are missing, empty, junk or out of range read as the defaults.
struct DamagedRow {
  const char* name;
  QByteArray profile;
};

class DamagedProfile : public ProfileRobustness, public testing::WithParamInterface<DamagedRow> {};

TEST_P(DamagedProfile, StartsWithTheDefaults) {
  WriteProfile(GetParam().profile);
  StartOnDisk();
  ExpectShown(kDefaults);
}

QByteArray BinaryJunk() {
  QByteArray bytes;
  for (int i = 0; i < 4096; ++i) bytes.append(static_cast<char>((i * 7919) % 256));
  return bytes;
}

QByteArray ManySections() {
  QByteArray text;
  for (int i = 0; i < 50000; ++i) text += "[s" + QByteArray::number(i) + "]\nk=v\n";
  return text + EveryKey("junk");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DamagedProfile,
    testing::Values(
        DamagedRow{"empty_file", ""}, DamagedRow{"only_other_keys", "[other]\nctxt=255\nbasis=3\n"},
        DamagedRow{"keys_outside_sections", "ctxt=255\ncbk=255\nbasis=3\nx=100\ny=50\npgm=1\n"},
        DamagedRow{"sections_without_keys", "[indicator]\n[digits]\n[window]\n[view]\n"},
        DamagedRow{"every_value_empty", EveryKey("")}, DamagedRow{"every_value_blank", EveryKey("  \t")},
        DamagedRow{"every_value_words", EveryKey("green")}, DamagedRow{"every_value_a_list", EveryKey("1,2")},
        DamagedRow{"every_value_hexadecimal", EveryKey("0x10")}, DamagedRow{"every_value_a_fraction", EveryKey("1.5")},
        DamagedRow{"every_value_an_exponent", EveryKey("1e3")}, DamagedRow{"every_value_two_signs", EveryKey("+-1")},
        DamagedRow{"every_value_other_digits", EveryKey("\xd9\xa3")},
        DamagedRow{"every_value_beyond_int", EveryKey("2147483648")},
        DamagedRow{"every_value_below_int", EveryKey("-2147483649")},
        DamagedRow{"every_value_100000_digits", EveryKey(QByteArray(100000, '9'))},
        DamagedRow{"every_value_with_a_nul", EveryKey(QByteArray("255\0", 4) + "9")},
        DamagedRow{"above_the_ranges",
                   "[indicator]\nctxt=16777216\ncetxt=16777216\ncbk=16777216\n[digits]\nbasis=4\n"
                   "[window]\nx=100000\ny=100000\n[view]\npgm=0\n"},
        DamagedRow{"below_the_ranges",
                   "[indicator]\nctxt=-1\ncetxt=-2147483648\ncbk=-16777216\n[digits]\nbasis=-1\n"
                   "[window]\nx=-21\ny=-2147483648\n[view]\npgm=0\n"},
        DamagedRow{"binary_junk", BinaryJunk()}, DamagedRow{"fifty_thousand_sections", ManySections()}),
    RowName());

// The profile's file or folder cannot be read or written. The program uses
// what it can read, closes after a move, and leaves every file as it was.
struct AccessRow {
  const char* name;
  QFile::Permissions file;
  QFile::Permissions folder;
  bool readable;
};

constexpr QFile::Permissions kNone;
constexpr QFile::Permissions kReadWrite = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

class InaccessibleProfile : public ProfileRobustness, public testing::WithParamInterface<AccessRow> {
 protected:
  void TearDown() override {
    QFile::setPermissions(m_dir.path(), kFolder);
    QFile::setPermissions(ProfilePath(), kReadWrite);
    ProfileRobustness::TearDown();
  }

  // Whether file modes bind this process (root keeps read access otherwise).
  [[nodiscard]] bool ModesHold() const {
    const QString probe = m_dir.filePath(QStringLiteral("probe"));
    {
      QFile file(probe);
      if (!file.open(QIODevice::WriteOnly)) return false;
    }
    QFile::setPermissions(probe, kNone);
    QFile file(probe);
    const bool held = !file.open(QIODevice::ReadOnly);
    QFile::remove(probe);
    return held;
  }
};

TEST_P(InaccessibleProfile, UsesWhatItCanReadAndOverwritesNothing) {
  if (!ModesHold()) GTEST_SKIP() << "file modes do not bind this process";
  WriteProfile(kOwnProfile);
  const std::map<std::string, std::string> before = Files();
  ASSERT_TRUE(QFile::setPermissions(ProfilePath(), GetParam().file));
  ASSERT_TRUE(QFile::setPermissions(m_dir.path(), GetParam().folder));
  StartOnDisk();
  ExpectShown(GetParam().readable ? kOwnValues : kDefaults);
  m_pDlg->move(m_pDlg->pos() + QPoint(7, 9));
  Close();
  EXPECT_TRUE(m_pDlg.isNull());
  EXPECT_EQ(QFileInfo(m_dir.path()).permissions() & kFolder, GetParam().folder);
  ASSERT_TRUE(QFile::setPermissions(m_dir.path(), kFolder));
  EXPECT_EQ(QFileInfo(ProfilePath()).permissions() & kFolder, GetParam().file);
  ASSERT_TRUE(QFile::setPermissions(ProfilePath(), kReadWrite));
  EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, InaccessibleProfile,
                         testing::Values(AccessRow{"unreadable_file", kNone, kFolder, false},
                                         AccessRow{"write_only_file", QFile::WriteOwner, kFolder, false},
                                         AccessRow{"read_only_file", QFile::ReadOwner, kFolder, true},
                                         AccessRow{"read_only_folder", kReadWrite, QFile::ReadOwner | QFile::ExeOwner,
                                                   true},
                                         AccessRow{"closed_folder", kReadWrite, kNone, false}),
                         RowName());

// A folder where the profile should be: no one can read it, not even root.
TEST_F(ProfileRobustness, AFolderInPlaceOfTheProfileStaysAsItWas) {
  ASSERT_TRUE(QDir().mkpath(ProfilePath()));
  {
    QFile inside(ProfilePath() + QStringLiteral("/keep"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write(kOwnProfile);
  }
  const std::map<std::string, std::string> before = Files();
  StartOnDisk();
  ExpectShown(kDefaults);
  m_pDlg->move(m_pDlg->pos() + QPoint(7, 9));
  Close();
  EXPECT_TRUE(m_pDlg.isNull());
  EXPECT_EQ(Files(), before);
}

// A named pipe where the profile should be: reading it would wait for a
// writer that never comes.
TEST_F(ProfileRobustness, APipeInPlaceOfTheProfileIsNotRead) {
  ASSERT_EQ(mkfifo(ProfilePath().toLocal8Bit().constData(), 0600), 0);
  {
    const CHangGuard guard("starting and closing with a pipe as the profile", std::chrono::seconds(60));
    StartOnDisk();
    ExpectShown(kDefaults);
    m_pDlg->move(m_pDlg->pos() + QPoint(7, 9));
    Close();
  }
  EXPECT_TRUE(m_pDlg.isNull());
  EXPECT_FALSE(QFileInfo(ProfilePath()).isFile()) << "the pipe stays";
}

// A lock on the profile that cannot be had, now or ever: the write waits a
// moment and is skipped; the calculator closes and every file stays as it was.
struct LockRow {
  const char* name;
  std::unique_ptr<QLockFile> (*take)(const QString& lockPath);
};

std::unique_ptr<QLockFile> MakeFolder(const QString& lockPath) {
  EXPECT_TRUE(QDir().mkpath(lockPath));
  return nullptr;
}

// Fresh, so not stale by its age, and of a host whose processes no one here can see.
std::unique_ptr<QLockFile> WriteOtherHostsLock(const QString& lockPath) {
  QFile file(lockPath);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("4242\norvantis\nanother-machine\n");
  return nullptr;
}

std::unique_ptr<QLockFile> HoldLock(const QString& lockPath) {
  auto lock = std::make_unique<QLockFile>(lockPath);
  EXPECT_TRUE(lock->tryLock());
  return lock;
}

class UntakableLock : public ProfileRobustness, public testing::WithParamInterface<LockRow> {};

TEST_P(UntakableLock, CostsTheWriteAndNothingElse) {
  WriteProfile(kOwnProfile);
  const std::unique_ptr<QLockFile> held = GetParam().take(ProfilePath() + QStringLiteral(".lock"));
  const std::map<std::string, std::string> before = Files();
  {
    const CHangGuard guard("closing with the profile's lock taken", std::chrono::seconds(60));
    EXPECT_FALSE(CProfile(ProfilePath()).WriteInt("window", "x", 1));
    StartOnDisk();
    ExpectShown(kOwnValues);
    m_pDlg->move(m_pDlg->pos() + QPoint(7, 9));
    Close();
  }
  EXPECT_TRUE(m_pDlg.isNull());
  EXPECT_EQ(Files(), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, UntakableLock,
                         testing::Values(LockRow{"a_folder_in_its_place", MakeFolder},
                                         LockRow{"another_machines_lock", WriteOtherHostsLock},
                                         LockRow{"held_by_a_running_process", HoldLock}),
                         RowName());

// A stored plot window placement whose edges lie beyond the range of int is
// no placement: the window system places the window.
struct PlacementRow {
  const char* name;
  int x, y, w, h;
};

class PlotPlacementBeyondInt : public testing::TestWithParam<PlacementRow> {};

TEST_P(PlotPlacementBeyondInt, IsNotUsed) {
  const QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto& [name, x, y, w, h] = GetParam();
    file.write(QStringLiteral("[plot]\nx=%1\ny=%2\nw=%3\nh=%4\n").arg(x).arg(y).arg(w).arg(h).toLatin1());
  }
  EXPECT_EQ(ReadPlotPlacement(CProfile(path), QRect(0, 0, 1024, 768)), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlotPlacementBeyondInt,
                         testing::Values(PlacementRow{"right_edge", 10, 20, INT_MAX, 200},
                                         PlacementRow{"bottom_edge", 10, 20, 300, INT_MAX},
                                         PlacementRow{"left_edge", -INT_MAX, 20, -10, 200},
                                         PlacementRow{"top_edge", 10, -INT_MAX, 300, -10}),
                         RowName());

}  // namespace
