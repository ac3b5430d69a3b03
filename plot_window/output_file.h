#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// The file a plot's output may replace at the path: the path itself, or
// the file a link at it leads to. None when something other than a file
// is there (a device, a pipe, a folder), which a new file would destroy
// instead of filling.
[[nodiscard]] std::optional<QString> ReplaceableFile(const QString& path);

// Why a path that is no file can be neither read nor replaced.
[[nodiscard]] QString NotAFileText();

// Writes the bytes to a temporary file beside the file at the path, which
// takes the file's name once every byte is on the disk; on failure the
// file stays as it was and `reason` says why.
[[nodiscard]] bool WriteFileWhole(const QString& path, QByteArrayView bytes, QString& reason);
