/*
 * Tests the function, edit and radix popup lists that open from the calculator's buttons, and how
 * they work with the focus, the selection, the clipboard and clicks elsewhere. A typical test
 * starts the calculator, prepares a text, picks an item by its label, and checks the text, caret,
 * focus or clipboard that results. Tables of rows cover the repeated cases. Tests that send keys
 * or clicks to a popup themselves pump events before they look at what its closing did.
 */
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <functional>

#include "controls/image_button.h"
#include "framework/qt/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/popup_choice.h"
#include "tests/support/row_name.h"

namespace {

class PopupCommandsTest : public CalcFixture {
 protected:
  // The clipboard belongs to the whole process and outlives a test. Text left on it would add
  // Paste to the edit list and fail rows such as at_start.
  void SetUp() override {
    CalcFixture::SetUp();
    QGuiApplication::clipboard()->clear();
  }
};

struct FunctionRow {
  const char* name;
  const char* input;
  int selStart;
  int selLength;  // 0: the caret at selStart
  const char* function;
  // The whole input line afterwards.
  const char* text;
  // Expected caret, between the new parentheses so that typing goes on with the argument.
  int caret;
};

class FunctionInsertTest : public PopupCommandsTest, public testing::WithParamInterface<FunctionRow> {};

TEST_P(FunctionInsertTest, InsertsTheNameAndParentheses) {
  const FunctionRow& row = GetParam();
  Start();
  Input()->setText(QString::fromUtf8(row.input));
  Input()->setSelection(row.selStart, row.selLength);
  // A zero length selects nothing, so the caret is placed on its own.
  if (row.selLength == 0) Input()->setCursorPosition(row.selStart);
  Choose(*m_pDlg, IDC_FUNC, QString::fromUtf8(row.function));
  EXPECT_EQ(Input()->text(), QString::fromUtf8(row.text));
  EXPECT_EQ(Input()->cursorPosition(), row.caret);
  EXPECT_FALSE(Input()->hasSelectedText());
  // The popup had the focus while it was open; choosing an item must hand it back so that typing
  // can continue.
  EXPECT_EQ(QApplication::focusWidget(), Input());
}

// In the first row the caret goes from 2 past the four characters of "sin(" to 6. In the second,
// "2*3" is replaced and the caret ends at 2+5 = 7. Even pi, which goes into an empty line, gets
// its parentheses.
INSTANTIATE_TEST_SUITE_P(Rows, FunctionInsertTest,
                         testing::Values(FunctionRow{"at_the_caret", "1+2", 2, 0, "sin", "1+sin()2", 6},
                                         FunctionRow{"replacing_a_selection", "1+2*3", 2, 3, "sqrt", "1+sqrt()", 7},
                                         FunctionRow{"into_an_empty_line", "", 0, 0, "pi", "pi()", 3}),
                         RowName());

// A function that would take the input line past its 32,767 characters is
// not cut to "si": it is refused, and the result box says why.
TEST_F(PopupCommandsTest, AFunctionThatDoesNotFitIsRefused) {
  Start();
  // Leaves room for exactly four characters: "sin()" needs five and is refused, "pi()" needs four
  // and still fits.
  const QString full(32767 - 4, u'1');
  Input()->setText(full);
  Choose(*m_pDlg, IDC_FUNC, QStringLiteral("sin"));
  EXPECT_EQ(Input()->text(), full);
  EXPECT_EQ(Result()->text(), QStringLiteral("Text too long (max. 32767)"));
  // Runs on the same line, so it also shows that a refusal does not block the next insertion. The
  // line is now exactly 32,767 long.
  Choose(*m_pDlg, IDC_FUNC, QStringLiteral("pi"));
  EXPECT_EQ(Input()->text(), full + QStringLiteral("pi()"));
}

TEST_F(PopupCommandsTest, FunctionListHoldsEveryBuiltinSorted) {
  Start();
  const CPopupListBox* list = OpenList(*m_pDlg, IDC_FUNC);
  ASSERT_NE(list, nullptr);
  QStringList items = ItemsOf(*list);
  // A builtin added or removed changes this count, and the front item if it sorts before abs.
  EXPECT_EQ(items.size(), 19);
  EXPECT_EQ(items.front(), QStringLiteral("abs"));
  QStringList sorted = items;
  sorted.sort();
  EXPECT_EQ(items, sorted);
  // Nothing is preselected here, unlike in the edit and radix lists.
  EXPECT_EQ(list->SelectedText(), QString());
}

TEST_F(PopupCommandsTest, FunctionInsertedIntoTheProgramArea) {
  Start();
  // From here on the program area is the current edit, the one a chosen function goes into.
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  QWidget* program = m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT);
  QTest::keyClicks(program, "x=");
  Choose(*m_pDlg, IDC_FUNC, QStringLiteral("abs"));
  // Types into whatever has the focus. Only with the focus back in the program area and the caret
  // between the parentheses does this make x=abs(-3), so that x evaluates to 3.
  QTest::keyClicks(QApplication::focusWidget(), "-3");
  Evaluate(QStringLiteral("x"));
  EXPECT_EQ(Result()->text(), QStringLiteral("3"));
}

