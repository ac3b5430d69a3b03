/*
 * Drives a small dialog with key, mouse and window events and checks its focus, default and cancel
 * keys, context help mode, colour and lifetime. The fixture sets up the application object, then
 * the dialog, and waits until its window is active, since keyboard focus depends on that. The
 * dialog goes through Qt's deferred deletion, so tests hold it in a QPointer and run
 * DeleteDeferred before asking whether it is gone. The counters m_nOK and m_nCancel show which
 * command a key led to.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <array>

#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_units.h"
#include "framework/qt/help_viewer.h"
#include "test_dialog.h"

// Gives CTestDlg the run-time class from which its window class name, TestDlg, is taken.
ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CTestDlg, CDlgWnd)

#include "tests/support/row_name.h"

namespace {

using enum ItemStyle;
using enum ControlKind;

// The first item gets the focus at the start, 102 stays hidden, and nothing reaches the bottom
// right corner of the 120 x 60 units, which several tests use as empty area.
constexpr std::array<DialogItem, 6> kItems{{
    {100, Edit, Border | TabStop, 4, 4, 60, 12, ""},
    {101, Edit, Border | TabStop, 4, 20, 60, 12, ""},
    {IDOK, PushButton, TabStop, 70, 4, 30, 14, "&OK"},
    {102, Edit, Hidden | Border | TabStop, 4, 36, 60, 12, ""},
    {103, CheckBox, TabStop, 4, 48, 40, 10, "&Check"},
    {104, PushButton, TabStop, 70, 40, 30, 14, "O&ther"},
}};

constexpr DialogTemplate kTemplate{1, "Test", "", "DejaVu Sans", 8, 0, 0, 120, 60, kItems};

// Runs pending deleteLater requests now; otherwise they would wait for an event loop and a
// QPointer would still hold the dialog.
void DeleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class DlgWndTest : public testing::Test {
 protected:
  void SetUp() override {
    m_app.SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    m_pDlg = new CTestDlg;
    m_app.SetMainWnd(m_pDlg);
    ASSERT_TRUE(m_pDlg->Create(&kTemplate));
    m_pDlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDlg));
  }
  // A test may already have closed the dialog, which leaves the pointer null. If it is still there
  // it has to go now, before m_app is destroyed with the fixture.
  void TearDown() override {
    if (m_pDlg) m_pDlg->DestroyWindow();
    DeleteDeferred();
  }

  [[nodiscard]] QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(m_pDlg->GetDlgItem(id)); }
  // In the dialog's own coordinates, as OnHelpHitTest and ClickAt take them.
  [[nodiscard]] QPoint CentreOf(int id) const { return m_pDlg->GetDlgItem(id)->geometry().center(); }
  // A click as the window system delivers it, so that the capture routes it.
  void ClickAt(QPoint point) const { QTest::mouseClick(m_pDlg->windowHandle(), Qt::LeftButton, {}, point); }

  CTestApp m_app;
  QPointer<CTestDlg> m_pDlg;
};

TEST_F(DlgWndTest, FocusStartsOnTheFirstTabStop) { EXPECT_EQ(QApplication::focusWidget(), Edit(100)); }

TEST_F(DlgWndTest, WindowClassNameComesFromTheRunTimeClass) {
  EXPECT_EQ(m_pDlg->GetWindowClassName(), QStringLiteral("TestDlg"));
  EXPECT_EQ(m_pDlg->objectName(), QStringLiteral("TestDlg"));
}

// The context is 0x50000 plus the control ID: 100 is 0x64, which gives 0x50064. Where no visible
// control lies the result is 0.
TEST_F(DlgWndTest, HitTestGivesControlContexts) {
  EXPECT_EQ(m_pDlg->OnHelpHitTest(CentreOf(100)), 0x50064U);
  EXPECT_EQ(m_pDlg->OnHelpHitTest(CentreOf(101)), 0x50065U);
  EXPECT_EQ(m_pDlg->OnHelpHitTest(CentreOf(IDOK)), 0x50001U);
  EXPECT_EQ(m_pDlg->OnHelpHitTest(CentreOf(102)), 0U) << "a hidden control is not hit";
  EXPECT_EQ(m_pDlg->OnHelpHitTest(QPoint(m_pDlg->width() - 2, m_pDlg->height() - 2)), 0U);
}

TEST_F(DlgWndTest, HelpModeCapturesTheMouseWithTheHelpCursor) {
  m_pDlg->OnCmdMsg(ID_CONTEXT_HELP);
  EXPECT_TRUE(m_pDlg->IsHelpMode());
  EXPECT_TRUE(m_app.m_bHelpMode);
  EXPECT_EQ(QWidget::mouseGrabber(), m_pDlg.data());
  const QCursor* cursor = QGuiApplication::overrideCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
  EXPECT_EQ(cursor->hotSpot(), QPoint(2, 2));
  m_pDlg->ExitHelpMode();
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Help mode swallows Tab and Return, so the focus stays and OK is not counted. Escape is used up
// by leaving the mode and cancels nothing.
TEST_F(DlgWndTest, HelpModeBlocksDialogKeysAndEscapeOnlyLeavesIt) {
  m_pDlg->EnterHelpMode();
  QTest::keyClick(Edit(100), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Edit(100));
  QTest::keyClick(Edit(100), Qt::Key_Return);
  EXPECT_EQ(m_pDlg->m_nOK, 0);
  QTest::keyClick(Edit(100), Qt::Key_Escape);
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  EXPECT_EQ(m_pDlg->m_nCancel, 0);
  ASSERT_FALSE(m_pDlg.isNull());
}

// The dialog holds the mouse capture, so the click comes to it and not to the edit under the
// pointer.
TEST_F(DlgWndTest, ClickInHelpModeShowsTheControlsTopic) {
  m_pDlg->EnterHelpMode();
  ClickAt(CentreOf(101));
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  ASSERT_NE(m_app.GetHelpViewer(), nullptr);
  EXPECT_TRUE(m_app.GetHelpViewer()->isVisible());
  EXPECT_TRUE(Edit(101)->text().isEmpty());
  m_app.WinHelp(0, HelpCommand::Quit);
  EXPECT_EQ(m_app.GetHelpViewer(), nullptr);
}

TEST_F(DlgWndTest, ClickOnEmptyAreaInHelpModeShowsNoHelp) {
  m_pDlg->EnterHelpMode();
  ClickAt(QPoint(m_pDlg->width() - 2, m_pDlg->height() - 2));
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  EXPECT_EQ(m_app.GetHelpViewer(), nullptr);
}

// releaseMouse stands in for losing the capture while the mode goes on; activation must then grab
// the mouse again.
TEST_F(DlgWndTest, ActivationTakesTheCaptureAgainInHelpMode) {
  m_pDlg->EnterHelpMode();
  m_pDlg->releaseMouse();
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(m_pDlg, &deactivate);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(m_pDlg, &activate);
  EXPECT_TRUE(m_pDlg->IsHelpMode());
  EXPECT_EQ(QWidget::mouseGrabber(), m_pDlg.data());
  m_pDlg->ExitHelpMode();
  // Qt stacks override cursors, so a second one pushed on activation would still be there after a
  // single ExitHelpMode.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DlgWndTest, HelpCallEndsHelpMode) {
  m_pDlg->EnterHelpMode();
  m_app.WinHelp(0, HelpCommand::Contents);
  EXPECT_FALSE(m_pDlg->IsHelpMode());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Typed characters join into one undo step, so a single Alt+Backspace empties the edit.
TEST_F(DlgWndTest, AltBackspaceUndoes) {
  QTest::keyClicks(Edit(100), "abc");
  QTest::keyClick(Edit(100), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Edit(100)->text(), QString());
}

TEST_F(DlgWndTest, EnterIsTheDefaultButton) {
  QTest::keyClick(Edit(101), Qt::Key_Return);
  EXPECT_EQ(m_pDlg->m_nOK, 1);
}

struct EnterRow {
  const char* name;
  int focusID;  // where Enter is pressed
  int nOK;
  bool otherClicked;
};

// Takes set-up and helpers from DlgWndTest; WithParamInterface adds the row without a second Test
// base.
class DlgWndEnterTest : public DlgWndTest, public testing::WithParamInterface<EnterRow> {};

// A focused push button takes Enter; anything else leaves it to OK.
TEST_P(DlgWndEnterTest, EnterPressesTheFocusedPushButtonOrTheDefault) {
  const EnterRow& row = GetParam();
  bool otherClicked = false;
  QObject::connect(qobject_cast<QPushButton*>(m_pDlg->GetDlgItem(104)), &QPushButton::clicked,
                   [&] { otherClicked = true; });
  auto* check = qobject_cast<QCheckBox*>(m_pDlg->GetDlgItem(103));
  QWidget* target = m_pDlg->GetDlgItem(row.focusID);
  target->setFocus();
  QTest::keyClick(target, Qt::Key_Return);
  EXPECT_EQ(m_pDlg->m_nOK, row.nOK);
  EXPECT_EQ(otherClicked, row.otherClicked);
  EXPECT_FALSE(check->isChecked()) << "Enter never toggles a check box";
  QTest::keyClick(check, Qt::Key_Space);
  EXPECT_TRUE(check->isChecked()) << "Space does";
}

// With OK itself focused, the button's press and the default action must not both count, so nOK is
// 1 there too.
INSTANTIATE_TEST_SUITE_P(Rows, DlgWndEnterTest,
                         testing::Values(EnterRow{"in_an_edit", 101, 1, false},
                                         EnterRow{"on_a_check_box", 103, 1, false},
                                         EnterRow{"on_the_default_button", IDOK, 1, false},
                                         EnterRow{"on_another_push_button", 104, 0, true}),
                         RowName());

TEST_F(DlgWndTest, EscapeCancelsAndTheDialogDeletesItself) {
  QTest::keyClick(Edit(100), Qt::Key_Escape);
  EXPECT_EQ(m_pDlg->m_nCancel, 1);
  // The dialog is still allocated after Escape; the pointer turns null when the deferred deletion
  // runs.
  DeleteDeferred();
  EXPECT_TRUE(m_pDlg.isNull());
}

TEST_F(DlgWndTest, CloseIsTheCancelCommand) {
  m_pDlg->close();
  DeleteDeferred();
  EXPECT_TRUE(m_pDlg.isNull());
}

TEST_F(DlgWndTest, BackgroundIsTheDialogColour) {
  const QImage image = m_pDlg->grab().toImage();
  EXPECT_EQ(image.pixelColor(image.width() - 2, image.height() - 2), QColor(192, 192, 192));
}

TEST_F(DlgWndTest, NeverRunsModally) { EXPECT_EQ(m_pDlg->DoModal(), IDCANCEL); }

struct ClassNameRow {
  const char* name;
  const char* runtimeName;
  const char* className;
};

class WindowClassNameTest : public testing::TestWithParam<ClassNameRow> {};

TEST_P(WindowClassNameTest, DropsOneLeadingC) {
  EXPECT_EQ(CDlgWnd::WindowClassNameOf(GetParam().runtimeName), QString::fromLatin1(GetParam().className));
}

// One capital C goes and no more: CCalc becomes Calc, while a small c and an empty name stay as
// they are.
INSTANTIATE_TEST_SUITE_P(Names, WindowClassNameTest,
                         testing::Values(ClassNameRow{"leading_c", "COrvantisDlg", "OrvantisDlg"},
                                         ClassNameRow{"no_leading_c", "OrvantisDlg", "OrvantisDlg"},
                                         ClassNameRow{"lower_c_kept", "cDialog", "cDialog"},
                                         ClassNameRow{"only_one_c", "CCalc", "Calc"}, ClassNameRow{"empty", "", ""}),
                         RowName());

// A failed Create has the object deleted, so the caller must not delete it as well.
TEST(DlgWndCreateTest, MissingTemplateFailsAndDeletesTheObject) {
  CTestApp app;
  QPointer<CTestDlg> dlg = new CTestDlg;
  EXPECT_FALSE(dlg->Create(nullptr));
  DeleteDeferred();
  EXPECT_TRUE(dlg.isNull());
}

// The argument true makes initialisation throw. The exception stops inside Create, which returns
// false and disposes of the dialog as it does for a missing template.
TEST(DlgWndCreateTest, ThrowingInitialisationDestroysTheWindow) {
  CTestApp app;
  QPointer<CTestDlg> dlg = new CTestDlg(true);
  EXPECT_FALSE(dlg->Create(&kTemplate));
  DeleteDeferred();
  EXPECT_TRUE(dlg.isNull());
}

}  // namespace
