/*
 * Samples CProgramPlot curves and checks the points, the binding of the run parameter and the
 * archive form. Calc takes the view and a size and leaves half that many points in m_pPoints; the
 * binding decides whether the view narrows the sampled limits. The long sampling tests compare two
 * plots of the same curve bit for bit, each sampled on a thread of its own. The last tests write a
 * plot to a CArchive and read it back or look at the bytes.
 */
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/archive.h"
#include "plot_data/program_plot.h"
#include "plot_data/sample_watch.h"
#include "tests/plot_data/program_text.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
// Wide enough not to narrow any limits used here; its width of 1.78e308 still fits in a double.
constexpr CXYRect kWholePlane{-8.9e307, -8.9e307, 8.9e307, 8.9e307};

CProgramPlot MakePlot(std::string_view text, const char* run, const char* abscissa, const char* ordinate, double lower,
                      double upper, bool polar = false) {
  return CProgramPlot(Compile(text), CCurveSettings{.m_strRunParam = run,
                                                    .m_strAbscissa = abscissa,
                                                    .m_strOrdinate = ordinate,
                                                    .m_dLower = lower,
                                                    .m_dUpper = upper,
                                                    .m_bPolar = polar,
                                                    .m_crColor = 0x00FF00});
}

struct BindingCase {
  const char* name;
  const char* run;
  const char* abscissa;
  const char* ordinate;
  int binding;
};

class Binding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(Binding, FollowsTheNames) {
  const BindingCase& c = GetParam();
  // The program is empty, so the binding can come from the names alone.
  EXPECT_EQ(MakePlot("", c.run, c.abscissa, c.ordinate, 0, 1).GetRunBinding(), c.binding);
}

INSTANTIATE_TEST_SUITE_P(Names, Binding,
                         ::testing::Values(BindingCase{"abscissa", "x", "x", "y", RB_ABSCISSA},
                                           BindingCase{"ordinate", "y", "x", "y", RB_ORDINATE},
                                           BindingCase{"neither", "t", "a", "b", RB_NONE},
                                           BindingCase{"all_equal_abscissa_wins", "x", "x", "x", RB_ABSCISSA},
                                           BindingCase{"case_sensitive", "X", "x", "y", RB_NONE}),
                         [](const auto& row) { return std::string(row.param.name); });

std::vector<CXYPoint> Points(const CProgramPlot& plot) {
  return {plot.m_pPoints.get(), plot.m_pPoints.get() + plot.m_nCount};
}

TEST(ProgramPlot, ParabolaSamplesOnlyTheVisiblePart) {
  CProgramPlot plot = MakePlot("y=x^2", "x", "x", "y", -2, 2);
  // Size 8 gives 4 points. The step is 4 / 4 = 1 and the last point is put on the upper limit, so
  // x is -2, -1, 0 and 2.
  plot.Calc(kWholePlane, 8);
  ASSERT_EQ(plot.m_nCount, 4);
  for (const CXYPoint& p : Points(plot)) EXPECT_EQ(p.y, p.x * p.x);
  EXPECT_EQ(plot.m_pPoints[0].x, -2.0);
  EXPECT_EQ(plot.m_pPoints[3].x, 2.0);
  // The parameter is x itself, so only the part of -2..2 within the view's 0..1 is sampled.
  plot.Calc({0, -10, 1, 10}, 8);
  EXPECT_EQ(plot.m_pPoints[0].x, 0.0);
  EXPECT_EQ(plot.m_pPoints[3].x, 1.0);
  EXPECT_EQ(plot.GetRunBinding(), RB_ABSCISSA);
}