// The rows' setup functions are given only the dialog and cannot use the fixture's Input().
QLineEdit* InputOf(COrvantisDlg& dlg) { return qobject_cast<QLineEdit*>(dlg.GetDlgItem(IDC_INPUT)); }

struct EditItemsRow {
  const char* name;
  // Runs after Start() and before the list opens, as the items are decided by the state at
  // opening.
  std::function<void(COrvantisDlg&)> setUp;
  QStringList items;
};

class EditItemsTest : public PopupCommandsTest, public testing::WithParamInterface<EditItemsRow> {};

TEST_P(EditItemsTest, OffersWhatAppliesNow) {
  Start();
  GetParam().setUp(*m_pDlg);
  const CPopupListBox* list = OpenList(*m_pDlg, IDC_EDIT);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ItemsOf(*list), GetParam().items);
  // Copy Res stands in every row and is preselected whatever else is offered.
  EXPECT_EQ(list->SelectedText(), QStringLiteral("Copy Res"));
}

// Cut and Copy need text in the input line, Paste needs text on the clipboard, and Undo needs an
// edit to take back. After a clear the line is empty but Undo remains. QLineEdit::setText drops
// the undo history, so the last row has Cut and Copy without Undo. Items keep the same order
// whichever are left out.
INSTANTIATE_TEST_SUITE_P(Rows, EditItemsTest,
                         testing::Values(EditItemsRow{"at_start", [](COrvantisDlg&) {}, {"Copy Res"}},
                                         EditItemsRow{"after_clear",
                                                      [](COrvantisDlg& dlg) {
                                                        QTest::keyClicks(InputOf(dlg), "12");
                                                        QTest::mouseClick(dlg.GetDlgItem(IDC_CLEAR), Qt::LeftButton);
                                                      },
                                                      {"Copy Res", "Undo"}},
                                         EditItemsRow{"text_typed",
                                                      [](COrvantisDlg& dlg) { QTest::keyClicks(InputOf(dlg), "12"); },
                                                      {"Copy Res", "Undo", "Cut", "Copy"}},
                                         EditItemsRow{"text_on_the_clipboard",
                                                      [](COrvantisDlg&) { QGuiApplication::clipboard()->setText("7"); },
                                                      {"Copy Res", "Paste"}},
                                         EditItemsRow{"text_set_without_typing",
                                                      [](COrvantisDlg& dlg) {
                                                        InputOf(dlg)->setText("5");
                                                        QGuiApplication::clipboard()->setText("7");
                                                      },
                                                      {"Copy Res", "Cut", "Copy", "Paste"}}),
                         RowName());

struct EditActionRow {
  const char* name;
  const char* item;
  int selStart;  // in the input line "12+34"
  int selLength;
  const char* input;      // afterwards
  const char* clipboard;  // afterwards
};

class EditActionTest : public PopupCommandsTest, public testing::WithParamInterface<EditActionRow> {};

