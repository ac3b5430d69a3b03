#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <vector>

#include <gtest/gtest.h>

#include "plot_window/frame/pdf_check.h"
#include "plot_window/frame/plot_render.h"
#include "tests/plot_window/frame/unwritable_targets.h"
#include "tests/support/fixed_plot.h"
#include "tests/support/view_fixture.h"

namespace {

constexpr COLORREF kRed = 0x0000FF;

// A curve that records the sample size of every sampling and asks the
// watch once, halfway.
class CRecordingPlot : public CFixedPlot {
 public:
  CRecordingPlot() : CFixedPlot({{-2, 4}, {-1, 1}, {0, 0}, {1, 1}, {2, 4}}, kRed) {}
  bool Calc(CXYRect view, int size, CSampleWatch* pWatch = nullptr) override {
    m_sizes.push_back(size);
    if (pWatch != nullptr && !pWatch->Continue(0.5)) return false;
    return CFixedPlot::Calc(view, size, pWatch);
  }
  std::vector<int> m_sizes;
};

// Lets a sampling go on until the part done reaches the stop.
class CStopAt final : public CSampleWatch {
 public:
  explicit CStopAt(double dStop = 2.0) : m_dStop(dStop) {}
  [[nodiscard]] bool Continue(double dDone) override {
    ++m_nAsked;
    return dDone < m_dStop;
  }
  int m_nAsked = 0;

 private:
  double m_dStop;
};

// A 600 x 300 view of y = x^2 on a letter page at 300 dpi without margins
// of its own: the area inside one inch is 6.5 x 9 inches.
struct CPrintFixture : CViewFixture {
  CPrintFixture() {
    auto owned = std::make_unique<CRecordingPlot>();
    plot = owned.get();
    std::unique_ptr<CDrawPlot> added = std::move(owned);
    doc.AddPlot(added);
    view.OnInitialUpdate();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("plot.pdf")));
    printer.setResolution(300);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
  }

  // The page as pixels at 30 dpi, from poppler, thin lines kept whole.
  [[nodiscard]] QImage PageImage() const {
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-aa"), QStringLiteral("no"),
                       QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), printer.outputFileName(), base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  }
  // Something at the output file's place before the print.
  [[nodiscard]] bool WriteOlderPage() const {
    QFile old(printer.outputFileName());
    return old.open(QIODevice::WriteOnly) && old.write("an older page") > 0;
  }
  [[nodiscard]] QString PageText() const {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {printer.outputFileName(), QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
  }

  QTemporaryDir dir;
  QPrinter printer{QPrinter::HighResolution};
  CRecordingPlot* plot = nullptr;
  CStopAt goOn;
};

bool HasPoppler() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

bool IsRedish(QRgb c) { return qRed(c) > 160 && qGreen(c) < 100 && qBlue(c) < 100; }

TEST(PlotPrint, OnePageInsideOneInchMarginsWithLabelsAndTheCurve) {
  if (!HasPoppler()) GTEST_SKIP() << "SKIPPED LOUDLY: poppler-utils (pdftoppm, pdftotext) is not installed";
  CPrintFixture f;
  const CXYRect range = f.view.GetRange();
  f.plot->m_sizes.clear();
  ASSERT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Printed);
  EXPECT_EQ(f.goOn.m_nAsked, 1);

  const QImage page = f.PageImage();
  ASSERT_EQ(page.size(), QSize(255, 330));
  int red = 0;
  int outside = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y);
      red += IsRedish(c) ? 1 : 0;
      const bool inMargin = x < 29 || x > 225 || y < 29 || y > 300;
      outside += inMargin && c != qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(red, 50);
  EXPECT_EQ(outside, 0);
  const QString text = f.PageText();
  for (const char* label : {"-2", "-1.6", "1.2", "2", "4"})
    EXPECT_TRUE(text.contains(QString::fromLatin1(label))) << label;
  EXPECT_EQ(text.count(QStringLiteral("\f")), 1);

  // Sampled at one point per two dots of the page's longer side before the
  // job starts (the page's own sampling finds that done), then back at the
  // screen's density; the range is the screen's throughout.
  EXPECT_EQ(f.plot->m_sizes, (std::vector<int>{2700, 2700, 600}));
  EXPECT_EQ(f.view.GetRange(), range);
}

TEST(PlotPrint, GreyPrintersGetBlackCurves) {
  if (!HasPoppler()) GTEST_SKIP() << "SKIPPED LOUDLY: poppler-utils (pdftoppm, pdftotext) is not installed";
  CPrintFixture f;
  f.printer.setColorMode(QPrinter::GrayScale);
  ASSERT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Printed);
  const QImage page = f.PageImage();
  int red = 0;
  int black = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      red += IsRedish(page.pixel(x, y)) ? 1 : 0;
      black += qGray(page.pixel(x, y)) < 60 ? 1 : 0;
    }
  }
  EXPECT_EQ(red, 0);
  EXPECT_GT(black, 50);
}

TEST(PlotPrint, AJobThatCannotStartLeavesTheScreenState) {
  CPrintFixture f;
  f.printer.setOutputFileName(f.dir.filePath(QStringLiteral("no/such/folder/plot.pdf")));
  const int before = f.view.X(1.5);
  f.plot->m_sizes.clear();
  EXPECT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Failed);
  EXPECT_EQ(f.view.X(1.5), before);
  EXPECT_EQ(f.plot->m_sizes, std::vector<int>{600});
}

