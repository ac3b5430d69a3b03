#include "framework/qt/profile.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <charconv>
#include <optional>
#include <string>
#include <thread>

#include "framework/qt/profile_text.h"
#include "framework/qt/regular_file.h"

namespace {

constexpr std::chrono::milliseconds kLockRetry{5};

QString KeyOf(std::string_view section, std::string_view entry) {
  return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + u'/' +
         QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

// A profile to write over: none yet, or a regular file (also through a
// symbolic link) that may be written. A link that leads nowhere is not
// followed, since the file it names is not ours to create.
bool IsWritableProfile(const QString& path) {
  const QFileInfo info(path);
  if (info.isSymLink() && !info.exists()) return false;
  if (!info.exists()) return true;
  // Only opening asks the system what this process may write; the mode
  // bits do not say it for every user.
  QFile file(path);
  return info.isFile() && file.open(QIODevice::ReadWrite);
}

// The profile's bytes, empty when there is no file yet; none when it cannot
// be read whole.
std::optional<std::string> ReadProfileText(const QString& path) {
  QFile file(path);
  if (!file.exists()) return std::string();
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.read(static_cast<qint64>(kMaxProfileBytes) + 1);
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

std::optional<std::string> WithValues(std::string text, std::span<const CProfileValue> values) {
  for (const CProfileValue& value : values) {
    std::optional<std::string> next = WithProfileValue(text, value.section, value.entry, std::to_string(value.nValue));
    if (!next) return std::nullopt;
    text = std::move(*next);
  }
  return text;
}

bool ReplaceFile(const QString& path, const std::string& text) {
  QSaveFile file(path);
  const auto size = static_cast<qint64>(text.size());
  return file.open(QIODevice::WriteOnly) && file.write(text.data(), size) == size && file.commit();
}

// Takes the profile's lock, trying every few milliseconds until
// kProfileLockWait has passed: QLockFile's own wait sleeps ever longer
// between tries, and would lose the lock to readers that come often.
bool TakeLock(QLockFile& lock) {
  const QDeadlineTimer deadline(kProfileLockWait);
  while (!lock.tryLock(0)) {
    if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired()) return false;
    std::this_thread::sleep_for(kLockRetry);
  }
  return true;
}

}  // namespace

int ParseProfileInt(std::string_view text, int nDefault) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return nDefault;
  }
  if (text.empty()) return nDefault;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return nDefault;
  return value;
}

CProfile::CProfile(QString path) : m_strPath(std::move(path)) {}

CProfile::~CProfile() = default;

// The settings object reads the file once, when it is made. QSettings
// notes the file's size and time just after reading it, so a file replaced
// in between would stay unread for the rest of the process: a read waits
// for a writer as a write does, and goes on without the lock.
QSettings& CProfile::Settings() const {
  if (!m_pSettings) {
    QLockFile lock(m_strPath + QStringLiteral(".lock"));
    static_cast<void>(TakeLock(lock));
    m_pSettings = std::make_unique<QSettings>(m_strPath, QSettings::IniFormat);
  }
  return *m_pSettings;
}

int CProfile::GetInt(std::string_view section, std::string_view entry, int nDefault) const {
  if (!IsRegularFileOrAbsent(m_strPath)) return nDefault;
  const QVariant value = Settings().value(KeyOf(section, entry));
  // A value with a comma reads as a list: that is junk for us.
  if (value.typeId() != QMetaType::QString) return nDefault;
  const QByteArray text = value.toString().toUtf8();
  return ParseProfileInt(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), nDefault);
}

bool CProfile::WriteInt(std::string_view section, std::string_view entry, int nValue) {
  const CProfileValue value{section, entry, nValue};
  return WriteInts(std::span(&value, 1));
}

bool CProfile::WriteInts(std::span<const CProfileValue> values) {
  if (!IsWritableProfile(m_strPath) || !QDir().mkpath(QFileInfo(m_strPath).absolutePath())) return false;
  // Another writer's lock, or one that can never be had (a folder in its
  // place, a stale lock another machine left in a shared folder), costs a
  // short wait and this write, never the program.
  QLockFile lock(m_strPath + QStringLiteral(".lock"));
  if (!TakeLock(lock)) return false;
  const std::optional<std::string> text = ReadProfileText(m_strPath);
  if (!text) return false;
  const std::optional<std::string> edited = WithValues(*text, values);
  if (!edited) return false;
  if (*edited == *text && QFileInfo::exists(m_strPath)) return true;
  if (!ReplaceFile(m_strPath, *edited)) return false;
  // The reader caches the file; the next read sees what was written.
  m_pSettings.reset();
  return true;
}

QString CProfile::DefaultPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  if (name.isEmpty()) name = QStringLiteral("orvantis");
  return dir + u'/' + name + QStringLiteral(".ini");
}