TEST_P(EditActionTest, ActsOnTheInputLine) {
  const EditActionRow& row = GetParam();
  Start();
  // A known text to start from: Paste inserts it, and Undo must leave it on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("9"));
  // Typed key by key and not set, since setText would leave nothing to undo.
  QTest::keyClicks(Input(), "12+34");
  Input()->setSelection(row.selStart, row.selLength);
  Choose(*m_pDlg, IDC_EDIT, QString::fromUtf8(row.item));
  EXPECT_EQ(Input()->text(), QString::fromUtf8(row.input));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(row.clipboard));
  EXPECT_EQ(QApplication::focusWidget(), Input());
}

// In "12+34", start 3 with length 2 selects "34", and start 0 with length 3 selects "12+". With no
// selection, Copy and Cut take the whole line. One Undo takes back all the typing, not just the
// last character.
INSTANTIATE_TEST_SUITE_P(Rows, EditActionTest,
                         testing::Values(EditActionRow{"copy_selection", "Copy", 3, 2, "12+34", "34"},
                                         EditActionRow{"copy_all_without_selection", "Copy", 0, 0, "12+34", "12+34"},
                                         EditActionRow{"cut_selection", "Cut", 0, 3, "34", "12+"},
                                         EditActionRow{"cut_all_without_selection", "Cut", 0, 0, "", "12+34"},
                                         EditActionRow{"paste_over_selection", "Paste", 3, 2, "12+9", "9"},
                                         EditActionRow{"undo_the_typing", "Undo", 0, 0, "", "9"}),
                         RowName());

struct CopyResultRow {
  const char* name;
  int selStart;
  int selLength;
  const char* clipboard;
};

class CopyResultTest : public PopupCommandsTest, public testing::WithParamInterface<CopyResultRow> {};

TEST_P(CopyResultTest, CopiesTheSelectedPartOrAll) {
  const CopyResultRow& row = GetParam();
  Start();
  Evaluate(QStringLiteral("12345"));
  // The result box has the focus before the popup opens, so the last check can tell that it
  // returns there and not to the input line.
  Result()->setFocus();
  Result()->setSelection(row.selStart, row.selLength);
  Choose(*m_pDlg, IDC_EDIT, QStringLiteral("Copy Res"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(row.clipboard));
  EXPECT_EQ(Result()->text(), QStringLiteral("12345"));
  EXPECT_EQ(QApplication::focusWidget(), Result()) << "the focus stays";
}

// Start 1 with length 3 picks "234" out of "12345"; with nothing selected the whole result is
// copied.
INSTANTIATE_TEST_SUITE_P(Rows, CopyResultTest,
                         testing::Values(CopyResultRow{"part", 1, 3, "234"},
                                         CopyResultRow{"nothing_selected", 0, 0, "12345"}),
                         RowName());

struct RadixRow {
  const char* name;
  const char* input;
  std::vector<const char*> bases;  // R items chosen in turn
  // The text in the result box after the last choice.
  const char* result;
  // Whether the result box then holds a message and not a number.
  bool message;
  // Index of the base and not the base itself: 0 is binary, 1 octal, 2 decimal, 3 hexadecimal.
  int radix;
};

class RadixTest : public PopupCommandsTest, public testing::WithParamInterface<RadixRow> {};

TEST_P(RadixTest, ConvertsTheShownNumber) {
  const RadixRow& row = GetParam();
  Start();
  Evaluate(QString::fromUtf8(row.input));
  // Each choice works on the text the one before it left, so a row with two bases tests the way
  // there and back.
  for (const char* base : row.bases) Choose(*m_pDlg, IDC_RADIX, QString::fromUtf8(base));
  EXPECT_EQ(Result()->text(), QString::fromUtf8(row.result));
  EXPECT_EQ(m_pDlg->IsMessageMode(), row.message);
  EXPECT_EQ(m_pDlg->GetRadix(), row.radix);
  // The button's picture follows the radix. The bitmap ids must therefore stay consecutive from
  // IDB_RADIX_BIN, in the order of the indexes.
  EXPECT_EQ(Button(IDC_RADIX)->GetBitmapID(), IDB_RADIX_BIN + row.radix);
}

// Conversion reads the shown text, not the value behind it: 2.5 becomes "2" in hexadecimal, and
// going back to decimal gives 2, not 2.5. A minus sign is kept, so -8 is "-10" in octal.
// 4294967296 (2 to the 32nd) is too big for binary: its digits stay, now as a message. The base
// changes even then, as it does when a message such as "Divide by zero" is showing.
INSTANTIATE_TEST_SUITE_P(
    Rows, RadixTest,
    testing::Values(RadixRow{"to_hexadecimal", "255", {"16 (hex)"}, "ff", false, 3},
                    RadixRow{"hexadecimal_and_back", "255", {"16 (hex)", "10 (dec)"}, "255", false, 2},
                    RadixRow{"fraction_truncated", "2.5", {"16 (hex)"}, "2", false, 3},
                    RadixRow{"back_from_the_truncated_text", "2.5", {"16 (hex)", "10 (dec)"}, "2", false, 2},
                    RadixRow{"negative_to_octal", "-8", {"8 (oct)"}, "-10", false, 1},
                    RadixRow{"too_big_for_binary", "4294967296", {"2 (bin)"}, "4294967296", true, 0},
                    RadixRow{"current_base", "255", {"10 (dec)"}, "255", false, 2},
                    RadixRow{"message_left_alone", "1/0", {"16 (hex)"}, "Divide by zero", true, 3}),
    RowName());

TEST_F(PopupCommandsTest, RadixListPreselectsTheCurrentBase) {
  Start();
  // Takes the index, so 1 means octal.
  m_pDlg->ChangeRadix(1);
  const CPopupListBox* list = OpenList(*m_pDlg, IDC_RADIX);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ItemsOf(*list), QStringList({"2 (bin)", "8 (oct)", "10 (dec)", "16 (hex)"}));
  EXPECT_EQ(list->SelectedText(), QStringLiteral("8 (oct)"));
}

