#include "framework/core/object.h"

#include <algorithm>
#include <vector>

#include "framework/core/exception.h"

namespace {

std::vector<const CRuntimeClass*>& LoadableClasses() {
  static std::vector<const CRuntimeClass*> classes;
  return classes;
}

}  // namespace

const CRuntimeClass CObject::classCObject{"CObject", 0xFFFF, nullptr, nullptr};
ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CException, CObject)

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
  for (const CRuntimeClass* cls = this; cls != nullptr; cls = cls->m_pBaseClass) {
    if (cls == base) return true;
  }
  return false;
}

const CRuntimeClass* CRuntimeClass::FromName(std::string_view name) {
  const auto& classes = LoadableClasses();
  const auto it = std::find_if(classes.begin(), classes.end(),
                               [name](const CRuntimeClass* cls) { return cls->m_strClassName == name; });
  return it == classes.end() ? nullptr : *it;
}

void CRuntimeClass::Register(const CRuntimeClass& cls) { LoadableClasses().push_back(&cls); }

const CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
