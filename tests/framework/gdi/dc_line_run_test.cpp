#include <QPainter>
#include <QPicture>
#include <functional>

#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kInk = 0x0000FF;
constexpr COLORREF kOther = 0xFF0000;

// What the drawing describes on a device that is no raster (a recorded
// picture), played back onto a white image.
QImage Described(LineStrokes strokes, const std::function<void(CDC&)>& draw) {
  QPicture picture;
  picture.setBoundingRect(QRect(0, 0, 80, 60));
  {
    CDC dc(picture);
    dc.SetLineStrokes(strokes);
    draw(dc);
  }
  QImage image = MakeImage(80, 60, kWhite);
  QPainter painter(&image);
  painter.drawPicture(0, 0, picture);
  return image;
}

// A corner of a wide pen and the lines of a second pen that leave from it.
void Corner(CDC& dc) {
  CPen ink(PS_SOLID, 5, kInk);
  CPen other(PS_SOLID, 5, kOther);
  dc.SelectObject(&ink);
  dc.MoveTo(10, 10);
  dc.LineTo(40, 10);
  dc.LineTo(40, 40);
  dc.SelectObject(&other);
  dc.LineTo(70, 40);
}

TEST(LineRun, AWidePenCoversTheAreaOfItsLinesOneByOne) {
  EXPECT_EQ(Described(LineStrokes::Joined, Corner), Described(LineStrokes::Separate, Corner));
}

// Lines wait to be stroked together; what is drawn after them still
// covers them, and the context's end strokes what waits.
TEST(LineRun, LaterDrawingCoversJoinedLines) {
  const QImage image = Described(LineStrokes::Joined, [](CDC& dc) {
    Corner(dc);
    dc.FillSolidRect(CRect{30, 0, 50, 60}, kWhite);
    CPen ink(PS_SOLID, 5, kInk);
    dc.SelectObject(&ink);
    dc.MoveTo(10, 50);
    dc.LineTo(20, 50);
  });
  EXPECT_EQ(PixelAt(image, 20, 10), kInk);
  EXPECT_EQ(PixelAt(image, 40, 25), kWhite);
  EXPECT_EQ(PixelAt(image, 45, 40), kWhite);
  EXPECT_EQ(PixelAt(image, 60, 40), kOther);
  EXPECT_EQ(PixelAt(image, 15, 50), kInk);
}

}  // namespace
