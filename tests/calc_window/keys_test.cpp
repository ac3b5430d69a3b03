#include <QApplication>
#include <QTest>

#include "controls/image_button.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "framework/qt/help_viewer.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

struct ClearRow {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int focusID;  // where the key is pressed
  bool helpMode;
};

class ClearKeyTest : public CalcFixture, public testing::WithParamInterface<ClearRow> {};

// In help mode a clear key only leaves help mode; a second press clears.
TEST_P(ClearKeyTest, ClearsOrLeavesHelpMode) {
  Start();
  Evaluate(QStringLiteral("1+"));
  const ClearRow& row = GetParam();
  QWidget* target = m_pDlg->GetDlgItem(row.focusID);
  target->setFocus();
  if (row.helpMode) m_pDlg->EnterHelpMode();
  QTest::keyClick(target, row.key, row.modifiers);
  ASSERT_FALSE(m_pDlg.isNull()) << "no key closes the calculator";
  EXPECT_TRUE(m_pDlg->isVisible());
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  if (row.helpMode) {
    EXPECT_EQ(Input()->text(), QStringLiteral("1+"));
    EXPECT_EQ(Result()->text(), QStringLiteral("Missing right operand"));
    QTest::keyClick(target, row.key, row.modifiers);
  }
  EXPECT_EQ(Input()->text(), QString());
  EXPECT_EQ(Result()->text(), QStringLiteral("0"));
  EXPECT_FALSE(m_pDlg->IsMessageMode());
  EXPECT_EQ(QApplication::focusWidget(), Input());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClearKeyTest,
    testing::Values(ClearRow{"escape", Qt::Key_Escape, Qt::NoModifier, IDC_INPUT, false},
                    ClearRow{"escape_in_help_mode", Qt::Key_Escape, Qt::NoModifier, IDC_INPUT, true},
                    ClearRow{"ctrl_delete", Qt::Key_Delete, Qt::ControlModifier, IDC_INPUT, false},
                    ClearRow{"ctrl_delete_in_help_mode", Qt::Key_Delete, Qt::ControlModifier, IDC_INPUT, true},
                    ClearRow{"ctrl_delete_in_result_box", Qt::Key_Delete, Qt::ControlModifier, IDC_RESULT, false},
                    ClearRow{"escape_on_a_button", Qt::Key_Escape, Qt::NoModifier, IDC_HELP, false}),
    RowName());

TEST_F(CalcFixture, ClearCanBeUndone) {
  Start();
  QTest::keyClicks(Input(), "12+3");
  QTest::mouseClick(Button(IDC_CLEAR), Qt::LeftButton);
  EXPECT_EQ(Input()->text(), QString());
  QTest::keyClick(Input(), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Input()->text(), QStringLiteral("12+3"));
}

TEST_F(CalcFixture, ShiftSwapsTheHelpPictureWhereverTheFocusIs) {
  Start();
  Result()->setFocus();
  QTest::keyPress(Result(), Qt::Key_Shift, Qt::ShiftModifier);
  EXPECT_TRUE(m_pDlg->IsShiftDown());
  EXPECT_EQ(Button(IDC_HELP)->GetBitmapID(), IDB_CONTEXT_HELP);
  QTest::mouseClick(Button(IDC_HELP), Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_TRUE(m_pDlg->IsHelpMode()) << "H with Shift starts context help";
  EXPECT_EQ(m_pApp->GetHelpViewer(), nullptr);
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Shift, Qt::NoModifier);
  EXPECT_FALSE(m_pDlg->IsShiftDown());
  EXPECT_EQ(Button(IDC_HELP)->GetBitmapID(), IDB_HELP);
  m_pDlg->ExitHelpMode();
}

