// The variable table's order, count and archive form, checked against a
// model of the design's 17 chained buckets: the index beside the buckets
// must change nothing of what a listing or an archive shows.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <list>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/parser.h"
#include "engine/program.h"
#include "engine/variable_table.h"
#include "framework/core/archive.h"

namespace {

using Bytes = std::vector<std::byte>;
using Listing = std::vector<std::pair<std::string, std::uint64_t>>;

// The design's table: a new name goes to the front of its bucket's chain;
// a value of 0 unlinks it, except when an archive loads it.
class CBucketModel {
 public:
  void Set(const std::string& name, double value, bool keepZero) {
    auto& chain = m_buckets[CVariableTable::Hash(name) % CVariableTable::kBucketCount];
    for (auto it = chain.begin(); it != chain.end(); ++it) {
      if (it->first != name) continue;
      if (IsZero(value) && !keepZero) {
        chain.erase(it);
      } else {
        it->second = value;
      }
      return;
    }
    if (!IsZero(value) || keepZero) chain.emplace_front(name, value);
  }
  void Clear() {
    for (auto& chain : m_buckets) chain.clear();
  }
  [[nodiscard]] Listing Shown() const {
    Listing listing;
    for (const auto& chain : m_buckets) {
      for (const auto& [name, value] : chain) listing.emplace_back(name, std::bit_cast<std::uint64_t>(value));
    }
    return listing;
  }

