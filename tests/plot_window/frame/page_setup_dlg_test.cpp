/*
 * Checks that the page setup dialog returns the page layout it was given and keeps margins within
 * the paper. The dialog is built and asked for its layout without being shown. One test goes
 * through several layouts unchanged, and the other pushes the margin boxes to their limits.
 */
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "plot_window/frame/page_setup_dlg.h"

namespace {

struct LayoutCase {
  const char* name;
  QPageLayout layout;
};

class PageSetupDlg : public ::testing::TestWithParam<LayoutCase> {};

// Opened on a layout and accepted unchanged, the dialog gives that layout
// back: paper (also one it does not list), orientation and margins.
TEST_P(PageSetupDlg, GivesBackTheLayoutItOpenedOn) {
  const QPageLayout& layout = GetParam().layout;
  const CPageSetupDlg dlg(layout, nullptr);
  const QPageLayout given = dlg.GetPageLayout();
  // Equivalence goes by size and not by name, so a paper without a standard name can match.
  EXPECT_TRUE(given.pageSize().isEquivalentTo(layout.pageSize())) << given.pageSize().name().toStdString();
  EXPECT_EQ(given.orientation(), layout.orientation());
  const QMarginsF want = layout.margins(QPageLayout::Millimeter);
  const QMarginsF got = given.margins(QPageLayout::Millimeter);
  // The tolerance allows for rounding between units: the half-inch margins of the letter case are
  // compared as 12.7 mm.
  EXPECT_NEAR(got.left(), want.left(), 0.05);
  EXPECT_NEAR(got.top(), want.top(), 0.05);
  EXPECT_NEAR(got.right(), want.right(), 0.05);
  EXPECT_NEAR(got.bottom(), want.bottom(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, PageSetupDlg,
    ::testing::Values(LayoutCase{"a4_portrait", QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                            QMarginsF(10, 12, 14, 16), QPageLayout::Millimeter)},
                      LayoutCase{"letter_landscape", QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                                                 QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch)},
                      LayoutCase{"unlisted_paper",
                                 QPageLayout(QPageSize(QSizeF(100, 150), QPageSize::Millimeter), QPageLayout::Portrait,
                                             QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter)}),
    [](const auto& row) { return std::string(row.param.name); });

// Margins never meet across the page.
TEST(PageSetupDlgMargins, LeaveRoomOnThePaper) {
  CPageSetupDlg dlg(QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF()), nullptr);
  auto spins = dlg.findChildren<QDoubleSpinBox*>();
  // One box for each side; with another number the loop below would no longer test the margins.
  ASSERT_EQ(spins.size(), 4);
  // setValue clamps to the box's maximum, so each margin ends up as large as the dialog lets it
  // be.
  for (QDoubleSpinBox* spin : spins) spin->setValue(1000);
  const QPageLayout layout = dlg.GetPageLayout();
  // The paint rectangle is the page less its margins, so its width or height would not be positive
  // if opposite margins met.
  const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
  EXPECT_GT(paint.width(), 0);
  EXPECT_GT(paint.height(), 0);
}

}  // namespace
