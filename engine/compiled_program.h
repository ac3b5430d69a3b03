#pragma once

#include <deque>
#include <vector>

#include "engine/expression.h"
#include "engine/program.h"

// The statements of a program turned into a tree of direct calls: variables
// are bound to their table entries, constant subtrees are folded where that
// cannot fault, and each node checks its own result for floating-point
// faults. Evaluation orders, results, error codes and positions are those of
// the statement trees.
struct CCompiledNode {
  using EvalFn = double (*)(const CCompiledNode& node, CProgram& program);

  EvalFn fn = nullptr;
  const CCompiledNode* a = nullptr;
  const CCompiledNode* b = nullptr;
  const CCompiledNode* c = nullptr;
  double value = 0;
  CVariableRef var;
  double (*pfn)(double) = nullptr;
  int pos = 0;
  int code = 0;
};

class CCompiledProgram {
 public:
  explicit CCompiledProgram(CProgram& program);

  [[nodiscard]] const std::vector<const CCompiledNode*>& GetStatements() const { return m_statements; }

 private:
  const CCompiledNode* Compile(const CExpression* node, int parentPos);
  const CCompiledNode* CompileOperator(const CExpression& node);
  const CCompiledNode* CompileFunction(const CExpression& node);
  CCompiledNode& NewNode(CCompiledNode::EvalFn fn, int pos);
  const CCompiledNode* Error(int code, int pos);
  const CCompiledNode* Constant(double value, int pos);
  const CCompiledNode* FoldIfConstant(CCompiledNode& node);

  CProgram& m_program;
  std::deque<CCompiledNode> m_nodes;
  std::vector<const CCompiledNode*> m_statements;
};