TEST(ProgramPlot, AssignedParameterDropsTheBindingForGood) {
  CProgramPlot plot = MakePlot("y=x^2\r\nx=x+1", "x", "x", "y", -2, 2);
  // By its names x is bound and the view would narrow the limits to 0..1, but the program assigns
  // x. Over the full -2..2 the first run gives y = 4 and then x = -1, and the last ends with x =
  // 3.
  plot.Calc({0, -10, 1, 10}, 8);
  EXPECT_EQ(plot.GetRunBinding(), RB_NONE);
  ASSERT_EQ(plot.m_nCount, 4);
  // Sampled again over the full limits: x reads t + 1.
  EXPECT_EQ(plot.m_pPoints[0].x, -1.0);
  EXPECT_EQ(plot.m_pPoints[0].y, 4.0);
  EXPECT_EQ(plot.m_pPoints[3].x, 3.0);

  std::vector<std::byte> bytes;
  {
    CArchive ar(bytes);
    ar.WriteObject(&plot);
  }
  CArchive in{std::span<const std::byte>(bytes)};
  const auto loaded = in.ReadObject(&CProgramPlot::classCProgramPlot);
  // The lost binding is stored too, so the loaded plot does not derive it anew from its names.
  EXPECT_EQ(static_cast<const CProgramPlot&>(*loaded).GetRunBinding(), RB_NONE);
}

TEST(ProgramPlot, EmptyProgramReadsTheParameterOrZero) {
  CProgramPlot plot = MakePlot("", "t", "t", "y", 1, 3);
  plot.Calc(kWholePlane, 4);
  ASSERT_EQ(plot.m_nCount, 2);
  EXPECT_EQ(plot.m_pPoints[0].x, 1.0);
  EXPECT_EQ(plot.m_pPoints[0].y, 0.0);
  EXPECT_EQ(plot.m_pPoints[1].x, 3.0);
}

TEST(ProgramPlot, UnboundParameterSamplesFullLimitsWhateverTheView) {
  CProgramPlot plot = MakePlot("a=cos(t)\r\nb=sin(t)", "t", "a", "b", 0, std::numbers::pi);
  // The view does not touch the curve, yet both ends of 0..pi are sampled: cos(0) = 1 and cos(pi)
  // = -1. An unbound parameter says nothing about where the points lie.
  plot.Calc({5, 5, 6, 6}, 4);
  ASSERT_EQ(plot.m_nCount, 2);
  EXPECT_EQ(plot.m_pPoints[0].x, 1.0);
  EXPECT_EQ(plot.m_pPoints[1].x, -1.0);
}

TEST(ProgramPlot, FailedRunGivesInfinityExceptForTheParameter) {
  CProgramPlot plot = MakePlot("y=1/x", "x", "x", "y", -1, 1);
  plot.Calc(kWholePlane, 8);  // x = -1, -0.5, 0, 1
  ASSERT_EQ(plot.m_nCount, 4);
  EXPECT_EQ(plot.m_pPoints[2].x, 0.0);
  EXPECT_EQ(plot.m_pPoints[2].y, kInf);
  EXPECT_FALSE(plot.m_pPoints[2].IsValid());
  EXPECT_EQ(plot.m_pPoints[3].y, 1.0);  // the run after a failure is clean
  // The infinite point is left out: the others have y = -1, -2 and 1.
  EXPECT_EQ(plot.GetExtents(), (CXYRect{-1, -2, 1, 1}));

  CProgramPlot byOrdinate = MakePlot("x=1/y", "y", "x", "y", 0, 1);
  byOrdinate.Calc(kWholePlane, 4);
  EXPECT_EQ(byOrdinate.m_pPoints[0].x, kInf);
  EXPECT_EQ(byOrdinate.m_pPoints[0].y, 0.0);

  CProgramPlot unbound = MakePlot("a=1/t", "t", "a", "b", 0, 1);
  unbound.Calc(kWholePlane, 4);
  // With no binding both coordinates become infinite, even b, which the program does not assign.
  EXPECT_EQ(unbound.m_pPoints[0].x, kInf);
  EXPECT_EQ(unbound.m_pPoints[0].y, kInf);
}

TEST(ProgramPlot, PolarCircleKeepsItsBinding) {
  // The program assigns t, which would cost a plot in x and y its binding; a polar one keeps it.
  // Doubling the angle leaves each point at radius 1.
  CProgramPlot plot = MakePlot("r=1\r\nt=t*2", "t", "t", "r", 0, 2 * std::numbers::pi, true);
  plot.Calc({5, 5, 6, 6}, 64);
  EXPECT_EQ(plot.GetRunBinding(), RB_ABSCISSA);
  ASSERT_EQ(plot.m_nCount, 32);
  for (const CXYPoint& p : Points(plot)) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-12);
}

