#pragma once

#include <span>

#include "engine/variable_ref.h"

class CProgram;

struct CCompiledNode;

// One link of a chain of additions and subtractions: a+b-c+d runs as a loop
// over the links instead of a call per level, each link faulting at its own
// operator's position.
struct CChainLink {
  const CCompiledNode* operand = nullptr;
  int pos = 0;
  bool subtract = false;
};

// A node of a compiled program: it evaluates itself with a direct call.
struct CCompiledNode {
  using EvalFn = double (*)(const CCompiledNode& node, CProgram& program);

  EvalFn eval = nullptr;
  // The operands: left and right of an operator; left alone of a call,
  // factorial, square or chain; right alone of an assignment (the value).
  // A conditional: left the condition, right its value when that holds,
  // otherwise its value when not.
  const CCompiledNode* left = nullptr;
  const CCompiledNode* right = nullptr;
  const CCompiledNode* otherwise = nullptr;
  double value = 0;
  CVariableRef var;
  double (*function)(double) = nullptr;  // the built-in a call runs
  int pos = 0;
  int code = 0;
  std::span<const CChainLink> links;
};