// A stopped print starts no job: the file that was there stays as it was,
// nothing else is left beside it, and the screen state comes back.
TEST(PlotPrint, AStoppedPrintLeavesNoFileAndTheScreenState) {
  CPrintFixture f;
  QFile old(f.printer.outputFileName());
  ASSERT_TRUE(f.WriteOlderPage());
  const int before = f.view.X(1.5);
  f.plot->m_sizes.clear();
  CStopAt halfway(0.5);
  EXPECT_EQ(PrintPlotPage(f.view, f.printer, halfway), PrintResult::Stopped);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("an older page"));
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plot.pdf")});
  EXPECT_EQ(f.printer.outputFileName(), f.dir.filePath(QStringLiteral("plot.pdf")));
  EXPECT_EQ(f.view.X(1.5), before);
  EXPECT_EQ(f.plot->m_sizes, (std::vector<int>{2700, 600}));
}

// The page replaces the file in one step; no temporary file stays.
TEST(PlotPrint, APrintedPageReplacesTheFileWhole) {
  CPrintFixture f;
  QFile old(f.printer.outputFileName());
  ASSERT_TRUE(f.WriteOlderPage());
  ASSERT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Printed);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_TRUE(old.readAll().startsWith("%PDF"));
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plot.pdf")});
}

// Places no page can go to, or files that a page cannot replace: the print
// fails, and the target and its folder stay as they were.
TEST(PlotPrint, APageThatCannotBeWrittenOrPlacedFailsAndChangesNothing) {
  for (const CUnwritableTarget& target : kUnwritableTargets) {
    SCOPED_TRACE(target.name);
    CPrintFixture f;
    const QString path = target.make(f.dir);
    f.printer.setOutputFileName(path);
    const CTargetState before(path);
    const CTargetState device(QStringLiteral("/dev/full"));
    EXPECT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Failed);
    EXPECT_TRUE(CTargetState(path) == before);
    EXPECT_TRUE(CTargetState(QStringLiteral("/dev/full")) == device);
    EXPECT_EQ(f.printer.outputFileName(), path);
  }
}

// The disk fills while the page is written: the page cut short is no page,
// and the older page stays under the name.
TEST(PlotPrint, APageCutShortFailsAndLeavesTheOlderPage) {
  CPrintFixture f;
  ASSERT_TRUE(f.WriteOlderPage());
  const CTargetState before(f.printer.outputFileName());
  PrintResult result = PrintResult::Printed;
  {
    const CFileSizeLimit limit(4096);
    result = PrintPlotPage(f.view, f.printer, f.goOn);
  }
  EXPECT_EQ(result, PrintResult::Failed);
  EXPECT_TRUE(CTargetState(f.printer.outputFileName()) == before);
}

// A printed page is whole only with every byte it was written with.
TEST(PlotPrint, APageIsWholeOnlyWithAllItsBytes) {
  CPrintFixture f;
  ASSERT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Printed);
  const QByteArray page = Contents(f.printer.outputFileName());
  const qsizetype xref = page.lastIndexOf("\nxref\n") + 1;
  ASSERT_GT(xref, 0);
  const struct {
    const char* name;
    QByteArray bytes;
    bool bWhole;
  } cases[] = {
      {"the page", page, true},
      {"nothing", QByteArray(), false},
      {"the header only", page.left(9), false},
      {"cut in half", page.left(page.size() / 2), false},
      {"cut before the table", page.left(xref), false},
      {"cut inside the table", page.left(xref + 40), false},
      {"without its last byte", page.left(page.size() - 1), false},
      {"without its end mark", page.left(page.size() - 6), false},
      {"a block lost in the middle", page.left(xref / 2) + page.mid(xref / 2 + 512), false},
      {"a line lost in the table", page.left(xref + 30) + page.mid(xref + 50), false},
      {"more after the end", page + "%%EOF\n", false},
      {"zeros of the same size", QByteArray(page.size(), '\0'), false},
  };
  for (const auto& c : cases) {
    QByteArray bytes = c.bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(IsCompletePdf(buffer), c.bWhole) << c.name;
  }
}

// A link to a file: the page goes to the file, and the link stays.
TEST(PlotPrint, APrintThroughALinkReplacesTheFileItPointsTo) {
  CPrintFixture f;
  ASSERT_TRUE(f.WriteOlderPage());
  const QString file = f.printer.outputFileName();
  const QString link = f.dir.filePath(QStringLiteral("link.pdf"));
  ASSERT_TRUE(QFile::link(file, link));
  f.printer.setOutputFileName(link);
  ASSERT_EQ(PrintPlotPage(f.view, f.printer, f.goOn), PrintResult::Printed);
  EXPECT_EQ(FileType(link), static_cast<mode_t>(S_IFLNK));
  EXPECT_TRUE(Contents(file).startsWith("%PDF"));
  EXPECT_EQ(QDir(f.dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList({QStringLiteral("link.pdf"), QStringLiteral("plot.pdf")}));
}

TEST(PlotPrint, ThePreviewPaintsThePageAndClosingRestoresTheScreen) {
  CPrintFixture f;
  const int before = f.view.X(1.5);
  CPrintInfo info;
  f.plot->m_sizes.clear();
  const QImage page = RenderPreviewPage(f.view, f.printer, QSize(400, 500), 1.0, 1, info);
  const QImage again = RenderPreviewPage(f.view, f.printer, QSize(400, 500), 1.0, 1, info);
  EXPECT_EQ(page, again);
  // Letter proportions inside the area, on white paper.
  EXPECT_EQ(page.height() * 85 / 110, page.width());
  EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
  CDC none;
  f.view.OnEndPrinting(none, info);
  EXPECT_EQ(f.view.X(1.5), before);
  EXPECT_EQ(f.plot->m_sizes, (std::vector<int>{2700, 2700, 600}));
}

}  // namespace
