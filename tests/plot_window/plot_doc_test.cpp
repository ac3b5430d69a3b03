/*
 * Checks how a plot document owns its curves: it takes them over one by one or as a whole set,
 * keeps their order, and deletes them when it is emptied, refilled or destroyed. Adding goes
 * through a reference to the caller's unique_ptr, which is null after a success and untouched
 * after a refusal. Curves that count their own deletion into an atomic outside the document show
 * when each one dies. The last test sends two program curves through an archive and samples one of
 * the copies.
 */
#include <atomic>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "framework/core/archive.h"
#include "plot_data/program_plot.h"
#include "plot_window/plot_doc.h"
#include "tests/support/fixed_plot.h"

namespace {

TEST(PlotDoc, NullFirstPlotMakesAnEmptyDocument) {
  const CPlotDoc doc(nullptr);
  EXPECT_EQ(doc.GetCount(), 0U);
  // The second way to an empty document: made through its class object, with no first plot to
  // pass.
  const std::unique_ptr<CObject> byName = CPlotDoc::classCPlotDoc.CreateObject();
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(static_cast<const CPlotDoc&>(*byName).GetCount(), 0U);
}

TEST(PlotDoc, KeepsOrderOwnsAndDeletesEachOnce) {
  // Declared outside the block because the document's destructor, at the block's end, still lets a
  // curve count into it.
  std::atomic<int> deleted = 0;
  {
    CPlotDoc doc(std::make_unique<CFixedPlot>(std::initializer_list<CXYPoint>{}, 0, 1, &deleted));
    std::unique_ptr<CDrawPlot> second = std::make_unique<CFixedPlot>(std::initializer_list<CXYPoint>{}, 0, 2, &deleted);
    std::unique_ptr<CDrawPlot> third = std::make_unique<CFixedPlot>(std::initializer_list<CXYPoint>{}, 0, 3, &deleted);
    EXPECT_TRUE(doc.AddPlot(second));
    EXPECT_TRUE(doc.AddPlot(third));
    EXPECT_EQ(second, nullptr);
    // An empty pointer is refused and takes no place in the list, which still has three entries
    // below.
    std::unique_ptr<CDrawPlot> none;
    EXPECT_FALSE(doc.AddPlot(none));
    const std::vector<CDrawPlot*> plots = doc.GetPlots();
    ASSERT_EQ(plots.size(), 3U);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<CFixedPlot*>(plots[static_cast<std::size_t>(i)])->m_nId, i + 1);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(deleted, 3);
    EXPECT_EQ(doc.GetCount(), 0U);
    // An emptied document is usable again. This curve is left for the destructor, so the count
    // goes from 3 to 4; a second deletion of an earlier one would make it more.
    std::unique_ptr<CDrawPlot> fourth = std::make_unique<CFixedPlot>(std::initializer_list<CXYPoint>{}, 0, 4, &deleted);
    EXPECT_TRUE(doc.AddPlot(fourth));
  }
  EXPECT_EQ(deleted, 4);
}

TEST(PlotDoc, ClosingDocumentRefusesAndLeavesThePlotWithTheCaller) {
  CPlotDoc doc(MakeFixed({{0, 0}}));
  doc.BeginClose();
  std::unique_ptr<CDrawPlot> late = MakeFixed({{1, 1}});
  CDrawPlot* raw = late.get();
  EXPECT_FALSE(doc.AddPlot(late));
  // The same address, not just a non-null pointer: the caller still owns the very curve it
  // offered.
  EXPECT_EQ(late.get(), raw);
  EXPECT_EQ(doc.GetCount(), 1U);
}

// Asked about a curve the document had, by its address only.
TEST(PlotDoc, ContainsOnlyTheCurvesItHoldsNow) {
  std::atomic<int> deleted = 0;
  CPlotDoc doc(std::make_unique<CFixedPlot>(std::initializer_list<CXYPoint>{}, 0, 1, &deleted));
  const CDrawPlot* replaced = doc.GetPlots().front();
  EXPECT_TRUE(doc.Contains(replaced));
  EXPECT_FALSE(doc.Contains(nullptr));
  std::vector<std::unique_ptr<CDrawPlot>> plots;
  // Made while the first curve is still alive, so the two cannot share an address and the checks
  // below cannot confuse them.
  plots.push_back(MakeFixed({{0, 0}}));
  // Taken before the move, which empties the vector's pointers.
  const CDrawPlot* opened = plots.front().get();
  ASSERT_TRUE(doc.ReplacePlots(std::move(plots)));
  EXPECT_EQ(deleted, 1);
  // The pointer dangles by now, so it may be compared but not dereferenced.
  EXPECT_FALSE(doc.Contains(replaced));
  EXPECT_TRUE(doc.Contains(opened));
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_FALSE(doc.Contains(opened));
}

TEST(PlotDoc, ArchiveRoundTripOfProgramPlots) {
  CProgram program;
  CParser parser;
  ASSERT_TRUE(parser.Parse(program, "y=x*3", RADIX_DEC, false));
  CPlotDoc doc(std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = "x",
                                                                      .m_strAbscissa = "x",
                                                                      .m_strOrdinate = "y",
                                                                      .m_dLower = -1,
                                                                      .m_dUpper = 1,
                                                                      .m_crColor = 0x0000FF}));
  // Differs from the first curve in each setting checked after loading. Its run parameter t is
  // neither axis, which gives RB_NONE, while the first curve runs over its own abscissa x and
  // gives RB_ABSCISSA.
  std::unique_ptr<CDrawPlot> second = std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = "t",
                                                                                             .m_strAbscissa = "x",
                                                                                             .m_strOrdinate = "y",
                                                                                             .m_dUpper = 2,
                                                                                             .m_bPolar = true,
                                                                                             .m_crColor = 0x00FF00,
                                                                                             .m_nPenWidth = 2,
                                                                                             .m_nPenStyle = 1});
  ASSERT_TRUE(doc.AddPlot(second));
  std::vector<std::byte> bytes;
  {
    CArchive ar(bytes);
    doc.Serialize(ar);
  }
  CPlotDoc loaded;
  CArchive in{std::span<const std::byte>(bytes)};
  loaded.Serialize(in);
  // Loading has to consume exactly what storing wrote; a field stored but not read back would
  // leave bytes here.
  EXPECT_EQ(in.GetRemaining(), 0U);
  const std::vector<CDrawPlot*> plots = loaded.GetPlots();
  ASSERT_EQ(plots.size(), 2U);
  EXPECT_EQ(plots[0]->m_crColor, 0x0000FFU);
  EXPECT_EQ(plots[1]->m_crColor, 0x00FF00U);
  EXPECT_EQ(plots[1]->m_nPenWidth, 2);
  EXPECT_EQ(plots[1]->m_nPenStyle, 1);
  EXPECT_TRUE(plots[1]->IsPolar());
  EXPECT_EQ(plots[0]->GetRunBinding(), RB_ABSCISSA);
  EXPECT_EQ(plots[1]->GetRunBinding(), RB_NONE);
  // Shows that the program itself came back, not only the settings: y=x*3 is 3 at x=1, the upper
  // bound, so the point at index 1 is the curve's right end.
  plots[0]->Calc({-1, -1, 1, 1}, 4);
  EXPECT_EQ(plots[0]->m_pPoints[1].y, 3.0);
}

}  // namespace