TEST_F(CalcFixture, ActivationFollowsAHeldShift) {
  Start();
  QTest::keyPress(Input(), Qt::Key_Shift, Qt::ShiftModifier);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(m_pDlg, &deactivate);
  EXPECT_FALSE(m_pDlg->IsShiftDown()) << "deactivating with Shift held restores the normal picture";
  EXPECT_EQ(Button(IDC_HELP)->GetBitmapID(), IDB_HELP);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(m_pDlg, &activate);
  EXPECT_TRUE(m_pDlg->IsShiftDown());
  EXPECT_EQ(Button(IDC_HELP)->GetBitmapID(), IDB_CONTEXT_HELP);
  QTest::keyRelease(Input(), Qt::Key_Shift, Qt::NoModifier);
  EXPECT_EQ(Button(IDC_HELP)->GetBitmapID(), IDB_HELP);
}

TEST_F(CalcFixture, HelpButtonOpensTheHelp) {
  Start();
  QTest::mouseClick(Button(IDC_HELP), Qt::LeftButton);
  ASSERT_NE(m_pApp->GetHelpViewer(), nullptr);
  EXPECT_TRUE(m_pApp->GetHelpViewer()->isVisible());
  EXPECT_FALSE(m_pDlg->IsHelpMode());
}

struct HelpKeyRow {
  const char* name;
  Qt::KeyboardModifiers modifiers;
  bool helpMode;
  bool viewer;
};

class HelpKeyTest : public CalcFixture, public testing::WithParamInterface<HelpKeyRow> {};

TEST_P(HelpKeyTest, F1KeysWorkFromAnyControl) {
  Start();
  Result()->setFocus();
  QTest::keyClick(Result(), Qt::Key_F1, GetParam().modifiers);
  EXPECT_EQ(m_pDlg->IsHelpMode(), GetParam().helpMode);
  EXPECT_EQ(m_pApp->GetHelpViewer() != nullptr, GetParam().viewer);
  m_pDlg->ExitHelpMode();
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpKeyTest,
                         testing::Values(HelpKeyRow{"f1_help", Qt::NoModifier, false, true},
                                         HelpKeyRow{"shift_f1_context_help", Qt::ShiftModifier, true, false}),
                         RowName());

TEST_F(CalcFixture, ContextHelpOnTheResultBoxShowsItsTopic) {
  Start();
  m_pDlg->EnterHelpMode();
  QTest::mouseClick(m_pDlg->windowHandle(), Qt::LeftButton, {}, Result()->geometry().center());
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  ASSERT_NE(m_pApp->GetHelpViewer(), nullptr);
  EXPECT_TRUE(m_pApp->GetHelpViewer()->HasTopic(0x503E9));
  EXPECT_EQ(m_pDlg->OnHelpHitTest(Input()->geometry().center()), 0x503E8U);
}

TEST_F(CalcFixture, HelpModeStopsTabAndEnter) {
  Start();
  QTest::keyClicks(Input(), "1+1");
  m_pDlg->EnterHelpMode();
  QTest::keyClick(Input(), Qt::Key_Tab);
  QTest::keyClick(Input(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), Input());
  EXPECT_EQ(Result()->text(), QStringLiteral("0"));
  m_pDlg->ExitHelpMode();
}

TEST_F(CalcFixture, TabOrderFollowsTheTemplate) {
  Start();
  // Only tab stops: the input line, =, f(), the result box, H; hidden and disabled ones are skipped.
  const int order[] = {IDC_INPUT, IDOK, IDC_FUNC, IDC_RESULT, IDC_HELP, IDC_INPUT};
  RunIdle();
  Input()->setFocus();
  for (std::size_t i = 1; i < std::size(order); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(GetDlgCtrlID(QApplication::focusWidget()), order[i]) << i;
  }
}

TEST_F(CalcFixture, AltMnemonicPressesItsButton) {
  Start();
  Input()->setText(QStringLiteral("2*21"));
  QTest::keyClick(Input(), Qt::Key_Equal, Qt::AltModifier);
  QTRY_COMPARE(Result()->text(), QStringLiteral("42"));
}

}  // namespace
