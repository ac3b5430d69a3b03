// The screen picture is the view's repaint alone: its erase sets every
// pixel, so nothing of the image's memory before shows through.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "plot_window/frame/plot_render.h"
#include "tests/support/image_pixels.h"
#include "tests/support/program_plots.h"
#include "tests/support/view_fixture.h"

namespace {

struct ScreenCase {
  const char* name;
  int width;
  int height;
  qreal ratio;
};

class ScreenPicture : public ::testing::TestWithParam<ScreenCase> {};

// The device pixels of the picture, filled with a colour the view never
// draws, then painted as the picture is.
QImage PaintedOver(CPlotView& view, const ScreenCase& c, COLORREF fill) {
  // Each side is rounded on its own: 333x211 at 1.25 is 416.25x263.75 and becomes 416x264.
  QImage image = MakeImage(static_cast<int>(std::lround(c.width * c.ratio)),
                           static_cast<int>(std::lround(c.height * c.ratio)), fill);
  // QImage keeps its resolution in whole dots per metre: a ratio of 1.25 gives 120 dpi, and 120 /
  // 0.0254 is stored as 4724.
  const auto dpi = static_cast<double>(std::lround(96 * c.ratio));
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  CDC dc(image);
  view.Paint(dc);
  return image;
}

TEST_P(ScreenPicture, IsTheRepaintOverAnyImage) {
  const ScreenCase& c = GetParam();
  CViewFixture f(c.width, c.height);
  constexpr COLORREF kColors[] = {0x0000FF, 0x00FF00, 0xFF0000};
  for (int k = 1; k <= 3; ++k) {
    std::unique_ptr<CDrawPlot> plot =
        MakeProgramPlot("y=sin(" + std::to_string(k) + "*x)*" + std::to_string(k), -10, 10, kColors[k - 1]);
    f.doc.AddPlot(plot);
  }
  f.view.OnInitialUpdate();
  constexpr COLORREF kNeverDrawn = 0x123456;
  const QImage over = PaintedOver(f.view, c, kNeverDrawn);
  const QImage picture = RenderScreen(f.view, {c.width, c.height}, c.ratio, 96);
  // QImage::size counts device pixels whatever the ratio, and the loops below index both images by
  // one size, so a mismatch has to end the test here.
  ASSERT_EQ(picture.size(), over.size());
  EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
  for (int y = 0; y < over.height(); ++y) {
    for (int x = 0; x < over.width(); ++x) {
      // A pixel still in the fill colour was missed by the repaint. Both checks are fatal, so a
      // wrong picture stops at its first bad pixel instead of reporting up to 8294400 of them at
      // 3840x2160.
      ASSERT_NE(PixelAt(over, x, y), kNeverDrawn) << x << "," << y;
      ASSERT_EQ(PixelAt(picture, x, y), PixelAt(over, x, y)) << x << "," << y;
    }
  }
}

// The row's name becomes part of the test's name, where googletest takes only letters, digits and
// underscores, so 1.25 is written 1_25.
INSTANTIATE_TEST_SUITE_P(
    Windows, ScreenPicture,
    ::testing::Values(ScreenCase{"w640x480", 640, 480, 1.0}, ScreenCase{"w3840x2160", 3840, 2160, 1.0},
                      ScreenCase{"odd_333x211", 333, 211, 1.0}, ScreenCase{"tall_300x900", 300, 900, 1.0},
                      ScreenCase{"w640x480_ratio_2", 640, 480, 2.0}, ScreenCase{"w333x211_ratio_1_25", 333, 211, 1.25},
                      ScreenCase{"w500x400_ratio_1_5", 500, 400, 1.5}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
