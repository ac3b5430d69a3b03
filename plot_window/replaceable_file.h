#pragma once

#include <QString>
#include <optional>

// The file a plot's output may replace at the path: the path itself, or
// the file a link at it leads to. None when something other than a file
// is there (a device, a pipe, a folder), which a new file would destroy
// instead of filling.
[[nodiscard]] std::optional<QString> ReplaceableFile(const QString& path);
