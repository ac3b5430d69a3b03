/*
 * Checks the archive's stored form against bytes written out by hand, then loads from such bytes.
 * The constructor's argument sets the direction: a byte vector makes a storing archive, a span of
 * const bytes a loading one. CSample and COther are registered with schema numbers 3 and 1, which
 * appear in the object headers, so the expected bytes depend on the class names, the schemas and
 * Serialize together.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "framework/core/archive.h"

namespace {

using Bytes = std::vector<std::byte>;

class CSample : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CSample)

 public:
  // One method serves both directions, so the order of fields has to match in the two branches.
  void Serialize(CArchive& ar) override {
    if (ar.IsStoring()) {
      ar << m_nValue;
    } else {
      ar >> m_nValue;
    }
  }
  std::int32_t m_nValue = 0;
};

// Inherits Serialize, so its stored body is the same four bytes; it stands for a derived class
// where a CSample is asked for.
class COther : public CSample {
  ORVANTIS_DECLARE_RUNTIME_CLASS(COther)
};

ORVANTIS_IMPLEMENT_SERIAL(CSample, CObject, 3)
ORVANTIS_IMPLEMENT_SERIAL(COther, CSample, 1)

Bytes B(std::initializer_list<int> values) {
  Bytes bytes;
  // Letters such as 'C' widen to int, so characters and numbers can mix in one list.
  for (const int v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

TEST(Archive, IntegersAndDoublesAreLittleEndian) {
  Bytes bytes;
  CArchive ar(bytes);
  ar << std::uint8_t{0x12} << std::uint16_t{0x3456} << std::int32_t{-2} << std::uint32_t{0x01020304} << 1.0;
  // The low byte comes first: 0x3456 gives 56 34 and -2 gives FE FF FF FF. The double 1.0 is
  // 0x3FF0000000000000, so its last two bytes are F0 3F.
  EXPECT_EQ(bytes, B({0x12, 0x56, 0x34, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
  CArchive in{std::span<const std::byte>(bytes)};
  std::uint8_t a = 0;
  std::uint16_t b = 0;
  std::int32_t c = 0;
  std::uint32_t d = 0;
  double e = 0;
  in >> a >> b >> c >> d >> e;
  EXPECT_EQ(a, 0x12);
  EXPECT_EQ(b, 0x3456);
  EXPECT_EQ(c, -2);
  EXPECT_EQ(d, 0x01020304u);
  EXPECT_EQ(e, 1.0);
  // The five reads used up the 19 bytes, so one more has nothing to take.
  EXPECT_THROW(in >> a, CArchiveException);
}

TEST(Archive, StringLengthPrefixGrowsWithTheLength) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  // Lengths up to 254 take one byte. From 255 a 0xFF leads to a 16-bit length, and from 0xFFFE a
  // 16-bit 0xFFFF after it leads to a 32-bit one.
  const Case cases[] = {{0, B({0x00})},
                        {254, B({0xFE})},
                        {255, B({0xFF, 0xFF, 0x00})},
                        {0xFFFD, B({0xFF, 0xFD, 0xFF})},
                        {0xFFFE, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})}};
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    Bytes bytes;
    CArchive ar(bytes);
    ar.WriteString(text);
    // Stops the test on a wrong size, so that the prefix copied below stays within the bytes.
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())), c.prefix);
    CArchive in{std::span<const std::byte>(bytes)};
    EXPECT_EQ(in.ReadString(), text);
  }
}

TEST(Archive, ObjectHeadersNameAClassOnceAndAnObjectByIndex) {
  CSample first;
  first.m_nValue = 7;
  CSample second;
  second.m_nValue = 8;
  Bytes bytes;
  CArchive ar(bytes);
  ar.WriteObject(&first);
  ar.WriteObject(&second);
  ar.WriteObject(&first);
  ar.WriteObject(nullptr);
  // FF FF announces a new class, followed by schema 3, name length 7 and the name. The class takes
  // index 1 and the first object index 2. The second object names its class as 0x8001, the high
  // bit plus index 1, and the null pointer is index 0.
  Bytes expected = B({0xFF, 0xFF, 0x03, 0x00, 0x07, 0x00, 'C',  'S', 'a', 'm', 'p', 'l',
                      'e',  7,    0,    0,    0,    0x01, 0x80, 8,   0,   0,   0,  // class index 1
                      0x02, 0x00,                                                  // the first object again: index 2
                      0x00, 0x00});
  EXPECT_EQ(bytes, expected);

  CArchive in{std::span<const std::byte>(bytes)};
  const auto loadedFirst = in.ReadObject(&CSample::classCSample);
  const auto loadedSecond = in.ReadObject(&CSample::classCSample);
  ASSERT_TRUE(loadedFirst && loadedSecond);
  EXPECT_EQ(static_cast<CSample&>(*loadedFirst).m_nValue, 7);
  EXPECT_EQ(static_cast<CSample&>(*loadedSecond).m_nValue, 8);
  // Storing writes a reference to an earlier object, but loading one is refused.
  EXPECT_THROW(static_cast<void>(in.ReadObject(&CSample::classCSample)), CArchiveException);
}

CArchiveException::Cause ReadFailure(const Bytes& bytes, const CRuntimeClass* required) {
  try {
    CArchive in{std::span<const std::byte>(bytes)};
    static_cast<void>(in.ReadObject(required));
  } catch (const CArchiveException& e) {
    return e.m_cause;
  }
  return CArchiveException::Cause::none;
}

TEST(Archive, LoadingChecksClassSchemaAndKind) {
  const Bytes other = B({0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'O', 't', 'h', 'e', 'r', 1, 0, 0, 0});
  EXPECT_EQ(ReadFailure(other, &CSample::classCSample), CArchiveException::Cause::none);
  EXPECT_EQ(ReadFailure(other, &CObject::classCObject), CArchiveException::Cause::none);

  Bytes wrongSchema = other;
  // Byte 2 is the low byte of the schema, so the stored 1 becomes 2 while COther is registered
  // with 1.
  wrongSchema[2] = std::byte{2};
  EXPECT_EQ(ReadFailure(wrongSchema, nullptr), CArchiveException::Cause::badSchema);

  const Bytes base = B({0xFF, 0xFF, 0x03, 0x00, 0x07, 0x00, 'C', 'S', 'a', 'm', 'p', 'l', 'e', 1, 0, 0, 0});
  // The reverse of the accepted case: a base object does not pass where the derived class is
  // required.
  EXPECT_EQ(ReadFailure(base, &COther::classCOther), CArchiveException::Cause::badClass);

  const Bytes unknown = B({0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00, 'C', 'N', 'o'});
  EXPECT_EQ(ReadFailure(unknown, nullptr), CArchiveException::Cause::badClass);
  // The bytes end halfway through the 16-bit schema.
  EXPECT_EQ(ReadFailure(B({0xFF, 0xFF, 0x01}), nullptr), CArchiveException::Cause::endOfFile);
}

TEST(Archive, WrongDirectionFails) {
  Bytes bytes;
  CArchive out(bytes);
  std::uint8_t value = 0;
  EXPECT_THROW(out >> value, CArchiveException);
  CArchive in{std::span<const std::byte>(bytes)};
  EXPECT_THROW(in << value, CArchiveException);
}

}  // namespace
