// Loads a program from arbitrary archive bytes, runs it, stores it and loads
// the stored bytes again. A stored program must load back to one that stores
// the same statements and the same variables, and that runs to the same
// result and error as the original run again (unless it draws from rand).
//
// Loading inserts each variable at the front of its bucket's chain, so one
// store and load reverses the order of names that share a bucket, and the
// bytes of a second store can differ from the first in that order alone. A
// further store and load restores it, so the third store must equal the first
// byte for byte, and every store is as long as the first.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/builtins.h"
#include "engine/expression.h"
#include "engine/program.h"
#include "framework/core/archive.h"

namespace {

std::vector<std::byte> Store(CProgram& program) {
  std::vector<std::byte> bytes;
  CArchive ar(bytes);
  program.Serialize(ar);
  return bytes;
}

// Bytes that were stored by the engine must load without any error.
void LoadStored(CProgram& program, const std::vector<std::byte>& bytes) {
  CArchive ar{std::span<const std::byte>(bytes)};
  program.Serialize(ar);
  if (ar.GetRemaining() != 0) {
    std::fprintf(stderr, "%zu bytes left after loading a stored program\n", ar.GetRemaining());
    std::abort();
  }
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// Same variables and values, bit for bit, in any order.
void CheckSameVariables(const CProgram& expected, const CProgram& actual) {
  if (expected.GetVariableCount() != actual.GetVariableCount()) Fail("variable count differs after reload");
  std::string name;
  for (CVariablePosition pos = expected.GetStartPosition(); pos;) {
    const double value = expected.GetNextVariable(pos, name);
    if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(actual.GetVariable(name))) {
      Fail("variable value differs after reload");
    }
  }
}

bool UsesRand(const CExpression* node) {
  if (node == nullptr) return false;
  if (node->m_nKind == EX_FUNCTION && node->m_nFunc == kRandIndex) return true;
  return UsesRand(node->m_pLeft.get()) || UsesRand(node->m_pRight.get()) || UsesRand(node->m_pArg.get());
}

bool UsesRand(const CProgram& program) {
  for (std::size_t i = 0; i < program.GetStatementCount(); ++i) {
    if (UsesRand(&program.GetStatement(i))) return true;
  }
  return false;
}

bool SameRun(CProgram& a, CProgram& b) {
  const double resultA = a.Run();
  const double resultB = b.Run();
  return std::bit_cast<std::uint64_t>(resultA) == std::bit_cast<std::uint64_t>(resultB) &&
         a.GetError() == b.GetError() && a.GetErrorPos() == b.GetErrorPos();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CProgram program;
  try {
    CArchive ar{std::span<const std::byte>(reinterpret_cast<const std::byte*>(data), size)};
    program.Serialize(ar);
  } catch (const CArchiveException&) {
    // What loaded before the error stays in the program and is used below.
  }
  static_cast<void>(program.Run());

  const std::vector<std::byte> first = Store(program);
  CProgram second;
  LoadStored(second, first);
  if (second.GetStatementCount() != program.GetStatementCount()) Fail("statement count differs after reload");
  CheckSameVariables(program, second);
  const std::vector<std::byte> secondBytes = Store(second);
  if (secondBytes.size() != first.size()) Fail("second store differs in length");
  if (!UsesRand(program) && !SameRun(program, second)) Fail("reloaded program runs differently");

  CProgram third;
  LoadStored(third, secondBytes);
  if (Store(third) != first) Fail("third store differs from the first");
  return 0;
}
