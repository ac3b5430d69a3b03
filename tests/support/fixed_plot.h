/*
 * A curve with a fixed set of points: the constructor copies them into the base's array, and Calc
 * only records the view and size requested, so a test can inspect the request while the points
 * stay put.
 */
#pragma once

#include <atomic>
#include <initializer_list>
#include <memory>

#include "plot_data/draw_plot.h"

// A curve whose points the test gives; sampling keeps them. It counts its
// samplings and, when given a counter, its deletion.
class CFixedPlot : public CDrawPlot {
 public:
  explicit CFixedPlot(std::initializer_list<CXYPoint> points, COLORREF color = 0x0000FF, int id = 0,
                      std::atomic<int>* deleted = nullptr)
      : CDrawPlot(0, 1, false, color, 1, 0), m_nId(id), m_pDeleted(deleted) {
    // Sized first, because the loop below writes into m_pPoints by index.
    SetSize(static_cast<int>(points.size()));
    int i = 0;
    for (const CXYPoint& p : points) m_pPoints[static_cast<std::size_t>(i++)] = p;
    m_bExtentsValid = false;
  }
  ~CFixedPlot() override {
    // The counter belongs to the caller and must outlive the curve.
    if (m_pDeleted != nullptr) ++*m_pDeleted;
  }

  bool Calc(CXYRect view, int size, CSampleWatch* /*pWatch*/ = nullptr) override {
    m_lastView = view;
    m_nLastSize = size;
    ++m_nCalcs;
    return true;
  }
  // Independent of the stored points: t = 0.5 gives (0.5, 0.5).
  [[nodiscard]] CXYPoint GetPoint(double t) override { return {t, t}; }
  [[nodiscard]] int GetRunBinding() const override { return RB_NONE; }

  int m_nId;
  int m_nCalcs = 0;
  int m_nLastSize = 0;
  CXYRect m_lastView;

 private:
  std::atomic<int>* m_pDeleted;
};

inline std::unique_ptr<CDrawPlot> MakeFixed(std::initializer_list<CXYPoint> points, COLORREF color = 0x0000FF) {
  return std::make_unique<CFixedPlot>(points, color);
}
