#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deep_tree.h"

// The evaluator as the design describes it, node by node on the generated
// trees: operand order, the rules of "=", "?" and ":", signs and empty calls
// as 0, and each operation's own floating-point fault at its node.
struct CReferenceRun {
  double result = 0;  // of the last statement that completed
  int error = 0;
  int errorPos = 0;
  std::map<std::string, double> variables;  // the non-zero ones
};

[[nodiscard]] CReferenceRun RunReference(const std::vector<std::unique_ptr<CDeepNode>>& statements,
                                         std::map<std::string, double> variables);
