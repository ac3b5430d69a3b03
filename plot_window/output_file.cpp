#include "plot_window/output_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

std::optional<QString> ReplaceableFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
  if (!info.isFile()) return std::nullopt;
  return info.canonicalFilePath();
}

QString NotAFileText() { return QCoreApplication::translate("CPlotFile", "It is not a file."); }

// A save file commits a file cut short by a short write, a failed last
// buffered write or a failed sync: each is checked here.
bool WriteFileWhole(const QString& path, QByteArrayView bytes, QString& reason) {
  const std::optional<QString> target = ReplaceableFile(path);
  if (!target) {
    reason = NotAFileText();
    return false;
  }
  QSaveFile file(*target);
  const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size() &&
                       file.flush() && ::fsync(file.handle()) == 0 && file.commit();
  if (!written) reason = file.errorString();
  return written;
}
