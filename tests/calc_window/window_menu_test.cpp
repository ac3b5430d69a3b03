#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "calc_window/about_box.h"
#include "calc_window/keyboard_move.h"
#include "calc_window/window_menu.h"
#include "controls/image_button.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/popup_choice.h"
#include "tests/support/row_name.h"

namespace {

QStringList MenuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}

QAction* MenuAction(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

TEST_F(CalcFixture, WindowMenuKeepsWhatAFixedWindowNeeds) {
  Start();
  EXPECT_EQ(MenuTexts(m_pDlg->GetWindowMenu()->GetMenu()),
            QStringList({"&Move", "Mi&nimize", "&Close", "-", "&About Orvantis"}));
}

TEST_F(CalcFixture, AltSpaceOpensTheWindowMenu) {
  Start();
  QTest::keyClicks(Input(), "1+2");
  QTest::keyClick(Input(), Qt::Key_Space, Qt::AltModifier);
  QMenu& menu = m_pDlg->GetWindowMenu()->GetMenu();
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(Input()->text(), QStringLiteral("1+2")) << "the key types nothing";
  menu.close();
}

TEST_F(CalcFixture, RightClickOnTheBackgroundOpensTheWindowMenu) {
  Start();
  QMenu& menu = m_pDlg->GetWindowMenu()->GetMenu();
  QTest::mouseClick(Button(IDC_CLEAR), Qt::RightButton);
  EXPECT_FALSE(menu.isVisible()) << "a control is no background";
  const QPoint background(m_pDlg->width() - 2, m_pDlg->height() - 2);
  ASSERT_EQ(m_pDlg->childAt(background), nullptr);
  QTest::mouseClick(m_pDlg, Qt::RightButton, {}, background);
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(menu.pos(), m_pDlg->mapToGlobal(background));
  menu.close();
}

// The keys that open the window menu when the window manager keeps Alt+Space.
class WindowMenuKeyTest : public CalcFixture,
                          public testing::WithParamInterface<std::pair<int, Qt::KeyboardModifiers>> {};

TEST_P(WindowMenuKeyTest, OpensTheWindowMenu) {
  Start();
  QTest::keyClicks(Input(), "1+2");
  QTest::keyClick(Input(), static_cast<Qt::Key>(GetParam().first), GetParam().second);
  QMenu& menu = m_pDlg->GetWindowMenu()->GetMenu();
  EXPECT_TRUE(menu.isVisible());
  EXPECT_EQ(Input()->text(), QStringLiteral("1+2")) << "the key types nothing";
  menu.close();
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowMenuKeyTest,
                         testing::Values(std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}));

// A keyboard move from the window menu: the keys pressed, where the window
// ends up against where it started.
struct KeyboardMoveRow {
  std::string name;
  std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
  QPoint end;
};

class KeyboardMoveTest : public CalcFixture, public testing::WithParamInterface<KeyboardMoveRow> {};

TEST_P(KeyboardMoveTest, MovesWithTheArrowsOnly) {
  Start();
  QTest::keyClicks(Input(), "1+2");
  const QPoint start = m_pDlg->pos();
  MenuAction(m_pDlg->GetWindowMenu()->GetMenu(), QStringLiteral("&Move"))->trigger();
  ASSERT_TRUE(m_pDlg->GetKeyboardMove()->IsMoving());
  for (const auto& [key, modifiers] : GetParam().keys) QTest::keyClick(Input(), key, modifiers);
  EXPECT_FALSE(m_pDlg->GetKeyboardMove()->IsMoving());
  EXPECT_EQ(m_pDlg->pos() - start, GetParam().end);
  EXPECT_EQ(Input()->text(), QStringLiteral("1+2")) << "no key reached the input line";
  EXPECT_EQ(Result()->text(), QStringLiteral("0")) << "Enter evaluated nothing";
}

