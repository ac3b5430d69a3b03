#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/core/exception.h"

class CArchiveException : public CException {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CArchiveException)

 public:
  // The numbers are the framework's archive causes.
  enum class Cause : int {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  explicit CArchiveException(Cause cause) : m_cause(cause) {}

  Cause m_cause;
};

// A binary archive that either stores into a byte buffer or loads from one.
// Integers and doubles are little-endian; objects carry the framework's
// object header so that loading can create them by class name.
class CArchive {
 public:
  explicit CArchive(std::vector<std::byte>& storeInto);
  explicit CArchive(std::span<const std::byte> loadFrom);

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  [[nodiscard]] bool IsStoring() const { return m_pStore != nullptr; }
  [[nodiscard]] bool IsLoading() const { return m_pStore == nullptr; }
  [[nodiscard]] std::size_t GetRemaining() const { return m_load.size() - m_nLoadPos; }

  CArchive& operator<<(std::uint8_t value);
  CArchive& operator<<(std::uint16_t value);
  CArchive& operator<<(std::int32_t value);
  CArchive& operator<<(std::uint32_t value);
  CArchive& operator<<(double value);
  CArchive& operator>>(std::uint8_t& value);
  CArchive& operator>>(std::uint16_t& value);
  CArchive& operator>>(std::int32_t& value);
  CArchive& operator>>(std::uint32_t& value);
  CArchive& operator>>(double& value);

  // Length prefix of 1, 3 or 7 bytes, then the 8-bit characters.
  void WriteString(std::string_view text);
  [[nodiscard]] std::string ReadString();

  // 16-bit element counts; a count that does not fit fails rather than wraps.
  void WriteCount(std::size_t count);
  [[nodiscard]] std::uint16_t ReadCount();

  void WriteObject(const CObject* object);
  // Fails with badClass for an unknown name or a class not derived from
  // `required`, badSchema for another schema. Objects shared within one
  // archive are not supported on loading (badIndex).
  [[nodiscard]] std::unique_ptr<CObject> ReadObject(const CRuntimeClass* required);

  void Write(std::span<const std::byte> bytes);
  void Read(std::span<std::byte> bytes);

 private:
  template <typename T>
  void WriteLittleEndian(T value);
  template <typename T>
  T ReadLittleEndian();

  void WriteClassRef(const CRuntimeClass& cls);
  void WriteIndex(std::uint32_t index, std::uint32_t bigFlag, std::uint16_t smallFlag);
  const CRuntimeClass* ReadNewClass();
  void RequireStoring() const;
  void RequireLoading() const;

  std::vector<std::byte>* m_pStore = nullptr;
  std::span<const std::byte> m_load;
  std::size_t m_nLoadPos = 0;

  // Indices count classes and objects together, in order of first appearance.
  std::uint32_t m_nMapCount = 1;
  std::unordered_map<const CRuntimeClass*, std::uint32_t> m_storedClasses;
  std::unordered_map<const CObject*, std::uint32_t> m_storedObjects;
  std::unordered_map<std::uint32_t, const CRuntimeClass*> m_loadedClasses;
};
