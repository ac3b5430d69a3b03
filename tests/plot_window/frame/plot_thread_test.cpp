#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "plot_window/frame/page_setup_dlg.h"
#include "plot_window/frame/printer_settings.h"
#include "tests/plot_window/frame/gated_plot.h"
#include "tests/support/count_color.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/program_plots.h"

namespace {

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kYellow = 0x00FFFF;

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
  EXPECT_EQ(f.owner.m_nEndedWindowId, f.handle->GetWindowId());
  std::unique_ptr<CDrawPlot> late = MakeProgramPlot("y=1", -2, 2, kYellow);
  EXPECT_FALSE(f.handle->AddPlot(late));
  EXPECT_NE(late, nullptr);
}

}  // namespace

namespace {

TEST(PlotThread, TheCalculatorEvaluatesWhileThePlotThreadSamples) {
  CPlotWindowFixture f;
  auto gated = std::make_unique<CGatedPlot>();
  CGatedPlot* plot = gated.get();
  ASSERT_NE(f.Open(std::move(gated)), nullptr);
  ASSERT_TRUE(WaitFor([plot] { return plot->m_bEntered.load(); }));
  // The plot thread is inside the sampling and stays there.
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Evaluate("1+2*3"), 7);
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(FindSurface()->isVisible());
  EXPECT_TRUE(FindSurface()->GetImage().isNull());
  EXPECT_TRUE(WaitFor([] { return FindSurface()->cursor().shape() == Qt::WaitCursor; }));
  plot->Open();
  EXPECT_TRUE(f.WaitShown());
  EXPECT_TRUE(WaitFor([] { return FindSurface()->cursor().shape() == Qt::ArrowCursor; }));
  f.Close();
}

// The close waits for the point under way, never cuts into one.
TEST(PlotThread, ClosePlotWhileSampling) {
  CPlotWindowFixture f;
  std::atomic<int> deleted = 0;
  auto gated = std::make_unique<CGatedPlot>(&deleted);
  CGatedPlot* plot = gated.get();
  ASSERT_NE(f.Open(std::move(gated)), nullptr);
  ASSERT_TRUE(WaitFor([plot] { return plot->m_bEntered.load(); }));
  // Opened from the calculator's waiting loop, once the close has begun.
  QTimer::singleShot(0, [plot] { plot->Open(); });
  f.Close();
  EXPECT_TRUE(f.handle->IsFinished());
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(f.owner.m_nEnded, 1);
}

// A send made from the loop of another send's wait (a posted command, a
// timer) must not leave the outer wait without its wake-up.
TEST(PlotThread, ASendFromInsideAnotherSendsWaitLetsBothReturn) {
  CPlotWindowFixture f;
  auto gated = std::make_unique<CGatedPlot>();
  CGatedPlot* plot = gated.get();
  ASSERT_NE(f.Open(std::move(gated)), nullptr);
  ASSERT_TRUE(WaitFor([plot] { return plot->m_bEntered.load(); }));
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { qFatal("a nested send's wait never returned"); });
  watchdog.start(20000);
  bool innerReturned = false;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(50, [plot] { plot->Open(); });
    innerReturned = f.handle->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  });
  EXPECT_TRUE(f.handle->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE));
  EXPECT_TRUE(innerReturned);
  watchdog.stop();
  f.Close();
  EXPECT_EQ(f.owner.m_nEnded, 1);
}

TEST(PlotThread, ClosePlotWhileThePreviewShows) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  ASSERT_TRUE(WaitFor([] { return FindSurface()->IsPreviewShown() && !FindSurface()->GetPreviewImage().isNull(); }));
  EXPECT_TRUE(FindSurface()->GetPreviewBar()->isVisible());
  f.Close();
  EXPECT_EQ(f.owner.m_nEnded, 1);
}

// On screen, not in a widget's own picture: the tool bar's strip is
// painted, not left with what the plot showed there, at any scale.
TEST(PlotThread, ThePreviewBarIsPaintedOverThePlot) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  ASSERT_TRUE(WaitFor([] { return !FindSurface()->GetPreviewImage().isNull(); }));
  CPlotSurface* surface = FindSurface();
  QCoreApplication::processEvents();
  const QImage shot = surface->screen()->grabWindow(surface->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  const qreal ratio = surface->devicePixelRatioF();
  const QRect bar = surface->GetPreviewBar()->geometry();
  const QRect strip((QRectF(bar).topLeft() * ratio).toPoint(), (QSizeF(bar.size()) * ratio).toSize());
  const QImage painted = shot.copy(strip);
  const QRgb ground = surface->palette().window().color().rgb();
  EXPECT_GT(CountColor(painted, ground), painted.width() * painted.height() / 2);
  EXPECT_EQ(CountColor(painted, qRgb(0, 255, 0)), 0);
  f.Close();
}

