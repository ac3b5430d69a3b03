#include "framework/core/archive.h"

#include <bit>
#include <cstring>
#include <limits>

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CArchiveException, CException)

namespace {

constexpr std::uint16_t kNullTag = 0x0000;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000;
constexpr std::uint16_t kBigObjectTag = 0x7FFF;
constexpr std::uint32_t kBigClassTag = 0x80000000;
constexpr std::uint32_t kMaxMapCount = 0x3FFFFFFE;

[[noreturn]] void Fail(CArchiveException::Cause cause) { throw CArchiveException(cause); }

}  // namespace

CArchive::CArchive(std::vector<std::byte>& storeInto) : m_pStore(&storeInto) {}

CArchive::CArchive(std::span<const std::byte> loadFrom) : m_load(loadFrom) {}

void CArchive::RequireStoring() const {
  if (!IsStoring()) Fail(CArchiveException::Cause::readOnly);
}

void CArchive::RequireLoading() const {
  if (!IsLoading()) Fail(CArchiveException::Cause::writeOnly);
}

void CArchive::Write(std::span<const std::byte> bytes) {
  RequireStoring();
  m_pStore->insert(m_pStore->end(), bytes.begin(), bytes.end());
}

void CArchive::Read(std::span<std::byte> bytes) {
  RequireLoading();
  if (bytes.size() > GetRemaining()) Fail(CArchiveException::Cause::endOfFile);
  std::memcpy(bytes.data(), m_load.data() + m_nLoadPos, bytes.size());
  m_nLoadPos += bytes.size();
}

template <typename T>
void CArchive::WriteLittleEndian(T value) {
  using Unsigned = std::make_unsigned_t<T>;
  auto bits = static_cast<Unsigned>(value);
  std::byte bytes[sizeof(T)];
  for (auto& byte : bytes) {
    byte = static_cast<std::byte>(bits & 0xFFu);
    bits = static_cast<Unsigned>(bits >> 8);
  }
  Write(bytes);
}

template <typename T>
T CArchive::ReadLittleEndian() {
  using Unsigned = std::make_unsigned_t<T>;
  std::byte bytes[sizeof(T)];
  Read(bytes);
  Unsigned bits = 0;
  for (std::size_t i = sizeof(T); i-- > 0;) {
    bits = static_cast<Unsigned>((bits << 8) | std::to_integer<Unsigned>(bytes[i]));
  }
  return static_cast<T>(bits);
}

CArchive& CArchive::operator<<(std::uint8_t value) {
  WriteLittleEndian(value);
  return *this;
}
CArchive& CArchive::operator<<(std::uint16_t value) {
  WriteLittleEndian(value);
  return *this;
}
CArchive& CArchive::operator<<(std::int32_t value) {
  WriteLittleEndian(value);
  return *this;
}
CArchive& CArchive::operator<<(std::uint32_t value) {
  WriteLittleEndian(value);
  return *this;
}
CArchive& CArchive::operator<<(double value) {
  WriteLittleEndian(std::bit_cast<std::uint64_t>(value));
  return *this;
}

CArchive& CArchive::operator>>(std::uint8_t& value) {
  value = ReadLittleEndian<std::uint8_t>();
  return *this;
}
CArchive& CArchive::operator>>(std::uint16_t& value) {
  value = ReadLittleEndian<std::uint16_t>();
  return *this;
}
CArchive& CArchive::operator>>(std::int32_t& value) {
  value = ReadLittleEndian<std::int32_t>();
  return *this;
}
CArchive& CArchive::operator>>(std::uint32_t& value) {
  value = ReadLittleEndian<std::uint32_t>();
  return *this;
}
CArchive& CArchive::operator>>(double& value) {
  value = std::bit_cast<double>(ReadLittleEndian<std::uint64_t>());
  return *this;
}

void CArchive::WriteString(std::string_view text) {
  const std::size_t length = text.size();
  if (length < 0xFF) {
    *this << static_cast<std::uint8_t>(length);
  } else if (length < 0xFFFE) {
    *this << std::uint8_t{0xFF} << static_cast<std::uint16_t>(length);
  } else if (length <= std::numeric_limits<std::uint32_t>::max()) {
    *this << std::uint8_t{0xFF} << std::uint16_t{0xFFFF} << static_cast<std::uint32_t>(length);
  } else {
    Fail(CArchiveException::Cause::genericException);
  }
  Write(std::as_bytes(std::span(text)));
}

