#include <limits>
#include <thread>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "framework/gdi/dc.h"
#include "plot_data/program_plot.h"
#include "tests/support/fixed_plot.h"
#include "tests/support/image_pixels.h"
#include "tests/support/view_fixture.h"

namespace {

constexpr COLORREF kGrid = 0xC0C0C0;
constexpr COLORREF kBack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A 600 x 300 view showing the range, painted as the screen paints it.
struct CPaintedView : CViewFixture {
  explicit CPaintedView(CXYRect range, qreal ratio = 1.0) : image(MakeImage(600, 300, 0x123456, ratio)) {
    view.SetRange(range);
  }
  void Paint(const QRect& update = QRect()) {
    CDC dc(image, update);
    view.Paint(dc);
  }
  void Add(std::initializer_list<CXYPoint> points, COLORREF color = kRed) {
    std::unique_ptr<CDrawPlot> plot = MakeFixed(points, color);
    doc.AddPlot(plot);
  }
  [[nodiscard]] COLORREF At(int x, int y) const { return PixelAt(image, x, y); }
  // Pixels of the colour in a rectangle of device pixels.
  [[nodiscard]] int Count(const QRect& r, COLORREF color) const {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) n += At(x, y) == color ? 1 : 0;
    }
    return n;
  }
  // The bounding box of the pixels that are neither background nor grid
  // line inside r: the label ink, which is grid-coloured too, so r must
  // avoid grid lines.
  [[nodiscard]] QRect Ink(const QRect& r) const {
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if (At(x, y) != kBack) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }
  QImage image;
};

constexpr CXYRect kSymmetric{-10.2, -10.2, 10.2, 10.2};

TEST(DrawGrid, DottedGridAndSolidAxesInLightGreyOnBlack) {
  CPaintedView p(kSymmetric);
  p.Paint();
  const int x0 = p.PixelX(0);
  const int y0 = p.PixelY(0);
  const int x4 = p.PixelX(4);
  const int y4 = p.PixelY(4);
  // Axes: solid over the rows and columns that carry no label.
  EXPECT_EQ(p.Count(QRect(x0, 0, 1, y0 - 2), kGrid), y0 - 2);
  EXPECT_EQ(p.Count(QRect(0, y0, x0 - 20, 1), kGrid), x0 - 20);
  // Grid lines: three pixels on, three off, from the top and from the left.
  for (int y = 0; y < 60; ++y) EXPECT_EQ(p.At(x4, y), y % 6 < 3 ? kGrid : kBack) << y;
  for (int x = 0; x < 60; ++x) EXPECT_EQ(p.At(x, y4), x % 6 < 3 ? kGrid : kBack) << x;
  // Between the lines: background.
  EXPECT_EQ(p.At((p.PixelX(6) + p.PixelX(8)) / 2, (p.PixelY(6) + p.PixelY(8)) / 2), kBack);
  EXPECT_EQ(p.Count(p.image.rect(), 0x123456), 0);
}

TEST(DrawGrid, LabelsHangRightOfAndBelowTheirLines) {
  CPaintedView p(kSymmetric);
  p.Paint();
  const int x0 = p.PixelX(0);
  const int y0 = p.PixelY(0);
  const int x2 = p.PixelX(2);
  const int yMinus2 = p.PixelY(-2);
  // The origin carries one label, 0, in the cell right of and below it.
  const QRect origin = p.Ink(QRect(x0 + 1, y0 + 1, x2 - x0 - 2, yMinus2 - y0 - 2));
  ASSERT_FALSE(origin.isEmpty());
  EXPECT_LE(origin.left(), x0 + 3);
  EXPECT_LE(origin.top(), y0 + 4);
  // x labels hang under the x axis: nothing above it in the same cell.
  const int xMinus4 = p.PixelX(-4);
  const int y2 = p.PixelY(2);
  EXPECT_FALSE(p.Ink(QRect(xMinus4 + 1, y0 + 1, p.PixelX(-2) - xMinus4 - 2, yMinus2 - y0 - 2)).isEmpty());
  EXPECT_TRUE(p.Ink(QRect(xMinus4 + 1, y2 + 1, p.PixelX(-2) - xMinus4 - 2, y0 - y2 - 2)).isEmpty());
  // y labels stand right of the y axis: nothing left of it.
  const int y6 = p.PixelY(6);
  EXPECT_FALSE(p.Ink(QRect(x0 + 1, y6 + 1, x2 - x0 - 2, p.PixelY(4) - y6 - 2)).isEmpty());
  EXPECT_TRUE(p.Ink(QRect(p.PixelX(-2) + 1, y6 + 1, x0 - p.PixelX(-2) - 2, p.PixelY(4) - y6 - 2)).isEmpty());
}

