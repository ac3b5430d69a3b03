// The calculator's keys beyond its template: Up and Down walk the formula
// history in the input line; Ctrl+C copies the result box wherever the
// focus is, unless the focused field has a selection of its own to copy.
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "calc_window/clipboard_text.h"
#include "calc_window/formula_history.h"
#include "calc_window/orvantis_dlg.h"

namespace {

bool HasOwnSelection(const QWidget* target) {
  if (const auto* line = qobject_cast<const QLineEdit*>(target)) return line->hasSelectedText();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(target)) return text->textCursor().hasSelection();
  return false;
}

Qt::KeyboardModifiers Plain(const QKeyEvent& event) { return event.modifiers() & ~Qt::KeypadModifier; }

}  // namespace

void COrvantisDlg::InitFormulaHistory() {
  m_pHistory = std::make_unique<CFormulaHistory>(CFormulaHistory::DefaultPath());
  m_pHistory->Load();
  connect(m_editResult, &QLineEdit::textChanged, this, [this] { UpdateResultTip(); });
}

void COrvantisDlg::RememberFormula() {
  if (m_pHistory) m_pHistory->Add(m_editInput->text());
}

bool COrvantisDlg::OnFormulaKey(QWidget* target, QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress || !m_pHistory) return false;
  const int key = event.key();
  if (target == m_editInput && Plain(event) == Qt::NoModifier && (key == Qt::Key_Up || key == Qt::Key_Down)) {
    const std::optional<QString> text =
        key == Qt::Key_Up ? m_pHistory->Older(m_editInput->text()) : m_pHistory->Newer();
    if (text) m_editInput->setText(*text);
    return true;
  }
  if (key == Qt::Key_C && Plain(event) == Qt::ControlModifier && !HasOwnSelection(target)) {
    CopyToClipboard(m_editResult->text());
    return true;
  }
  return false;
}

// A text wider than the box shows whole in its tooltip.
void COrvantisDlg::UpdateResultTip() {
  const QString text = m_editResult->text();
  const QMargins margins = m_editResult->textMargins();
  // The frame and the line edit's own inner margin of 2 pixels each side.
  const int room = m_editResult->contentsRect().width() - margins.left() - margins.right() - 4;
  const bool fits = QFontMetrics(m_editResult->font()).horizontalAdvance(text) <= room;
  m_editResult->setToolTip(fits ? QString() : text);
}
