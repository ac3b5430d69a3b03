#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class CArchive;
class CObject;

// Run-time class information: name, archive schema, creation by name for
// classes that archives load, and the base class for kind tests.
struct CRuntimeClass {
  std::string_view m_strClassName;
  std::uint16_t m_wSchema = 0xFFFF;
  std::unique_ptr<CObject> (*m_pfnCreateObject)() = nullptr;
  const CRuntimeClass* m_pBaseClass = nullptr;

  [[nodiscard]] std::unique_ptr<CObject> CreateObject() const;
  [[nodiscard]] bool IsDerivedFrom(const CRuntimeClass* base) const;

  // Only classes registered as loadable are found.
  [[nodiscard]] static const CRuntimeClass* FromName(std::string_view name);
  static void Register(const CRuntimeClass& cls);
};

class CObject {
 public:
  virtual ~CObject() = default;

  [[nodiscard]] virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  [[nodiscard]] bool IsKindOf(const CRuntimeClass* cls) const;

  static const CRuntimeClass classCObject;

 protected:
  CObject() = default;
  CObject(const CObject&) = default;
  CObject& operator=(const CObject&) = default;
};

// Declares the run-time class of a CObject-derived class.
#define ORVANTIS_DECLARE_RUNTIME_CLASS(Class) \
 public:                                      \
  static const CRuntimeClass class##Class;    \
  [[nodiscard]] const CRuntimeClass* GetRuntimeClass() const override { return &class##Class; }

// clang-format 14 takes the braces below for a block and splits the
// stringized name off its line.
// clang-format off
// A class known by name only (not loadable from an archive).
#define ORVANTIS_IMPLEMENT_RUNTIME_CLASS(Class, Base) \
  const CRuntimeClass Class::class##Class{#Class, 0xFFFF, nullptr, &Base::class##Base};

// A class that archives create by name; the schema tags its archive form.
#define ORVANTIS_IMPLEMENT_SERIAL(Class, Base, Schema)                              \
  const CRuntimeClass Class::class##Class{                                         \
      #Class, Schema, []() -> std::unique_ptr<CObject> { return std::make_unique<Class>(); }, \
      &Base::class##Base};                                                         \
  namespace {                                                                      \
  [[maybe_unused]] const bool registered##Class =                                  \
      (CRuntimeClass::Register(Class::class##Class), true);                         \
  }
// clang-format on
