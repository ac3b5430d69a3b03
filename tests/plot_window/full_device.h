#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// A device that takes no byte, as /dev/full. Root, who could replace
// /dev/full itself should a print ever rename over a device, gets a node of
// the same device in the folder instead.
inline QString FullDevice(const QTemporaryDir& dir) {
  if (geteuid() != 0) return QStringLiteral("/dev/full");
  const QString path = dir.filePath(QStringLiteral("full"));
  constexpr unsigned kMemMajor = 1;
  constexpr unsigned kFullMinor = 7;
  const bool made = mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(kMemMajor, kFullMinor)) == 0;
  return made ? path : QStringLiteral("/dev/full");
}
