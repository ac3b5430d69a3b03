#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/compiled_node.h"
#include "engine/expression.h"
#include "engine/program.h"

// The statements of a program turned into a tree of direct calls: variables
// are bound to their table entries, constant subtrees are folded where that
// cannot fault, and each node checks its own result for floating-point
// faults. Evaluation orders, results, error codes and positions are those of
// the statement trees.
class CCompiledProgram {
 public:
  explicit CCompiledProgram(CProgram& program);
  CCompiledProgram(const CCompiledProgram&) = delete;
  CCompiledProgram& operator=(const CCompiledProgram&) = delete;
  ~CCompiledProgram();
  // Out of line, to keep the compiling out of the code that runs.
  [[nodiscard]] static std::unique_ptr<CCompiledProgram> Create(CProgram& program);

  [[nodiscard]] const std::vector<const CCompiledNode*>& GetStatements() const { return m_statements; }

  // Runs the statements in order and returns the last value. A single
  // statement runs without the loop.
  double Run(CProgram& program) const {
    if (m_statements.size() == 1) return m_statements.front()->eval(*m_statements.front(), program);
    return RunEach(program);
  }
  // The value of the last statement that completed in a run that failed.
  [[nodiscard]] double GetLastComplete() const { return m_dLastComplete; }
  // Whether the last run of several statements ended at the program's stop.
  [[nodiscard]] bool WasStopped() const { return m_bStopped; }

 private:
  double RunEach(CProgram& program) const;
  const CCompiledNode* Compile(const CExpression* node, int parentPos);
  const CCompiledNode* CompileNode(const CExpression& node);
  const CCompiledNode* GuardStack(const CCompiledNode* node);
  const CCompiledNode* CompileOperator(const CExpression& node);
  const CCompiledNode* CompileChain(const CExpression& node);
  const CCompiledNode* CompileFunction(const CExpression& node);
  CCompiledNode& NewNode(CCompiledNode::EvalFn fn, int pos);
  const CCompiledNode* Error(int code, int pos);
  const CCompiledNode* Constant(double value, int pos);
  const CCompiledNode* FoldIfConstant(CCompiledNode& node);

  CProgram& m_program;
  std::deque<CCompiledNode> m_nodes;
  std::deque<std::vector<CChainLink>> m_chains;
  std::vector<const CCompiledNode*> m_statements;
  mutable double m_dLastComplete = 0;
  mutable bool m_bStopped = false;
  // How many nodes enclose the one being compiled.
  int m_nNesting = 0;
};