std::string CArchive::ReadString() {
  std::uint8_t shortLength = 0;
  *this >> shortLength;
  std::size_t length = shortLength;
  if (shortLength == 0xFF) {
    std::uint16_t mediumLength = 0;
    *this >> mediumLength;
    length = mediumLength;
    if (mediumLength == 0xFFFF) {
      std::uint32_t longLength = 0;
      *this >> longLength;
      length = longLength;
    }
  }
  // Check before allocating: a corrupt length must not reserve memory.
  if (length > GetRemaining()) Fail(CArchiveException::Cause::endOfFile);
  std::string text(length, '\0');
  Read(std::as_writable_bytes(std::span(text)));
  return text;
}

void CArchive::WriteCount(std::size_t count) {
  if (count > std::numeric_limits<std::uint16_t>::max()) Fail(CArchiveException::Cause::genericException);
  *this << static_cast<std::uint16_t>(count);
}

std::uint16_t CArchive::ReadCount() {
  std::uint16_t count = 0;
  *this >> count;
  return count;
}

void CArchive::WriteIndex(std::uint32_t index, std::uint32_t bigFlag, std::uint16_t smallFlag) {
  if (index < kBigObjectTag) {
    *this << static_cast<std::uint16_t>(smallFlag | index);
  } else {
    *this << kBigObjectTag << (bigFlag | index);
  }
}

void CArchive::WriteClassRef(const CRuntimeClass& cls) {
  if (const auto it = m_storedClasses.find(&cls); it != m_storedClasses.end()) {
    WriteIndex(it->second, kBigClassTag, kClassTag);
    return;
  }
  if (cls.m_strClassName.size() > std::numeric_limits<std::uint16_t>::max()) {
    Fail(CArchiveException::Cause::badClass);
  }
  *this << kNewClassTag << cls.m_wSchema << static_cast<std::uint16_t>(cls.m_strClassName.size());
  Write(std::as_bytes(std::span(cls.m_strClassName)));
  m_storedClasses.emplace(&cls, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* object) {
  RequireStoring();
  if (object == nullptr) {
    *this << kNullTag;
    return;
  }
  if (const auto it = m_storedObjects.find(object); it != m_storedObjects.end()) {
    WriteIndex(it->second, 0, 0);
    return;
  }
  if (m_nMapCount + 2 > kMaxMapCount) Fail(CArchiveException::Cause::genericException);
  const CRuntimeClass* cls = object->GetRuntimeClass();
  WriteClassRef(*cls);
  m_storedObjects.emplace(object, m_nMapCount++);
  // Serialize only reads the object when storing.
  const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadNewClass() {
  std::uint16_t schema = 0;
  std::uint16_t nameLength = 0;
  *this >> schema >> nameLength;
  if (nameLength > GetRemaining()) Fail(CArchiveException::Cause::endOfFile);
  std::string name(nameLength, '\0');
  Read(std::as_writable_bytes(std::span(name)));
  const CRuntimeClass* cls = CRuntimeClass::FromName(name);
  if (cls == nullptr) Fail(CArchiveException::Cause::badClass);
  if (cls->m_wSchema != schema) Fail(CArchiveException::Cause::badSchema);
  return cls;
}

std::unique_ptr<CObject> CArchive::ReadObject(const CRuntimeClass* required) {
  RequireLoading();
  const std::uint16_t tag = ReadLittleEndian<std::uint16_t>();
  if (tag == kNullTag) return nullptr;

  const CRuntimeClass* cls = nullptr;
  if (tag == kNewClassTag) {
    cls = ReadNewClass();
    if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::Cause::badIndex);
    m_loadedClasses.emplace(m_nMapCount++, cls);
  } else {
    const std::uint32_t wideTag = tag == kBigObjectTag
                                      ? ReadLittleEndian<std::uint32_t>()
                                      : (static_cast<std::uint32_t>(tag & kClassTag) << 16) | (tag & ~kClassTag);
    // A reference to an object already loaded would make two owners.
    if ((wideTag & kBigClassTag) == 0) Fail(CArchiveException::Cause::badIndex);
    const auto it = m_loadedClasses.find(wideTag & ~kBigClassTag);
    if (it == m_loadedClasses.end()) Fail(CArchiveException::Cause::badIndex);
    cls = it->second;
  }

  if (required != nullptr && !cls->IsDerivedFrom(required)) Fail(CArchiveException::Cause::badClass);
  std::unique_ptr<CObject> object = cls->CreateObject();
  if (!object) Fail(CArchiveException::Cause::badClass);
  if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::Cause::badIndex);
  ++m_nMapCount;
  object->Serialize(*this);
  return object;
}
