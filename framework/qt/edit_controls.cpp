#include "framework/qt/edit_controls.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <memory>

#include "framework/qt/popup_press.h"

namespace {

bool IsLineBreak(char32_t c) { return (c >= u'\n' && c <= u'\r') || c == 0x85 || c == 0x2028 || c == 0x2029; }

bool IsInvisible(char32_t c) {
  const QChar::Category category = QChar::category(c);
  return c != u'\t' && (category == QChar::Other_Control || category == QChar::Other_Format);
}

// Keeps whatever text reaches the edit the way EditText says.
class CSingleLineValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override {
    QString kept = EditText(input, EditLines::Single);
    if (kept != input) {
      input = std::move(kept);
      pos = std::min(pos, static_cast<int>(input.size()));
    }
    return Acceptable;
  }
};

}  // namespace

QString EditText(QStringView text, EditLines lines) {
  QString kept;
  kept.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
    const qsizetype units = pair ? 2 : 1;
    if (c == 0) break;
    if (IsLineBreak(c)) {
      if (lines == EditLines::Single) break;
      const bool crlf = c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
      kept += u'\n';
      i += crlf ? 2 : 1;
      continue;
    }
    if (!IsInvisible(c)) kept += text.mid(i, units);
    i += units;
  }
  return kept;
}

CSingleLineEdit::CSingleLineEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(kEditTextLimit);
  setValidator(new CSingleLineValidator(this));
}

void CSingleLineEdit::Paste(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString text = EditText(QGuiApplication::clipboard()->text(mode), EditLines::Single);
  if (!text.isEmpty() || hasSelectedText()) InsertWhole(text);
}

bool CSingleLineEdit::InsertWhole(const QString& text) {
  if (!Fits(text.size() - selectedText().size())) {
    Refuse();
    return false;
  }
  insert(text);
  return true;
}

bool CSingleLineEdit::Fits(qsizetype nGrowth) const { return text().size() + nGrowth <= maxLength(); }

void CSingleLineEdit::Refuse() {
  QApplication::beep();
  emit InsertRefused();
}

// A key that types a character does nothing in a full edit: that is refused
// aloud too.
void CSingleLineEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
    Paste();
    event->accept();
    return;
  }
  const QString typed = event->text();
  const bool bTypes = !isReadOnly() && !typed.isEmpty() && typed.front().isPrint() &&
                      (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
  const bool bFull = bTypes && !hasSelectedText() && !Fits(1);
  const QString before = bFull ? text() : QString();
  QLineEdit::keyPressEvent(event);
  if (bFull && text() == before) Refuse();
}

void CSingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString commit = EditText(event->commitString(), EditLines::Single);
  const qsizetype growth = commit.size() - selectedText().size() - event->replacementLength();
  if (commit.isEmpty() || Fits(growth)) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  Refuse();
  QInputMethodEvent preedit(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&preedit);
}

void CSingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The press has put the caret under the pointer.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() && !isReadOnly()) {
    deselect();
    Paste(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void CSingleLineEdit::dropEvent(QDropEvent* event) {
  const QMimeData* source = event->mimeData();
  if (source == nullptr || !source->hasText()) {
    QLineEdit::dropEvent(event);
    return;
  }
  QMimeData kept;
  kept.setText(EditText(source->text(), EditLines::Single));
  // A drop inserts at the pointer and replaces nothing.
  if (!isReadOnly() && !Fits(kept.text().size())) {
    Refuse();
    event->ignore();
    return;
  }
  QDropEvent copy(event->position(), event->possibleActions(), &kept, event->buttons(), event->modifiers());
  copy.setDropAction(event->dropAction());
  QLineEdit::dropEvent(&copy);
  event->setDropAction(copy.dropAction());
  event->setAccepted(copy.isAccepted());
}

// The standard menu's Paste is known by the shortcut its text shows;
// without it, Qt's own paste still goes through the validator.
void CSingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (!action->text().endsWith(shortcut)) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { Paste(); });
  }
  new CPopupPressRelay(*menu, *window());
  menu->exec(event->globalPos());
}

CMultiLineEdit::CMultiLineEdit(QWidget* parent) : QPlainTextEdit(parent) {}

void CMultiLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  new CPopupPressRelay(*menu, *window());
  menu->exec(event->globalPos());
}

void CMultiLineEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  QMimeData kept;
  kept.setText(EditText(source->text(), EditLines::Multi));
  QPlainTextEdit::insertFromMimeData(&kept);
}
