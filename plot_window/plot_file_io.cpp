#include "plot_window/plot_file_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "plot_window/output_file.h"
#include "plot_window/plot_doc.h"

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("CPlotFile", text); }

QString OpenFailure(const QString& path, const QString& reason) {
  return Tr(QT_TRANSLATE_NOOP("CPlotFile", "Cannot open the plot \"%1\".\n%2"))
      .arg(QDir::toNativeSeparators(path), reason);
}

QString SaveFailure(const QString& path, const QString& reason) {
  return Tr(QT_TRANSLATE_NOOP("CPlotFile", "Cannot save the plot as \"%1\".\n%2"))
      .arg(QDir::toNativeSeparators(path), reason);
}

QString ReadFailure(const QFile& file) {
  return Tr(QT_TRANSLATE_NOOP("CPlotFile", "The file cannot be read: %1.")).arg(file.errorString());
}

// The data's own sentence in the user's language.
QString ErrorText(const CPlotFileError& error) {
  QString text = Tr(error.text);
  for (const std::string& arg : error.args) text = text.arg(QString::fromStdString(arg));
  return text;
}

}  // namespace

QString PlotFileFilter() {
  return Tr(QT_TRANSLATE_NOOP("CPlotFile", "Orvantis plots (*.%1)")).arg(QLatin1String(kPlotFileSuffix));
}

std::optional<CPlotFile> ReadPlotFile(const QString& path, QString& message) {
  const QFileInfo info(path);
  if (!info.exists()) {
    message = OpenFailure(path, Tr(QT_TRANSLATE_NOOP("CPlotFile", "The file does not exist.")));
    return std::nullopt;
  }
  // A pipe or a device could block or never end.
  if (!info.isFile()) {
    message = OpenFailure(path, NotAFileText());
    return std::nullopt;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    message = OpenFailure(path, ReadFailure(file));
    return std::nullopt;
  }
  const auto limit = static_cast<qint64>(kMaxPlotFileSize);
  const QByteArray bytes = file.size() > limit ? QByteArray(limit + 1, '\0') : file.read(limit + 1);
  if (file.error() != QFileDevice::NoError) {
    message = OpenFailure(path, ReadFailure(file));
    return std::nullopt;
  }
  CPlotFileError error;
  std::optional<CPlotFile> plot = LoadPlotFile(std::as_bytes(std::span(bytes.constData(), bytes.size())), error);
  if (!plot) message = OpenFailure(path, ErrorText(error));
  return plot;
}

bool WritePlotFile(const QString& path, const CPlotDoc& doc, const CXYRect& range, QString& message) {
  const std::vector<CDrawPlot*> plots = doc.GetPlots();
  const std::vector<const CDrawPlot*> curves(plots.begin(), plots.end());
  const std::vector<std::byte> bytes = StorePlotFile(curves, range);
  QString reason;
  if (WriteFileWhole(path, QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), reason)) return true;
  message = SaveFailure(path, reason);
  return false;
}
