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
  std::optional<QRect> placement;
};

class PlotPlacement : public testing::TestWithParam<PlacementRow> {};

TEST_P(PlotPlacement, IsUsedWhenStoredAndTouchingTheScreen) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().profile);
  }
  const CProfile profile(path);
  EXPECT_EQ(ReadPlotPlacement(profile, QSize(1024, 768)), GetParam().placement);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlotPlacement,
    testing::Values(PlacementRow{"NoSection", "[window]\nx=5\n", std::nullopt},
                    PlacementRow{"OnScreen", "[plot]\nx=10\ny=20\nw=300\nh=200\n", QRect(10, 20, 300, 200)},
                    PlacementRow{"ReachesInFromTheLeft", "[plot]\nx=-300\ny=0\nw=400\nh=200\n", QRect(-300, 0, 400, 200)},
                    PlacementRow{"EndsAtTheLeftEdge", "[plot]\nx=-400\ny=0\nw=400\nh=200\n", std::nullopt},
                    PlacementRow{"RightOfTheScreen", "[plot]\nx=5000\ny=0\nw=400\nh=200\n", std::nullopt},
                    PlacementRow{"BelowTheScreen", "[plot]\nx=0\ny=768\nw=400\nh=200\n", std::nullopt},
                    PlacementRow{"AKeyIsMissing", "[plot]\nx=10\ny=20\nw=300\n", std::nullopt},
                    PlacementRow{"AValueIsJunk", "[plot]\nx=10\ny=twenty\nw=300\nh=200\n", std::nullopt}),
    RowName());

int ProfileInt(const QString& path, const char* key) {
  return CProfile(path).GetInt("plot", key, -99999);
}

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

  f.owner.m_nEnded = 0;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  EXPECT_EQ(FindSurface()->frameGeometry(), window);
  f.Close();
}

TEST(PlotPlacement, AWindowThatWasMaximizedSavesNothing) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x", -1, 1, 0x00FF00)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  CPlotSurface* surface = FindSurface();
  surface->showMaximized();
  ASSERT_TRUE(WaitFor([surface] { return surface->isMaximized(); }));
  surface->showNormal();
  surface->setGeometry(50, 60, 300, 200);
  f.Close();
  EXPECT_EQ(ProfileInt(f.strProfile, "x"), -99999);
}

// Under ASan this finds any window, thread or curve left behind.
TEST(PlotThreadCycles, AThousandOpenAddCloseCycles) {
  CPlotWindowFixture f;
  for (int i = 0; i < 1000; ++i) {
    f.owner.m_nEnded = 0;
    ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -1, 1, 0x00FF00)), nullptr) << i;
    std::unique_ptr<CDrawPlot> second = MakeProgramPlot("y=-x", -1, 1, 0x00FFFF);
    ASSERT_TRUE(f.handle->AddPlot(second)) << i;
    f.Close();
    ASSERT_EQ(f.owner.m_nEnded, 1) << i;
    f.handle.reset();
  }
}

}  // namespace
