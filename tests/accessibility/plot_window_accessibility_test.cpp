#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <string>

#include "plot_window/plot_messages.h"
#include "tests/accessibility/accessible_tree.h"
#include "tests/calc_window/row_name.h"
#include "tests/plot_window/fixed_plot.h"
#include "tests/plot_window/plot_window_fixture.h"

namespace {

struct PlotRow {
  std::string name;
  bool preview;
};

class PlotWindowAccessibilityTest : public testing::TestWithParam<PlotRow> {};

TEST_P(PlotWindowAccessibilityTest, IsANamedWindowWithNamedControls) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeFixed({{0, 0}, {1, 1}})), nullptr);
  ASSERT_TRUE(f.WaitShown());
  if (GetParam().preview) {
    f.handle->PostMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    ASSERT_TRUE(WaitFor([] { return !FindSurface()->GetPreviewImage().isNull(); }));
  }
  const QAccessibleInterface& window = *QAccessible::queryAccessibleInterface(FindSurface());
  EXPECT_EQ(window.role(), QAccessible::Window);
  EXPECT_EQ(window.text(QAccessible::Name), QStringLiteral("Orvantis Plotter"));
  EXPECT_EQ(UnnamedControls(*FindSurface()), std::vector<std::string>());
  f.Close();
}

INSTANTIATE_TEST_SUITE_P(Rows, PlotWindowAccessibilityTest,
                         testing::Values(PlotRow{"plot", false}, PlotRow{"print_preview", true}), RowName());

}  // namespace
