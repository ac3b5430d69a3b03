// Structure-aware, differential: the fuzz bytes choose statement trees at,
// around and well below the depth limit, which are printed with the
// position each node must get. The parser must read the text back into the
// same trees, or refuse it with the error and position the limits give;
// the program must then run to the result, error, position and variables
// of an evaluator written from the design (deep/reference.cpp), and so
// must its copy. Everything runs on the engine's thread stack, where every
// accepted tree fits in every build.
#include <pthread.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>

#include "deep/deep_tree.h"
#include "deep/reference.h"
#include "engine/expression.h"
#include "engine/parser.h"
#include "engine/program.h"

namespace {

struct CInput {
  std::span<const std::uint8_t> bytes;
  std::string text;
};

[[noreturn]] void Fail(const CInput& input, const std::string& what) {
  std::fprintf(stderr, "%s\ntext (%zu bytes): \"%s\"\n", what.c_str(), input.text.size(),
               input.text.substr(0, 300).c_str());
  std::abort();
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Kind, position and payload of every node; the first difference in words.
std::string Difference(const CExpression* parsed, const CDeepNode* made) {
  if ((parsed == nullptr) != (made == nullptr)) return "an operand is missing on one side";
  if (parsed == nullptr) return {};
  const std::string at = " at " + std::to_string(made->pos);
  if (parsed->m_nKind != made->kind)
    return "kind " + std::to_string(parsed->m_nKind) + " for " + std::to_string(made->kind) + at;
  if (parsed->m_nPos != made->pos) return "position " + std::to_string(parsed->m_nPos) + at;
  switch (made->kind) {
    case EX_NUMBER:
      return SameBits(parsed->m_dValue, made->value) ? "" : "number" + at;
    case EX_VARIABLE:
      return parsed->GetName() == made->name ? "" : "name" + at;
    case EX_FUNCTION:
      if (parsed->m_nFunc != made->func) return "function" + at;
      return Difference(parsed->m_pArg.get(), made->arg.get());
    default: {
      std::string left = Difference(parsed->m_pLeft.get(), made->left.get());
      return left.empty() ? Difference(parsed->m_pRight.get(), made->right.get()) : left;
    }
  }
}

std::map<std::string, double> VariablesOf(const CProgram& program) {
  std::map<std::string, double> variables;
  std::string name;
  for (CVariablePosition pos = program.GetStartPosition(); pos;) {
    const double value = program.GetNextVariable(pos, name);
    variables[name] = value;
  }
  return variables;
}

bool SameVariables(const std::map<std::string, double>& a, const std::map<std::string, double>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || !SameBits(i->second, j->second)) return false;
  }
  return true;
}

void CheckRun(const CInput& input, CProgram& program, const CReferenceRun& expected, const char* which) {
  program.SetVariable("x", 3);
  const double result = program.Run();
  const std::string what = std::string(which) + ": ";
  if (program.GetError() != expected.error || program.GetErrorPos() != expected.errorPos) {
    Fail(input, what + "error " + std::to_string(program.GetError()) + " at " + std::to_string(program.GetErrorPos()) +
                    ", expected " + std::to_string(expected.error) + " at " + std::to_string(expected.errorPos));
  }
  if (!SameBits(result, expected.result)) {
    Fail(input, what + "result " + std::to_string(result) + ", expected " + std::to_string(expected.result));
  }
  if (!SameVariables(VariablesOf(program), expected.variables)) Fail(input, what + "the variables differ");
}

void Check(CInput& input) {
  CChoices choices(input.bytes);
  const CDeepProgram made = MakeDeepProgram(choices);
  input.text = made.text;
  CProgram program;
  CParser parser;
  parser.Parse(program, made.text, RADIX_DEC, false);
  const CExpectedParse expected = ExpectedParse(made);
  if (parser.GetError() != expected.error || parser.GetErrorPos() != expected.errorPos) {
    Fail(input, "parse error " + std::to_string(parser.GetError()) + " at " + std::to_string(parser.GetErrorPos()) +
                    ", expected " + std::to_string(expected.error) + " at " + std::to_string(expected.errorPos));
  }
  const std::size_t statements = expected.error != 0 ? expected.statements : made.statements.size();
  if (program.GetStatementCount() != statements) Fail(input, "statement count");
  for (std::size_t i = 0; i < statements; ++i) {
    const std::string difference = Difference(&program.GetStatement(i), made.statements[i].get());
    if (!difference.empty()) Fail(input, "statement " + std::to_string(i) + ": " + difference);
  }
  if (expected.error != 0) return;
  const CReferenceRun reference = RunReference(made.statements, {{"x", 3.0}});
  CProgram copy(program);
  CheckRun(input, program, reference, "run");
  CheckRun(input, copy, reference, "copy");
}

void* CheckOnThread(void* input) {
  Check(*static_cast<CInput*>(input));
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CInput input{{data, size}, {}};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kEngineThreadStackSize);
  pthread_t thread;
  if (pthread_create(&thread, &attributes, &CheckOnThread, &input) != 0) std::abort();
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  return 0;
}