TEST(ProgramPlot, EverySamplingStartsFromEmptyVariables) {
  CProgram program = Compile("n=n+1\r\ny=n");
  // Were this value kept, the first y would be 101 and not 1.
  program.SetVariable("n", 100);
  CProgramPlot plot(program,
                    CCurveSettings{.m_strRunParam = "x", .m_strAbscissa = "x", .m_strOrdinate = "y", .m_dUpper = 1});
  plot.Calc(kWholePlane, 6);
  ASSERT_EQ(plot.m_nCount, 3);
  EXPECT_EQ(plot.m_pPoints[0].y, 1.0);
  EXPECT_EQ(plot.m_pPoints[2].y, 3.0);  // kept from point to point
  plot.Calc({0, 0, 0.5, 1}, 6);
  EXPECT_EQ(plot.m_pPoints[0].y, 1.0);
}

struct SamplingCase {
  const char* name;
  const char* text;
  const char* run;
  const char* abscissa;
  const char* ordinate;
  double lower;
  double upper;
  bool polar;
};

void PrintTo(const SamplingCase& c, std::ostream* os) { *os << c.name; }

CProgramPlot MakePlot(const SamplingCase& c) {
  return MakePlot(c.text, c.run, c.abscissa, c.ordinate, c.lower, c.upper, c.polar);
}

class SamplingInBlocks : public testing::TestWithParam<SamplingCase> {};

// Calc samples in blocks where it can; GetPoint is the one-point path. The
// points agree bit for bit, and so does the stored plot, program included.
// Each samples on a thread of its own, whose random numbers start afresh.
TEST_P(SamplingInBlocks, GivesThePointsOfOneRunPerPoint) {
  const SamplingCase& c = GetParam();
  CProgramPlot blocks = MakePlot(c);
  CProgramPlot onePoint = MakePlot(c);
  constexpr int kPoints = 1001;
  std::thread([&blocks] { blocks.Calc(kWholePlane, 2 * kPoints); }).join();
  ASSERT_EQ(blocks.m_nCount, kPoints);
  const double step = (c.upper - c.lower) / kPoints;
  std::vector<CXYPoint> expected;
  std::thread([&] {
    for (int i = 0; i < kPoints; ++i) {
      // Same arithmetic as in Calc, since the comparison is by bits: i times the step, not a
      // running sum, and the upper limit itself for the last point.
      expected.push_back(onePoint.GetPoint(i < kPoints - 1 ? c.lower + i * step : c.upper));
    }
  }).join();
  for (int i = 0; i < kPoints; ++i) {
    CXYPoint p = expected[static_cast<std::size_t>(i)];
    // GetPoint gives angle and radius, while Calc stores polar points already turned into x and y.
    if (c.polar) p = {std::cos(p.x) * p.y, std::sin(p.x) * p.y};
    const CXYPoint& q = blocks.m_pPoints[static_cast<std::size_t>(i)];
    // As doubles, NaN would differ from itself and 0.0 would equal -0.0; the bits tell both right.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(q.x), std::bit_cast<std::uint64_t>(p.x)) << "point " << i;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(q.y), std::bit_cast<std::uint64_t>(p.y)) << "point " << i;
  }
  EXPECT_EQ(Stored(blocks), Stored(onePoint));
}

