#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialog>
#include <string>

#include "plot_window/frame/plot_messages.h"
#include "tests/accessibility/accessible_tree.h"
#include "tests/support/fixed_plot.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/row_name.h"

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

struct DialogRow {
  std::string name;
  int nCommand;
};

class PrintDialogAccessibilityTest : public testing::TestWithParam<DialogRow> {};

TEST_P(PrintDialogAccessibilityTest, NamesEveryControl) {
  CPlotWindowFixture f;
  ASSERT_NE(f.Open(MakeFixed({{0, 0}, {1, 1}})), nullptr);
  ASSERT_TRUE(f.WaitShown());
  f.handle->PostMessage(WM_COMMAND, static_cast<std::uintptr_t>(GetParam().nCommand));
  ASSERT_TRUE(WaitFor(
      [] { return FindSurface()->GetPrintDialog() != nullptr && FindSurface()->GetPrintDialog()->isVisible(); }));
  QDialog& dialog = *FindSurface()->GetPrintDialog();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&dialog)->role(), QAccessible::Dialog);
  EXPECT_EQ(UnnamedControls(dialog), std::vector<std::string>());
  f.Close();
}

INSTANTIATE_TEST_SUITE_P(Rows, PrintDialogAccessibilityTest,
                         testing::Values(DialogRow{"print", ID_FILE_PRINT},
                                         DialogRow{"print_setup", ID_FILE_PRINT_SETUP}),
                         RowName());

}  // namespace
