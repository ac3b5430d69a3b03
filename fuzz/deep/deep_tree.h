#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A statement tree made from fuzz bytes, of a depth at, around or well below
// the parser's limit, printed as program text with each node's position: the
// position the parser must give the node it reads there.
struct CDeepNode {
  int kind = 0;  // the ExpressionKind of the node
  double value = 0;
  std::string name;
  int func = 0;
  std::unique_ptr<CDeepNode> left;
  std::unique_ptr<CDeepNode> right;
  std::unique_ptr<CDeepNode> arg;
  int pos = 0;
  // Where the parser is when it completes the node: just after its text and
  // the blanks that follow it, or just after the ")" of a call.
  int completedAt = 0;
  // Text offset of each "(" the node is wrapped in, outermost first.
  std::vector<int> wrappers;
};

// Reads the fuzz bytes as choices; 0 once they run out.
class CChoices {
 public:
  explicit CChoices(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
  std::uint8_t Byte() { return m_next < m_bytes.size() ? m_bytes[m_next++] : 0; }
  int Below(int count) { return Byte() % count; }
  bool Bit() { return (Byte() & 1) != 0; }

 private:
  std::span<const std::uint8_t> m_bytes;
  std::size_t m_next = 0;
};

struct CDeepProgram {
  std::vector<std::unique_ptr<CDeepNode>> statements;
  std::string text;
};

[[nodiscard]] CDeepProgram MakeDeepProgram(CChoices& choices);

// What the parser must report for the text: 0, or the first error in the
// order the parser meets them (too many open parentheses, a tree too high),
// with its position and the number of statements read before it.
struct CExpectedParse {
  int error = 0;
  int errorPos = 0;
  std::size_t statements = 0;
};

[[nodiscard]] CExpectedParse ExpectedParse(const CDeepProgram& program);