TEST_F(PopupCommandsTest, NewBaseReadsTheNextInput) {
  Start();
  Choose(*m_pDlg, IDC_RADIX, QStringLiteral("16 (hex)"));
  // The new base holds for reading as well as for showing: ff+1 is 255+1 = 256, shown as 100.
  Evaluate(QStringLiteral("ff+1"));
  EXPECT_EQ(Result()->text(), QStringLiteral("100"));
}

TEST_F(PopupCommandsTest, OpeningEWhileRIsOpenClosesR) {
  Start();
  QWidget* radixPopup = OpenList(*m_pDlg, IDC_RADIX)->window();
  // Becomes null only when the popup window is really deleted, not when it is merely hidden. The
  // Pump() below gives that deletion its chance to run.
  QPointer<QWidget> closed = radixPopup;
  const CPopupListBox* list = OpenList(*m_pDlg, IDC_EDIT);
  Pump();
  ASSERT_TRUE(closed.isNull());
  ASSERT_TRUE(m_pDlg->GetPopup().IsOpen()) << "R's dismissal does not close E's popup";
  EXPECT_EQ(QApplication::activePopupWidget(), list->window());
  EXPECT_EQ(ItemsOf(*list).front(), QStringLiteral("Copy Res"));
  // Still decimal: a list closed by another popup makes no choice.
  EXPECT_EQ(m_pDlg->GetRadix(), 2);
}

TEST_F(PopupCommandsTest, DismissalFocusesTheCurrentEdit) {
  Start();
  // Makes the program area current, so the focus has to return there after Escape and not to the
  // input line.
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  CPopupListBox* list = OpenList(*m_pDlg, IDC_FUNC);
  QTest::keyClick(list, Qt::Key_Escape);
  Pump();
  EXPECT_FALSE(m_pDlg->GetPopup().IsOpen());
  EXPECT_EQ(QApplication::focusWidget(), m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT));
}

TEST_F(PopupCommandsTest, EnterWithoutSelectionChangesNothing) {
  Start();
  QTest::keyClicks(Input(), "1+2");
  // Text on the clipboard puts Paste in the edit list; a paste by mistake would then show up in
  // the input line.
  QGuiApplication::clipboard()->setText(QStringLiteral("9"));
  for (const int opener : {IDC_FUNC, IDC_EDIT}) {
    CPopupListBox* list = OpenList(*m_pDlg, opener);
    // The edit list opens with Copy Res selected, so the selection has to be removed before Enter
    // can find none.
    list->clearSelection();
    QTest::keyClick(list, Qt::Key_Return);
    Pump();
  }
  EXPECT_EQ(Input()->text(), QStringLiteral("1+2"));
}

