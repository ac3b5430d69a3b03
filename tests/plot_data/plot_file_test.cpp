/*
 * Stores two known curves with StorePlotFile, then loads them back whole, cut short or damaged at
 * chosen bytes. A good file must come back equal, down to the bytes it is stored to again, and a
 * damaged one must give no file and the exact message of its error. The damage helpers mostly
 * start from a fresh good file and overwrite fixed offsets, so they depend on the layout: count,
 * class header, curve fields, then an optional range.
 */
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "framework/core/archive.h"
#include "plot_data/plot_file.h"
#include "plot_data/program_plot.h"

namespace {

// A text that does not parse is reported but does not end the test, since EXPECT works in a
// function that returns a value and ASSERT does not.
std::unique_ptr<CDrawPlot> MakePlot(std::string_view text, const char* run, const char* abscissa, const char* ordinate,
                                    double lower, double upper, bool polar, COLORREF color) {
  CProgram program;
  CParser parser;
  EXPECT_TRUE(parser.Parse(program, text, RADIX_DEC, false)) << text;
  return std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = run,
                                                                .m_strAbscissa = abscissa,
                                                                .m_strOrdinate = ordinate,
                                                                .m_dLower = lower,
                                                                .m_dUpper = upper,
                                                                .m_bPolar = polar,
                                                                .m_crColor = color});
}

// Two curves: a parabola bound to x, and a polar circle.
struct TwoCurves {
  TwoCurves() {
    plots.push_back(MakePlot("y=x^2", "x", "x", "y", -2, 2, false, 0x00FF00));
    plots.push_back(MakePlot("r=1", "t", "t", "r", 0, 6.5, true, 0xFF00FF));
  }
  [[nodiscard]] std::vector<const CDrawPlot*> View() const {
    std::vector<const CDrawPlot*> view;
    for (const auto& plot : plots) view.push_back(plot.get());
    return view;
  }
  std::vector<std::unique_ptr<CDrawPlot>> plots;
};

constexpr CXYRect kRange{-2.5, -0.5, 2.5, 4.5};

std::vector<std::byte> Store(const std::optional<CXYRect>& range = kRange) {
  // The temporary curves live to the end of the full expression, so the pointers from View() hold
  // during the call.
  return StorePlotFile(TwoCurves().View(), range);
}

std::optional<CPlotFile> Load(const std::vector<std::byte>& bytes, CPlotFileError& error) {
  return LoadPlotFile(bytes, error);
}

TEST(PlotFile, TheDocumentPartIsTheDocumentsArchiveForm) {
  const TwoCurves curves;
  std::vector<std::byte> document;
  {
    CArchive ar(document);
    ar.WriteCount(curves.plots.size());
    for (const auto& plot : curves.plots) ar.WriteObject(plot.get());
  }
  const std::vector<std::byte> withoutRange = StorePlotFile(curves.View(), std::nullopt);
  EXPECT_EQ(withoutRange, document);
  const std::vector<std::byte> withRange = Store();
  // The range adds 36 bytes, 32 of them for four doubles. An assertion, as std::equal reads
  // document.size() bytes of withRange without a check of its own.
  ASSERT_EQ(withRange.size(), document.size() + 4 + 32);
  EXPECT_TRUE(std::equal(document.begin(), document.end(), withRange.begin()));
}

TEST(PlotFile, LoadsBackTheSameCurvesSettingsAndRange) {
  CPlotFileError error;
  const std::optional<CPlotFile> file = Load(Store(), error);
  ASSERT_TRUE(file) << error.English();
  ASSERT_EQ(file->plots.size(), 2U);
  const auto& parabola = dynamic_cast<const CProgramPlot&>(*file->plots[0]);
  const auto& circle = dynamic_cast<const CProgramPlot&>(*file->plots[1]);
  EXPECT_EQ(parabola.GetLower(), -2);
  EXPECT_EQ(parabola.GetUpper(), 2);
  EXPECT_EQ(parabola.m_crColor, 0x00FF00U);
  EXPECT_EQ(parabola.GetRunBinding(), RB_ABSCISSA);
  EXPECT_EQ(parabola.GetOrdinate(), "y");
  EXPECT_TRUE(circle.IsPolar());
  EXPECT_EQ(circle.m_crColor, 0xFF00FFU);
  EXPECT_EQ(circle.GetRunParam(), "t");
  ASSERT_TRUE(file->range);
  EXPECT_EQ(file->range->xMin, kRange.xMin);
  EXPECT_EQ(file->range->yMax, kRange.yMax);
  std::vector<const CDrawPlot*> again;
  for (const auto& plot : file->plots) again.push_back(plot.get());
  // Covers what is not compared field by field above, such as the pen and the circle's limits.
  EXPECT_EQ(StorePlotFile(again, file->range), Store()) << "stores back byte for byte";
}

