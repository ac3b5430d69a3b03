#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "framework/qt/profile.h"

#include "tests/support/row_name.h"

namespace {

struct ParseRow {
  const char* name;
  const char* text;
  int expected;
};

class ParseProfileIntTest : public testing::TestWithParam<ParseRow> {};

TEST_P(ParseProfileIntTest, ReadsDecimalOrGivesDefault) {
  EXPECT_EQ(ParseProfileInt(GetParam().text, 77), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, ParseProfileIntTest,
                         testing::Values(ParseRow{"plain", "65280", 65280}, ParseRow{"negative", "-20", -20},
                                         ParseRow{"plus_sign", "+5", 5}, ParseRow{"blanks_around", "  12 \t", 12},
                                         ParseRow{"empty", "", 77}, ParseRow{"only_blanks", "   ", 77},
                                         ParseRow{"letters", "abc", 77}, ParseRow{"trailing_junk", "12abc", 77},
                                         ParseRow{"hex_text", "0x10", 77}, ParseRow{"decimal_point", "1.5", 77},
                                         ParseRow{"two_signs", "+-5", 77}, ParseRow{"lone_minus", "-", 77},
                                         ParseRow{"int_max", "2147483647", 2147483647},
                                         ParseRow{"above_int", "2147483648", 77},
                                         ParseRow{"below_int", "-2147483649", 77}),
                         RowName());

void WriteFile(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

TEST(ProfileTest, MissingFileGivesDefaultsAndCreatesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  CProfile profile(path);
  EXPECT_EQ(profile.GetInt("window", "x", -20), -20);
  EXPECT_FALSE(QFile::exists(path));
}

TEST(ProfileTest, WrittenValuesReadBackInTheirSections) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  {
    CProfile profile(path);
    EXPECT_TRUE(profile.WriteInt("window", "x", 123));
    EXPECT_TRUE(profile.WriteInt("view", "pgm", 1));
  }
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("[window]\nx=123")) << text.constData();
  EXPECT_TRUE(text.contains("[view]\npgm=1")) << text.constData();
  EXPECT_EQ(CProfile(path).GetInt("window", "x", 0), 123);
}

TEST(ProfileTest, JunkValuesInTheFileGiveDefaults) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  WriteFile(path, "[indicator]\nctxt=green\ncetxt=\ncbk=1,2\n[digits]\nbasis=99999999999\n[window]\nx=  -19 \n");
  const CProfile profile(path);
  EXPECT_EQ(profile.GetInt("indicator", "ctxt", 1), 1);
  EXPECT_EQ(profile.GetInt("indicator", "cetxt", 2), 2);
  EXPECT_EQ(profile.GetInt("indicator", "cbk", 3), 3);
  EXPECT_EQ(profile.GetInt("digits", "basis", 4), 4);
  EXPECT_EQ(profile.GetInt("window", "x", 5), -19);
}

TEST(ProfileTest, MissingDirectoryIsCreatedOnWrite) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("a/b/orvantis.ini"));
  CProfile profile(path);
  EXPECT_TRUE(profile.WriteInt("window", "y", 7));
  EXPECT_EQ(CProfile(path).GetInt("window", "y", 0), 7);
}

TEST(ProfileTest, UnwritableDirectoryFailsQuietly) {
  QTemporaryDir dir;
  // A file where the directory should be: no one, not even root, can write there.
  WriteFile(dir.filePath(QStringLiteral("blocked")), "");
  const QString path = dir.filePath(QStringLiteral("blocked/orvantis.ini"));
  CProfile profile(path);
  EXPECT_FALSE(profile.WriteInt("window", "x", 1));
  EXPECT_FALSE(QFile::exists(path));
}

TEST(ProfileTest, UnreadableFileGivesDefaults) {
  QTemporaryDir dir;
  // A directory where the file should be cannot be read as a profile.
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  ASSERT_TRUE(QDir().mkpath(path));
  CProfile profile(path);
  EXPECT_EQ(profile.GetInt("window", "x", -20), -20);
  EXPECT_FALSE(profile.WriteInt("window", "x", 1));
}

}  // namespace
