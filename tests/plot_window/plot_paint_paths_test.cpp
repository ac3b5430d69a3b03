// A repaint that writes pixels straight into the image (erase, lines and
// labels) sets every pixel as the same repaint through a painter that the
// context does not own, which fills each run and draws each label with the
// painter.

#include <QPainter>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"
#include "tests/support/program_plots.h"
#include "tests/support/view_fixture.h"

namespace {

struct PaintCase {
  const char* name;
  int width;
  int height;
  qreal ratio;
  QRect update = {};                  // empty for the whole view
  std::optional<CXYRect> range = {};  // else fitted to the curves
};

class PaintPaths : public ::testing::TestWithParam<PaintCase> {};

// Steep and shallow, rising and falling curves, a circle, a dotted and a
// wide one over the grid and its labels.
TEST_P(PaintPaths, DirectPixelsAreThoseOfThePainter) {
  const PaintCase& c = GetParam();
  CViewFixture f(c.width, c.height);
  constexpr COLORREF kColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};
  for (int k = 1; k <= 6; ++k) {
    std::unique_ptr<CDrawPlot> plot =
        MakeProgramPlot("y=sin(" + std::to_string(k) + "*x)*" + std::to_string(k), -10, 10, kColors[k - 1]);
    f.doc.AddPlot(plot);
  }
  std::unique_ptr<CDrawPlot> dotted = MakeProgramPlot("y=x^3/100", -10, 10, 0x808080);
  dotted->m_nPenStyle = PS_DOT;
  f.doc.AddPlot(dotted);
  // Breaks where the curves are invalid, and ends far outside.
  std::unique_ptr<CDrawPlot> broken = MakeProgramPlot("y=sqrt(x)*3", -10, 10, 0x80FF80);
  f.doc.AddPlot(broken);
  std::unique_ptr<CDrawPlot> pole = MakeProgramPlot("y=1/(x-1)", -10, 10, 0xFF8080);
  f.doc.AddPlot(pole);
  std::unique_ptr<CDrawPlot> wide = MakeProgramPlot("y=4-x^2/10", -10, 10, 0xFFFFFF);
  wide->m_nPenWidth = 3;
  f.doc.AddPlot(wide);
  f.view.OnInitialUpdate();
  if (c.range) f.view.SetRange(*c.range);

  QImage direct = MakeImage(c.width, c.height, 0x123456, c.ratio);
  {
    CDC dc(direct, c.update);
    f.view.Paint(dc);
  }
  QImage painted = MakeImage(c.width, c.height, 0x123456, c.ratio);
  {
    QPainter painter(&painted);
    if (!c.update.isEmpty()) painter.setClipRect(c.update);
    CDC dc(painter);
    f.view.Paint(dc);
  }
  ASSERT_EQ(direct.size(), painted.size());
  for (int y = 0; y < direct.height(); ++y) {
    for (int x = 0; x < direct.width(); ++x) {
      ASSERT_EQ(PixelAt(direct, x, y), PixelAt(painted, x, y)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PaintPaths,
    ::testing::Values(PaintCase{"w640x480", 640, 480, 1.0}, PaintCase{"w1920x1080", 1920, 1080, 1.0},
                      PaintCase{"w3840x2160", 3840, 2160, 1.0}, PaintCase{"tall_300x900", 300, 900, 1.0},
                      PaintCase{"w640x480_ratio_2", 640, 480, 2.0}, PaintCase{"w500x400_ratio_1_5", 500, 400, 1.5},
                      PaintCase{"strip_of_640x480", 640, 480, 1.0, {150, 40, 230, 110}},
                      PaintCase{"strip_of_640x480_ratio_2", 640, 480, 2.0, {150, 40, 230, 110}},
                      // Curves through the edges, axes and labels outside or at an edge.
                      PaintCase{"zoomed_in_1920x1080", 1920, 1080, 1.0, {}, CXYRect{1.3, 0.7, 2.9, 1.6}},
                      PaintCase{"axes_off_800x600", 800, 600, 1.0, {}, CXYRect{3, 2, 9, 7}},
                      PaintCase{"wide_range_3840x2160", 3840, 2160, 1.0, {}, CXYRect{-300, -40, 250, 60}},
                      PaintCase{"flat_strip_1000x120", 1000, 120, 1.0, {}, CXYRect{-10, -0.5, 10, 0.5}},
                      PaintCase{"zoomed_in_ratio_2", 640, 480, 2.0, {}, CXYRect{-1.5, -2, 0.5, 3}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
