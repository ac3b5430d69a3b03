#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <atomic>

#include <gtest/gtest.h>

#include "plot_window/frame/printer_settings.h"
#include "tests/plot_window/frame/unwritable_targets.h"
#include "tests/support/page_gated_plot.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/program_plots.h"

namespace {

// A plot window that prints its page gated curve to a PDF file.
struct CGatedPrintFixture : CPlotWindowFixture {
  CGatedPrintFixture() : strPdf(dir.filePath(QStringLiteral("printed.pdf"))) {
    CPrinterSettings chosen;
    chosen.outputFormat = QPrinter::PdfFormat;
    chosen.strOutputFile = strPdf;
    AppPrinterStore().Set(chosen);
  }

  // Opens the window and starts a print, which waits at its first point.
  bool StartPrint() {
    if (!OpenGated()) return false;
    handle->PostMessage(WM_COMMAND, ID_FILE_PRINT);
    if (!WaitFor([] { return qobject_cast<QPrintDialog*>(FindSurface()->GetPrintDialog()) != nullptr; })) return false;
    FindSurface()->GetPrintDialog()->accept();
    return WaitFor([this] { return nPagePoints > 0 && FindSurface()->GetPrintProgress() != nullptr; });
  }

  bool OpenGated() {
    auto owned = std::make_unique<CPageGatedPlot>(nPagePoints);
    plot = owned.get();
    return Open(std::move(owned)) != nullptr && WaitShown();
  }

  // The page and any part of one in the folder.
  [[nodiscard]] QStringList Files() const {
    return QDir(dir.path()).entryList({QStringLiteral("*printed.pdf*")}, QDir::Files | QDir::Hidden);
  }

  QString strPdf;
  std::atomic<int> nPagePoints = 0;
  // Gone once the window has closed.
  CPageGatedPlot* plot = nullptr;
};

// The progress shows while the calculator's thread goes on; its cancel
// stops the sampling at the next point and no file is written.
TEST(PlotPrintThread, ThePrintShowsItsProgressAndItsCancelStopsIt) {
  CGatedPrintFixture f;
  ASSERT_TRUE(f.StartPrint());
  QProgressDialog* progress = FindSurface()->GetPrintProgress();
  EXPECT_TRUE(WaitFor([progress] { return progress->isVisible(); }));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Evaluate("1+2"), 3);
    QCoreApplication::processEvents();
  }
  progress->findChild<QPushButton*>()->click();
  f.plot->Open();
  ASSERT_TRUE(WaitFor([] { return FindSurface()->GetPrintProgress() == nullptr; }));
  EXPECT_LT(f.nPagePoints, CPageGatedPlot::kPageSize / 4);
  EXPECT_TRUE(f.Files().isEmpty()) << f.Files().join(u' ').toStdString();
  // The window goes on: the screen is sampled again and shown.
  EXPECT_TRUE(WaitFor([] { return FindSurface()->cursor().shape() == Qt::ArrowCursor; }));
  f.Close();
  EXPECT_EQ(f.owner.m_nEnded, 1);
}

// Close Plot during a print: the print stops at its next point, the window
// closes, and nothing is written.
TEST(PlotPrintThread, ClosePlotDuringAPrintStopsIt) {
  CGatedPrintFixture f;
  ASSERT_TRUE(f.StartPrint());
  // Opened from the calculator's waiting loop, once the close has begun.
  QTimer::singleShot(0, [&f] { f.plot->Open(); });
  f.Close();
  EXPECT_TRUE(f.handle->IsFinished());
  EXPECT_EQ(f.owner.m_nEnded, 1);
  EXPECT_LT(f.nPagePoints, CPageGatedPlot::kPageSize / 4);
  EXPECT_TRUE(f.Files().isEmpty()) << f.Files().join(u' ').toStdString();
}

// A print let run to its end writes the page and closes its progress.
TEST(PlotPrintThread, APrintRunToItsEndWritesThePage) {
  CGatedPrintFixture f;
  ASSERT_TRUE(f.StartPrint());
  f.plot->Open();
  ASSERT_TRUE(WaitFor([] { return FindSurface()->GetPrintProgress() == nullptr; }));
  EXPECT_TRUE(WaitFor([&f] { return QFileInfo(f.strPdf).size() > 0; }));
  EXPECT_EQ(f.Files(), QStringList{QStringLiteral("printed.pdf")});
  f.Close();
}

// A print whose page reaches no file says so, naming where it went.
TEST(PlotPrintThread, APrintThatWritesNothingSaysItFailed) {
  for (const bool bDevice : {true, false}) {
    CGatedPrintFixture f;
    const QString target = bDevice ? FullDevice(f.dir) : QStringLiteral("/proc/version");
    SCOPED_TRACE(target.toStdString());
    CPrinterSettings chosen = *AppPrinterStore().Get();
    chosen.strOutputFile = target;
    AppPrinterStore().Set(chosen);
    ASSERT_TRUE(f.OpenGated());
    f.plot->Open();
    f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT);
    ASSERT_TRUE(WaitFor([] { return qobject_cast<QPrintDialog*>(FindSurface()->GetPrintDialog()) != nullptr; }));
    FindSurface()->GetPrintDialog()->accept();
    QMessageBox* box = nullptr;
    ASSERT_TRUE(WaitFor([&box] {
      box = FindSurface()->findChild<QMessageBox*>();
      return box != nullptr && box->isVisible();
    }));
    EXPECT_EQ(box->text(), QStringLiteral("The plot could not be printed on %1.").arg(target));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
    box->close();
    EXPECT_TRUE(QFileInfo(target).exists() && (bDevice != QFileInfo(target).isFile()));
    f.Close();
  }
}

// The preview's page samples as finely as a print: it shows its progress,
// and its cancel closes the preview, back to the plot.
TEST(PlotPrintThread, ThePreviewShowsItsProgressAndItsCancelClosesIt) {
  CGatedPrintFixture f;
  ASSERT_TRUE(f.OpenGated());
  f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
  ASSERT_TRUE(WaitFor([&f] { return f.nPagePoints > 0 && FindSurface()->GetPrintProgress() != nullptr; }));
  EXPECT_TRUE(FindSurface()->IsPreviewShown());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  FindSurface()->GetPrintProgress()->findChild<QPushButton*>()->click();
  f.plot->Open();
  ASSERT_TRUE(WaitFor([] { return !FindSurface()->IsPreviewShown() && FindSurface()->GetPrintProgress() == nullptr; }));
  EXPECT_LT(f.nPagePoints, CPageGatedPlot::kPageSize / 4);
  EXPECT_TRUE(FindSurface()->GetPreviewImage().isNull());
  f.Close();
}

}  // namespace
