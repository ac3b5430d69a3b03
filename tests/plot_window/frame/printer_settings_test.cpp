#include <QPrinter>

#include <gtest/gtest.h>

#include "plot_window/frame/printer_settings.h"

namespace {

// What a print dialog set on its printer reaches the plot thread's printer
// whole: nothing of the choice is lost on the way (duplex as far as the
// printer keeps it: the PDF printer prints one side).
TEST(PrinterSettings, CarryEveryChoiceOfTheDialogToAnotherPrinter) {
  QPrinter chosen(QPrinter::HighResolution);
  chosen.setOutputFormat(QPrinter::PdfFormat);
  chosen.setOutputFileName(QStringLiteral("/tmp/chosen.pdf"));
  chosen.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
  chosen.setColorMode(QPrinter::GrayScale);
  chosen.setCopyCount(3);
  chosen.setCollateCopies(false);
  chosen.setDuplex(QPrinter::DuplexLongSide);
  chosen.setPageOrder(QPrinter::LastPageFirst);

  QPrinter other(QPrinter::HighResolution);
  CPrinterSettings::FromPrinter(chosen).ApplyTo(other);
  EXPECT_EQ(other.outputFormat(), QPrinter::PdfFormat);
  EXPECT_EQ(other.outputFileName(), chosen.outputFileName());
  EXPECT_TRUE(other.pageLayout().isEquivalentTo(chosen.pageLayout()));
  EXPECT_EQ(other.colorMode(), QPrinter::GrayScale);
  EXPECT_EQ(other.copyCount(), 3);
  EXPECT_FALSE(other.collateCopies());
  EXPECT_EQ(other.duplex(), chosen.duplex());
  EXPECT_EQ(other.pageOrder(), QPrinter::LastPageFirst);
  EXPECT_EQ(other.resolution(), chosen.resolution());
}

// A layout the printer refuses whole still brings its paper and orientation.
TEST(PrinterSettings, APageLayoutReachesThePrinter) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                           QPageLayout::Millimeter);
  CPrinterSettings::ApplyPageLayout(printer, layout);
  EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
  EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_EQ(printer.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
}

}  // namespace