// "overflow" passes the largest double near x = 7.1, as exp does so at about 709.8. In "carried" n
// adds up over the points, and in "random" the numbers are drawn in sequence, so runs in another
// order would show.
const SamplingCase kSamplingCases[] = {
    {"five_lines", "a=x*x\r\nb=sin(x)\r\nc=a*b+1\r\nd=sqrt(abs(c))\r\ny=d/(1+a)", "x", "x", "y", -5, 5, false},
    // 1001 points over [-5, 5]: x = 0 and x = 1 are among them.
    {"faults_at_some_points", "y=sqrt(x)+1/(x-1)\r\nz=1/x", "x", "x", "y", -5, 5, false},
    {"overflow", "y=exp(x*100)", "x", "x", "y", -10, 10, false},
    {"by_ordinate", "x=1/y+log(y)", "y", "x", "y", -2, 2, false},
    {"unbound", "a=cos(t)/t\r\nb=sin(t)", "t", "a", "b", -3, 3, false},
    {"polar", "r=1+sqrt(t-1)", "t", "t", "r", 0, 6.283185307179586, true},
    {"variables_come_and_go", "a=x-1\r\nr=x+1\r\ny=a*r", "x", "x", "y", -5, 5, false},
    {"carried", "n=n+x\r\ny=n", "x", "x", "y", -5, 5, false},
    {"random", "y=rand(x)", "x", "x", "y", -5, 5, false}};

