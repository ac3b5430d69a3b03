#include "framework/qt/scale_environment.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>
#include <array>

namespace {

constexpr double kMinFactor = 0.5;
constexpr double kMaxFactor = 4;
constexpr int kMinFontDpi = 48;
constexpr int kMaxFontDpi = 384;

// Read as Qt reads it (QString::toDouble, the same in every locale); NaN
// fails both comparisons.
bool IsFactor(QStringView text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && value >= kMinFactor && value <= kMaxFactor;
}

// Qt skips empty entries; a named entry's factor follows its last "=".
bool AreScreenFactors(const QString& text) {
  for (const QStringView entry : QStringView(text).split(u';')) {
    if (entry.isEmpty()) continue;
    if (!IsFactor(entry.sliced(entry.lastIndexOf(u'=') + 1))) return false;
  }
  return true;
}

// Read as qEnvironmentVariableIntValue does: decimal, 0x hexadecimal or 0 octal.
bool IsFontDpi(const QString& text) {
  bool ok = false;
  const int value = text.toLatin1().toInt(&ok, 0);
  return ok && value >= kMinFontDpi && value <= kMaxFontDpi;
}

bool IsRoundingPolicy(const QString& text) {
  constexpr std::array kPolicies{u"Round", u"Ceil", u"Floor", u"RoundPreferFloor", u"PassThrough"};
  for (const char16_t* policy : kPolicies) {
    if (text == QStringView(policy)) return true;
  }
  return false;
}

struct CScaleVariable {
  const char* name;
  bool (*isSane)(const QString&);
  const char* accepted;
};

const std::array kVariables{
    CScaleVariable{"QT_SCALE_FACTOR", [](const QString& text) { return IsFactor(text); }, "a factor from 0.5 to 4"},
    CScaleVariable{"QT_SCREEN_SCALE_FACTORS", &AreScreenFactors, "factors from 0.5 to 4"},
    CScaleVariable{"QT_FONT_DPI", &IsFontDpi, "a whole number from 48 to 384"},
    CScaleVariable{"QT_SCALE_FACTOR_ROUNDING_POLICY", &IsRoundingPolicy,
                   "Round, Ceil, Floor, RoundPreferFloor or PassThrough"},
};

}  // namespace

std::vector<QString> DropUnusableScaleVariables() {
  std::vector<QString> dropped;
  for (const CScaleVariable& variable : kVariables) {
    const QString value = qEnvironmentVariable(variable.name);
    if (value.isEmpty() || variable.isSane(value)) continue;
    qunsetenv(variable.name);
    dropped.push_back(QStringLiteral("orvantis: ignoring %1=%2: the windows need %3")
                          .arg(QLatin1String(variable.name), value, QLatin1String(variable.accepted)));
  }
  return dropped;
}
