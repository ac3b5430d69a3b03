#include "calc_window/formula_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <utility>

#include "framework/qt/edit_controls.h"
#include "framework/qt/regular_file.h"

namespace {

// Far more than kMaxEntries formulas of an input line; a larger file is
// not one of ours.
constexpr qint64 kMaxFileSize = qint64{4} * 1024 * 1024;

// One input line's formula: the input line could not show a longer one whole.
bool IsEntry(const QString& line) {
  return !line.isEmpty() && line.size() <= kEditTextLimit && !line.contains(u'\n') && !line.contains(u'\r') &&
         !line.contains(QChar(0));
}

}  // namespace

CFormulaHistory::CFormulaHistory(QString strPath) : m_strPath(std::move(strPath)) {}

QString CFormulaHistory::DefaultPath() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (base.isEmpty() || QDir::isRelativePath(base)) base = QDir::homePath() + QStringLiteral("/.local/state");
  return base + QStringLiteral("/orvantis/history");
}

void CFormulaHistory::Load() {
  m_entries.clear();
  m_nPos = 0;
  QFile file(m_strPath);
  if (!IsRegularFileOrAbsent(m_strPath) || !file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize) return;
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) return;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(bytes);
  if (utf8.hasError()) return;
  QStringList entries;
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    if (!IsEntry(line)) return;
    entries.append(line);
  }
  if (entries.size() > kMaxEntries) entries.remove(0, entries.size() - kMaxEntries);
  m_entries = std::move(entries);
  m_nPos = m_entries.size();
}

void CFormulaHistory::Add(const QString& formula) {
  m_nPos = m_entries.size();
  m_strDraft.clear();
  if (!IsEntry(formula) || (!m_entries.isEmpty() && m_entries.back() == formula)) return;
  m_entries.append(formula);
  if (m_entries.size() > kMaxEntries) m_entries.removeFirst();
  m_nPos = m_entries.size();
  Save();
}

std::optional<QString> CFormulaHistory::Older(const QString& current) {
  if (m_nPos == 0) return std::nullopt;
  if (m_nPos == m_entries.size()) m_strDraft = current;
  return m_entries[--m_nPos];
}

std::optional<QString> CFormulaHistory::Newer() {
  if (m_nPos >= m_entries.size()) return std::nullopt;
  ++m_nPos;
  return m_nPos == m_entries.size() ? m_strDraft : m_entries[m_nPos];
}

void CFormulaHistory::Save() const {
  if (!IsRegularFileOrAbsent(m_strPath) || !QDir().mkpath(QFileInfo(m_strPath).path())) return;
  QSaveFile file(m_strPath);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write((m_entries.join(u'\n') + u'\n').toUtf8());
  static_cast<void>(file.commit());
}
