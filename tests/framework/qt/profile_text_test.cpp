/*
 * Checks WithProfileValue, which takes the whole text of a profile and returns it with one key
 * set, or nullopt when it will not edit the text. Each row of the edit table is used twice: once
 * to compare the bytes, and once to read the texts before and after through QSettings. The second
 * pass tests the table itself, because an expected text that QSettings understands differently
 * fails there. A second table lists texts that must be refused. No CProfile is involved; files are
 * written only so that QSettings can read them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <map>
#include <optional>
#include <string>

#include "framework/qt/profile_text.h"

#include "tests/support/row_name.h"

namespace {

// The new value is 5 in every row, so a row needs only the texts and the key. Section and entry
// are given as plain names, even where the text spells them with escapes.
struct EditRow {
  const char* name;
  std::string before;
  const char* section;
  const char* entry;
  std::string after;
};

// Takes the length explicitly, because building a std::string from a bare pointer would stop at
// the first zero byte.
std::string Bytes(const char* text, std::size_t size) { return {text, size}; }

class ProfileTextEdit : public testing::TestWithParam<EditRow> {};

TEST_P(ProfileTextEdit, ChangesTheKeysLineOnly) {
  const EditRow& row = GetParam();
  // The result is an optional; nullopt equals no string, so a refused edit fails here as well.
  EXPECT_EQ(WithProfileValue(row.before, row.section, row.entry, "5"), row.after);
}

// Every key the reader sees, with its value.
std::map<QString, QString> ReadBack(const QString& path, const std::string& text) {
  {
    // The inner block closes the file before QSettings opens it; otherwise the text could still
    // sit in the write buffer.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  const QSettings settings(path, QSettings::IniFormat);
  std::map<QString, QString> values;
  for (const QString& key : settings.allKeys()) values[key] = settings.value(key).toString();
  return values;
}

// The reader finds the value written where it looks, and every other key as it was.
TEST_P(ProfileTextEdit, TheReaderSeesTheNewValueAndAllElseAsBefore) {
  const EditRow& row = GetParam();
  QTemporaryDir dir;
  // Each text a file of its own: the reader caches by file.
  std::map<QString, QString> expected = ReadBack(dir.filePath(QStringLiteral("before.ini")), row.before);
  // Builds a key such as "window/x", the form in which allKeys names it. The assignment replaces
  // the old value or adds the key, so the maps match only if this one entry changed and no other
  // was lost, added or altered.
  expected[QStringLiteral("%1/%2").arg(QLatin1String(row.section), QLatin1String(row.entry))] = QStringLiteral("5");
  EXPECT_EQ(ReadBack(dir.filePath(QStringLiteral("after.ini")), row.after), expected);
}

// With duplicates the last one counts for the reader, so x=1, x=2 becomes x=1, x=5. A new key goes
// behind the section's last key, ahead of comments that lead to the next section. It takes over
// the line ending in use, and a text without a final line end stays without one: "[window]\nx=1"
// becomes "[window]\nx=1\ny=5". A new section is set off by one blank line, which is not doubled
// if already there. %64 is d and %78 is x, so [win%64ow] with %78 is window/x.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileTextEdit,
    testing::Values(
        EditRow{"empty_file", "", "window", "x", "[window]\nx=5\n"},
        EditRow{"value_changed", "[window]\nx=1\ny=2\n", "window", "x", "[window]\nx=5\ny=2\n"},
        EditRow{"comments_blank_lines_and_order_kept",
                "; my colours\n[indicator]\n# green text\nctxt=65280\n\n[window]\ny=7\nx=1 ; left edge\n\n# end\n",
                "window", "x",
                "; my colours\n[indicator]\n# green text\nctxt=65280\n\n[window]\ny=7\nx=5 ; left edge\n\n# end\n"},
        EditRow{"blanks_around_kept", "[window]\n  x \t=  -20  \n", "window", "x", "[window]\n  x \t=  5  \n"},
        EditRow{"empty_value_filled", "[window]\nx= ; none yet\n", "window", "x", "[window]\nx=5 ; none yet\n"},
        EditRow{"quoted_value_replaced", "[window]\nx=\"1;2\" ; quoted\n", "window", "x", "[window]\nx=5 ; quoted\n"},
        EditRow{"key_added_after_the_sections_last_key", "[window]\nx=1\n; about the view\n[view]\npgm=0\n", "window",
                "y", "[window]\nx=1\ny=5\n; about the view\n[view]\npgm=0\n"},
        EditRow{"key_added_under_an_empty_section", "[window]\n[view]\n", "window", "x", "[window]\nx=5\n[view]\n"},
        EditRow{"key_added_at_an_end_without_line_end", "[window]\nx=1", "window", "y", "[window]\nx=1\ny=5"},
        EditRow{"section_added_at_the_end", "[window]\nx=1\n", "view", "pgm", "[window]\nx=1\n\n[view]\npgm=5\n"},
        EditRow{"section_added_after_a_blank_line", "[window]\nx=1\n\n", "view", "pgm",
                "[window]\nx=1\n\n[view]\npgm=5\n"},
        EditRow{"section_added_without_line_end", "; only a comment", "view", "pgm",
                "; only a comment\n\n[view]\npgm=5\n"},
        EditRow{"crlf_kept_and_used", "[window]\r\nx=1\r\n", "window", "y", "[window]\r\nx=1\r\ny=5\r\n"},
        EditRow{"crlf_section_added", "[window]\r\nx=1\r\n", "view", "pgm",
                "[window]\r\nx=1\r\n\r\n[view]\r\npgm=5\r\n"},
        EditRow{"cr_only_kept", "[window]\rx=1\r", "window", "y", "[window]\rx=1\ry=5\r"},
        EditRow{"duplicate_key_the_last_read_changes", "[window]\nx=1\nx=2\n", "window", "x", "[window]\nx=1\nx=5\n"},
        EditRow{"duplicate_sections_the_last_key", "[window]\nx=1\n[view]\npgm=0\n[window]\nx=2\ny=3\n", "window", "x",
                "[window]\nx=1\n[view]\npgm=0\n[window]\nx=5\ny=3\n"},
        EditRow{"duplicate_sections_key_added_to_the_last", "[window]\nx=1\n[view]\npgm=0\n[window]\ny=3\n", "window",
                "w", "[window]\nx=1\n[view]\npgm=0\n[window]\ny=3\nw=5\n"},
        EditRow{"same_key_in_another_section", "[plot]\nx=1\n[window]\nx=2\n", "window", "x",
                "[plot]\nx=1\n[window]\nx=5\n"},
        EditRow{"commented_keys_untouched", "[window]\n# x=9\n;x=8\nx=1\n", "window", "x",
                "[window]\n# x=9\n;x=8\nx=5\n"},
        EditRow{"escaped_names", "[win%64ow]\n%78=1\n", "window", "x", "[win%64ow]\n%78=5\n"},
        EditRow{"header_with_blanks_and_comment", "[ window ] ; mine\nx=1\n", "window", "x",
                "[ window ] ; mine\nx=5\n"},
        EditRow{"names_compare_with_case", "[Window]\nX=1\n", "window", "x", "[Window]\nX=1\n\n[window]\nx=5\n"},
        EditRow{"unicode_kept", "; Grüße ✓\n[ünï]\nk=ü ; ß\n[window]\nx=1\n", "window", "x",
                "; Grüße ✓\n[ünï]\nk=ü ; ß\n[window]\nx=5\n"},
        EditRow{"byte_order_mark_kept", "\xEF\xBB\xBF[window]\nx=1\n", "window", "x", "\xEF\xBB\xBF[window]\nx=5\n"},
        EditRow{"unknown_content_kept", "[other]\nlist=1,2\npath=\"/a;b\"\n[window]\nx=1\n", "window", "x",
                "[other]\nlist=1,2\npath=\"/a;b\"\n[window]\nx=5\n"}),
    RowName());

// Text that is not an INI profile, or not one whose meaning a line-wise edit keeps.
struct RefusedRow {
  const char* name;
  std::string text;
};

class ProfileTextRefused : public testing::TestWithParam<RefusedRow> {};

TEST_P(ProfileTextRefused, IsNotEdited) {
  EXPECT_EQ(WithProfileValue(GetParam().text, "window", "x", "5"), std::nullopt);
}

// An equals sign alone does not make a profile: the script and the environment file have no
// section header. In continued_value the backslash joins two lines into one value, and changing
// only the first would leave "2" as a stray line. The 14 bytes of nul_byte run up to and including
// the zero byte: 8 for the header, 1 line end, 3 for x=1, 1 line end, 1 zero. The too_large text
// would otherwise pass as one long comment, so its size is the only ground for refusal.
INSTANTIATE_TEST_SUITE_P(Rows, ProfileTextRefused,
                         testing::Values(RefusedRow{"plain_text", "hello world\n"},
                                         RefusedRow{"shell_script", "#!/bin/sh\necho x=1\nls\n"},
                                         RefusedRow{"environment_file", "PATH=/usr/bin\nLANG=C\n"},
                                         RefusedRow{"keys_before_the_first_section", "; mine\nx=1\n[window]\ny=2\n"},
                                         RefusedRow{"a_line_without_equals", "[window]\nx=1\njunk\n"},
                                         RefusedRow{"unterminated_header", "[window\nx=1\n"},
                                         RefusedRow{"continued_value", "[window]\nx=1\\\n2\n"},
                                         RefusedRow{"continued_comment", "# a\\\nx=1\n"},
                                         RefusedRow{"nul_byte", Bytes("[window]\nx=1\n\0\n", 14)},
                                         RefusedRow{"too_large", std::string(kMaxProfileBytes + 1, ';')}),
                         RowName());

}  // namespace
