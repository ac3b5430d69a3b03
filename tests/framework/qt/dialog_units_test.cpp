/*
 * Checks the arithmetic from dialog units to pixels and the widgets built from a template. MulDiv
 * rounds, BaseUnitsOf measures a font, MapDialogRect scales a rectangle by such base units, and
 * BuildDialog must place its controls where that scaling puts them. The last test works out its
 * expected geometry with the same functions, so it is the rows before it that pin the numbers.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>

#include "framework/qt/dialog_builder.h"
#include "framework/qt/dialog_units.h"

#include "tests/support/row_name.h"

namespace {

struct MulDivRow {
  const char* name;
  int n, numerator, denominator, expected;
};

class MulDivTest : public testing::TestWithParam<MulDivRow> {};

TEST_P(MulDivTest, RoundsHalfAwayFromZero) {
  const MulDivRow& row = GetParam();
  EXPECT_EQ(MulDiv(row.n, row.numerator, row.denominator), row.expected);
}

// 4 * 13 / 8 is 6.5 and gives 7, or -7 with one sign flipped; 1 * 13 / 8 is 1.625 and gives 2.
// 2000000000 * 3 does not fit 32 bits, though the result does. A zero denominator yields -1.
INSTANTIATE_TEST_SUITE_P(Rows, MulDivTest,
                         testing::Values(MulDivRow{"exact", 8, 13, 8, 13}, MulDivRow{"half_up", 4, 13, 8, 7},
                                         MulDivRow{"below_half", 1, 13, 8, 2},
                                         MulDivRow{"negative_half", -4, 13, 8, -7},
                                         MulDivRow{"negative_denominator", 4, 13, -8, -7},
                                         MulDivRow{"no_overflow", 2000000000, 3, 4, 1500000000},
                                         MulDivRow{"divide_by_zero", 5, 1, 0, -1}),
                         RowName());

struct MapRow {
  const char* name;
  QRect units;
  DialogBaseUnits base;
  QRect pixels;
};

class MapDialogRectTest : public testing::TestWithParam<MapRow> {};

TEST_P(MapDialogRectTest, ConvertsPlaceAndSize) {
  EXPECT_EQ(MapDialogRect(GetParam().units, GetParam().base), GetParam().pixels);
}

// x and width count quarters of the base width, y and height eighths of the base height. In the
// last row 3 * 7 / 4 = 5.25 gives 5, and 9 * 15 / 8 = 16.875 gives 17.
INSTANTIATE_TEST_SUITE_P(Rows, MapDialogRectTest,
                         testing::Values(MapRow{"input_line_6x13", QRect(4, 4, 196, 16), {6, 13}, QRect(6, 7, 294, 26)},
                                         MapRow{"button_6x13", QRect(124, 24, 16, 16), {6, 13}, QRect(186, 39, 24, 26)},
                                         MapRow{"client_8x16", QRect(0, 0, 232, 44), {8, 16}, QRect(0, 0, 464, 88)},
                                         MapRow{"odd_units_7x15", QRect(3, 5, 17, 9), {7, 15}, QRect(5, 9, 30, 17)}),
                         RowName());

TEST(BaseUnitsTest, FollowTheFont) {
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPointSize(8);
  QFont large = small;
  large.setPointSize(16);
  const DialogBaseUnits a = BaseUnitsOf(small);
  const DialogBaseUnits b = BaseUnitsOf(large);
  // Exact sizes depend on the fonts installed, so just their relations are checked.
  EXPECT_GT(a.cx, 0);
  EXPECT_GT(a.cy, a.cx);
  EXPECT_GT(b.cx, a.cx);
  EXPECT_GT(b.cy, a.cy);
}

using enum ItemStyle;
using enum ControlKind;

constexpr std::array<DialogItem, 4> kItems{{
    {10, Edit, Border | TabStop, 4, 4, 40, 12, ""},
    {11, PushButton, None, 50, 4, 16, 16, "&Go"},
    {12, Edit, Hidden | MultiLine | TabStop, 4, 20, 40, 30, ""},
    {1, PushButton, TabStop, 50, 24, 16, 16, "&OK"},
}};

constexpr DialogTemplate kTemplate{7, "Test", "", "DejaVu Sans", 8, 0, 0, 80, 60, kItems};

TEST(BuildDialogTest, MakesControlsInTemplateOrderWithMappedGeometry) {
  QWidget dialog;
  const std::vector<QWidget*> controls = BuildDialog(dialog, kTemplate, nullptr);
  ASSERT_EQ(controls.size(), kItems.size());
  const DialogBaseUnits base = BaseUnitsOf(DialogFontOf(kTemplate));
  EXPECT_EQ(dialog.size(), MapDialogRect(QRect(0, 0, 80, 60), base).size());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Test"));
  for (std::size_t i = 0; i < kItems.size(); ++i) {
    const DialogItem& item = kItems[i];
    EXPECT_EQ(GetDlgCtrlID(controls[i]), item.id);
    EXPECT_EQ(FindDlgItem(dialog, item.id), controls[i]);
    EXPECT_EQ(controls[i]->geometry(), MapDialogRect(QRect(item.x, item.y, item.cx, item.cy), base));
  }
  // Both items are of kind Edit; MultiLine decides the widget class.
  EXPECT_NE(qobject_cast<QLineEdit*>(controls[0]), nullptr);
  EXPECT_NE(qobject_cast<QPlainTextEdit*>(controls[2]), nullptr);
  // Without TabStop a click can still give the focus, but Tab passes the control by.
  EXPECT_EQ(controls[0]->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(controls[1]->focusPolicy(), Qt::ClickFocus);
  EXPECT_TRUE(qobject_cast<QPushButton*>(controls[3])->isDefault());
  // A child counts as visible only once its parent is shown, so before this call the Hidden style
  // would make no difference to isVisible.
  dialog.show();
  EXPECT_FALSE(controls[2]->isVisible());
  EXPECT_TRUE(controls[1]->isVisible());
  // The focus chain follows the template order, even through a control without TabStop.
  EXPECT_EQ(controls[0]->nextInFocusChain(), controls[1]);
  EXPECT_EQ(FindDlgItem(dialog, 99), nullptr);
}

}  // namespace
