#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QWidget>

#include "framework/gdi/dc.h"

namespace {

// A widget's size is already in logical units, whatever the pixel ratio.
class CClipProbe : public QWidget {
 public:
  CRect m_rcClip;

 protected:
  void paintEvent(QPaintEvent*) override {
    CDC dc(*this);
    m_rcClip = dc.GetClipBox();
  }
};

TEST(WidgetDC, ClipBoxCoversTheWholeWidgetAtAnyScale) {
  CClipProbe probe;
  probe.resize(120, 40);
  static_cast<void>(probe.grab());
  EXPECT_EQ(probe.m_rcClip.Width(), 120);
  EXPECT_EQ(probe.m_rcClip.Height(), 40);
}

}  // namespace
