#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/qt/command_ids.h"
#include "framework/qt/help_viewer.h"
#include "framework/qt/win_app.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "tests/help/help_document.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

struct ContextRow {
  std::string name;
  unsigned context;
};

// Each control of the calculator in context-help mode, from its template.
std::vector<ContextRow> CalculatorContexts() {
  std::vector<ContextRow> rows;
  for (const DialogItem& item : FindDialogTemplate(IDD_ORVANTIS_DIALOG)->items) {
    if (item.id == -1) continue;
    rows.push_back(
        {"calculator_control_" + std::to_string(item.id), kControlHelpBase + static_cast<unsigned>(item.id)});
  }
  return rows;
}

// Every context the program asks help for: the calculator's controls, the
// plot window (F1, Shift+F1) and Plotter Settings (F1, H).
std::vector<ContextRow> ProgramContexts() {
  std::vector<ContextRow> rows = CalculatorContexts();
  rows.push_back({"plot_window", static_cast<unsigned>(IDR_PLOTFRAME)});
  rows.push_back({"plotter_settings", CPlotSettingsDlg::kHelpContext});
  return rows;
}

class HelpContextTest : public testing::TestWithParam<ContextRow> {};

TEST_P(HelpContextTest, HasATopicWithText) {
  const CHelpViewer viewer(QString::fromLatin1(kHelpDocumentUrl));
  const std::optional<HelpTopic> topic = FindTopic(viewer, CHelpViewer::AnchorOf(GetParam().context));
  ASSERT_TRUE(topic.has_value()) << CHelpViewer::AnchorOf(GetParam().context).toStdString();
  EXPECT_FALSE(topic->strTitle.isEmpty());
  EXPECT_FALSE(topic->strText.isEmpty()) << topic->strTitle.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rows, HelpContextTest, testing::ValuesIn(ProgramContexts()), RowName());

TEST(HelpDocumentTest, ContentsHaveText) {
  const CHelpViewer viewer(QString::fromLatin1(kHelpDocumentUrl));
  const std::optional<HelpTopic> contents = FindTopic(viewer, QStringLiteral("contents"));
  ASSERT_TRUE(contents.has_value());
  EXPECT_FALSE(contents->strText.isEmpty());
}

// The calculator's hit test at every point, with the program area hidden
// and shown, gives exactly the contexts of its template's controls.
class CalculatorHitTest : public CalcFixture {
 protected:
  void CollectContexts(std::set<unsigned>& contexts) const {
    for (int y = 0; y < m_pDlg->height(); ++y) {
      for (int x = 0; x < m_pDlg->width(); ++x) {
        if (const unsigned context = m_pDlg->OnHelpHitTest(QPoint(x, y)); context != 0) contexts.insert(context);
      }
    }
  }
};

TEST_F(CalculatorHitTest, GivesTheContextsOfTheTemplateControls) {
  Start();
  std::set<unsigned> contexts;
  CollectContexts(contexts);
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  CollectContexts(contexts);
  std::set<unsigned> controls;
  for (const ContextRow& row : CalculatorContexts()) controls.insert(row.context);
  EXPECT_EQ(contexts, controls);
}

}  // namespace
