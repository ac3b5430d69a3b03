#pragma once

#include <QString>
#include <chrono>
#include <memory>
#include <span>
#include <string_view>

class QSettings;

// One value to write: section, key and the integer.
struct CProfileValue {
  std::string_view section;
  std::string_view entry;
  int nValue;
};

// The program's INI profile: decimal integers by section and key. Reading
// never fails (a missing, junk or out-of-range value gives the default);
// writing reports whether the values reached the file. A write changes the
// lines of its keys only and replaces the file at once; it gives up when
// the file is not an INI profile or its lock stays taken.
class CProfile {
 public:
  explicit CProfile(QString path);
  ~CProfile();
  CProfile(const CProfile&) = delete;
  CProfile& operator=(const CProfile&) = delete;

  [[nodiscard]] int GetInt(std::string_view section, std::string_view entry, int nDefault) const;
  bool WriteInt(std::string_view section, std::string_view entry, int nValue);
  // All values under one lock and in one replacement of the file, in order.
  bool WriteInts(std::span<const CProfileValue> values);

  // <config dir>/<executable base name>.ini, the config dir after XDG rules.
  [[nodiscard]] static QString DefaultPath();

 private:
  QSettings& Settings() const;

  QString m_strPath;
  mutable std::unique_ptr<QSettings> m_pSettings;
};

// How long a read or a write waits for another writer's lock
// ("<profile>.lock"): far longer than a write of this small file takes,
// short enough that closing a window never seems to hang when the lock
// cannot be had at all.
inline constexpr std::chrono::milliseconds kProfileLockWait{500};

// The integer a profile value spells, or nDefault: optional blanks around an
// optional sign and decimal digits, within the range of int.
[[nodiscard]] int ParseProfileInt(std::string_view text, int nDefault);
