/*
 * Looks up key presses in a small accelerator table and compares the command found with the
 * expected one. Key and modifiers must both match, except that the keypad flag is ignored.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <array>

#include "framework/qt/accelerator.h"

#include "tests/support/row_name.h"

namespace {

// F1 stands here twice, with and without Shift, so a lookup by key alone would give the wrong
// command for one of them.
constexpr std::array<AccelEntry, 3> kTable{{
    {Qt::Key_Delete, Qt::ControlModifier, 10},
    {Qt::Key_F1, Qt::NoModifier, 20},
    {Qt::Key_F1, Qt::ShiftModifier, 30},
}};

struct KeyRow {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int expected;  // 0: not in the table
};

class AcceleratorTest : public testing::TestWithParam<KeyRow> {};

TEST_P(AcceleratorTest, TranslatesExactKeyAndModifiers) {
  const CAcceleratorTable table(kTable);
  const QKeyEvent event(QEvent::KeyPress, GetParam().key, GetParam().modifiers);
  // A miss has no value and becomes 0, which works because no entry uses 0 as its command.
  EXPECT_EQ(table.Translate(event).value_or(0), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorTest,
    testing::Values(KeyRow{"ctrl_delete", Qt::Key_Delete, Qt::ControlModifier, 10},
                    KeyRow{"ctrl_keypad_delete", Qt::Key_Delete, Qt::ControlModifier | Qt::KeypadModifier, 10},
                    KeyRow{"plain_delete", Qt::Key_Delete, Qt::NoModifier, 0},
                    KeyRow{"ctrl_shift_delete", Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier, 0},
                    KeyRow{"f1", Qt::Key_F1, Qt::NoModifier, 20}, KeyRow{"shift_f1", Qt::Key_F1, Qt::ShiftModifier, 30},
                    KeyRow{"alt_f1", Qt::Key_F1, Qt::AltModifier, 0}),
    RowName());

TEST(AcceleratorTableTest, EmptyTableIsNotLoaded) {
  const CAcceleratorTable table;
  EXPECT_FALSE(table.IsLoaded());
  EXPECT_FALSE(table.Translate(QKeyEvent(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier)).has_value());
}

}  // namespace