TEST(DrawGrid, LabelRowCarriesNoYLabel) {
  CPaintedView p({-2.04, -0.04, 2.04, 4.04});
  p.Paint();
  ASSERT_DOUBLE_EQ(p.view.GetLabelY(), 0.4);
  const int x0 = p.PixelX(0);
  const int y04 = p.PixelY(0.4);
  const int y08 = p.PixelY(0.8);
  const QRect cell(x0 + 1, y04 + 1, p.PixelX(0.4) - x0 - 2, p.PixelY(0) - y04 - 2);
  // Only the x label "0" is written there, not the y label "0.4".
  CDC measure(p.image);
  measure.SetMapMode(MM_HIENGLISH);
  measure.SelectObject(const_cast<CFont*>(&p.view.GetLabelFont()));
  const int zeroWidth = measure.LPtoDP(measure.GetTextExtent("0")).cx;
  const QRect ink = p.Ink(cell);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_LE(ink.width(), zeroWidth);
  // The y label 0.8 stands right of the y axis above its line's crossing.
  EXPECT_FALSE(p.Ink(QRect(x0 + 1, y08 + 1, p.PixelX(0.4) - x0 - 2, y04 - y08 - 2)).isEmpty());
}

TEST(DrawGrid, NoVerticalAxisWhenZeroIsOutside) {
  CPaintedView p({2, -1, 9, 1});
  p.Paint();
  // Every vertical line is dotted; the y labels stand right of x = 2.
  for (int t = 2; t <= 8; ++t) EXPECT_EQ(p.At(p.PixelX(t), 3), kBack) << t;
  const int x2 = p.PixelX(2);
  EXPECT_FALSE(
      p.Ink(QRect(x2 + 1, p.PixelY(0.8) + 1, p.PixelX(3) - x2 - 2, p.PixelY(0.6) - p.PixelY(0.8) - 2)).isEmpty());
}

TEST(DrawPlots, InvalidPointLeavesAGapOfTwoSegments) {
  CPaintedView p(kSymmetric);
  p.Add({{-5, 1}, {-3, 1}, {-1, 1}, {0, kNaN}, {1, 1}, {3, 1}, {5, 1}});
  p.Paint();
  const int y = p.PixelY(1);
  EXPECT_EQ(p.Count(QRect(p.PixelX(-5), y, p.PixelX(-1) - p.PixelX(-5), 1), kRed), p.PixelX(-1) - p.PixelX(-5));
  EXPECT_EQ(p.Count(QRect(p.PixelX(-1) + 1, y, p.PixelX(1) - p.PixelX(-1) - 2, 1), kRed), 0);
  EXPECT_EQ(p.Count(QRect(p.PixelX(1), y, p.PixelX(5) - p.PixelX(1), 1), kRed), p.PixelX(5) - p.PixelX(1));
}

TEST(DrawPlots, SegmentsLeavingTheViewAreDrawnButNotThoseOutside) {
  CPaintedView p(kSymmetric);
  p.Add({{-20, 5}, {20, 5}});                              // both ends outside: not drawn
  p.Add({{-20, -5}, {0, -5}, {20, -5}});                   // leaves and comes back: drawn
  p.Add({{-8, 20}, {-8, 40}, {-6, 40}, {-6, 7}}, kGreen);  // only the last segment enters
  p.Paint();
  EXPECT_EQ(p.Count(QRect(0, p.PixelY(5), 600, 1), kRed), 0);
  EXPECT_EQ(p.Count(QRect(0, p.PixelY(-5), 600, 1), kRed), 600);
  EXPECT_EQ(p.Count(QRect(p.PixelX(-8), 0, 1, 300), kGreen), 0);
  EXPECT_EQ(p.Count(QRect(p.PixelX(-6), 0, 1, p.PixelY(7)), kGreen), p.PixelY(7));
}

TEST(DrawPlots, LaterCurvesAreDrawnOverEarlierOnes) {
  CPaintedView p(kSymmetric);
  p.Add({{-5, 1}, {5, 1}}, kRed);
  p.Add({{-5, 1}, {5, 1}}, kGreen);
  p.Paint();
  EXPECT_EQ(p.At(p.PixelX(0) + 5, p.PixelY(1)), kGreen);
}

TEST(DrawPlots, HugeCoordinatesDrawTowardsTheEdge) {
  CPaintedView p(kSymmetric);
  p.Add({{-5, 3}, {1e300, 3}});
  p.Paint();
  EXPECT_EQ(p.Count(QRect(p.PixelX(-5), p.PixelY(3), 600 - p.PixelX(-5), 1), kRed), 600 - p.PixelX(-5));
}

// A range of subnormal height is widened until it can be scaled: the grid,
// the labels and the curve across it all show.
TEST(Paint, RangeOfSubnormalHeightShowsGridAndCurve) {
  CPaintedView p({0, 0, 1, 1e-310});
  p.Add({{0, 5e-311}, {1, 5e-311}});
  p.Paint();
  EXPECT_GT(p.Count(p.image.rect(), kGrid), 600);
  const int row = p.PixelY(5e-311);
  EXPECT_EQ(p.Count(QRect(0, row, 600, 1), kRed), 600);
}

