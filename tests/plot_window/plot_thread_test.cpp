/*
 * Runs a plot window through its life while the test thread watches: it opens with a green
 * parabola, gets a yellow line, closes, and is then offered one more curve. Drawing is judged by
 * counting pixels of a colour in the surface's image, and since an added curve shows up some time
 * after AddPlot returns, the test polls for it.
 */
#include <QImage>
#include <atomic>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "tests/plot_window/fixed_plot.h"
#include "tests/plot_window/plot_window_fixture.h"
#include "tests/plot_window/program_plots.h"

namespace {

constexpr COLORREF kGreen = 0x00FF00;
// COLORREF keeps red in the low byte, so this is the colour counted below as qRgb(255, 255, 0).
constexpr COLORREF kYellow = 0x00FFFF;

int CountColor(const QImage& image, QRgb rgb) {
  int n = 0;
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) n += (line[x] & 0xFFFFFF) == (rgb & 0xFFFFFF) ? 1 : 0;
  }
  return n;
}

TEST(PlotThread, ShowsTheCurveAddsAnotherAndEndsWithItsMessage) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  CPlotSurface* surface = FindSurface();
  EXPECT_EQ(surface->windowTitle(), QStringLiteral("Orvantis Plotter"));
  EXPECT_GT(CountColor(surface->GetImage(), qRgb(0, 255, 0)), 100);
  EXPECT_GT(CountColor(surface->GetImage(), qRgb(0xC0, 0xC0, 0xC0)), 100);

  std::unique_ptr<CDrawPlot> second = MakeProgramPlot("y=x", -2, 2, kYellow);
  ASSERT_TRUE(f.handle->AddPlot(second));
  ASSERT_TRUE(WaitFor([] { return CountColor(FindSurface()->GetImage(), qRgb(255, 255, 0)) > 100; }));
  f.Close();
  EXPECT_EQ(f.owner.m_nEnded, 1);
  EXPECT_NE(f.owner.m_pEndedThread, nullptr);
  // Once the window has closed, AddPlot returns false and the curve stays with the caller.
  std::unique_ptr<CDrawPlot> late = MakeProgramPlot("y=1", -2, 2, kYellow);
  EXPECT_FALSE(f.handle->AddPlot(late));
  EXPECT_NE(late, nullptr);
}

}  // namespace
