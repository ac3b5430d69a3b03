#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <algorithm>
#include <string>
#include <tuple>

#include "calc_window/about_box.h"
#include "calc_window/plot_commands.h"
#include "calc_window/window_menu.h"
#include "controls/image_button.h"
#include "controls/popup_button.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/resource_ids.h"
#include "tests/accessibility/accessible_tree.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/popup_choice.h"
#include "tests/support/row_name.h"

namespace {

QAccessibleInterface& Accessible(QWidget* widget) { return *QAccessible::queryAccessibleInterface(widget); }

// A name in words, not the letter on the picture.
bool SaysWhatItDoes(const QString& name) {
  return std::ranges::count_if(name, [](QChar c) { return c.isLetter(); }) >= 2;
}

bool OpensMenu(const CImageButton* button) {
  const auto* popup = qobject_cast<const CPopupButton*>(button);
  return popup != nullptr && popup->OpensMenu();
}

// The picture buttons of the window that are not push buttons (menu buttons
// with a popup, when they open a menu) named in words.
std::vector<std::string> PictureButtonProblems(QWidget& window) {
  std::vector<std::string> problems;
  for (CImageButton* button : window.findChildren<CImageButton*>()) {
    if (button->window() != &window) continue;
    const QAccessibleInterface& node = Accessible(button);
    const QAccessible::Role role = OpensMenu(button) ? QAccessible::ButtonMenu : QAccessible::Button;
    if (node.role() != role || node.state().hasPopup != OpensMenu(button) ||
        !SaysWhatItDoes(node.text(QAccessible::Name))) {
      problems.push_back((button->text() + QStringLiteral(": ") + node.text(QAccessible::Name)).toStdString());
    }
  }
  return problems;
}

const std::vector<std::string> kNone;

class CalculatorAccessibilityTest : public CalcFixture {};

// With the program area shown every control is on the window.
TEST_F(CalculatorAccessibilityTest, NamesEveryControl) {
  Start();
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  EXPECT_EQ(UnnamedControls(*m_pDlg), kNone);
  EXPECT_EQ(SharedNames(*m_pDlg), kNone);
  EXPECT_EQ(PictureButtonProblems(*m_pDlg), kNone);
}

// f(), E, R and G open menus, and a screen reader can open them; P and = do not.
TEST_F(CalculatorAccessibilityTest, TheMenuButtonsSayTheyOpenAMenu) {
  Start();
  std::vector<int> menus;
  for (CImageButton* button : m_pDlg->findChildren<CImageButton*>()) {
    if (Accessible(button).role() == QAccessible::ButtonMenu) menus.push_back(GetDlgCtrlID(button));
  }
  std::ranges::sort(menus);
  std::vector<int> expected{IDC_FUNC, IDC_EDIT, IDC_RADIX, IDC_GRAPH};
  std::ranges::sort(expected);
  EXPECT_EQ(menus, expected);
  QAccessibleActionInterface* actions = Accessible(Button(IDC_RADIX)).actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  ASSERT_NE(m_pDlg->GetPopup().GetListBox(), nullptr);
  EXPECT_TRUE(m_pDlg->GetPopup().GetListBox()->isVisible());
}

struct PopupRow {
  std::string name;
  int nOpenerId;
};

class PopupAccessibilityTest : public CalcFixture, public testing::WithParamInterface<PopupRow> {};

TEST_P(PopupAccessibilityTest, IsAListNamedAfterItsButton) {
  Start();
  CPopupListBox* list = OpenList(*m_pDlg, GetParam().nOpenerId);
  ASSERT_NE(list, nullptr);
  QAccessibleInterface& node = Accessible(list);
  EXPECT_EQ(node.role(), QAccessible::List);
  EXPECT_EQ(node.text(QAccessible::Name), Button(GetParam().nOpenerId)->accessibleName());
  ASSERT_GT(node.childCount(), 0);
  EXPECT_EQ(node.child(0)->role(), QAccessible::ListItem);
  EXPECT_EQ(UnnamedControls(*m_pDlg->GetPopup().GetWindow()), kNone);
}

INSTANTIATE_TEST_SUITE_P(Rows, PopupAccessibilityTest,
                         testing::Values(PopupRow{"functions", IDC_FUNC}, PopupRow{"edit", IDC_EDIT},
                                         PopupRow{"number_base", IDC_RADIX}),
                         RowName());

// With a plot window open, G opens the plot menu.
TEST_F(CalculatorAccessibilityTest, ThePlotMenuIsAListNamedAfterItsButton) {
  Start();
  Input()->setText(QStringLiteral("y=x"));
  QTimer::singleShot(0, [] {
    auto* settings = qobject_cast<CPlotSettingsDlg*>(QApplication::activeModalWidget());
    ASSERT_NE(settings, nullptr);
    qobject_cast<QAbstractButton*>(FindDlgItem(*settings, IDOK))->click();
  });
  m_pDlg->OnCmdMsg(IDC_GRAPH);
  ASSERT_TRUE(m_pDlg->GetPlotCommands()->HasPlotWindow());
  CPopupListBox* list = OpenList(*m_pDlg, IDC_GRAPH);
  ASSERT_NE(list, nullptr);
  QAccessibleInterface& node = Accessible(list);
  EXPECT_EQ(node.role(), QAccessible::List);
  EXPECT_EQ(node.text(QAccessible::Name), Button(IDC_GRAPH)->accessibleName());
  ASSERT_EQ(node.childCount(), 5);
  EXPECT_EQ(node.child(4)->text(QAccessible::Name), QStringLiteral("Close Plot"));
  EXPECT_EQ(UnnamedControls(*m_pDlg->GetPopup().GetWindow()), kNone);
  list->window()->close();
  m_pDlg->GetPlotCommands()->ClosePlotWindow();
}

TEST_F(CalculatorAccessibilityTest, WindowMenuNamesItsCommands) {
  Start();
  QMenu& menu = m_pDlg->GetWindowMenu()->GetMenu();
  m_pDlg->OpenWindowMenu(m_pDlg->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(Accessible(&menu).role(), QAccessible::PopupMenu);
  EXPECT_EQ(UnnamedControls(menu), kNone);
  menu.close();
}

TEST_F(CalculatorAccessibilityTest, AboutBoxNamesEveryControl) {
  Start();
  CAboutDlg box(0x00FF00, 0x000000, m_pDlg);
  box.show();
  EXPECT_EQ(UnnamedControls(box), kNone);
  EXPECT_EQ(PictureButtonProblems(box), kNone);
}

struct SettingsRow {
  std::string name;
  bool polar;
};

class PlotterSettingsAccessibilityTest : public testing::TestWithParam<SettingsRow> {};

// Each axis's name field and check box are named after the axis the group shows.
TEST_P(PlotterSettingsAccessibilityTest, NamesEveryControlAfterItsAxis) {
  CPlotSettingsDlg dlg;
  std::vector<std::string> unnamed{"not run"};
  std::vector<std::string> shared;
  std::vector<std::string> buttons;
  std::vector<std::string> axisNames;
  QTimer::singleShot(0, &dlg, [&] {
    if (GetParam().polar) qobject_cast<QAbstractButton*>(FindDlgItem(dlg, IDC_POLAR))->click();
    unnamed = UnnamedControls(dlg);
    shared = SharedNames(dlg);
    buttons = PictureButtonProblems(dlg);
    for (const auto& [group, edit, check] : {std::tuple{IDC_ABSCISSA_GROUP, IDC_ABSCISSA, IDC_ABSCISSA_RUN},
                                             std::tuple{IDC_ORDINATE_GROUP, IDC_ORDINATE, IDC_ORDINATE_RUN}}) {
      const QString axis = qobject_cast<QGroupBox*>(FindDlgItem(dlg, group))->title().remove(u'&');
      for (const int id : {edit, check}) {
        const QString name = FindDlgItem(dlg, id)->accessibleName();
        if (!name.contains(axis)) axisNames.push_back((axis + QStringLiteral(": ") + name).toStdString());
      }
    }
    dlg.OnCmdMsg(IDCANCEL);
  });
  dlg.DoModal();
  EXPECT_EQ(unnamed, kNone);
  EXPECT_EQ(shared, kNone);
  EXPECT_EQ(buttons, kNone);
  EXPECT_EQ(axisNames, kNone);
}

INSTANTIATE_TEST_SUITE_P(Rows, PlotterSettingsAccessibilityTest,
                         testing::Values(SettingsRow{"cartesian", false}, SettingsRow{"polar", true}), RowName());

}  // namespace
