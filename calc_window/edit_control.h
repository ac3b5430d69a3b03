#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// The edit commands on either kind of the calculator's edit fields: the
// input line (QLineEdit) and the program area (QPlainTextEdit). Copying and
// pasting use the system clipboard.
[[nodiscard]] bool CanUndo(const QWidget& edit);
[[nodiscard]] bool IsEmpty(const QWidget& edit);
void UndoEdit(QWidget& edit);
// Cut and Copy take the whole text when nothing is selected.
void CutText(QWidget& edit);
void CopyText(QWidget& edit);
void PasteText(QWidget& edit);
// Replaces the selection (or inserts at the caret) as one undoable step and
// leaves the caret nCaret characters into the new text, nothing selected;
// an input line that the text would make too long refuses it whole.
void ReplaceSelection(QWidget& edit, const QString& text, int nCaret);
// Selects [start, end) of a line edit and scrolls it into view with a few
// characters of context on either side, however the line was scrolled.
// (A program area centres what it scrolls to by itself.)
void SelectInView(QLineEdit& line, int start, int end);
