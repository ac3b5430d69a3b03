/*
 * Sends keys and clicks to the calculator, the Plotter Settings dialog and the plot window and
 * checks that the help viewer then shows the matching topic. The fixture opens the program area
 * with a plottable program where a test needs it. The settings dialog is modal, so its part of a
 * test is handed to CSettingsScript beforehand, whose timer runs it from the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "calc_window/plot_commands.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/help_viewer.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "tests/help/help_document.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/row_name.h"

namespace {

const QString kContents = QStringLiteral("contents");

// Works the Plotter Settings dialog once it is up and has the keyboard.
class CSettingsScript {
 public:
  // The timer fires on every pass of the event loop until the dialog is the active window. Its
  // lambda holds this, so the object has to live until the script has run; the tests keep it as a
  // local beside the wait.
  explicit CSettingsScript(std::function<void(CPlotSettingsDlg&)> script) : m_script(std::move(script)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* dlg = qobject_cast<CPlotSettingsDlg*>(QApplication::activeModalWidget());
      if (dlg != nullptr && dlg->isActiveWindow()) {
        // Stopped before the script, whose key events or closing of the dialog may run the event
        // loop again and would start it twice.
        m_timer.stop();
        // Set before the script is called, so Ran() tells that it was started, not that it
        // returned.
        m_bRan = true;
        m_script(*dlg);
      }
    });
    m_timer.start(0);
  }
  [[nodiscard]] bool Ran() const { return m_bRan; }

 private:
  std::function<void(CPlotSettingsDlg&)> m_script;
  QTimer m_timer;
  bool m_bRan = false;
};

class HelpKeysTest : public CalcFixture {
 protected:
  [[nodiscard]] bool HelpShows(const QString& anchor) const {
    return m_pApp->GetHelpViewer() != nullptr && ShowsTopic(*m_pApp->GetHelpViewer(), anchor);
  }
  // Shows the program area with a program that G can plot; the focus is
  // back in the input line.
  void ShowProgram() {
    m_pDlg->OnCmdMsg(IDC_PROGRAM);
    qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT))->setPlainText(QStringLiteral("y=x*x"));
    RunIdle();
    Input()->setFocus();
  }
};

TEST_F(HelpKeysTest, F1OpensTheContents) {
  Start();
  QTest::keyClick(Input(), Qt::Key_F1);
  EXPECT_TRUE(HelpShows(kContents));
}

TEST_F(HelpKeysTest, AltHOpensTheContents) {
  Start();
  QTest::keyClick(Input(), Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(WaitFor([this] { return HelpShows(kContents); }));
}

struct ControlRow {
  std::string name;
  int id;
};

// Built from the dialog template, so a control added there gets a test of its own.
std::vector<ControlRow> CalculatorControls() {
  std::vector<ControlRow> rows;
  for (const DialogItem& item : FindDialogTemplate(IDD_ORVANTIS_DIALOG)->items) {
    rows.push_back({"control_" + std::to_string(item.id), item.id});
  }
  return rows;
}

// WithParamInterface, not TestWithParam, which would bring in testing::Test a second time next to
// the fixture's.
class ContextHelpClickTest : public HelpKeysTest, public testing::WithParamInterface<ControlRow> {};

// With the program area shown every control is on the window.
TEST_P(ContextHelpClickTest, ShiftF1AndAClickOpenTheControlsTopic) {
  Start();
  ShowProgram();
  const QWidget* control = m_pDlg->GetDlgItem(GetParam().id);
  ASSERT_NE(control, nullptr);
  QTest::keyClick(Input(), Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_TRUE(m_pDlg->IsHelpMode());
  // Sent to the native window at the control's centre, not to the control, so that the window
  // finds the target as for a real click.
  QTest::mouseClick(m_pDlg->windowHandle(), Qt::LeftButton, {}, control->geometry().center());
  EXPECT_TRUE(HelpShows(CHelpViewer::AnchorOf(kControlHelpBase + static_cast<unsigned>(GetParam().id))));
}

INSTANTIATE_TEST_SUITE_P(Rows, ContextHelpClickTest, testing::ValuesIn(CalculatorControls()), RowName());

TEST_F(HelpKeysTest, F1InPlotterSettingsOpensItsTopic) {
  Start();
  ShowProgram();
  const QString topic = CHelpViewer::AnchorOf(CPlotSettingsDlg::kHelpContext);
  bool shown = false;
  // Created before the key that opens the dialog, since the script must already be waiting when
  // the modal loop starts. The result is taken while the dialog is open, then Cancel ends it.
  const CSettingsScript script([this, &topic, &shown](CPlotSettingsDlg& dlg) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    shown = HelpShows(topic);
    dlg.OnCmdMsg(IDCANCEL);
  });
  QTest::keyClick(Input(), Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([&script] { return script.Ran(); }));
  EXPECT_TRUE(shown);
}

struct PlotKeyRow {
  std::string name;
  Qt::KeyboardModifiers modifiers;
};

class PlotWindowHelpTest : public HelpKeysTest, public testing::WithParamInterface<PlotKeyRow> {};

TEST_P(PlotWindowHelpTest, OpensThePlotWindowsTopic) {
  Start();
  ShowProgram();
  const CSettingsScript script([](CPlotSettingsDlg& dlg) { dlg.OnCmdMsg(IDOK); });
  QTest::keyClick(Input(), Qt::Key_G, Qt::AltModifier);
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr && FindSurface()->isVisible(); }));
  QTest::keyClick(FindSurface(), Qt::Key_F1, GetParam().modifiers);
  const QString topic = CHelpViewer::AnchorOf(IDR_PLOTFRAME);
  EXPECT_TRUE(WaitFor([this, &topic] { return HelpShows(topic); }));
  m_pDlg->GetPlotCommands()->ClosePlotWindow();
}

INSTANTIATE_TEST_SUITE_P(Rows, PlotWindowHelpTest,
                         testing::Values(PlotKeyRow{"f1", Qt::NoModifier}, PlotKeyRow{"shift_f1", Qt::ShiftModifier}),
                         RowName());

}  // namespace
