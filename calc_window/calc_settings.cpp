#include "calc_window/calc_settings.h"

#include <array>
#include <climits>
#include <string_view>

#include "engine/parser.h"
#include "framework/qt/win_app.h"

namespace {

// A profile key with its default and the values it may take.
struct SettingKey {
  std::string_view section;
  std::string_view entry;
  int nDefault;
  int nMin;
  int nMax;
};

constexpr int kColorMax = 0xFFFFFF;

constexpr SettingKey kText{"indicator", "ctxt", 0x00FF00, 0, kColorMax};
constexpr SettingKey kErrorText{"indicator", "cetxt", 0x0000FF, 0, kColorMax};
constexpr SettingKey kBack{"indicator", "cbk", 0x000000, 0, kColorMax};
constexpr SettingKey kRadix{"digits", "basis", RADIX_DEC, RADIX_BIN, RADIX_HEX};
constexpr SettingKey kPosX{"window", "x", kUnsetPosition, INT_MIN, INT_MAX};
constexpr SettingKey kPosY{"window", "y", kUnsetPosition, INT_MIN, INT_MAX};
constexpr SettingKey kProgram{"view", "pgm", 0, INT_MIN, INT_MAX};

int Read(const CWinApp& app, const SettingKey& key) {
  const int value = app.GetProfileInt(key.section, key.entry, key.nDefault);
  return value < key.nMin || value > key.nMax ? key.nDefault : value;
}

}  // namespace

CCalcSettings ReadCalcSettings(const CWinApp& app) {
  CCalcSettings settings{};
  settings.crText = static_cast<COLORREF>(Read(app, kText));
  settings.crErrorText = static_cast<COLORREF>(Read(app, kErrorText));
  settings.crBack = static_cast<COLORREF>(Read(app, kBack));
  settings.nRadix = Read(app, kRadix);
  settings.nPosX = Read(app, kPosX);
  settings.nPosY = Read(app, kPosY);
  return settings;
}

bool ReadProgramShown(const CWinApp& app) { return Read(app, kProgram) != 0; }

void WriteCalcSettings(CWinApp& app, int nPosX, int nPosY, bool bProgramShown) {
  // A failed write is not reported: the next close tries again.
  const std::array<CProfileValue, 3> values{{{kPosX.section, kPosX.entry, nPosX},
                                             {kPosY.section, kPosY.entry, nPosY},
                                             {kProgram.section, kProgram.entry, bProgramShown ? 1 : 0}}};
  app.WriteProfileInts(values);
}
