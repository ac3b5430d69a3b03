#pragma once

#include <QString>

// Whether the path names a regular file (also through a link) or nothing
// yet: only such a place is opened for the program's own files. Opening a
// named pipe waits for a writer that may never come; a folder or a device
// holds no such file, and replacing them would destroy what they are.
[[nodiscard]] bool IsRegularFileOrAbsent(const QString& path);
