/*
 * Exercises the rules by which the edits take in text: which characters survive, where a single
 * line ends, and what happens when a text would pass the length limit. EditText is checked
 * directly as a function, then the widgets are driven with Qt events, the clipboard and direct
 * calls. The parameterised suites run one test body over a table of insertion routes, so a route
 * that goes around the common rule fails under its own row name. The clipboard is shared by the
 * whole process, so a case that pastes sets it first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>

#include "framework/qt/edit_controls.h"
#include "tests/support/row_name.h"

namespace {

struct TextRow {
  const char* name;
  const char16_t* text;
  const char16_t* single;
  const char16_t* multi;
};

class EditTextTest : public testing::TestWithParam<TextRow> {};

// What each kind of edit keeps of a text put into it.
TEST_P(EditTextTest, KeepsWhatItShows) {
  const TextRow& row = GetParam();
  const QString text = QString::fromUtf16(row.text);
  EXPECT_EQ(EditText(text, EditLines::Single), QString::fromUtf16(row.single));
  EXPECT_EQ(EditText(text, EditLines::Multi), QString::fromUtf16(row.multi));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EditTextTest,
    testing::Values(TextRow{"plain", u"1+2*3", u"1+2*3", u"1+2*3"},
                    TextRow{"line_feed", u"1+2\n+3", u"1+2", u"1+2\n+3"},
                    TextRow{"cr_lf_is_one_break", u"a=1\r\nb=2\r\n", u"a=1", u"a=1\nb=2\n"},
                    TextRow{"lone_cr", u"a=1\rb", u"a=1", u"a=1\nb"},
                    TextRow{"vertical_tab_form_feed_nel", u"1\v2\f3\u00854", u"1", u"1\n2\n3\n4"},
                    TextRow{"unicode_separators", u"5\u20286\u20297", u"5", u"5\n6\n7"},
                    TextRow{"nul_ends_the_text", u"4*5\u0000+1\n2", u"4*5", u"4*5"},
                    TextRow{"leading_break", u"\n9", u"", u"\n9"}, TextRow{"tab_stays", u"2\t+3", u"2\t+3", u"2\t+3"},
                    TextRow{"other_controls_go", u"1\u0001+\u001b2\u007f\u0090", u"1+2", u"1+2"},
                    TextRow{"format_characters_go", u"\ufeff8\u200b*\u200e2\u202e", u"8*2", u"8*2"},
                    TextRow{"supplementary_format_character_goes", u"3\U000E0041+1", u"3+1", u"3+1"},
                    TextRow{"visible_text_stays", u"\u00e9+\U0001F600 \u00a0x", u"\u00e9+\U0001F600 \u00a0x",
                            u"\u00e9+\U0001F600 \u00a0x"}),
    RowName());

struct PasteRow {
  const char* name;
  std::function<void(CSingleLineEdit&)> paste;  // puts "1\n2" in at the caret
};

class SingleLinePasteTest : public testing::TestWithParam<PasteRow> {};

// Every way a pasted text comes in keeps its first line, inserted at the
// caret as one step that undo takes back.
TEST_P(SingleLinePasteTest, InsertsTheFirstLineAtTheCaret) {
  // Feeds the rows that paste from the clipboard; DropText carries the same two lines in mime data
  // of its own.
  QGuiApplication::clipboard()->setText(QStringLiteral("1\n2"));
  CSingleLineEdit edit;
  // DropText works out its drop point from the font and the height, so the edit has a fixed size
  // and is on screen before anything goes in.
  edit.resize(200, 24);
  edit.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
  edit.setFocus();
  QTest::keyClicks(&edit, "()");
  edit.setCursorPosition(1);
  GetParam().paste(edit);
  // "()" with the caret at 1 takes the first line, "1", and becomes "(1)" with the caret behind
  // the new character, at 2.
  EXPECT_EQ(edit.text(), QStringLiteral("(1)"));
  // QLineEdit shows control characters as something else, so a line break left in the text would
  // make these two differ.
  EXPECT_EQ(edit.displayText(), edit.text());
  EXPECT_EQ(edit.cursorPosition(), 2);
  // A single undo has to bring back "()". An insertion made first and trimmed afterwards would
  // need more than one step.
  edit.undo();
  EXPECT_EQ(edit.text(), QStringLiteral("()"));
}

// Plays the events of a drag by hand. The events only borrow the mime data, which may live on the
// stack because sendEvent returns after the event is handled.
void DropText(CSingleLineEdit& edit) {
  QMimeData data;
  data.setText(QStringLiteral("1\n2"));
  // Between the parentheses: past the frame and margin, one character in.
  const QPoint at(3 + edit.fontMetrics().horizontalAdvance(u'('), edit.height() / 2);
  // The enter event has to come first: QApplication passes a later move or drop on to the widget
  // that accepted the enter.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &move);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &drop);
}

// The context menu's Paste, chosen once the menu is up.
void PasteFromMenu(CSingleLineEdit& edit) {
  // Queued before the event goes out, because the test looks at the text as soon as sendEvent
  // returns. The lambda therefore has to run in an event loop spun while the menu is being
  // handled.
  QTimer::singleShot(0, [] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      auto* menu = qobject_cast<QMenu*>(window);
      if (menu == nullptr || !menu->isVisible()) continue;
      for (QAction* action : menu->actions()) {
        // Only the start is compared, since the label can carry its shortcut after the name. The
        // match relies on the untranslated English label with its mnemonic mark.
        if (action->text().startsWith(QStringLiteral("&Paste"))) action->trigger();
      }
      // Triggering an action from code does not close the menu, so it is closed here to let the
      // caller go on.
      menu->close();
    }
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(&edit, &event);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SingleLinePasteTest,
    testing::Values(PasteRow{"ctrl_v", [](CSingleLineEdit& e) { QTest::keyClick(&e, Qt::Key_V, Qt::ControlModifier); }},
                    PasteRow{"shift_insert",
                             [](CSingleLineEdit& e) { QTest::keyClick(&e, Qt::Key_Insert, Qt::ShiftModifier); }},
                    PasteRow{"paste_command", [](CSingleLineEdit& e) { e.Paste(); }}, PasteRow{"drop", DropText},
                    PasteRow{"context_menu", PasteFromMenu}),
    RowName());

// A text is kept whole or not at all: the edit holds 32,767 characters and
// refuses, with its signal, a text that would take it past them.
struct RefusalRow {
  const char* name;
  std::function<void(CSingleLineEdit&, const QString&)> insert;
};

void PasteKey(CSingleLineEdit& edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
}

void DropAtTheEnd(CSingleLineEdit& edit, const QString& text) {
  QMimeData data;
  data.setText(text);
  // Four pixels from the right edge. Fill has moved the caret to the end, so the view is scrolled
  // there and this point lies at the end of the text; in an empty edit it is position 0.
  const QPoint at(edit.width() - 4, edit.height() / 2);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &enter);
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &drop);
}

// Text from an input method arrives as an event of its own, with neither a key press nor the
// clipboard, so a check made only on those would not see it.
void CommitFromInputMethod(CSingleLineEdit& edit, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QCoreApplication::sendEvent(&edit, &event);
}

// GoogleTest builds a new fixture for each test, so every row starts with its own edit and a
// refusal count of zero.
class SingleLineRefusalTest : public testing::TestWithParam<RefusalRow> {
 protected:
  // A full edit but for nFree characters, its caret at the end.
  void Fill(qsizetype nFree) {
    m_edit.setText(QString(kEditTextLimit - nFree, u'1'));
    m_edit.resize(200, 24);
    m_edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_edit));
    m_edit.setFocus();
    m_edit.end(false);
    // Connected last, so that nothing done while filling is counted.
    QObject::connect(&m_edit, &CSingleLineEdit::InsertRefused, [this] { ++m_nRefused; });
  }
  CSingleLineEdit m_edit;
  int m_nRefused = 0;
};

TEST_P(SingleLineRefusalTest, ATextThatDoesNotFitIsRefusedWhole) {
  // Three places are free and four characters are offered: 32,764 + 4 = 32,768, one too many. A
  // plain QLineEdit would cut the text to "+2*", which the comparison with the earlier text would
  // show.
  Fill(3);
  const QString before = m_edit.text();
  GetParam().insert(m_edit, QStringLiteral("+2*3"));
  EXPECT_EQ(m_edit.text(), before) << "nothing of the text went in";
  EXPECT_EQ(m_nRefused, 1);
}

TEST_P(SingleLineRefusalTest, ATextThatFitsGoesInWhole) {
  Fill(3);
  GetParam().insert(m_edit, QStringLiteral("+23"));
  EXPECT_EQ(m_edit.text().size(), kEditTextLimit);
  // The leading "1" is the last character of the filling, which proves that the text went in at
  // the end and not elsewhere.
  EXPECT_TRUE(m_edit.text().endsWith(QStringLiteral("1+23")));
  EXPECT_EQ(m_nRefused, 0);
}

TEST_P(SingleLineRefusalTest, FortyThousandCharactersAreRefused) {
  // Leaves the edit empty, so the 40,000 characters are too many by themselves. Cutting them would
  // leave 32,767 twos where no text is expected.
  Fill(kEditTextLimit);
  GetParam().insert(m_edit, QString(40000, u'2'));
  EXPECT_TRUE(m_edit.text().isEmpty());
  EXPECT_EQ(m_nRefused, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SingleLineRefusalTest,
    testing::Values(RefusalRow{"ctrl_v", PasteKey},
                    RefusalRow{"paste_command",
                               [](CSingleLineEdit& e, const QString& text) {
                                 QGuiApplication::clipboard()->setText(text);
                                 e.Paste();
                               }},
                    RefusalRow{"insert_whole", [](CSingleLineEdit& e, const QString& text) { e.InsertWhole(text); }},
                    RefusalRow{"drop", DropAtTheEnd}, RefusalRow{"input_method", CommitFromInputMethod}),
    RowName());

TEST(SingleLineEdit, APasteThatReplacesTheSelectionCountsWhatItReplaces) {
  CSingleLineEdit edit;
  edit.setText(QString(kEditTextLimit, u'1'));
  // Four characters are selected and four are pasted: 32,767 - 4 + 4 is exactly the limit.
  // Counting without the selection would give 32,771 and a refusal.
  edit.setSelection(0, 4);
  int refused = 0;
  QObject::connect(&edit, &CSingleLineEdit::InsertRefused, [&] { ++refused; });
  QGuiApplication::clipboard()->setText(QStringLiteral("2+3*"));
  edit.Paste();
  EXPECT_TRUE(edit.text().startsWith(QStringLiteral("2+3*1")));
  EXPECT_EQ(edit.text().size(), kEditTextLimit);
  EXPECT_EQ(refused, 0);
}

TEST(SingleLineEdit, TypingIntoAFullEditIsRefusedAloud) {
  CSingleLineEdit edit;
  edit.setText(QString(kEditTextLimit, u'1'));
  int refused = 0;
  QObject::connect(&edit, &CSingleLineEdit::InsertRefused, [&] { ++refused; });
  QTest::keyClick(&edit, Qt::Key_2);
  EXPECT_EQ(refused, 1);
  // Keys that type nothing are no refusal, and a selection typed over fits.
  QTest::keyClick(&edit, Qt::Key_Left);
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(refused, 1);
  // Everything is selected by now, so the new length is 32,767 - 32,767 + 1 = 1 and the key is
  // taken.
  QTest::keyClick(&edit, Qt::Key_2);
  EXPECT_EQ(edit.text(), QStringLiteral("2"));
  EXPECT_EQ(refused, 1);
}

TEST(SingleLineEdit, AShorterLimitIsKeptTheSameWay) {
  CSingleLineEdit edit;
  edit.setMaxLength(31);
  int refused = 0;
  QObject::connect(&edit, &CSingleLineEdit::InsertRefused, [&] { ++refused; });
  // One character over the limit of 31 but far below kEditTextLimit, so the refusal has to go by
  // the edit's own maximum length.
  QGuiApplication::clipboard()->setText(QString(32, u'a'));
  edit.Paste();
  EXPECT_TRUE(edit.text().isEmpty());
  EXPECT_EQ(refused, 1);
}

// Text that comes in any other way is kept by the same rule.
TEST(SingleLineEdit, SetAndTypedTextKeepTheRule) {
  CSingleLineEdit edit;
  edit.setText(QStringLiteral("7+\u200b1\n+3"));
  EXPECT_EQ(edit.text(), QStringLiteral("7+1"));
  // Nothing in this string shows, so inserting it has to leave the text as it is.
  edit.insert(QStringLiteral("\u202e"));
  EXPECT_EQ(edit.text(), QStringLiteral("7+1"));
}

TEST(MultiLineEdit, PasteKeepsLinesAndDropsWhatDoesNotShow) {
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a=1\r\nb=\u200b2\u2028c=3\u0000d=4"));
  CMultiLineEdit edit;
  edit.paste();
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("a=1\nb=2\nc=3"));
  // toPlainText also gives a line feed for a line separator kept inside a block. The count tells
  // the cases apart: left as it was, U+2028 would give two blocks here, not three.
  EXPECT_EQ(edit.document()->blockCount(), 3);
}

}  // namespace