TEST_F(PopupCommandsTest, AltROpensAtTheButtonCorner) {
  Start();
  QTest::keyClick(Input(), Qt::Key_R, Qt::AltModifier);
  // A mnemonic clicks its button once the button has shown itself pressed.
  ASSERT_TRUE(QTest::qWaitFor([this] { return m_pDlg->GetPopup().IsOpen(); }));
  // Opened by the keyboard, there is no press to stand at, so the popup takes the button's top
  // left corner.
  EXPECT_EQ(m_pDlg->GetPopup().GetWindow()->pos(), Button(IDC_RADIX)->mapToGlobal(QPoint(0, 0)));
  EXPECT_EQ(m_pDlg->GetPopup().m_nOpenerId, IDC_RADIX);
}

TEST_F(PopupCommandsTest, ClickOnTheButtonKeepsTheSelection) {
  Start();
  Input()->setText(QStringLiteral("1+2*3"));
  Input()->setSelection(2, 3);
  // A real click on the button, while "2*3" is selected in the input line. If the click cost the
  // line its selection, sqrt() would be inserted and the old text would stay.
  QTest::mouseClick(Button(IDC_FUNC), Qt::LeftButton);
  CPopupListBox* list = m_pDlg->GetPopup().GetListBox();
  ASSERT_NE(list, nullptr);
  // Matches the whole label, so another function whose name merely contains "sqrt" cannot be
  // picked.
  list->setCurrentItem(list->findItems(QStringLiteral("sqrt"), Qt::MatchExactly).front());
  QTest::keyClick(list, Qt::Key_Return);
  Pump();
  EXPECT_EQ(Input()->text(), QStringLiteral("1+sqrt()"));
}

TEST_F(PopupCommandsTest, CopyTakesTheCurrentEditNeverTheResultBox) {
  Start();
  Evaluate(QStringLiteral("5"));
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  QTest::keyClicks(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT), "a=1");
  // Nothing is selected, so Copy takes the whole text of the program area.
  Choose(*m_pDlg, IDC_EDIT, QStringLiteral("Copy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a=1"));
  EXPECT_EQ(QApplication::focusWidget(), m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT));
  // The result box makes the input line current.
  Result()->setFocus();
  Choose(*m_pDlg, IDC_EDIT, QStringLiteral("Copy"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("5"));
  EXPECT_EQ(QApplication::focusWidget(), Input());
}

TEST_F(PopupCommandsTest, MouseOpensWhereTheButtonWasPressed) {
  Start();
  // The point is relative to the button, and the popup's top left corner must land on the same
  // point of the screen.
  QTest::mouseClick(Button(IDC_FUNC), Qt::LeftButton, {}, QPoint(5, 6));
  ASSERT_TRUE(m_pDlg->GetPopup().IsOpen());
  EXPECT_EQ(m_pDlg->GetPopup().GetWindow()->pos(), Button(IDC_FUNC)->mapToGlobal(QPoint(5, 6)));
  // The list itself gets the focus, so the keyboard works in it at once.
  EXPECT_EQ(QApplication::focusWidget(), m_pDlg->GetPopup().GetListBox());
}

struct ClickAwayRow {
  const char* name;
  int opener;
  int clicked;  // the control clicked while the popup is open
  int nowOpen;  // the opener of the popup open afterwards, 0: none
  // "0" in every row: the clicks must not evaluate the typed 12+3.
  const char* result;
};

class ClickAwayTest : public PopupCommandsTest, public testing::WithParamInterface<ClickAwayRow> {};