const Qt::KeyboardModifiers kNone;
const Qt::KeyboardModifiers kCtrl(Qt::ControlModifier);

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardMoveTest,
    testing::Values(
        KeyboardMoveRow{
            "RightRightDownEnter",
            {{Qt::Key_Right, kNone}, {Qt::Key_Right, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Return, kNone}},
            {16, 8}},
        KeyboardMoveRow{"LeftUpKeypadEnter",
                        {{Qt::Key_Left, kNone}, {Qt::Key_Up, kNone}, {Qt::Key_Enter, kNone}},
                        {-8, -8}},
        KeyboardMoveRow{"CtrlMovesOnePixel",
                        {{Qt::Key_Left, kCtrl}, {Qt::Key_Down, kCtrl}, {Qt::Key_Return, kNone}},
                        {-1, 1}},
        KeyboardMoveRow{"EscapePutsItBack",
                        {{Qt::Key_Right, kNone}, {Qt::Key_Down, kNone}, {Qt::Key_Escape, kNone}},
                        {0, 0}},
        KeyboardMoveRow{"OtherKeysDoNothing",
                        {{Qt::Key_A, kNone}, {Qt::Key_Delete, kNone}, {Qt::Key_Return, kNone}},
                        {0, 0}},
        // Ctrl+Delete is the accelerator that clears the input line.
        KeyboardMoveRow{"AcceleratorsWaitForTheMove", {{Qt::Key_Delete, kCtrl}, {Qt::Key_Escape, kNone}}, {0, 0}}),
    RowName());

TEST_F(CalcFixture, AClickEndsTheKeyboardMoveWhereTheWindowIs) {
  Start();
  const QPoint start = m_pDlg->pos();
  m_pDlg->OnSysCommand(SC_MOVE);
  QTest::keyClick(Input(), Qt::Key_Right);
  QTest::mouseClick(Button(IDC_CLEAR), Qt::LeftButton);
  EXPECT_FALSE(m_pDlg->GetKeyboardMove()->IsMoving());
  EXPECT_EQ(m_pDlg->pos() - start, QPoint(8, 0));
  QTest::keyClick(Input(), Qt::Key_Right);
  EXPECT_EQ(m_pDlg->pos() - start, QPoint(8, 0)) << "the arrows are the input line's again";
}

TEST_F(CalcFixture, MinimizeAndCloseFromTheMenu) {
  Start();
  QMenu& menu = m_pDlg->GetWindowMenu()->GetMenu();
  MenuAction(menu, QStringLiteral("Mi&nimize"))->trigger();
  EXPECT_TRUE(m_pDlg->isMinimized());
  m_pDlg->showNormal();
  MenuAction(menu, QStringLiteral("&Close"))->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_pDlg.isNull());
}

TEST_F(CalcFixture, AboutThenEscapeShowsZeroAgain) {
  Start();
  Evaluate(QStringLiteral("6*7"));
  MenuAction(m_pDlg->GetWindowMenu()->GetMenu(), QStringLiteral("&About Orvantis"))->trigger();
  EXPECT_EQ(Result()->text(), AboutText());
  EXPECT_TRUE(Result()->text().startsWith(QStringLiteral("Ver. 1.2 ")));
  EXPECT_TRUE(m_pDlg->IsMessageMode());
  QTest::keyClick(Input(), Qt::Key_Escape);
  EXPECT_EQ(Result()->text(), QStringLiteral("0"));
  EXPECT_FALSE(m_pDlg->IsMessageMode());
  EXPECT_EQ(Result()->font().family(), QStringLiteral("DejaVu Sans Mono"));
}

TEST_F(CalcFixture, AboutThenRKeepsTheText) {
  Start();
  m_pDlg->OnSysCommand(IDM_ABOUTBOX);
  Choose(*m_pDlg, IDC_RADIX, QStringLiteral("16 (hex)"));
  EXPECT_EQ(Result()->text(), AboutText());
  EXPECT_EQ(Button(IDC_RADIX)->GetBitmapID(), IDB_RADIX_BIN + 3);
}

TEST_F(CalcFixture, AboutWhileMinimizedOpensTheAboutBox) {
  Start();
  Evaluate(QStringLiteral("6*7"));
  m_pDlg->showMinimized();
  QString shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<CAboutDlg*>(QApplication::activeModalWidget());
    if (!box) return;
    shown = box->GetTextEdit()->text();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  m_pDlg->OnSysCommand(IDM_ABOUTBOX);
  EXPECT_EQ(shown, AboutText());
  EXPECT_EQ(Result()->text(), QStringLiteral("42")) << "the result box is left alone";
}

TEST(AboutBoxTest, ShowsTheTextInTheCalculatorsColours) {
  CAboutDlg box(0x0000FF, 0x000000);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About Orvantis"));
  EXPECT_EQ(box.GetTextEdit()->text(), AboutText());
  EXPECT_EQ(box.GetTextEdit()->palette().color(QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(box.GetTextEdit()->palette().color(QPalette::Base), QColor(0, 0, 0));
  EXPECT_TRUE(box.GetTextEdit()->isReadOnly());
}

}  // namespace
