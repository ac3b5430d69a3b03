#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/builtins.h"

// The README, the help and the manual page name exactly the functions the
// engine has: a function added to the table is documented in all three.
namespace {

std::string ReadFile(const char* path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text between the first `from` and the next `to` after it.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos) return {};
  const std::size_t end = text.find(to, start + from.size());
  return text.substr(start + from.size(), end == std::string::npos ? std::string::npos : end - start - from.size());
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern, std::size_t group) {
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
    names.push_back((*it)[group].str());
  }
  std::ranges::sort(names);
  return names;
}

// A list in prose: "sin, cos, ... int and fract, and also pi and rand".
std::vector<std::string> ProseList(const std::string& text) {
  std::vector<std::string> names = Matches(text, std::regex(R"(\b([a-z][a-z0-9]*)\b)"), 1);
  std::erase_if(names, [](const std::string& word) { return word == "and" || word == "also"; });
  return names;
}

std::vector<std::string> TableNames() {
  std::vector<std::string> names(kBuiltinNames.begin(), kBuiltinNames.end());
  std::ranges::sort(names);
  return names;
}

TEST(BuiltinDocs, ReadmeTableNamesEveryFunction) {
  const std::string section = Between(ReadFile(ORVANTIS_README), "### Functions", "\n#");
  ASSERT_FALSE(section.empty());
  // The first column of each table row: `sin` `cos` `tan`.
  std::string firstColumns;
  for (const std::string& cell : Matches(section, std::regex(R"(\n\| ((`[a-z0-9]+` ?)+) \|)"), 1)) firstColumns += cell;
  EXPECT_EQ(Matches(firstColumns, std::regex("`([a-z0-9]+)`"), 1), TableNames());
}

TEST(BuiltinDocs, HelpNamesEveryFunction) {
  const std::string list =
      Between(ReadFile(ORVANTIS_HELP), "Built-in functions take their argument in parentheses:", ", as in");
  EXPECT_EQ(ProseList(list), TableNames());
}

TEST(BuiltinDocs, ManualPageNamesEveryFunction) {
  const std::string list = Between(ReadFile(ORVANTIS_MANUAL), "and the functions", ". Angles");
  EXPECT_EQ(ProseList(list), TableNames());
}

}  // namespace
