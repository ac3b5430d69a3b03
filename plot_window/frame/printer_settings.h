#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <mutex>
#include <optional>

// A printer choice as a value: what a print or print-setup dialog decides
// and what a printer on another thread is set up from.
struct CPrinterSettings {
  QPrinter::OutputFormat outputFormat = QPrinter::NativeFormat;
  QString strPrinterName;
  QString strOutputFile;
  QPageLayout pageLayout;
  QPrinter::ColorMode colorMode = QPrinter::Color;
  int nResolution = 0;
  int nCopies = 1;
  bool bCollateCopies = true;
  QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
  QPrinter::PageOrder pageOrder = QPrinter::FirstPageFirst;

  [[nodiscard]] static CPrinterSettings FromPrinter(const QPrinter& printer);
  void ApplyTo(QPrinter& printer) const;
  // A printer that refuses the layout whole (margins inside its own) takes
  // its paper and orientation, and the margins as far as it can.
  static void ApplyPageLayout(QPrinter& printer, const QPageLayout& layout);
};

// The application's printer, shared by the threads behind one lock. Until
// a dialog chose one, printers keep their defaults.
class CPrinterStore {
 public:
  [[nodiscard]] std::optional<CPrinterSettings> Get() const;
  void Set(const CPrinterSettings& settings);
  // Sets up a printer from the stored choice, if there is one.
  void ApplyTo(QPrinter& printer) const;

 private:
  mutable std::mutex m_lock;
  std::optional<CPrinterSettings> m_settings;
};

// The one store of the application.
[[nodiscard]] CPrinterStore& AppPrinterStore();
