#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/builtins.h"
#include "engine/compiled_node.h"
#include "engine/expression.h"
#include "engine/fault.h"
#include "engine/run_stop.h"
#include "engine/variable_ref.h"
#include "engine/variable_table.h"
#include "framework/core/object.h"

class CCompiledProgram;

// Marks a place in the variable iteration; null (default) means no more.
class CVariablePosition {
 public:
  CVariablePosition() = default;
  [[nodiscard]] explicit operator bool() const { return m_pEntry != nullptr; }

 private:
  friend class CProgram;
  explicit CVariablePosition(const CVariableTable::Entry* entry) : m_pEntry(entry) {}
  const CVariableTable::Entry* m_pEntry = nullptr;
};

// A calculator program: statement trees, variables, functions and the error
// of the last run. A program is used by one thread at a time.
class CProgram : public CObject {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CProgram)

 public:
  CProgram();
  CProgram(const CProgram& source);
  CProgram& operator=(const CProgram&) = delete;
  ~CProgram() override;

  // Evaluates every statement in order; returns the last complete value.
  // Inline, so that a single compiled statement runs without further calls.
  double Run() {
    ClearError();
    const CFloatTrapScope traps;
    try {
      if (m_pSingle != nullptr) return m_pSingle->eval(*m_pSingle, *this);
      return RunStatements();
    } catch (...) {
      return RecordFailure();
    }
  }

  // A run of several statements ends between two of them once the stop is
  // requested; a single statement always runs to its end.
  void SetRunStop(CRunStop stop) { m_runStop = stop; }
  [[nodiscard]] CRunStop GetRunStop() const { return m_runStop; }
  // Whether the last run ended at the stop, its later statements not run:
  // not an error, only a run that did not finish.
  [[nodiscard]] bool WasStopped() const;

  [[nodiscard]] int GetError() const { return m_nError; }
  [[nodiscard]] int GetErrorPos() const { return m_nErrorPos; }
  void SetError(int code) { m_nError = code; }
  void SetErrorPos(int pos) { m_nErrorPos = pos; }
  void ClearError() {
    m_nError = 0;
    m_nErrorPos = 0;
  }

  [[nodiscard]] std::size_t GetStatementCount() const { return m_statements.size(); }
  [[nodiscard]] const CExpression& GetStatement(std::size_t index) const { return *m_statements[index]; }
  void AddStatement(std::unique_ptr<CExpression> statement);
  void InsertStatement(std::size_t index, std::unique_ptr<CExpression> statement);
  void ClearStatements();
  void ResetVariables();

  [[nodiscard]] double GetVariable(std::string_view name) const;
  void SetVariable(std::string_view name, double value);
  [[nodiscard]] int GetVariableCount() const { return m_vars.GetCount(); }
  [[nodiscard]] CVariablePosition GetStartPosition() const;
  double GetNextVariable(CVariablePosition& pos, std::string& name) const;

  [[nodiscard]] CVariableRef BindVariable(std::string_view name);
  [[nodiscard]] static double GetVariable(CVariableRef ref) { return ref.m_pEntry->value; }
  void SetVariable(CVariableRef ref, double value) { m_vars.Set(*ref.m_pEntry, value); }

  [[nodiscard]] int FindFunction(std::string_view name) const;
  [[nodiscard]] const FunctionTable& GetFunctions() const { return m_funcs; }
  [[nodiscard]] static int GetBuiltinCount() { return kBuiltinCount; }
  [[nodiscard]] static const char* GetBuiltinName(int index);

  void Serialize(CArchive& ar) override;

 private:
  const CCompiledProgram& Compiled();
  void DropCompiled();
  double RunStatements();
  // Within a handler: the error of the exception, and the value to return.
  double RecordFailure();

  std::vector<std::unique_ptr<CExpression>> m_statements;
  CVariableTable m_vars;
  FunctionTable m_funcs;
  int m_nError = 0;
  int m_nErrorPos = 0;
  // The statements in a form that runs fast; rebuilt after they change.
  std::unique_ptr<CCompiledProgram> m_pCompiled;
  // Its statement when there is one, which Run calls without the loop.
  const CCompiledNode* m_pSingle = nullptr;
  CRunStop m_runStop;
};
