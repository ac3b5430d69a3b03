/*
 * Checks the INI profile, from parsing one integer up to writing a file that another thread is
 * reading. The file cases work in a QTemporaryDir, which is removed with all it holds when the
 * test ends. Results are judged by reading through CProfile, by the raw bytes on disk, or by the
 * state of the directory, link or mode. A read falls back to the caller's default when the file or
 * the value is unusable, while a write tells of failure by returning false.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <thread>

#include "framework/qt/profile.h"

#include "tests/support/row_name.h"

namespace {

struct ParseRow {
  const char* name;
  const char* text;
  int expected;
};

class ParseProfileIntTest : public testing::TestWithParam<ParseRow> {};

// The default is 77, a number that no row's text spells, so a result of 77 always means the
// fallback.
TEST_P(ParseProfileIntTest, ReadsDecimalOrGivesDefault) {
  EXPECT_EQ(ParseProfileInt(GetParam().text, 77), GetParam().expected);
}

// The whole text has to be a number: "12abc" gives the default and not 12. 2147483647 is the
// largest 32-bit int and is read; one more, or one less than the smallest, gives the default
// instead of wrapping or being clamped.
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

// Returns void because ASSERT_TRUE leaves the function with a bare return. The file is closed, and
// so flushed, when the QFile goes out of scope.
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
  // Asking for a value must not leave an empty file behind.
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
  // Read as raw bytes, so that the layout is checked as well: the section header, then key=value
  // without blanks.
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
  // Each value is unusable in its own way: a word, nothing, a list (QSettings splits at the comma)
  // and a number too large for an int. The last has only blanks around it and is read as -19. The
  // defaults 1 to 5 differ, so a mixed-up lookup would show.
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
  // Two levels, a and a/b, are missing, so creating only the last directory would not be enough.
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

// Gives a marker text when the file cannot be opened, so that a missing file is not mistaken for
// an empty one.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

TEST(ProfileTest, AWriteChangesOnlyItsKeysLines) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  WriteFile(path, "; colours: 0x00BBGGRR\n[indicator]\nctxt=255 ; red\n\n# where it was\n[window]\ny=3\nx=1\n");
  CProfile profile(path);
  // The values come in another order than the lines in the file, y before x there. Both lines are
  // changed where they stand, and the missing [view] is added at the end after a blank line; the
  // comments, including the one behind ctxt, stay.
  const std::array<CProfileValue, 3> values{{{"window", "x", 100}, {"window", "y", -20}, {"view", "pgm", 1}}};
  EXPECT_TRUE(profile.WriteInts(values));
  EXPECT_EQ(ReadFile(path),
            "; colours: 0x00BBGGRR\n[indicator]\nctxt=255 ; red\n\n# where it was\n[window]\ny=-20\nx=100\n\n"
            "[view]\npgm=1\n");
  EXPECT_EQ(profile.GetInt("window", "x", 0), 100) << "the cached reading is renewed";
}

TEST(ProfileTest, AWriteKeepsTheFilesModeAndChangesNothingElseOnDisk) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  WriteFile(path, "[window]\nx=1\n");
  // Owner read and write plus group read, 0640 in Unix terms. It differs from the 0600 usual for
  // temporary files, so a file swapped in without its mode being copied would be noticed.
  const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
  ASSERT_TRUE(QFile::setPermissions(path, mode));
  EXPECT_TRUE(CProfile(path).WriteInt("window", "x", 2));
  // The User flags tell what the current user may do and come on top of the owner, group and other
  // bits, so they are masked out before comparing.
  EXPECT_EQ(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);
  // Hidden entries are listed too, since a lock or temporary file could have a name that starts
  // with a dot.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("orvantis.ini")})
      << "neither a lock nor a temporary file stays behind";
}

TEST(ProfileTest, ALinkToAProfileIsWrittenThroughAndStaysALink) {
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("dotfiles/orvantis.ini"));
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("dotfiles"))));
  WriteFile(target, "# kept in my dotfiles\n[window]\nx=1\n");
  // The first argument is the file pointed to, the second the link to create.
  ASSERT_TRUE(QFile::link(target, path));
  // Renaming a new file onto this path would replace the link itself, so the write has to reach
  // the file it leads to.
  EXPECT_TRUE(CProfile(path).WriteInt("window", "x", 9));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
  EXPECT_EQ(ReadFile(target), "# kept in my dotfiles\n[window]\nx=9\n");
}

// Whatever is in the profile's place that is not an INI profile stays as it
// was, byte for byte; the write reports failure.
struct ForeignRow {
  const char* name;
  QByteArray content;  // of the file the profile's name leads to
  bool linked;         // the profile is a link to that file
};

class ForeignProfile : public testing::TestWithParam<ForeignRow> {};

TEST_P(ForeignProfile, IsNeverOverwritten) {
  QTemporaryDir dir;
  const QString other = dir.filePath(QStringLiteral("notes.txt"));
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  // Where the content really lies: behind the link for linked rows, otherwise at the profile's own
  // path.
  const QString file = GetParam().linked ? other : path;
  WriteFile(file, GetParam().content);
  if (GetParam().linked) {
    ASSERT_TRUE(QFile::link(other, path));
  }
  EXPECT_FALSE(CProfile(path).WriteInt("window", "x", 1));
  EXPECT_EQ(ReadFile(file), GetParam().content);
  // Checks both ways: a link is still a link, and a plain file has not become one.
  EXPECT_EQ(QFileInfo(path).isSymLink(), GetParam().linked);
}

// Several rows hold lines with an equals sign but no section header, so finding key=value
// somewhere is not enough to take a file for a profile. The binary row is built from hex because
// it holds zero bytes, at which a plain string literal would end.
INSTANTIATE_TEST_SUITE_P(Rows, ForeignProfile,
                         testing::Values(ForeignRow{"link_to_notes", "Shopping:\n- milk\n- x = 3 eggs\n", true},
                                         ForeignRow{"link_to_a_script", "#!/bin/sh\nexport X=1\nexec orvantis\n", true},
                                         ForeignRow{"link_to_an_environment_file", "PATH=/usr/bin\nLANG=C.UTF-8\n",
                                                    true},
                                         ForeignRow{"text_in_place", "not a profile\n", false},
                                         ForeignRow{"binary_in_place", QByteArray::fromHex("7f454c4600010200"), false}),
                         RowName());

TEST(ProfileTest, ALinkThatLeadsNowhereIsNotFollowed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  // Neither the file nor its directory "gone" exists. Although a missing directory is created for
  // a plain path, a write through a dangling link has to fail.
  const QString target = dir.filePath(QStringLiteral("gone/orvantis.ini"));
  ASSERT_TRUE(QFile::link(target, path));
  EXPECT_FALSE(CProfile(path).WriteInt("window", "x", 1));
  EXPECT_FALSE(QFileInfo::exists(target));
  EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// QSettings, which reads for every settings object of the process, notes
// the file's size and time after reading: a read overlapping a write would
// keep the old text for good, were reads not kept apart from writes.
TEST(ProfileTest, AReadBesideAWriteNeverKeepsTheOldText) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("orvantis.ini"));
  std::atomic<bool> done = false;
  // The values read here are ignored. This thread is there to keep reads overlapping with the
  // writes, each through a new CProfile.
  std::thread reader([&] {
    while (!done) static_cast<void>(CProfile(path).GetInt("window", "x", 0));
  });
  // The values run from 10 to 2000, and most neighbours have the same number of digits. The file
  // then keeps its size, and a stale reading could not be noticed by size alone.
  for (int i = 1; i <= 200; ++i) {
    ASSERT_TRUE(CProfile(path).WriteInt("window", "x", i * 10)) << i;
    ASSERT_EQ(CProfile(path).GetInt("window", "x", 0), i * 10) << i;
  }
  // Has to come before join, which waits for the reader's loop to see it.
  done = true;
  reader.join();
}

}  // namespace
