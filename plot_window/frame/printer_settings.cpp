#include "plot_window/frame/printer_settings.h"

CPrinterSettings CPrinterSettings::FromPrinter(const QPrinter& printer) {
  CPrinterSettings settings;
  settings.outputFormat = printer.outputFormat();
  settings.strPrinterName = printer.printerName();
  settings.strOutputFile = printer.outputFileName();
  settings.pageLayout = printer.pageLayout();
  settings.colorMode = printer.colorMode();
  settings.nResolution = printer.resolution();
  settings.nCopies = printer.copyCount();
  settings.bCollateCopies = printer.collateCopies();
  settings.duplex = printer.duplex();
  settings.pageOrder = printer.pageOrder();
  return settings;
}

// The printer name resets the printer's other settings, so it goes first.
void CPrinterSettings::ApplyTo(QPrinter& printer) const {
  printer.setOutputFormat(outputFormat);
  if (outputFormat == QPrinter::NativeFormat) printer.setPrinterName(strPrinterName);
  printer.setOutputFileName(strOutputFile);
  if (nResolution > 0) printer.setResolution(nResolution);
  if (pageLayout.isValid()) ApplyPageLayout(printer, pageLayout);
  printer.setColorMode(colorMode);
  printer.setCopyCount(nCopies);
  printer.setCollateCopies(bCollateCopies);
  printer.setDuplex(duplex);
  printer.setPageOrder(pageOrder);
}

std::optional<CPrinterSettings> CPrinterStore::Get() const {
  const std::lock_guard lock(m_lock);
  return m_settings;
}

void CPrinterStore::Set(const CPrinterSettings& settings) {
  const std::lock_guard lock(m_lock);
  m_settings = settings;
}

void CPrinterStore::ApplyTo(QPrinter& printer) const {
  if (const std::optional<CPrinterSettings> settings = Get()) settings->ApplyTo(printer);
}

CPrinterStore& AppPrinterStore() {
  static CPrinterStore store;
  return store;
}

void CPrinterSettings::ApplyPageLayout(QPrinter& printer, const QPageLayout& layout) {
  if (printer.setPageLayout(layout)) return;
  printer.setPageSize(layout.pageSize());
  printer.setPageOrientation(layout.orientation());
  printer.setPageMargins(layout.margins(), layout.units());
}