// A press outside the popup closes it and then does what it does with no
// popup open, except on the popup's own button, which only closes it.
TEST_P(ClickAwayTest, TheClickThatClosesAPopupGoesOn) {
  const ClickAwayRow& row = GetParam();
  Start();
  // Typing leaves the caret at the end, position 4, so a caret at 0 later can only come from the
  // click.
  QTest::keyClicks(Input(), "12+3");
  // A popup opened by the mouse stands at the press, here the button's middle.
  QTest::mouseClick(Button(row.opener), Qt::LeftButton);
  ASSERT_TRUE(m_pDlg->GetPopup().IsOpen());
  QWidget* target = m_pDlg->GetDlgItem(row.clicked);
  // Near the top left corner: in the input line that is before the first character.
  const QPoint at = target->mapTo(m_pDlg, QPoint(3, 3));
  // Guards the setup: a press inside the popup would go to its list and not count as a click away.
  ASSERT_FALSE(m_pDlg->GetPopup().GetWindow()->geometry().contains(m_pDlg->mapToGlobal(at)));
  // Sent to the native window and not to the target widget, so Qt routes it as it does a user's
  // press, with the open popup getting it first. A press sent straight to the widget would skip
  // that step.
  QTest::mousePress(m_pDlg->windowHandle(), Qt::LeftButton, {}, at);
  // Lets the popup's closing and whatever the press sets off run before the button is released.
  Pump();

  QTest::mouseRelease(m_pDlg->windowHandle(), Qt::LeftButton, {}, at);
  Pump();
  const CPopupListDlg& popup = m_pDlg->GetPopup();
  // The opener's id counts only while the popup is open, so a closed one is compared as 0.
  EXPECT_EQ(popup.IsOpen() ? popup.m_nOpenerId : 0, row.nowOpen);
  EXPECT_EQ(Result()->text(), QString::fromUtf8(row.result));
  if (row.clicked == IDC_INPUT) {
    EXPECT_EQ(m_pDlg->focusWidget(), Input());
    EXPECT_EQ(Input()->cursorPosition(), 0) << "the click places the caret";
  }
}

// The first three rows move from one button to another, and one click both closes the old popup
// and opens the new. In the fourth the popup's own button is clicked: if that press went on, R
// would open again at once and could not be closed by its button.
INSTANTIATE_TEST_SUITE_P(Rows, ClickAwayTest,
                         testing::Values(ClickAwayRow{"r_then_e", IDC_RADIX, IDC_EDIT, IDC_EDIT, "0"},
                                         ClickAwayRow{"e_then_f", IDC_EDIT, IDC_FUNC, IDC_FUNC, "0"},
                                         ClickAwayRow{"f_then_r", IDC_FUNC, IDC_RADIX, IDC_RADIX, "0"},
                                         ClickAwayRow{"r_then_r_only_closes", IDC_RADIX, IDC_RADIX, 0, "0"},
                                         ClickAwayRow{"r_then_the_input_line", IDC_RADIX, IDC_INPUT, 0, "0"}),
                         RowName());

// The window menu is a popup too: one click on R while it is open opens R.
TEST_F(PopupCommandsTest, AClickAwayFromTheWindowMenuGoesOn) {
  Start();
  QTest::keyClick(Input(), Qt::Key_Space, Qt::AltModifier);
  // The window menu is not the calculator's own popup list, so GetPopup() does not know it; Qt's
  // active popup does.
  QWidget* menu = QApplication::activePopupWidget();
  ASSERT_NE(menu, nullptr);
  const QPoint at = Button(IDC_RADIX)->mapTo(m_pDlg, QPoint(3, 3));
  // As with the lists, the point has to lie outside the menu for the press to count as a click
  // away.
  ASSERT_FALSE(menu->geometry().contains(m_pDlg->mapToGlobal(at)));
  QTest::mousePress(m_pDlg->windowHandle(), Qt::LeftButton, {}, at);
  Pump();
  QTest::mouseRelease(m_pDlg->windowHandle(), Qt::LeftButton, {}, at);
  Pump();
  EXPECT_FALSE(menu->isVisible());
  // One press and release is enough: it closes the menu and also reaches R.
  ASSERT_TRUE(m_pDlg->GetPopup().IsOpen());
  EXPECT_EQ(m_pDlg->GetPopup().m_nOpenerId, IDC_RADIX);
}

}  // namespace
