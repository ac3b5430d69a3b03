/*
 * Checks which window rectangles are accepted from a profile's plot section and which ones a
 * closing plot window stores there. Reading is tested on hand-written profile text and needs no
 * window. Storing is tested on a real window that is opened, moved and closed, after which the x,
 * y, w and h keys are read back from the file. The stored rectangle includes the frame, while
 * setGeometry takes the area inside it. The last test repeats opening and closing to expose
 * leftovers.
 */
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/qt/profile.h"
#include "plot_window/frame/plot_placement.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/program_plots.h"
#include "tests/support/row_name.h"

namespace {

struct PlacementRow {
  const char* name;
  const char* profile;  // the "plot" section's lines
  // Empty when the stored values must be ignored.
  std::optional<QRect> placement;
};

class PlotPlacement : public testing::TestWithParam<PlacementRow> {};

TEST_P(PlotPlacement, IsUsedWhenStoredAndTouchingTheScreen) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  {
    // The inner scope destroys the file object, which flushes and closes it, before the profile is
    // read from the same path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().profile);
  }
  const CProfile profile(path);
  EXPECT_EQ(ReadPlotPlacement(profile, QRect(0, 0, 1024, 768)), GetParam().placement);
}

// With x=-300 and w=400 the window reaches x=100, so it is kept unchanged; with x=-400 it ends at
// 0 and shows nothing. A width of 5000 is cut to 1024, which moves x from 500 to 0, while y=20 and
// h=200 fit and stay.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlotPlacement,
    testing::Values(PlacementRow{"NoSection", "[window]\nx=5\n", std::nullopt},
                    PlacementRow{"OnScreen", "[plot]\nx=10\ny=20\nw=300\nh=200\n", QRect(10, 20, 300, 200)},
                    PlacementRow{"ReachesInFromTheLeft", "[plot]\nx=-300\ny=0\nw=400\nh=200\n",
                                 QRect(-300, 0, 400, 200)},
                    PlacementRow{"EndsAtTheLeftEdge", "[plot]\nx=-400\ny=0\nw=400\nh=200\n", std::nullopt},
                    PlacementRow{"RightOfTheScreen", "[plot]\nx=5000\ny=0\nw=400\nh=200\n", std::nullopt},
                    PlacementRow{"BelowTheScreen", "[plot]\nx=0\ny=768\nw=400\nh=200\n", std::nullopt},
                    PlacementRow{"AKeyIsMissing", "[plot]\nx=10\ny=20\nw=300\n", std::nullopt},
                    PlacementRow{"AValueIsJunk", "[plot]\nx=10\ny=twenty\nw=300\nh=200\n", std::nullopt},
                    PlacementRow{"LargestSizeFitsTheScreen", "[plot]\nx=0\ny=0\nw=2147483647\nh=2147483647\n",
                                 QRect(0, 0, 1024, 768)},
                    PlacementRow{"WiderThanTheScreenStartsAtItsLeft", "[plot]\nx=500\ny=20\nw=5000\nh=200\n",
                                 QRect(0, 20, 1024, 200)},
                    PlacementRow{"ZeroSize", "[plot]\nx=10\ny=20\nw=0\nh=0\n", std::nullopt},
                    PlacementRow{"NegativeSize", "[plot]\nx=10\ny=20\nw=-300\nh=-200\n", std::nullopt}),
    RowName());

// The default -99999 lies outside all rectangles used here, so it marks a key that was not
// written.
int ProfileInt(const QString& path, const char* key) { return CProfile(path).GetInt("plot", key, -99999); }

TEST(PlotPlacement, AMovedWindowIsSavedAndOpensThereNextTime) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  CPlotSurface* surface = FindSurface();
  surface->setGeometry(120, 90, 420, 260);
  // The window rectangle, frame included.
  const QRect window = surface->frameGeometry();
  f.Close();
  EXPECT_EQ(ProfileInt(f.strProfile, "x"), window.x());
  EXPECT_EQ(ProfileInt(f.strProfile, "y"), window.y());
  EXPECT_EQ(ProfileInt(f.strProfile, "w"), window.width());
  EXPECT_EQ(ProfileInt(f.strProfile, "h"), window.height());

  // The first close has already raised this count.
  f.owner.m_nEnded = 0;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  EXPECT_EQ(FindSurface()->frameGeometry(), window);
  f.Close();
}

