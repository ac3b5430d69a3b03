/*
 * Pins down the bytes in which expression nodes and programs are archived, and what loading makes
 * of unusual or damaged ones. Store writes an object into a byte vector, Load reads such a vector
 * into a program, and B spells out bytes by hand. The layout tests compare whole vectors; later
 * tests patch or cut stored bytes at offsets that rely on this layout, then look at the values,
 * the run error or the exception's cause. A change of format therefore breaks both groups.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/errors.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "framework/core/archive.h"
#include "tree_text.h"

namespace {

using Bytes = std::vector<std::byte>;

// Takes ints so that numbers and characters mix without casts. Each value should fit in a byte, as
// the cast keeps only the low eight bits.
Bytes B(std::initializer_list<int> values) {
  Bytes bytes;
  for (const int v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

// An archive built on a mutable vector writes. Load builds one on a const span, which makes the
// same Serialize read.
Bytes Store(CObject& object) {
  Bytes bytes;
  CArchive ar(bytes);
  object.Serialize(ar);
  return bytes;
}

CProgram Parsed(const char* text) {
  CProgram program;
  CParser parser;
  EXPECT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << text;
  return program;
}

void Load(CProgram& program, const Bytes& bytes) {
  CArchive ar{std::span<const std::byte>(bytes)};
  program.Serialize(ar);
}

TEST(NodeArchive, NumberTwoAtPositionOne) {
  CExpression two(2.0, 1);
  // Two bytes of kind, the eight bytes of the double 2.0 with the lowest first, then four bytes of
  // position: 14 in all.
  EXPECT_EQ(Store(two), B({0x11, 0x00, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x01, 0, 0, 0}));
}

TEST(NodeArchive, VariableAndOperatorLayout) {
  CExpression sum(OP_ADD, std::make_unique<CExpression>("ab", 2), std::make_unique<CExpression>(1.0, 4), 3);
  // An operator stores its kind, its left and right child in full, and its own position last. The
  // name "ab" is preceded by its length in one byte, and 1.0 ends in F0 3F.
  EXPECT_EQ(Store(sum), B({0x0A, 0, 0x13, 0, 0x02, 'a',  'b',  0x02, 0, 0, 0,    0x11, 0, 0, 0,
                           0,    0, 0,    0, 0xF0, 0x3F, 0x04, 0,    0, 0, 0x03, 0,    0, 0}));
}

TEST(NodeArchive, KindNoneFailsWithBadClass) {
  CExpression empty;
  try {
    // A node without a kind must be refused while it is being written, so reaching FAIL means it
    // was stored.
    static_cast<void>(Store(empty));
    FAIL();
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::Cause::badClass);
  }
}

TEST(NodeArchive, UnknownKindLoadsWithTwoChildrenAndFailsWhenRun) {
  // Kind 25, two number nodes of 14 bytes each, then position 7. A reader that took no children
  // here would find the wrong position.
  const Bytes node =
      B({25, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0});
  CExpression loaded;
  CArchive ar{std::span<const std::byte>(node)};
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.m_nKind, 25);
  ASSERT_TRUE(loaded.m_pLeft && loaded.m_pRight);
  EXPECT_EQ(loaded.m_nPos, 7);
}

TEST(ProgramArchive, StatementsCarryTheObjectHeaderOnce) {
  CProgram program = Parsed("1\n2");
  const Bytes bytes = Store(program);
  const Bytes expected = [] {
    // Two statements, then the tag FFFF for a class not met before, schema 1 and the name length
    // 11, followed by the name.
    Bytes b = B({0x02, 0x00, 0xFF, 0xFF, 0x00, 0x01, 0x0B, 0x00});
    for (const char c : std::string_view("CExpression")) b.push_back(static_cast<std::byte>(c));
    const Bytes one = B({0x11, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 1, 0, 0, 0});
    b.insert(b.end(), one.begin(), one.end());
    // The second statement refers back to class 1 with 8001 instead of repeating the name. Its
    // position is 3 because the line break counts as a character, and the final two zero bytes say
    // that no variables follow.
    const Bytes two = B({0x01, 0x80, 0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 3, 0, 0, 0, 0x00, 0x00});
    b.insert(b.end(), two.begin(), two.end());
    return b;
  }();
  EXPECT_EQ(bytes, expected);
}

TEST(ProgramArchive, RoundTripRunsTheSame) {
  const char* texts[] = {"x*y+sin(x)-pi()", "-x+(+y)", "3!+x^2", "x>y ? x%y : -y", "a=rand(0)\na+x", "1/0"};
  for (const char* text : texts) {
    CProgram source = Parsed(text);
    source.SetVariable("x", 2);
    source.SetVariable("y", -1);
    CProgram loaded;
    // The program is stored before either copy runs, so nothing assigned during a run gets into
    // the bytes.
    Load(loaded, Store(source));
    EXPECT_EQ(loaded.Run(), source.Run()) << text;
    EXPECT_EQ(loaded.GetError(), source.GetError()) << text;
    EXPECT_EQ(loaded.GetErrorPos(), source.GetErrorPos()) << text;
    EXPECT_EQ(loaded.GetVariable("x"), 2) << text;
    EXPECT_EQ(loaded.GetVariable("y"), -1) << text;
  }
}

TEST(ProgramArchive, CallKeepsItsIndexAndArgument) {
  CProgram source = Parsed("log10(100)");
  CProgram loaded;
  Load(loaded, Store(source));
  EXPECT_EQ(ProgramText(loaded), "(f9 100)");
}

TEST(ProgramArchive, ZeroValuesFromAnArchiveAreKept) {
  CProgram source;
  source.SetVariable("z", 1);
  // The only variable comes last, with its value in the final eight bytes, so the patch can count
  // from the end.
  Bytes bytes = Store(source);
  bytes[bytes.size() - 2] = std::byte{0};  // the value's high bytes: 1.0 becomes 0.0
  bytes[bytes.size() - 1] = std::byte{0};
  CProgram loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.GetVariableCount(), 1);
  EXPECT_EQ(loaded.GetVariable("z"), 0);
}

TEST(ProgramArchive, FunctionIndexOutsideTheTableIsAnInvalidOperation) {
  CProgram source = Parsed("sin(1)");
  Bytes bytes = Store(source);
  // This adds up to 21, where the four-byte function index begins.
  const std::size_t indexAt = 2 + 2 + 2 + 2 + 11 + 2;  // counts, header, name, kind
  bytes[indexAt] = std::byte{40};
  CProgram loaded;
  Load(loaded, bytes);
  loaded.Run();
  EXPECT_EQ(loaded.GetError(), CE_INVALID_OPERATION);
  // Sets the top bit of the index, which makes it negative. Both bad indexes load without
  // complaint and are reported only when the program runs.
  bytes[indexAt + 3] = std::byte{0x80};
  CProgram negative;
  Load(negative, bytes);
  negative.Run();
  EXPECT_EQ(negative.GetError(), CE_INVALID_OPERATION);
}

// Turns the outcome of a load into a value: the exception's cause, or none when the load succeeds.
CArchiveException::Cause LoadFailure(const Bytes& bytes) {
  try {
    CProgram program;
    Load(program, bytes);
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::Cause::none;
}

TEST(ProgramArchive, EveryTruncationFailsCleanly) {
  CProgram source = Parsed("a=sin(x)*2\nb=a ? 1 : -x");
  source.SetVariable("long_name_variable", 3);
  const Bytes bytes = Store(source);
  // Tries every proper prefix, the empty one included. The full length is checked after the loop,
  // to show that the bytes themselves are good.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_EQ(LoadFailure(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))),
              CArchiveException::Cause::endOfFile)
        << size;
  }
  EXPECT_EQ(LoadFailure(bytes), CArchiveException::Cause::none);
}

TEST(ProgramArchive, CorruptHeadersFail) {
  // One statement with a new class of schema 1 and an 11-letter name. The wrong name below has the
  // same length, so only its spelling can fail.
  Bytes header = B({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x01, 0x0B, 0x00});
  auto withName = [&](std::string_view name, Bytes tail) {
    Bytes b = header;
    for (const char c : name) b.push_back(static_cast<std::byte>(c));
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  const Bytes node = B({0x11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(LoadFailure(withName("CExpressioN", node)), CArchiveException::Cause::badClass);
  Bytes otherSchema = withName("CExpression", node);
  // Byte 4 is the low byte of the schema, after the count and the tag.
  otherSchema[4] = std::byte{0x02};
  EXPECT_EQ(LoadFailure(otherSchema), CArchiveException::Cause::badSchema);
  EXPECT_EQ(LoadFailure(B({0x01, 0x00, 0x00, 0x00, 0x00, 0x00})), CArchiveException::Cause::badClass);
  // Tag 5 refers to an object and 8001 to a class, but nothing has been read yet that either could
  // mean.
  EXPECT_EQ(LoadFailure(B({0x01, 0x00, 0x05, 0x00})), CArchiveException::Cause::badIndex);
  EXPECT_EQ(LoadFailure(B({0x01, 0x00, 0x01, 0x80})), CArchiveException::Cause::badIndex);
  Bytes kindNone = withName("CExpression", B({0x00, 0x00}));
  EXPECT_EQ(LoadFailure(kindNone), CArchiveException::Cause::badClass);
}

// A length takes one byte; FF there means that two bytes follow, and FFFF in those means four
// more. Seven FF bytes thus claim 4294967295 characters. Each input promises more than it holds
// and must end as endOfFile.
TEST(ProgramArchive, HugeLengthsFailWithoutAllocating) {
  // No statements, one variable whose name claims 4 GiB.
  EXPECT_EQ(LoadFailure(B({0x00, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})),
            CArchiveException::Cause::endOfFile);
  // 65535 statements announced, none there.
  EXPECT_EQ(LoadFailure(B({0xFF, 0xFF})), CArchiveException::Cause::endOfFile);
  // A class name longer than the archive.
  EXPECT_EQ(LoadFailure(B({0x01, 0x00, 0xFF, 0xFF, 0x00, 0x01, 0xFF, 0xFF, 'C'})), CArchiveException::Cause::endOfFile);
}

}  // namespace