std::string CaseName(const testing::TestParamInfo<SamplingCase>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(Table, SamplingInBlocks, testing::ValuesIn(kSamplingCases), CaseName);

// Asks the runs to stop once the sampling is past a part of its work, and
// until told otherwise, but lets the sampling go on between points: only
// the runs of the block under way see the stop.
class CRunStopAt final : public CSampleWatch {
 public:
  explicit CRunStopAt(double dAt) : m_dAt(dAt) {}
  [[nodiscard]] bool Continue(double dDone) override {
    // Stays 1 until Release(), so later runs in the sampling are asked to stop as well.
    if (dDone >= m_dAt) m_nWord = 1;
    // True even then, so the loss of the sampling must come from the stopped runs.
    return true;
  }
  [[nodiscard]] CRunStop GetRunStop() const override { return {m_nWord, 1}; }
  void Release() {
    m_nWord = 0;
    // The work done is a share up to 1, so 2 is out of reach.
    m_dAt = 2;
  }

 private:
  double m_dAt;
  std::atomic<unsigned> m_nWord = 0;
};

class StoppedInARun : public testing::TestWithParam<SamplingCase> {};

// A sampling whose runs stop halfway, in blocks or point by point, is lost
// as one stopped between points; done again it gives the points and the
// program of a sampling never stopped, bit for bit.
TEST_P(StoppedInARun, IsLostAndDoneAgainAsOneNeverStopped) {
  const SamplingCase& c = GetParam();
  CProgramPlot plot = MakePlot(c);
  CProgramPlot never = MakePlot(c);
  constexpr int kSize = 2002;
  CRunStopAt watch(0.5);
  // Both flags start as the opposite of what is expected, so a result that is not written fails.
  bool stoppedWhole = true;
  bool againWhole = false;
  std::thread([&] { stoppedWhole = plot.Calc(kWholePlane, kSize, &watch); }).join();
  EXPECT_FALSE(stoppedWhole);
  EXPECT_EQ(plot.m_nCount, 0);
  watch.Release();
  // A new thread, so that "random" draws the same numbers as the sampling never stopped.
  std::thread([&] { againWhole = plot.Calc(kWholePlane, kSize, &watch); }).join();
  std::thread([&never] { never.Calc(kWholePlane, kSize); }).join();
  EXPECT_TRUE(againWhole);
  ExpectSameSampling(plot, never);
}

INSTANTIATE_TEST_SUITE_P(Table, StoppedInARun, testing::ValuesIn(kSamplingCases), CaseName);

TEST(ProgramPlotArchive, WritesTheFieldsInOrder) {
  CProgramPlot plot = MakePlot("y=x", "x", "x", "y", -1.5, 2.5);
  plot.m_nPenWidth = 3;
  plot.m_nPenStyle = 2;
  std::vector<std::byte> bytes;
  {
    CArchive ar(bytes);
    plot.Serialize(ar);
  }
  CArchive in{std::span<const std::byte>(bytes)};
  double lower = 0;
  double upper = 0;
  // A start of -1 tells a stored 0 from a value not read.
  std::int32_t polar = -1;
  std::uint32_t color = 0;
  std::int32_t width = 0;
  std::int32_t style = 0;
  in >> lower >> upper >> polar >> color >> width >> style;
  EXPECT_EQ(lower, -1.5);
  EXPECT_EQ(upper, 2.5);
  EXPECT_EQ(polar, 0);
  EXPECT_EQ(color, 0x00FF00U);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(style, 2);
  // The binding closes the form, as 16 bits.
  ASSERT_GE(bytes.size(), 2U);
  // Low byte first: the binding in the one before last, then 0.
  EXPECT_EQ(bytes[bytes.size() - 2], std::byte{RB_ABSCISSA});
  EXPECT_EQ(bytes.back(), std::byte{0});
}

TEST(ProgramPlotArchive, RoundTripByClassName) {
  // The limits are given the wrong way round and must come back ordered, as -5 and 5.
  CProgramPlot plot = MakePlot("b=t*t", "t", "a", "b", 5, -5, true);
  std::vector<std::byte> bytes;
  {
    CArchive ar(bytes);
    ar.WriteObject(&plot);
  }
  CArchive in{std::span<const std::byte>(bytes)};
  // Asked for the base class, the archive still creates the class named in the bytes.
  std::unique_ptr<CObject> object = in.ReadObject(&CXYPlot::classCXYPlot);
  ASSERT_NE(object, nullptr);
  ASSERT_TRUE(object->IsKindOf(&CProgramPlot::classCProgramPlot));
  auto& loaded = static_cast<CProgramPlot&>(*object);
  EXPECT_EQ(in.GetRemaining(), 0U);
  EXPECT_EQ(loaded.GetLower(), -5.0);
  EXPECT_EQ(loaded.GetUpper(), 5.0);
  EXPECT_TRUE(loaded.IsPolar());
  EXPECT_EQ(loaded.m_crColor, 0x00FF00U);
  EXPECT_EQ(loaded.GetRunParam(), "t");
  EXPECT_EQ(loaded.GetAbscissa(), "a");
  EXPECT_EQ(loaded.GetOrdinate(), "b");
  EXPECT_EQ(loaded.GetRunBinding(), RB_NONE);
  // Points are not stored, only what is needed to compute them again.
  EXPECT_EQ(loaded.m_nCount, 0);
  loaded.Calc(kWholePlane, 6);
  plot.Calc(kWholePlane, 6);
  ASSERT_EQ(loaded.m_nCount, plot.m_nCount);
  for (int i = 0; i < plot.m_nCount; ++i) {
    EXPECT_EQ(loaded.m_pPoints[i].x, plot.m_pPoints[i].x);
    EXPECT_EQ(loaded.m_pPoints[i].y, plot.m_pPoints[i].y);
  }
}

TEST(ProgramPlotArchive, AnotherSchemaIsRejected) {
  CProgramPlot plot = MakePlot("y=x", "x", "x", "y", 0, 1);
  std::vector<std::byte> bytes;
  {
    CArchive ar(bytes);
    ar.WriteObject(&plot);
  }
  // New-class tag 0xFFFF, then the schema, then the name's length.
  ASSERT_EQ(bytes[2], std::byte{1});
  // Without a count in front, the schema's low byte is at 2, after the 2-byte tag.
  bytes[2] = std::byte{2};
  CArchive in{std::span<const std::byte>(bytes)};
  // Caught by hand because the cause matters, not just the exception's type.
  try {
    (void)in.ReadObject(&CProgramPlot::classCProgramPlot);
    FAIL() << "loaded schema 2";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::Cause::badSchema);
  }
}

TEST(ProgramPlotArchive, DefaultPlotHasTheWidestLimits) {
  const CProgramPlot plot;
  // Compared as bits, so the next double up or down fails. The two differ only in the sign bit:
  // one limit is the other negated.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(plot.GetLower()), 0xFFDFD73E68701461ULL);
  EXPECT_EQ(std::bit_cast<std::uint64_t>(plot.GetUpper()), 0x7FDFD73E68701461ULL);
  EXPECT_EQ(plot.GetProgram().GetStatementCount(), 0U);
}

}  // namespace
