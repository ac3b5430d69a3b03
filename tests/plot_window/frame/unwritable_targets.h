#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

// A device that takes no byte, as /dev/full. Root, who could replace
// /dev/full itself should an output ever rename over a device, gets a node
// of the same device in the folder instead.
inline QString FullDevice(const QTemporaryDir& dir) {
  if (geteuid() != 0) return QStringLiteral("/dev/full");
  const QString path = dir.filePath(QStringLiteral("full"));
  constexpr unsigned kMemMajor = 1;
  constexpr unsigned kFullMinor = 7;
  const bool made = mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(kMemMajor, kFullMinor)) == 0;
  return made ? path : QStringLiteral("/dev/full");
}

// The type of file at the path itself, a link not followed; 0 if nothing.
inline mode_t FileType(const QString& path) {
  struct stat st {};
  return lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

inline QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a failed output must not change: the target's kind and bytes, and
// what its folder holds under its name or a name made from it.
struct CTargetState {
  explicit CTargetState(const QString& path)
      : type(FileType(path)),
        bytes(type == S_IFREG ? Contents(path) : QByteArray()),
        folder(QFileInfo(path).dir().entryList({u'*' + QFileInfo(path).fileName() + u'*'},
                                               QDir::AllEntries | QDir::Hidden | QDir::System)) {}
  bool operator==(const CTargetState&) const = default;
  mode_t type;
  QByteArray bytes;
  QStringList folder;
};

// Places no output can go to, or files that an output cannot replace.
struct CUnwritableTarget {
  const char* name;
  // The target's path, made in the test's folder where it needs one.
  QString (*make)(const QTemporaryDir& dir);
};

inline const CUnwritableTarget kUnwritableTargets[] = {
    {"a device that takes no byte", FullDevice},
    {"a file the kernel makes", [](const QTemporaryDir&) { return QStringLiteral("/proc/version"); }},
    {"a folder nobody may write", [](const QTemporaryDir&) { return QStringLiteral("/proc/orvantis-output"); }},
    {"a folder that is a file",
     [](const QTemporaryDir& dir) {
       QFile file(dir.filePath(QStringLiteral("folder")));
       EXPECT_TRUE(file.open(QIODevice::WriteOnly));
       return dir.filePath(QStringLiteral("folder/output"));
     }},
    {"a pipe",
     [](const QTemporaryDir& dir) {
       QString path = dir.filePath(QStringLiteral("output"));
       EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       return path;
     }},
    {"a link to a device",
     [](const QTemporaryDir& dir) {
       QString path = dir.filePath(QStringLiteral("output"));
       EXPECT_TRUE(QFile::link(FullDevice(dir), path));
       return path;
     }},
};

// Files can grow no larger than the limit while it lasts, as on a disk that
// fills. The signal that a write past it sends is ignored, so that the
// write fails as on a full disk.
class CFileSizeLimit {
 public:
  explicit CFileSizeLimit(rlim_t bytes) : m_previous(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &m_limit);
    const rlimit lower{bytes, m_limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  CFileSizeLimit(const CFileSizeLimit&) = delete;
  CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;
  ~CFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_limit);
    std::signal(SIGXFSZ, m_previous);
  }

 private:
  rlimit m_limit{};
  void (*m_previous)(int);
};
