#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/block_program.h"
#include "engine/parser.h"
#include "engine/program.h"
#include "tests/engine/program_snapshot.h"

namespace {

double ValueIn(const Snapshot& s, const std::string& name) {
  for (const auto& [n, bits] : s.variables) {
    if (n == name) return std::bit_cast<double>(bits);
  }
  return 0;
}

// 706 values over [-4, 4] (three blocks, the last one short), with the
// values where the programs below fault or set a variable to 0 among them,
// and those around the largest and smallest squares.
std::vector<double> Inputs() {
  std::vector<double> ts;
  ts.reserve(706);
  for (int i = 0; i < 690; ++i) ts.push_back(-4 + 8.0 * i / 689);
  for (const double t : {0.0, -0.0, -1.0, 1.0, 2.0, 710.0, -710.0, 1e300, -1e-320, 3.0}) ts.insert(ts.begin() + 250, t);
  const double sqrtMax = std::sqrt(std::numeric_limits<double>::max());
  for (const double t : {sqrtMax, -std::nextafter(sqrtMax, 2e154), 1e-200, -1e-160, 4.9e-324, -1e200}) {
    ts.insert(ts.begin() + 400, t);
  }
  return ts;
}

struct BlockCase {
  const char* name;
  const char* text;
  std::vector<const char*> watched;  // variables whose values every lane compares
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class BlockAgainstOnePoint : public testing::TestWithParam<BlockCase> {};

// The one-point path runs each value in turn; the block path runs blocks,
// takes clean lanes from the block and runs the others the ordinary way.
// Every lane's values, and the whole program after every ordinary run and
// every block, are the same bit for bit: for whole blocks, for the blocks
// of 16 a watched sampling takes, and for blocks of a few values.
TEST_P(BlockAgainstOnePoint, LeavesTheSameValuesErrorsAndVariables) {
  const BlockCase& c = GetParam();
  const std::vector<double> ts = Inputs();
  CProgram onePoint = Parsed(c.text);
  const CVariableRef onePointX = onePoint.BindVariable("x");
  std::vector<Snapshot> expected;
  for (const double t : ts) {
    onePoint.SetVariable(onePointX, t);
    onePoint.Run();
    expected.push_back(Take(onePoint));
  }
  int errors = 0;
  for (const Snapshot& s : expected) errors += s.error != 0 ? 1 : 0;

  for (const std::size_t size : {CBlockProgram::kLanes, std::size_t{16}, std::size_t{5}}) {
    SCOPED_TRACE("blocks of " + std::to_string(size));
    CProgram blocked = Parsed(c.text);
    const CVariableRef blockedX = blocked.BindVariable("x");
    std::unique_ptr<CBlockProgram> block = CBlockProgram::Create(blocked, blockedX);
    ASSERT_NE(block, nullptr);
    int faulting = 0;
    for (std::size_t first = 0; first < ts.size(); first += size) {
      const std::size_t count = std::min(size, ts.size() - first);
      block->Evaluate(std::span<const double>(ts).subspan(first, count));
      for (std::size_t lane = 0; lane < count; ++lane) {
        const Snapshot& want = expected[first + lane];
        if (block->IsClean(lane)) {
          EXPECT_EQ(want.error, 0) << "at " << ts[first + lane];
          for (const char* name : c.watched) {
            const double* lanes = block->GetLanes(blocked.BindVariable(name));
            const double got = lanes != nullptr ? lanes[lane] : blocked.GetVariable(name);
            EXPECT_EQ(Bits(got), Bits(ValueIn(want, name))) << name << " at " << ts[first + lane];
          }
          continue;
        }
        ++faulting;
        block->Commit(lane);
        blocked.SetVariable(blockedX, ts[first + lane]);
        blocked.Run();
        EXPECT_EQ(Take(blocked), want) << "ordinary run at " << ts[first + lane];
      }
      block->Commit(count);
      EXPECT_EQ(Take(blocked), expected[first + count - 1]) << "after the block from " << first;
    }
    EXPECT_GE(faulting, errors);
  }
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlockAgainstOnePoint,
    testing::Values(
        BlockCase{"Polynomial", "y=x*x+2*x+1", {"y", "x"}},
        BlockCase{"FiveLines", "a=x*x\nb=sin(x)\nc=a*b+1\nd=sqrt(abs(c))\ny=d/(1+a)", {"a", "b", "c", "d", "y"}},
        BlockCase{"SquareRootFaultsBelowZero", "y=sqrt(x)\nz=y+1", {"y", "z"}},
        BlockCase{"DivisionByZeroAtZero", "a=x-1\ny=1/a\nz=2/x", {"a", "y", "z"}},
        BlockCase{"OverflowFarOut", "y=exp(x)\nz=x*1e300*1e10", {"y", "z"}},
        BlockCase{"LogOfNonPositive", "y=log(x)\nw=log10(x)", {"y", "w"}},
        BlockCase{"PowersAndSquares", "y=x^2\nz=(x+1)^3\nw=x^0.5\nv=(x-1)^2", {"y", "z", "w", "v"}},
        BlockCase{"SquaresOverflowAndUnderflow", "y=(x*1e154)^2\nz=(x*1e-170)^2\nw=x^2*x^2", {"y", "z", "w"}},
        BlockCase{"RemainderByZero", "y=x%(x-1)\nz=7%x", {"y", "z"}},
        // a and r, c and t, x and g share a bucket: a variable set to 0 and
        // then again moves to the front of its bucket in the listing.
        BlockCase{"VariablesSetToZeroComeAndGo",
                  "a=x-1\nr=x+1\nb=a*0\nc=(x>0)\nt=c+a\ng=x*3",
                  {"a", "r", "b", "c", "t", "g"}},
        BlockCase{"ZeroInputLeavesTheTable", "y=x\nz=-x", {"y", "z", "x"}},
        BlockCase{"ReassignedVariable", "a=x\na=a*2\ny=a+1\na=y-a", {"a", "y"}},
        BlockCase{"NestedAssignment", "y=(a=x*2)+a\nz=(b=x)*3", {"a", "y", "b", "z"}},
        BlockCase{"ConditionalBothWays", "y=x>0 ? sqrt(x) : -x\nz=x==1 ? 1/(x-1) : x", {"y", "z"}},
        BlockCase{"Comparisons", "a=x<1\nb=x>=2\nc=x<>3\nd=x<=0\ne=x==1", {"a", "b", "c", "d", "e"}},
        BlockCase{"OtherBuiltins", "y=tan(x)+atan(x)+sinh(x)+int(x)+fract(x)+pi()\nz=asin(x)", {"y", "z"}},
        BlockCase{"ConstantsOnly", "k=2*3\ny=k*x\nq=1/0", {"k", "y", "q"}},
        BlockCase{"SignsAndConstantCalls", "y=-x\nz=+x\nw=-(x*x)+cos(0)", {"y", "z", "w"}}));

struct RefusedCase {
  const char* name;
  const char* text;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class CarriedPrograms : public testing::TestWithParam<RefusedCase> {};

TEST_P(CarriedPrograms, AreNotRunInBlocks) {
  CProgram program = Parsed(GetParam().text);
  EXPECT_EQ(CBlockProgram::Create(program, program.BindVariable("x")), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CarriedPrograms,
    testing::Values(RefusedCase{"Accumulates", "s=s+x"}, RefusedCase{"ReadsBeforeItWrites", "y=b\nb=x"},
                    RefusedCase{"ReadsAnUnsetVariable", "y=x+k"}, RefusedCase{"RightOperandFirst", "y=(a=x)*a"},
                    RefusedCase{"AssignsTheInput", "x=x+1\ny=x"}, RefusedCase{"DrawsRandomNumbers", "y=rand(x)"},
                    RefusedCase{"Factorial", "y=x!"}, RefusedCase{"AssignsInABranch", "y=x>0 ? (a=1) : 2"},
                    RefusedCase{"QuestionWithoutColon", "y=x ? 1"}, RefusedCase{"AssignsToANumber", "2=x"}));

// Every distinct constant and every assignment takes a register of its own.
TEST(BlockProgram, ProgramsTooLargeForTheRegistersRunOnePointAtATime) {
  std::string large;
  for (int k = 1; k <= 600; ++k) large.append("y=x+").append(std::to_string(k)).append("\n");
  CProgram tooLarge = Parsed(large.c_str());
  EXPECT_EQ(CBlockProgram::Create(tooLarge, tooLarge.BindVariable("x")), nullptr);
  CProgram fits = Parsed(large.substr(0, large.find("y=x+301\n")).c_str());
  EXPECT_NE(CBlockProgram::Create(fits, fits.BindVariable("x")), nullptr);
}

}  // namespace