TEST(PlotThread, ClosePlotWhileThePrintDialogIsOpen) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT);
  ASSERT_TRUE(WaitFor(
      [] { return FindSurface()->GetPrintDialog() != nullptr && FindSurface()->GetPrintDialog()->isVisible(); }));
  f.Close();
  EXPECT_EQ(f.owner.m_nEnded, 1);
  EXPECT_EQ(FindSurface(), nullptr);
}

// A dialog of the print dialog's own (printer properties) runs its loop
// inside the print dialog's code; a close arriving there, even one whose
// wait runs inside that loop, must leave the print dialog alive until that
// code has returned.
TEST(PlotThread, ClosePlotUnderADialogOfThePrintDialogsOwn) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT);
  ASSERT_TRUE(WaitFor([] { return qobject_cast<QPrintDialog*>(FindSurface()->GetPrintDialog()) != nullptr; }));
  const QPointer<QPrintDialog> print = qobject_cast<QPrintDialog*>(FindSurface()->GetPrintDialog());
  bool innerReturned = false;
  bool printerThere = false;
  QTimer::singleShot(0, print, [&] {
    QDialog properties(print);
    QTimer::singleShot(0, [&f] { f.Close(); });
    properties.exec();
    innerReturned = true;
    printerThere = !print.isNull() && print->printer()->pageLayout().isValid();
  });
  ASSERT_TRUE(WaitFor([&] { return innerReturned && print.isNull(); }));
  EXPECT_TRUE(printerThere);
  EXPECT_EQ(f.owner.m_nEnded, 1);
  EXPECT_EQ(FindSurface(), nullptr);
}

TEST(PlotThread, ThePreviewShowsThePageAndClosesBackToThePlot) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  const QImage before = FindSurface()->GetImage();
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  ASSERT_TRUE(WaitFor([] { return !FindSurface()->GetPreviewImage().isNull(); }));
  const QImage page = FindSurface()->GetPreviewImage();
  // Paper, with the curve in its colour on it.
  EXPECT_EQ(page.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_GT(CountColor(page, qRgb(0, 255, 0)), 20);
  f.handle->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  ASSERT_TRUE(WaitFor([&page] { return FindSurface()->GetPreviewImage().width() > page.width(); }));
  f.handle->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  ASSERT_TRUE(WaitFor([] { return !FindSurface()->IsPreviewShown(); }));
  // The same scale and samples as before: the same picture.
  EXPECT_TRUE(WaitFor([&before] { return FindSurface()->GetImage() == before; }));
  f.Close();
}

}  // namespace

namespace {

// The dialog's choice comes back by value and the plot thread prints on a
// printer of its own.
TEST(PlotThread, PrintsThroughTheDialogOnItsOwnPrinter) {
  CPlotWindowFixture f;
  const QString pdf = f.dir.filePath(QStringLiteral("printed.pdf"));
  CPrinterSettings chosen;
  chosen.outputFormat = QPrinter::PdfFormat;
  chosen.strOutputFile = pdf;
  chosen.nResolution = 300;
  AppPrinterStore().Set(chosen);
  ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
  ASSERT_TRUE(f.WaitShown());
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT);
  ASSERT_TRUE(WaitFor([] { return qobject_cast<QPrintDialog*>(FindSurface()->GetPrintDialog()) != nullptr; }));
  FindSurface()->GetPrintDialog()->accept();
  EXPECT_TRUE(WaitFor([&pdf] { return QFileInfo(pdf).size() > 0; }));
  f.Close();
}

// Opens a plot window and its page setup, and chooses Landscape there.
CPageSetupDlg* OpenPageSetupForLandscape(CPlotWindowFixture& f) {
  if (f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)) == nullptr || !f.WaitShown()) return nullptr;
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
  if (!WaitFor([] { return qobject_cast<CPageSetupDlg*>(FindSurface()->GetPrintDialog()) != nullptr; })) return nullptr;
  auto* setup = qobject_cast<CPageSetupDlg*>(FindSurface()->GetPrintDialog());
  for (auto* radio : setup->findChildren<QRadioButton*>()) {
    if (radio->text() == QStringLiteral("&Landscape")) radio->click();
  }
  return setup;
}

