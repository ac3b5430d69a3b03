/*
 * Turns expression trees into prefix text so that tests can compare them as strings. ProgramText
 * joins the statements, and TreeText recurses into the children of each node. A null child becomes
 * "_", which keeps a prefix sign distinct from a subtraction.
 */
#include "tree_text.h"

#include <charconv>

namespace {

const char* OperatorName(int kind) {
  // Indexed by the node kind, so the order must follow the operator constants up to OP_FACT.
  static constexpr const char* kNames[] = {"none", "=", "?", ":", "==", "<>", "<", ">", "<=",
                                           ">=",   "+", "-", "*", "/",  "%",  "^", "!"};
  return kind >= 0 && kind <= OP_FACT ? kNames[kind] : "kind?";
}

}  // namespace

std::string TreeText(const CExpression* node) {
  if (node == nullptr) return "_";
  switch (node->m_nKind) {
    case EX_NUMBER: {
      char buffer[32];
      // Gives the shortest text that reads back as the same double, whatever the locale.
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, node->m_dValue).ptr;
      return {buffer, end};
    }
    case EX_VARIABLE:
      return std::string(node->GetName());
    case EX_FUNCTION:
      return "(f" + std::to_string(node->m_nFunc) + " " + TreeText(node->m_pArg.get()) + ")";
    case OP_FACT:
      return "(! " + TreeText(node->m_pLeft.get()) + ")";
    default:
      return std::string("(") + OperatorName(node->m_nKind) + " " + TreeText(node->m_pLeft.get()) + " " +
             TreeText(node->m_pRight.get()) + ")";
  }
}

std::string ProgramText(const CProgram& program) {
  std::string text;
  for (std::size_t i = 0; i < program.GetStatementCount(); ++i) {
    if (i > 0) text += "; ";
    text += TreeText(&program.GetStatement(i));
  }
  return text;
}
