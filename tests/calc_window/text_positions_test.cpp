#include <gtest/gtest.h>

#include "calc_window/text_positions.h"
#include "tests/support/row_name.h"

namespace {

struct SpanRow {
  const char* name;
  const char* text;  // UTF-8
  int bytePos;
  CharSpan at;
  CharSpan before;
};

class TextPositionsTest : public testing::TestWithParam<SpanRow> {};

TEST_P(TextPositionsTest, BytePositionsBecomeWholeCharacters) {
  const QString text = QString::fromUtf8(GetParam().text);
  const CharSpan at = SpanOfCharAtByte(text, GetParam().bytePos);
  const CharSpan before = SpanOfCharBeforeByte(text, GetParam().bytePos);
  EXPECT_EQ(at.start, GetParam().at.start);
  EXPECT_EQ(at.end, GetParam().at.end);
  EXPECT_EQ(before.start, GetParam().before.start);
  EXPECT_EQ(before.end, GetParam().before.end);
}

INSTANTIATE_TEST_SUITE_P(Rows, TextPositionsTest,
                         testing::Values(SpanRow{"ascii", "1+2", 1, {1, 2}, {0, 1}},
                                         SpanRow{"start", "1+2", 0, {0, 1}, {0, 0}},
                                         SpanRow{"end", "1+2", 3, {3, 3}, {2, 3}},
                                         SpanRow{"past_end", "1+2", 9, {3, 3}, {3, 3}},
                                         SpanRow{"negative", "1+2", -1, {0, 0}, {0, 0}},
                                         SpanRow{"after_two_byte", "\xc3\xa9+1", 2, {1, 2}, {0, 1}},
                                         SpanRow{"inside_two_byte", "\xc3\xa9+1", 1, {0, 1}, {0, 1}},
                                         SpanRow{"three_byte",
                                                 "a\xe2\x82\xac"
                                                 "b",
                                                 4,
                                                 {2, 3},
                                                 {1, 2}},
                                         SpanRow{"four_byte_pair",
                                                 "a\xf0\x9f\x98\x80"
                                                 "b",
                                                 1,
                                                 {1, 3},
                                                 {0, 1}},
                                         SpanRow{"after_four_byte_pair",
                                                 "a\xf0\x9f\x98\x80"
                                                 "b",
                                                 5,
                                                 {3, 4},
                                                 {1, 3}}),
                         RowName());

}  // namespace