// The page setup's choice is what the next preview (and print) uses.
TEST(PlotThread, PrintSetupStoresTheChoiceForTheApplication) {
  CPlotWindowFixture f;
  CPrinterSettings pdf;
  pdf.outputFormat = QPrinter::PdfFormat;
  pdf.strOutputFile = f.dir.filePath(QStringLiteral("plot.pdf"));
  AppPrinterStore().Set(pdf);
  CPageSetupDlg* setup = OpenPageSetupForLandscape(f);
  ASSERT_NE(setup, nullptr);
  auto* paper = setup->findChild<QComboBox*>();
  paper->setCurrentIndex(paper->findText(QStringLiteral("A5")));
  setup->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  ASSERT_TRUE(
      WaitFor([] { return AppPrinterStore().Get()->pageLayout.pageSize().isEquivalentTo(QPageSize(QPageSize::A5)); }));
  EXPECT_EQ(AppPrinterStore().Get()->pageLayout.orientation(), QPageLayout::Landscape);
  EXPECT_EQ(AppPrinterStore().Get()->outputFormat, QPrinter::PdfFormat);

  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  ASSERT_TRUE(WaitFor([] { return !FindSurface()->GetPreviewImage().isNull(); }));
  const QImage page = FindSurface()->GetPreviewImage();
  EXPECT_NEAR(static_cast<double>(page.width()) / page.height(), 210.0 / 148.0, 0.02);
  f.Close();
}

// Cancel in the page setup changes nothing.
TEST(PlotThread, PrintSetupCancelledKeepsThePrinter) {
  CPlotWindowFixture f;
  AppPrinterStore().Set(CPrinterSettings{});
  CPageSetupDlg* setup = OpenPageSetupForLandscape(f);
  ASSERT_NE(setup, nullptr);
  setup->reject();
  ASSERT_TRUE(WaitFor([] { return FindSurface()->GetPrintDialog() == nullptr; }));
  f.Close();
  EXPECT_FALSE(AppPrinterStore().Get()->pageLayout.isValid());
}

}  // namespace

namespace {

// y = x² over [-2, 2], every point taking two milliseconds and counted;
// its samplings are counted where the test says, beyond the curve's life.
class CSlowParabola final : public CDrawPlot {
 public:
  explicit CSlowParabola(std::atomic<int>* pCalcs = nullptr)
      : CDrawPlot(-2, 2, false, kGreen, 1, 0), m_pCalcs(pCalcs) {}
  bool Calc(CXYRect view, int size, CSampleWatch* pWatch = nullptr) override {
    if (m_pCalcs != nullptr) ++*m_pCalcs;
    return CDrawPlot::Calc(view, size, pWatch);
  }
  [[nodiscard]] CXYPoint GetPoint(double t) override {
    ++m_nPoints;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return {t, t * t};
  }
  [[nodiscard]] int GetRunBinding() const override { return RB_ABSCISSA; }
  std::atomic<int> m_nPoints = 0;

 private:
  std::atomic<int>* m_pCalcs;
};

// A close stops the first sampling, and the window does not start it again
// on its way out: a new sampling would first throw away what the curve
// keeps, work a starved thread would put before the close.
TEST(PlotThread, ACloseDuringTheFirstSamplingDoesNotStartItAgain) {
  std::atomic<int> calcs = 0;
  CPlotWindowFixture f;
  auto slow = std::make_unique<CSlowParabola>(&calcs);
  CSlowParabola* plot = slow.get();
  ASSERT_NE(f.Open(std::move(slow)), nullptr);
  ASSERT_TRUE(WaitFor([plot] { return plot->m_nPoints.load() > 5; }));
  f.Close();
  EXPECT_EQ(calcs.load(), 1);
}

// Print Setup does not wait for the first sampling: it stops it, and the
// window samples again after it, from the start, so the picture is the one
// of a sampling never stopped; none shows before.
TEST(PlotThread, PrintSetupStopsTheFirstSamplingWhichTheWindowDoesAgain) {
  QImage whole;
  int wholePoints = 0;
  {
    CPlotWindowFixture f;
    auto slow = std::make_unique<CSlowParabola>();
    CSlowParabola* plot = slow.get();
    ASSERT_NE(f.Open(std::move(slow)), nullptr);
    ASSERT_TRUE(f.WaitShown());
    whole = FindSurface()->GetImage();
    wholePoints = plot->m_nPoints.load();
    f.Close();
  }
  CPlotWindowFixture f;
  auto slow = std::make_unique<CSlowParabola>();
  CSlowParabola* plot = slow.get();
  ASSERT_NE(f.Open(std::move(slow)), nullptr);
  ASSERT_TRUE(WaitFor([plot] { return plot->m_nPoints.load() > 5; }));
  f.handle->PostSupersedingCommands({AFX_ID_PREVIEW_CLOSE, ID_FILE_PRINT_SETUP});
  ASSERT_TRUE(WaitFor([] { return qobject_cast<CPageSetupDlg*>(FindSurface()->GetPrintDialog()) != nullptr; }));
  EXPECT_LT(plot->m_nPoints.load(), wholePoints / 2);
  EXPECT_TRUE(FindSurface()->GetImage().isNull());
  FindSurface()->GetPrintDialog()->reject();
  ASSERT_TRUE(f.WaitShown());
  EXPECT_TRUE(WaitFor([&whole] { return FindSurface()->GetImage() == whole; }));
  EXPECT_GT(plot->m_nPoints.load(), wholePoints);
  f.Close();
}

}  // namespace
