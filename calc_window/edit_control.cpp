#include "calc_window/edit_control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>

#include "framework/qt/edit_controls.h"

namespace {

// Selects everything when nothing is selected, so the command takes the whole text.
void SelectAllIfNone(QWidget& edit) {
  if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
    if (!line->hasSelectedText()) line->selectAll();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&edit)) {
    if (!text->textCursor().hasSelection()) text->selectAll();
    text->ensureCursorVisible();
  }
}

}  // namespace

bool CanUndo(const QWidget& edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&edit)) return line->isUndoAvailable();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(&edit)) return text->document()->isUndoAvailable();
  return false;
}

bool IsEmpty(const QWidget& edit) {
  if (const auto* line = qobject_cast<const QLineEdit*>(&edit)) return line->text().isEmpty();
  if (const auto* text = qobject_cast<const QPlainTextEdit*>(&edit)) return text->document()->isEmpty();
  return true;
}

void UndoEdit(QWidget& edit) {
  if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
    line->undo();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&edit)) {
    text->undo();
  }
}

void CutText(QWidget& edit) {
  SelectAllIfNone(edit);
  if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
    line->cut();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&edit)) {
    text->cut();
  }
}

void CopyText(QWidget& edit) {
  SelectAllIfNone(edit);
  if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
    line->copy();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&edit)) {
    text->copy();
  }
}

void PasteText(QWidget& edit) {
  if (auto* line = qobject_cast<CSingleLineEdit*>(&edit)) {
    line->Paste();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&edit)) {
    text->paste();
  }
}

void ReplaceSelection(QWidget& edit, const QString& text, int nCaret) {
  if (auto* line = qobject_cast<CSingleLineEdit*>(&edit)) {
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    if (line->InsertWhole(text)) line->setCursorPosition(start + nCaret);
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(&edit)) {
    QTextCursor cursor = area->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    cursor.setPosition(start + nCaret);
    area->setTextCursor(cursor);
    area->ensureCursorVisible();
  }
}

// Characters kept in view on either side of a selection shown to the user.
constexpr int kContext = 4;

// A line edit scrolls when it paints, just far enough to show the caret.
// Showing the caret after the context, then before it, leaves the whole
// range in view whenever it fits.
void SelectInView(QLineEdit& line, int start, int end) {
  const auto length = static_cast<int>(line.text().size());
  line.setCursorPosition(std::min(end + kContext, length));
  line.repaint();
  line.setCursorPosition(std::max(start - kContext, 0));
  line.repaint();
  line.setSelection(start, end - start);
}