// What a moved window stores: what the screen area (the fixture's, 1024 x
// 768) can show of it, or nothing.
struct StoredRow {
  const char* name;
  QRect window;
  std::optional<QRect> stored;
};

class PlotPlacementStored : public testing::TestWithParam<StoredRow> {};

TEST_P(PlotPlacementStored, IsWhatTheScreenCanShow) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  // The row gives the window rectangle, frame included.
  CPlotSurface* surface = FindSurface();
  const QRect client = surface->geometry();
  const QRect frame = surface->frameGeometry();
  // Takes the frame's thickness off each side. With a 24-dot title and 4-dot borders, a 300 x 200
  // window at (50, 60) needs a client area of 292 x 172 at (54, 84).
  surface->setGeometry(
      GetParam().window.marginsRemoved(QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                                frame.right() - client.right(), frame.bottom() - client.bottom())));
  // If the window did not land exactly there, the stored values would answer for another
  // rectangle.
  ASSERT_EQ(surface->frameGeometry(), GetParam().window);
  f.Close();
  // Only x decides whether something was stored; another missing key would put -99999 into the
  // rectangle and fail the comparison.
  const std::optional<QRect> stored =
      ProfileInt(f.strProfile, "x") == -99999
          ? std::nullopt
          : std::optional(QRect(ProfileInt(f.strProfile, "x"), ProfileInt(f.strProfile, "y"),
                                ProfileInt(f.strProfile, "w"), ProfileInt(f.strProfile, "h")));
  EXPECT_EQ(stored, GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlotPlacementStored,
                         testing::Values(StoredRow{"Inside", QRect(50, 60, 300, 200), QRect(50, 60, 300, 200)},
                                         StoredRow{"WiderThanTheScreen", QRect(50, 60, 3000, 500),
                                                   QRect(0, 60, 1024, 500)},
                                         StoredRow{"OffTheScreen", QRect(5000, 60, 300, 200), std::nullopt}),
                         RowName());

// The calculator waits for the close, in which the plot thread writes.
TEST(PlotPlacement, ACloseEndsWhenTheProfilesLockCannotBeHad) {
  CPlotWindowFixture f;
  // A directory occupies the lock file's path, so no lock file can be created there.
  ASSERT_TRUE(QDir().mkpath(f.strProfile + QStringLiteral(".lock")));
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  FindSurface()->setGeometry(120, 90, 420, 260);
  f.Close();
  EXPECT_EQ(f.owner.m_nEnded, 1);
  EXPECT_FALSE(QFile::exists(f.strProfile));
}

TEST(PlotPlacement, AWindowThatWasMaximizedSavesNothing) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  CPlotSurface* surface = FindSurface();
  surface->showMaximized();
  ASSERT_TRUE(WaitFor([surface] { return surface->isMaximized(); }));
  surface->showNormal();
  // An ordinary rectangle on the screen, so only the earlier maximizing can account for the
  // missing keys.
  surface->setGeometry(50, 60, 300, 200);
  f.Close();
  EXPECT_EQ(ProfileInt(f.strProfile, "x"), -99999);
}

// Under ASan this finds any window, thread or curve left behind.
TEST(PlotThreadCycles, AThousandOpenAddCloseCycles) {
  CPlotWindowFixture f;
  for (int i = 0; i < 1000; ++i) {
    f.owner.m_nEnded = 0;
    // There is no wait for the window to show, so the add and the close may reach it while it is
    // still coming up.
    ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -1, 1, 0x00FF00)), nullptr) << i;
    std::unique_ptr<CDrawPlot> second = MakeProgramPlot("y=-x", -1, 1, 0x00FFFF);
    ASSERT_TRUE(f.handle->AddPlot(second)) << i;
    f.Close();
    ASSERT_EQ(f.owner.m_nEnded, 1) << i;
    // Drops this cycle's handle before the next window opens.
    f.handle.reset();
  }
}

}  // namespace
