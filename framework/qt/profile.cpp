#include "framework/qt/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <charconv>

namespace {

QString KeyOf(std::string_view section, std::string_view entry) {
  return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + u'/' +
         QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size()));
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Only a regular file, or none yet, is a profile: opening a named pipe would
// wait for a writer, and a folder or a device holds no profile.
bool IsProfileFile(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() || info.isFile();
}

}  // namespace

int ParseProfileInt(std::string_view text, int nDefault) {
  text = Trim(text);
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

QSettings& CProfile::Settings() const {
  if (!m_pSettings) m_pSettings = std::make_unique<QSettings>(m_strPath, QSettings::IniFormat);
  return *m_pSettings;
}

int CProfile::GetInt(std::string_view section, std::string_view entry, int nDefault) const {
  if (!IsProfileFile(m_strPath)) return nDefault;
  const QVariant value = Settings().value(KeyOf(section, entry));
  // A value with a comma reads as a list: that is junk for us.
  if (value.typeId() != QMetaType::QString) return nDefault;
  const QByteArray text = value.toString().toUtf8();
  return ParseProfileInt(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), nDefault);
}

bool CProfile::WriteInt(std::string_view section, std::string_view entry, int nValue) {
  if (!IsProfileFile(m_strPath)) return false;
  QDir().mkpath(QFileInfo(m_strPath).absolutePath());
  QSettings& settings = Settings();
  settings.setValue(KeyOf(section, entry), QString::number(nValue));
  settings.sync();
  return settings.status() == QSettings::NoError;
}

QString CProfile::DefaultPath() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.config");
  QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  if (name.isEmpty()) name = QStringLiteral("orvantis");
  return dir + u'/' + name + QStringLiteral(".ini");
}
