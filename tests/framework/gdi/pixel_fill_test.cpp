/*
 * Compares direct pixel writes with what QPainter does. A set of cases asks CPixelFill::For which
 * images can be written directly, and a last test fills the same rectangles both ways and expects
 * equal images.
 */
#include <QPainter>
#include <string>

#include <gtest/gtest.h>

#include "framework/gdi/pixel_fill.h"
#include "tests/support/image_pixels.h"

namespace {

struct DirectCase {
  const char* name;
  QImage::Format format;
  qreal ratio;
  bool shared;
  bool direct;
};

class PixelFillFor : public ::testing::TestWithParam<DirectCase> {};

TEST_P(PixelFillFor, IsDirectOnlyWhereAWriteIsAPaintersFill) {
  const DirectCase& c = GetParam();
  QImage image(8, 8, c.format);
  image.setDevicePixelRatio(c.ratio);
  // The second QImage shares the pixel data, so it must live until For has looked at the image.
  const QImage copy = c.shared ? image : QImage();
  EXPECT_EQ(CPixelFill::For(image).IsDirect(), c.direct);
}

// At ratio 1.5 a unit does not cover a whole number of pixels.
INSTANTIATE_TEST_SUITE_P(Images, PixelFillFor,
                         ::testing::Values(DirectCase{"rgb32", QImage::Format_RGB32, 1.0, false, true},
                                           DirectCase{"argb32_premultiplied", QImage::Format_ARGB32_Premultiplied, 1.0,
                                                      false, true},
                                           DirectCase{"ratio_2", QImage::Format_RGB32, 2.0, false, true},
                                           DirectCase{"ratio_1_5", QImage::Format_RGB32, 1.5, false, false},
                                           DirectCase{"sixteen_bits", QImage::Format_RGB16, 1.0, false, false},
                                           DirectCase{"shared", QImage::Format_RGB32, 1.0, true, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// At ratio 2 a unit is a 2 x 2 block; what lies beyond the image is left out.
TEST(PixelFill, FillsBlocksAtTheRatioCutToTheImage) {
  QImage direct = MakeImage(4, 3, 0x000000, 2.0);
  QImage painted = MakeImage(4, 3, 0x000000, 2.0);
  // The image is 4 x 3 units, so 8 x 6 pixels. The first rectangle covers columns 2 to 5; the
  // second starts at column 6 and is cut at the right and bottom; the third keeps just columns 0
  // and 1.
  const QRect rects[] = {{1, 0, 2, 1}, {3, 1, 5, 5}, {-2, 2, 3, 1}};
  {
    const CPixelFill fill = CPixelFill::For(direct);
    for (const QRect& r : rects) fill.Fill(r, qRgb(0, 255, 255));
    QPainter painter(&painted);
    for (const QRect& r : rects) painter.fillRect(r, QColor(0, 255, 255));
  }
  EXPECT_EQ(direct, painted);
}

}  // namespace