TEST(Paint, PartialRepaintOfAStrip) {
  CPaintedView full(kSymmetric);
  full.Add({{-5, 3}, {5, 3}});               // crosses the strip, both ends outside
  full.Add({{-5, -3}, {0.3, -3}, {5, -3}});  // has an end inside the strip
  full.Paint();
  CPaintedView strip(kSymmetric);
  strip.Add({{-5, 3}, {5, 3}});
  strip.Add({{-5, -3}, {0.3, -3}, {5, -3}});
  const QRect area(280, 0, 40, 300);
  strip.Paint(area);
  const int crossing = strip.PixelY(3);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 600; ++x) {
      if (!area.contains(x, y)) {
        ASSERT_EQ(strip.At(x, y), 0x123456U) << x << "," << y;
      } else if (y != crossing) {
        ASSERT_EQ(strip.At(x, y), full.At(x, y)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(strip.Count(QRect(280, crossing, 40, 1), kRed), 0);
  EXPECT_EQ(full.Count(QRect(280, crossing, 40, 1), kRed), 40);
  EXPECT_EQ(strip.Count(QRect(280, strip.PixelY(-3), 40, 1), kRed), 40);
}

TEST(Paint, PixelRatioTwoDoublesEveryPixel) {
  CPaintedView one(kSymmetric);
  one.Add({{-5, 1}, {5, 4}});
  one.Paint();
  CPaintedView two(kSymmetric, 2.0);
  two.Add({{-5, 1}, {5, 4}});
  two.Paint();
  // Grid and curve are the same pixels, each as a 2 x 2 block; text is
  // drawn finer and left out.
  const int x0 = one.PixelX(0);
  const int y0 = one.PixelY(0);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 600; ++x) {
      if ((x > x0 && x < x0 + 30) || (y > y0 && y < y0 + 20)) continue;
      const COLORREF c = one.At(x, y);
      ASSERT_EQ(two.At(2 * x, 2 * y), c) << x << "," << y;
      ASSERT_EQ(two.At(2 * x + 1, 2 * y + 1), c) << x << "," << y;
    }
  }
}

TEST(Paint, ViewWithoutAreaPaintsNoGrid) {
  CPlotDoc doc;
  CPlotView view;
  view.SetDocument(&doc);
  std::unique_ptr<CDrawPlot> plot = MakeFixed({{0, 0}, {1, 1}});
  doc.AddPlot(plot);
  view.OnCreate({0, 0, 96, 96});
  view.SetRange(kSymmetric);
  QImage image = MakeImage(20, 20, 0x123456);
  {
    CDC dc(image);
    view.OnPrepareDC(dc);
    view.OnDraw(dc);
  }
  EXPECT_EQ(PixelAt(image, 10, 10), 0x123456U);
}

TEST(Paint, FailedPointsOfAProgramDrawWithoutFaults) {
  CPaintedView p(kSymmetric);
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "r=1/t", RADIX_DEC, false));
  // t = 0 fails: (0, +inf) in polar form turns into (inf, 0 * inf).
  std::unique_ptr<CDrawPlot> polar = std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = "t",
                                                                                            .m_strAbscissa = "t",
                                                                                            .m_strOrdinate = "r",
                                                                                            .m_dUpper = 6,
                                                                                            .m_bPolar = true,
                                                                                            .m_crColor = kRed});
  p.doc.AddPlot(polar);
  p.view.OnInitialUpdate();
  p.Paint();
  EXPECT_GT(p.Count(p.image.rect(), kRed), 0);
}

TEST(Paint, AnotherThreadPaintsTheSameImage) {
  const auto render = [] {
    CPaintedView p(kSymmetric);
    p.Add({{-5, 1}, {0, kNaN}, {3, -4}, {5, 6}});
    p.Paint();
    return p.image;
  };
  const QImage here = render();
  QImage there;
  std::thread plotThread([&] { there = render(); });
  plotThread.join();
  EXPECT_EQ(there, here);
}

struct PrintCase {
  const char* name;
  int numColors;
  COLORREF curve;
};

class PrintedPage : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintedPage, KeepsPaperAndColoursCurvesByThePrinter) {
  CPaintedView p(kSymmetric);
  p.Add({{-5, 1}, {5, 1}});
  p.image.fill(Qt::white);
  {
    CDC dc(p.image);
    dc.SetPrinting(true);
    dc.SetNumColors(GetParam().numColors);
    p.view.OnPrepareDC(dc);
    p.view.OnDraw(dc);
  }
  EXPECT_EQ(p.At(p.PixelX(0) + 5, p.PixelY(1)), GetParam().curve);
  EXPECT_EQ(p.At(p.PixelX(3), p.PixelY(4) + 1), 0xFFFFFFU);  // no background fill
  EXPECT_EQ(p.At(p.PixelX(0), 5), kGrid);                    // grid keeps its grey
  const int x0 = p.PixelX(0);
  const int y0 = p.PixelY(0);
  EXPECT_GT(p.Count(QRect(x0 + 1, y0 + 1, p.PixelX(2) - x0 - 2, p.PixelY(-2) - y0 - 2), kBack), 0);  // black labels
}

INSTANTIATE_TEST_SUITE_P(Printers, PrintedPage,
                         ::testing::Values(PrintCase{"monochrome_black", 2, kBack}, PrintCase{"colour", 256, kRed},
                                           PrintCase{"true_colour", -1, kRed}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
