/*
 * Checks that pictures, cursors and icons load by number and keep sharp pixels and exact sizes at
 * different screen scales. Pictures are loaded twice, as the plain image and as the scaled pixmap,
 * and compared pixel by pixel. An unknown number gives a null picture or an empty optional.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/qt/resource_loader.h"

#include "tests/support/row_name.h"

namespace {

struct ScaleRow {
  const char* name;
  qreal ratio;
  int factor;
};

class CrispScaleTest : public testing::TestWithParam<ScaleRow> {};

// Every picture pixel becomes a whole square of one colour.
TEST_P(CrispScaleTest, ScalesByWholeFactors) {
  const QImage source = LoadBitmapImage(135);
  ASSERT_FALSE(source.isNull());
  const QPixmap pixmap = LoadBitmap(135, GetParam().ratio);
  const int f = GetParam().factor;
  // The pixmap carries the whole factor, not the ratio asked for: 1.5 gives 2.
  EXPECT_EQ(pixmap.devicePixelRatio(), f);
  ASSERT_EQ(pixmap.size(), source.size() * f);
  const QImage scaled = pixmap.toImage();
  for (int y = 0; y < scaled.height(); ++y) {
    for (int x = 0; x < scaled.width(); ++x) {
      // With factor 2, the pixel at (5, 3) has to equal source pixel (2, 1). Smooth scaling would
      // blend neighbours and fail.
      ASSERT_EQ(scaled.pixel(x, y), source.pixel(x / f, y / f)) << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ratios, CrispScaleTest,
                         testing::Values(ScaleRow{"one", 1.0, 1}, ScaleRow{"two", 2.0, 2},
                                         ScaleRow{"one_and_a_half_rounds_up", 1.5, 2},
                                         ScaleRow{"below_one_keeps_one", 0.5, 1}, ScaleRow{"three", 3.0, 3}),
                         RowName());

TEST(ResourceLoaderTest, PicturesHaveTheirSizes) {
  for (const int id : {131, 132, 133, 134, 136, 139, 140, 141, 142, 144, 147, 148, 149}) {
    EXPECT_EQ(LoadBitmapImage(id).size(), QSize(16, 15)) << id;
  }
  for (const int id : {135, 137, 138, 143, 145, 146}) EXPECT_EQ(LoadBitmapImage(id).size(), QSize(32, 15)) << id;
}

TEST(ResourceLoaderTest, UnknownPictureIsNull) {
  EXPECT_TRUE(LoadBitmapImage(999).isNull());
  EXPECT_TRUE(LoadBitmap(999, 1.0).isNull());
  EXPECT_FALSE(LoadCursorResource(999, QPoint(2, 2), 1.0).has_value());
}

TEST(ResourceLoaderTest, HelpCursorKeepsItsHotSpotAtEveryScale) {
  for (const qreal ratio : {1.0, 2.0}) {
    const std::optional<QCursor> cursor = LoadCursorResource(IDC_CONTEXTHELP, QPoint(2, 2), ratio);
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(2, 2));
    // The arrow's tip is at the hot spot.
    const QImage image = cursor->pixmap().toImage();
    // The hot spot is in logical units and the image in pixels, so at ratio 2 the tip is at pixel
    // 4.
    const auto tip = static_cast<int>(2 * ratio);
    EXPECT_EQ(qAlpha(image.pixel(tip, tip)), 255);
  }
}

TEST(ResourceLoaderTest, PixelArtIconsHaveBothScales) {
  const QIcon icon = LoadIconResource(229);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes().size(), 2);
}

// The task bar and the window switcher pick the size they show.
TEST(ResourceLoaderTest, ApplicationIconHasEverySize) {
  const QIcon icon = LoadIconResource(128);
  QList<QSize> sizes = icon.availableSizes();
  // Sorted first, so the test does not depend on the order in which the icon lists its sizes.
  std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
  const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
  EXPECT_EQ(sizes, expected);
  // Asking for a listed size has to give exactly that size.
  for (const QSize size : expected) EXPECT_EQ(icon.pixmap(size).size(), size);
}

}  // namespace
