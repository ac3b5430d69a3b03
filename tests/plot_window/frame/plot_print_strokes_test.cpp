#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "framework/gdi/pen.h"
#include "plot_data/program_plot.h"
#include "plot_data/sample_watch.h"
#include "plot_window/frame/plot_render.h"
#include "tests/support/view_fixture.h"

namespace {

class CGoOn final : public CSampleWatch {
 public:
  [[nodiscard]] bool Continue(double) override { return true; }
};

struct StrokeCase {
  const char* name;
  const char* text;
  double lower;
  double upper;
  bool polar = false;
  int width = 1;
  int style = PS_SOLID;
};

// Curves that meet the page's edges, turn sharply, break at faults and
// gaps, with one-dot, wide, even and patterned pens.
const StrokeCase kCases[] = {
    {.name = "one_dot", .text = "y=2*sin(3*x)", .lower = -3, .upper = 3},
    {.name = "steep_off_the_page", .text = "y=x*x*x", .lower = -3, .upper = 3},
    {.name = "zigzag", .text = "y=abs(x*9-int(x*9))*2", .lower = -3, .upper = 3},
    {.name = "dotted", .text = "y=x*x-2", .lower = -3, .upper = 3, .style = PS_DOT},
    {.name = "dash_dot", .text = "y=cos(2*x)", .lower = -3, .upper = 3, .style = PS_DASHDOT},
    {.name = "wide_odd", .text = "y=2*cos(4*x)", .lower = -3, .upper = 3, .width = 5},
    {.name = "wide_even", .text = "y=abs(x*4-int(x*4))*3", .lower = -3, .upper = 3, .width = 4},
    {.name = "wide_dotted", .text = "y=sin(5*x)", .lower = -3, .upper = 3, .width = 3, .style = PS_DOT},
    {.name = "polar", .text = "r=1+sin(7*t)*2", .lower = 0, .upper = 6.3, .polar = true},
    {.name = "broken_by_a_gap", .text = "y=sqrt(x*x-1)", .lower = -3, .upper = 3},
    {.name = "broken_by_faults", .text = "y=1/sin(2*x)", .lower = -3, .upper = 3, .width = 2},
};

std::unique_ptr<CDrawPlot> MakeCurve(const StrokeCase& c) {
  CProgram program;
  CParser parser;
  if (!parser.Parse(program, c.text, RADIX_DEC, false)) return nullptr;
  const std::string run = c.polar ? "t" : "x";
  return std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = run,
                                                                .m_strAbscissa = run,
                                                                .m_strOrdinate = c.polar ? "r" : "y",
                                                                .m_dLower = c.lower,
                                                                .m_dUpper = c.upper,
                                                                .m_bPolar = c.polar,
                                                                .m_crColor = 0x0000C0,
                                                                .m_nPenWidth = c.width,
                                                                .m_nPenStyle = c.style});
}

// One curve over the grid on a letter page at 600 dpi.
struct CStrokeFixture : CViewFixture {
  explicit CStrokeFixture(const StrokeCase& c) : CViewFixture(800, 600) {
    std::unique_ptr<CDrawPlot> plot = MakeCurve(c);
    if (plot != nullptr) doc.AddPlot(plot);
    view.OnInitialUpdate();
    view.SetRange({-3, -3, 3, 3});
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
  }

  // The page printed with the strokes, inside the margins, as poppler sets
  // its dots at the printer's resolution in grey without smoothing: what a
  // printer prints.
  [[nodiscard]] QImage Page(LineStrokes strokes, const QString& name) {
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    printer.setOutputFileName(pdf);
    if (PrintPlotPage(view, printer, goOn, strokes) != PrintResult::Printed) return {};
    const QString base = dir.filePath(name);
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"), QStringLiteral("-aa"),
                       QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-x"),
                       QStringLiteral("600"), QStringLiteral("-y"), QStringLiteral("600"), QStringLiteral("-W"),
                       QStringLiteral("3900"), QStringLiteral("-H"), QStringLiteral("5400"),
                       QStringLiteral("-singlefile"), pdf, base});
    // A page at 600 dpi is larger than Qt reads by default.
    QImageReader::setAllocationLimit(0);
    return QImageReader(base + QStringLiteral(".pgm")).read();
  }

  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  CGoOn goOn;
};

bool IsInked(const QImage& page, int x, int y) { return page.constScanLine(y)[x] < 128; }

// Whether a dot of both pages that is inked touches the dot.
bool TouchesCommonInk(const QImage& a, const QImage& b, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= a.width() || ny >= a.height() || (dx == 0 && dy == 0)) continue;
      if (IsInked(a, nx, ny) && IsInked(b, nx, ny)) return true;
    }
  }
  return false;
}

struct Difference {
  int inked = 0;     // dots the reference page inks
  int differ = 0;    // dots inked on one page only
  int detached = 0;  // of those, dots that touch no ink of both pages
};

Difference Compare(const QImage& joined, const QImage& separate) {
  Difference d;
  for (int y = 0; y < separate.height(); ++y) {
    for (int x = 0; x < separate.width(); ++x) {
      const bool s = IsInked(separate, x, y);
      d.inked += s ? 1 : 0;
      if (s == IsInked(joined, x, y)) continue;
      ++d.differ;
      d.detached += TouchesCommonInk(joined, separate, x, y) ? 0 : 1;
    }
  }
  return d;
}

bool HasPdftoppm() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

// A curve's lines joined into one path print the page of the same lines
// stroked one by one, but for dots at the edges: a one-dot pen's bevels
// fill the notches that flat ends leave at corners, and round joins set
// the edge of a wide line a little differently from round ends.
TEST(PlotPrintStrokes, JoinedLinesPrintThePageOfSeparateLines) {
  if (!HasPdftoppm()) GTEST_SKIP() << "SKIPPED LOUDLY: poppler-utils (pdftoppm) is not installed";
  for (const StrokeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CStrokeFixture f(c);
    ASSERT_EQ(f.doc.GetPlots().size(), 1U);
    const QImage separate = f.Page(LineStrokes::Separate, QStringLiteral("separate"));
    const QImage joined = f.Page(LineStrokes::Joined, QStringLiteral("joined"));
    ASSERT_FALSE(separate.isNull());
    ASSERT_EQ(joined.size(), separate.size());
    const Difference d = Compare(joined, separate);
    EXPECT_GT(d.inked, 20000);
    // Dots the shapes of a corner or a round end set differently, each next
    // to ink both pages have: nothing appears or goes away elsewhere.
    EXPECT_EQ(d.detached, 0);
    EXPECT_LE(d.differ, d.inked / 25) << d.differ << " of " << d.inked;
  }
}

}  // namespace