TEST(PlotFile, AFileWithoutRangeLoadsToBeFitted) {
  CPlotFileError error;
  const std::optional<CPlotFile> file = Load(Store(std::nullopt), error);
  ASSERT_TRUE(file) << error.English();
  EXPECT_FALSE(file->range);
}

// Every cut short of the whole file is an error, never a crash, and never
// an error-free load of part of the curves.
TEST(PlotFile, EveryTruncationIsAnError) {
  const std::vector<std::byte> bytes = Store();
  const std::vector<std::byte> document = Store(std::nullopt);
  // Runs from no bytes to one short of the whole, so cuts fall inside fields as well as between
  // them.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    if (size == document.size()) continue;  // the form without the range
    CPlotFileError error;
    const std::optional<CPlotFile> file = LoadPlotFile(std::span(bytes.data(), size), error);
    EXPECT_FALSE(file) << "loaded from " << size << " of " << bytes.size() << " bytes";
    EXPECT_TRUE(error.IsSet()) << size;
  }
}

// Changes at fixed places of the first curve: limits 2..9 and 10..17, the
// polar flag 18..21, colour 22..25, pen width 26..29, style 30..33.
std::vector<std::byte> Patched(std::size_t offset, const void* value, std::size_t size) {
  std::vector<std::byte> bytes = Store();
  // The count (2), the class header (2 + 2 + 2 + 12 for "CProgramPlot").
  constexpr std::size_t kFirstCurve = 2 + 6 + 12;
  // Offset 0 is byte 20 of the file, the first after the header: 2 for the count, 6 for tag,
  // schema and name length, 12 for the name. Counted from there the lower limit is at 0, the
  // colour at 20, the pen width at 24 and the style at 28, as the rows use them. Offset plus size
  // must stay within the file.
  std::memcpy(bytes.data() + kFirstCurve + offset, value, size);
  return bytes;
}

// T sets how many bytes are overwritten, so a row must name the stored type: 3.0 writes 8 bytes,
// std::int32_t{-1} writes 4.
template <typename T>
std::vector<std::byte> PatchedValue(std::size_t offset, T value) {
  return Patched(offset, &value, sizeof value);
}

struct DamageRow {
  const char* name;
  std::vector<std::byte> bytes;
  const char* message;
};

class DamagedPlotFile : public testing::TestWithParam<DamageRow> {};

TEST_P(DamagedPlotFile, SaysWhatIsWrong) {
  CPlotFileError error;
  EXPECT_FALSE(LoadPlotFile(GetParam().bytes, error));
  EXPECT_EQ(error.English(), GetParam().message);
}

