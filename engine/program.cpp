#include "engine/program.h"

#include <new>

#include "engine/compiled_program.h"
#include "engine/errors.h"
#include "engine/fault.h"
#include "framework/core/archive.h"

ORVANTIS_IMPLEMENT_SERIAL(CProgram, CObject, 0x100)

CProgram::CProgram() : m_funcs(BuiltinFunctionTable()) {}

CProgram::CProgram(const CProgram& source) : CObject(source), m_funcs(source.m_funcs) {
  m_statements.reserve(source.m_statements.size());
  for (const auto& statement : source.m_statements) m_statements.push_back(std::make_unique<CExpression>(*statement));
  for (const CVariableTable::Entry* entry = source.m_vars.First(); entry != nullptr;
       entry = source.m_vars.Next(entry)) {
    m_vars.Insert(m_vars.Bind(entry->name), entry->value);
  }
}

CProgram::~CProgram() = default;

const CCompiledProgram& CProgram::Compiled() {
  if (!m_pCompiled) [[unlikely]] {
    m_pCompiled = CCompiledProgram::Create(*this);
    m_pSingle = m_pCompiled->GetStatements().size() == 1 ? m_pCompiled->GetStatements().front() : nullptr;
  }
  return *m_pCompiled;
}

void CProgram::DropCompiled() {
  m_pSingle = nullptr;
  m_pCompiled.reset();
}

double CProgram::RunStatements() { return Compiled().Run(*this); }

bool CProgram::WasStopped() const { return m_pCompiled != nullptr && m_pCompiled->WasStopped(); }

double CProgram::RecordFailure() {
  try {
    throw;
  } catch (const CCodeException& error) {
    m_nError = error.m_nCode;
  } catch (const CException&) {
    m_nError = CE_GENERAL;
  } catch (const std::bad_alloc&) {
    // Only compiling allocates: no statement ran.
    DropCompiled();
    m_nError = CE_GENERAL;
    return 0;
  }
  return m_pCompiled ? m_pCompiled->GetLastComplete() : 0;
}

void CProgram::AddStatement(std::unique_ptr<CExpression> statement) {
  DropCompiled();
  m_statements.push_back(std::move(statement));
}

void CProgram::InsertStatement(std::size_t index, std::unique_ptr<CExpression> statement) {
  DropCompiled();
  m_statements.insert(m_statements.begin() + static_cast<std::ptrdiff_t>(index), std::move(statement));
}

void CProgram::ClearStatements() {
  DropCompiled();
  m_statements.clear();
}

void CProgram::ResetVariables() {
  m_vars.RemoveAll();
  m_funcs = BuiltinFunctionTable();
  DropCompiled();
  ClearError();
}

double CProgram::GetVariable(std::string_view name) const {
  const CVariableTable::Entry* entry = m_vars.Find(name);
  return entry != nullptr ? entry->value : 0;
}

void CProgram::SetVariable(std::string_view name, double value) {
  if (IsZero(value) && m_vars.Find(name) == nullptr) return;
  try {
    m_vars.Set(m_vars.Bind(name), value);
  } catch (const std::bad_alloc&) {
    // Running out of memory here loses the assignment, nothing more.
  }
}

CVariableRef CProgram::BindVariable(std::string_view name) { return CVariableRef(&m_vars.Bind(name)); }

CVariablePosition CProgram::GetStartPosition() const { return CVariablePosition(m_vars.First()); }

double CProgram::GetNextVariable(CVariablePosition& pos, std::string& name) const {
  const CVariableTable::Entry* entry = pos.m_pEntry;
  name = entry->name;
  pos = CVariablePosition(m_vars.Next(entry));
  return entry->value;
}

int CProgram::FindFunction(std::string_view name) const {
  for (int i = 0; i < kFunctionSlots; ++i) {
    const char* slotName = m_funcs[static_cast<std::size_t>(i)].pszName;
    if (slotName != nullptr && name == slotName) return i;
  }
  return -1;
}

const char* CProgram::GetBuiltinName(int index) {
  if (index < 0 || index >= kBuiltinCount) return nullptr;
  return BuiltinFunctionTable()[static_cast<std::size_t>(index)].pszName;
}

void CProgram::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_statements.size());
    for (const auto& statement : m_statements) ar.WriteObject(statement.get());
    ar.WriteCount(static_cast<std::size_t>(m_vars.GetCount()));
    for (const CVariableTable::Entry* entry = m_vars.First(); entry != nullptr; entry = m_vars.Next(entry)) {
      ar.WriteString(entry->name);
      ar << entry->value;
    }
    return;
  }
  DropCompiled();
  for (std::uint16_t count = ar.ReadCount(); count > 0; --count) {
    std::unique_ptr<CObject> object = ar.ReadObject(&CExpression::classCExpression);
    // A null statement cannot be run or stored again.
    if (!object) throw CArchiveException(CArchiveException::Cause::badClass);
    m_statements.emplace_back(static_cast<CExpression*>(object.release()));
  }
  for (std::uint16_t count = ar.ReadCount(); count > 0; --count) {
    const std::string name = ar.ReadString();
    double value = 0;
    ar >> value;
    m_vars.Insert(m_vars.Bind(name), value);
  }
}
