#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QStringView>

// The dialogs' plain edit controls. An edit holds exactly the text it
// shows, so what the program reads from it is what the user sees:
//  - text ends at a NUL, as the clipboard's text does;
//  - a single-line edit keeps only the first line of text put into it
//    (the text before the first line break), as a single-line edit control
//    does with a pasted line break; a multi-line edit turns every line
//    break (CR, LF, CR LF, VT, FF, NEL, U+2028, U+2029) into a new line;
//  - control characters other than tab and invisible format characters
//    (zero-width spaces, direction marks, byte order marks) are dropped.
enum class EditLines { Single, Multi };

[[nodiscard]] QString EditText(QStringView text, EditLines lines);

// The characters an edit control holds unless told fewer (maxLength()).
inline constexpr int kEditTextLimit = 32767;

// Pasting (keys, middle click, context menu, Paste()) and dropping insert
// the text as the edit keeps it, as one step that undo takes back; any
// other text (typed, set, from an input method) is kept the same way.
// A text that would make the edit longer than its limit is refused whole,
// never cut: the edit beeps and signals InsertRefused (pasted, dropped,
// committed by an input method, inserted by InsertWhole, or a key typed
// while the edit is full).
// A click away from the context menu goes on to where it lands.
class CSingleLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit CSingleLineEdit(QWidget* parent = nullptr);

  void Paste(QClipboard::Mode mode = QClipboard::Clipboard);
  // Replaces the selection (or inserts at the caret) with the text, or
  // refuses it when it does not fit; true when it was inserted.
  bool InsertWhole(const QString& text);

 signals:
  void InsertRefused();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // Whether the text grows by that many characters and stays in its limit.
  [[nodiscard]] bool Fits(qsizetype nGrowth) const;
  void Refuse();
};

// Pasting and dropping insert the text as the edit keeps it; a click away
// from the context menu goes on to where it lands.
class CMultiLineEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CMultiLineEdit(QWidget* parent = nullptr);

 protected:
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};