std::vector<std::byte> Bytes(std::initializer_list<int> values) {
  std::vector<std::byte> bytes;
  for (const int v : values) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

std::vector<std::byte> WithTail(std::initializer_list<int> tail) {
  std::vector<std::byte> bytes = Store(std::nullopt);
  for (const int v : tail) bytes.push_back(static_cast<std::byte>(v));
  return bytes;
}

// One byte over the limit. The zeros would read as a count of no curves, so the expected message
// shows that the size is checked first.
std::vector<std::byte> Huge() { return std::vector<std::byte>(kMaxPlotFileSize + 1, std::byte{0}); }

// Overwrites the 2-byte count at the start and leaves the two curves behind it. 60000 fails on the
// limit of 256; 200 passes that and fails for want of bytes.
std::vector<std::byte> WithCount(std::uint16_t count) {
  std::vector<std::byte> bytes = Store(std::nullopt);
  std::memcpy(bytes.data(), &count, sizeof count);
  return bytes;
}

std::vector<std::byte> BadRange() {
  std::vector<std::byte> bytes = Store();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(bytes.data() + bytes.size() - 8, &nan, sizeof nan);
  return bytes;
}

// Bytes 0 and 1 are the count, 2 and 3 the new-class tag, so 4 is the low byte of the schema,
// which is 1 in a good file.
std::vector<std::byte> OtherSchema() {
  std::vector<std::byte> bytes = Store();
  bytes[4] = std::byte{2};
  return bytes;
}

// The name starts at byte 8, after its 2-byte length; the class becomes "XProgramPlot", which has
// the same length.
std::vector<std::byte> OtherClass() {
  std::vector<std::byte> bytes = Store();
  bytes[8] = std::byte{'X'};
  return bytes;
}

// The limit rows write the lower limit only: 3.0 is above the parabola's upper limit of 2. The
// colour row sets the top byte, which is 0 in the good curve's 0x00FF00. In null_curve the count
// of 1 is followed by a zero tag in place of a class.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPlotFile,
    testing::Values(
        DamageRow{"empty", {}, "The file is empty."},
        DamageRow{"huge", Huge(), "The file is too large to be a plot file."},
        DamageRow{"no_curve", Bytes({0, 0}), "The file holds no curve."},
        DamageRow{"too_many_curves", WithCount(60000),
                  "The file is not a plot file: it would hold 60000 curves, and a plot shows at most 256."},
        DamageRow{"more_curves_than_bytes", WithCount(200),
                  "The file ends too early: it is cut off, or not a plot file."},
        DamageRow{"null_curve", Bytes({1, 0, 0, 0}), "Curve 1 is damaged: it is missing."},
        DamageRow{"other_class", OtherClass(), "The file is not a plot file: it holds something other than curves."},
        DamageRow{"other_schema", OtherSchema(), "The file holds curves of another version of the program."},
        DamageRow{"nan_limit", PatchedValue(0, std::numeric_limits<double>::quiet_NaN()),
                  "Curve 1 is damaged: its limits are not two ordered numbers."},
        DamageRow{"limits_reversed", PatchedValue(0, 3.0),
                  "Curve 1 is damaged: its limits are not two ordered numbers."},
        DamageRow{"colour", PatchedValue(20, std::uint32_t{0xFF00FF00}),
                  "Curve 1 is damaged: its colour is not a colour."},
        DamageRow{"pen_width", PatchedValue(24, std::int32_t{1 << 30}),
                  "Curve 1 is damaged: its pen width is out of range."},
        DamageRow{"negative_pen_width", PatchedValue(24, std::int32_t{-1}),
                  "Curve 1 is damaged: its pen width is out of range."},
        DamageRow{"pen_style", PatchedValue(28, std::int32_t{99}), "Curve 1 is damaged: its pen style is unknown."},
        DamageRow{"tail", WithTail({1, 2, 3}), "The file has data after its last curve that is not a plot's range."},
        DamageRow{"range_not_a_range", BadRange(), "The range the plot was saved with is not a range."}),
    [](const auto& row) { return std::string(row.param.name); });

// A string length far beyond the file allocates nothing: the archive
// checks it against the bytes left.
TEST(PlotFile, AHostileLengthFailsWithoutAllocating) {
  std::vector<std::byte> bytes = Store(std::nullopt);
  // Replace the last name ("r", then the 2-byte binding) by a 4 GiB length.
  bytes.resize(bytes.size() - 4);
  // The four bytes cut off are the length byte, the one letter and the binding. Nothing follows
  // the new length, so the bytes left can't hold the string.
  for (const int v : {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) bytes.push_back(static_cast<std::byte>(v));
  CPlotFileError error;
  EXPECT_FALSE(LoadPlotFile(bytes, error));
  EXPECT_EQ(error.English(), "The file ends too early: it is cut off, or not a plot file.");
}

}  // namespace
