#include "calc_window/edit_control.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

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
  if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
    line->paste();
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(&edit)) {
    text->paste();
  }
}

void ReplaceSelection(QWidget& edit, const QString& text, int nCaret) {
  if (auto* line = qobject_cast<QLineEdit*>(&edit)) {
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    line->insert(text);
    line->setCursorPosition(start + nCaret);
  } else if (auto* area = qobject_cast<QPlainTextEdit*>(&edit)) {
    QTextCursor cursor = area->textCursor();
    const int start = cursor.selectionStart();
    cursor.insertText(text);
    cursor.setPosition(start + nCaret);
    area->setTextCursor(cursor);
    area->ensureCursorVisible();
  }
}
