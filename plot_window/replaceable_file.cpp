#include "plot_window/replaceable_file.h"

#include <QFileInfo>

std::optional<QString> ReplaceableFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
  if (!info.isFile()) return std::nullopt;
  return info.canonicalFilePath();
}