 private:
  std::array<std::list<std::pair<std::string, double>>, CVariableTable::kBucketCount> m_buckets;
};

Listing Shown(const CProgram& program) {
  Listing listing;
  std::string name;
  for (CVariablePosition pos = program.GetStartPosition(); pos;) {
    const double value = program.GetNextVariable(pos, name);
    listing.emplace_back(name, std::bit_cast<std::uint64_t>(value));
  }
  return listing;
}

std::string Names(const CProgram& program) {
  std::string text;
  for (const auto& [name, bits] : Shown(program)) text += name + " ";
  return text;
}

Bytes Store(CProgram& program) {
  Bytes bytes;
  CArchive ar(bytes);
  program.Serialize(ar);
  return bytes;
}

void Load(CProgram& program, const Bytes& bytes) {
  CArchive ar{std::span<const std::byte>(bytes)};
  program.Serialize(ar);
}

// An archive of no statements and one variable, as a loader meets it.
Bytes ArchiveOfOne(const std::string& name, double value) {
  Bytes bytes;
  CArchive ar(bytes);
  ar.WriteCount(0);
  ar.WriteCount(1);
  ar.WriteString(name);
  ar << value;
  return bytes;
}

void RunText(CProgram& program, const char* text) {
  CParser parser;
  program.ClearStatements();
  ASSERT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << text;
  program.Run();
  ASSERT_EQ(program.GetError(), 0) << text;
}

// Buckets: f, w in 0; q in 11; a, r, P, am in 12; b in 13; e, v in 16.
struct OrderCase {
  const char* name;
  const char* text;
  const char* listing;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class VariableOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(VariableOrder, ListsBucketsInTurnNewestFirst) {
  CProgram program;
  RunText(program, GetParam().text);
  EXPECT_EQ(Names(program), GetParam().listing);
  EXPECT_EQ(program.GetVariableCount(), static_cast<int>(Shown(program).size()));
}

INSTANTIATE_TEST_SUITE_P(Table, VariableOrder,
                         testing::Values(OrderCase{"OneBucket", "a=1\nr=1\nP=1\nam=1", "am P r a "},
                                         OrderCase{"FirstAndLastBucket", "v=1\nf=1\ne=1\nw=1", "w f e v "},
                                         OrderCase{"RemoveTheNewest", "a=1\nr=1\nP=1\nP=0", "r a "},
                                         OrderCase{"RemoveTheMiddle", "a=1\nr=1\nP=1\nr=0", "P a "},
                                         OrderCase{"RemoveTheOldest", "a=1\nr=1\nP=1\na=0", "P r "},
                                         OrderCase{"RemovedComesBackAtTheFront", "a=1\nr=1\nP=1\na=0\na=2", "a P r "},
                                         OrderCase{"NewValueKeepsThePlace", "a=1\nr=1\nP=1\na=2", "P r a "},
                                         OrderCase{"RemoveEveryOne", "a=1\nr=1\nq=1\na=0\nr=0\nq=0", ""},
                                         OrderCase{"RemoveANameNeverSet", "a=1\nzz=0", "a "},
                                         OrderCase{"EmptyBucketsBetween", "f=1\nb=1\nv=1", "f b v "}),
                         [](const testing::TestParamInfo<OrderCase>& row) { return std::string(row.param.name); });

TEST(VariableIndex, ResetThenSetAgainStartsFresh) {
  CProgram program;
  RunText(program, "a=1\nr=1\nP=1");
  const CVariableRef a = program.BindVariable("a");
  program.ResetVariables();
  EXPECT_EQ(program.GetVariableCount(), 0);
  EXPECT_EQ(Names(program), "");
  RunText(program, "r=1\na=1");
  program.SetVariable(a, 3);
  EXPECT_EQ(Names(program), "a r ");
  EXPECT_EQ(program.GetVariable("a"), 3);
  EXPECT_EQ(program.GetVariable("P"), 0);
}

// An archive keeps a value of 0, and loading a name that is there replaces
// its value in place.
TEST(VariableIndex, ArchiveLoadsKeepZeroAndReplaceInPlace) {
  CProgram program;
  RunText(program, "a=1\nr=1");
  Load(program, ArchiveOfOne("P", 0));
  EXPECT_EQ(Names(program), "P r a ");
  EXPECT_EQ(program.GetVariableCount(), 3);
  Load(program, ArchiveOfOne("a", 5));
  EXPECT_EQ(Names(program), "P r a ");
  EXPECT_EQ(program.GetVariable("a"), 5);
}

// Random work on a few names that share buckets, with every path that
// changes the table; after each step the listing, the count, every lookup,
// a copy and an archive round trip agree with the model.
TEST(VariableIndex, AgreesWithTheBucketModel) {
  const std::vector<std::string> names = {"a", "r", "P", "am", "bn", "co", "f",      "w",
                                          "D", "q", "b", "e",  "v",  "x1", "abcdefg"};
  std::mt19937 random(17);
  CProgram program;
  CBucketModel model;
  std::vector<CVariableRef> refs;
  refs.reserve(names.size());
  for (const std::string& name : names) refs.push_back(program.BindVariable(name));
  for (int step = 0; step < 4000; ++step) {
    const std::size_t which = random() % names.size();
    const std::string& name = names[which];
    const double value = random() % 3 == 0 ? 0.0 : static_cast<double>(random() % 100) - 50;
    switch (random() % 20) {
      case 0:
        program.ResetVariables();
        model.Clear();
        break;
      case 1:
      case 2:
        Load(program, ArchiveOfOne(name, value));
        model.Set(name, value, true);
        break;
      case 3:
      case 4:
      case 5:
        program.SetVariable(refs[which], value);
        model.Set(name, value, false);
        break;
      default:
        program.SetVariable(name, value);
        model.Set(name, value, false);
        break;
    }
    const Listing expected = model.Shown();
    ASSERT_EQ(Shown(program), expected) << "step " << step;
    ASSERT_EQ(program.GetVariableCount(), static_cast<int>(expected.size()));
    for (const auto& [shownName, bits] : expected) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(program.GetVariable(shownName)), bits) << shownName;
    }
    if (step % 50 != 0) continue;
    CBucketModel copied;
    for (const auto& [shownName, bits] : expected) copied.Set(shownName, std::bit_cast<double>(bits), true);
    const CProgram copy(program);
    ASSERT_EQ(Shown(copy), copied.Shown());
    CProgram loaded;
    const Bytes bytes = Store(program);
    Load(loaded, bytes);
    ASSERT_EQ(Shown(loaded), copied.Shown());
  }
}

// The archive's bytes follow the listing, and a program loaded from them
// stores the same bytes again after loading its own copy's.
TEST(VariableIndex, ArchiveRoundTripKeepsTheBytes) {
  CProgram program;
  RunText(program, "a=1\nr=2\nP=3\nq=-1\nf=0.5\nr=0\nv=7");
  const Bytes bytes = Store(program);
  Bytes expected;
  {
    CArchive ar(expected);
    ar.WriteCount(program.GetStatementCount());
    for (std::size_t i = 0; i < program.GetStatementCount(); ++i) {
      ar.WriteObject(&program.GetStatement(i));
    }
    ar.WriteCount(5);
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, double>>{{"f", 0.5}, {"q", -1}, {"P", 3}, {"a", 1}, {"v", 7}}) {
      ar.WriteString(name);
      ar << value;
    }
  }
  EXPECT_EQ(bytes, expected);
  CProgram loaded;
  Load(loaded, bytes);
  CProgram again;
  Load(again, Store(loaded));
  EXPECT_EQ(Shown(again), Shown(program));
}

}  // namespace
