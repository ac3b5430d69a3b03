// Every one-pixel line of up to 40 pixels in every direction, pixel for
// pixel against a rasteriser written here from the line rule itself: one
// pixel per column of a line at most 45 degrees from the horizontal (per
// row otherwise), the pixel nearest to the ideal line, the upper or left one
// where it passes exactly halfway between two, first point in, end point out,
// and the style pattern counted in pixels from the first point.

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/gdi/dc.h"
#include "tests/support/image_pixels.h"

namespace {

__extension__ using Wide = __int128;

constexpr COLORREF kBack = 0x000000;
constexpr COLORREF kInk = 0x00FFFF;
constexpr COLORREF kGap = 0xFF0000;
constexpr int kLongest = 40;
constexpr int kSide = 2 * kLongest + 5;
constexpr CPoint kCentre{kSide / 2, kSide / 2};

Wide FloorDiv(Wide num, Wide den) {
  const Wide q = num / den;
  return (num % den != 0 && (num < 0) != (den < 0)) ? q - 1 : q;
}

// PS_DOT: three pixels on, three off.
bool IsDotGap(Wide i) { return i % 6 >= 3; }

// Paints the line from the rule into image (whose pixels are device pixels)
// inside clip.
void ReferenceLine(QImage& image, CPoint from, CPoint to, int style, int bkMode, const QRect& clip) {
  const Wide dx = Wide{to.x} - from.x;
  const Wide dy = Wide{to.y} - from.y;
  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const Wide dMajor = xMajor ? dx : dy;
  const Wide dMinor = xMajor ? dy : dx;
  const Wide length = dMajor < 0 ? -dMajor : dMajor;
  const Wide major0 = xMajor ? from.x : from.y;
  const Wide minor0 = xMajor ? from.y : from.x;
  const int majorSize = xMajor ? image.width() : image.height();
  for (int c = 0; c < majorSize; ++c) {
    const Wide i = dMajor > 0 ? c - major0 : major0 - c;  // pixels from the first point
    if (i < 0 || i >= length) continue;
    // Ideal minor coordinate: (minor0 * length + i * dMinor) / length.
    const Wide num = minor0 * length + i * dMinor;
    const Wide below = FloorDiv(num, length);
    const Wide rest = num - below * length;
    const Wide pixel = 2 * rest > length ? below + 1 : below;
    const bool gap = style == PS_DOT && IsDotGap(i);
    if (gap && bkMode == TRANSPARENT) continue;
    const int x = xMajor ? c : static_cast<int>(pixel);
    const int y = xMajor ? static_cast<int>(pixel) : c;
    if (!clip.contains(x, y)) continue;
    const COLORREF color = gap ? kGap : kInk;
    image.setPixel(x, y, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
  }
}

struct RasterCase {
  const char* name;
  int style;
  int bkMode;
  QRect clip;  // device pixels; empty for the whole image
  int ratio;
};

// A line drawn through the product at the given pixel ratio, read back one
// sample per device pixel.
QImage ProductLine(const RasterCase& c, CPoint from, CPoint to) {
  QImage image = MakeImage(kSide, kSide, kBack, c.ratio);
  {
    CDC dc(image);
    if (!c.clip.isEmpty()) {
      dc.IntersectClipRect(
          CRect{c.clip.left(), c.clip.top(), c.clip.left() + c.clip.width(), c.clip.top() + c.clip.height()});
    }
    CPen pen(c.style, 0, kInk);
    dc.SelectObject(&pen);
    dc.SetBkMode(c.bkMode);
    dc.SetBkColor(kGap);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
  }
  if (c.ratio == 1) return image;
  QImage device = MakeImage(kSide, kSide, kBack);
  for (int y = 0; y < image.height(); ++y) {
    const auto* samples = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    auto* pixels = reinterpret_cast<QRgb*>(device.scanLine(y / c.ratio));
    for (int x = 0; x < image.width(); ++x) {
      // Every device pixel is a crisp block: all its samples agree.
      QRgb& pixel = pixels[x / c.ratio];
      if (x % c.ratio == 0 && y % c.ratio == 0) {
        pixel = samples[x];
      } else if (samples[x] != pixel) {
        return {};
      }
    }
  }
  return device;
}

// Empty when the two agree, else the first pixel that differs.
std::string Difference(const QImage& product, const QImage& reference) {
  if (product.isNull()) return "a device pixel is not one colour";
  for (int y = 0; y < reference.height(); ++y) {
    if (std::memcmp(product.constScanLine(y), reference.constScanLine(y),
                    static_cast<std::size_t>(reference.bytesPerLine())) == 0) {
      continue;
    }
    for (int x = 0; x < reference.width(); ++x) {
      if (product.pixel(x, y) == reference.pixel(x, y)) continue;
      std::ostringstream out;
      out << "pixel (" << x << "," << y << ") is " << std::hex << PixelAt(product, x, y) << ", the rule says "
          << PixelAt(reference, x, y);
      return out.str();
    }
  }
  return {};
}

// Every end point at most kLongest pixels from the centre along the major
// axis: all eight octants and the axes, lengths 0 (no line) to kLongest.
std::vector<CPoint> EndPoints() {
  std::vector<CPoint> ends;
  for (int n = 0; n <= kLongest; ++n) {
    for (int m = -n; m <= n; ++m) {
      for (const CPoint d : {CPoint{n, m}, CPoint{-n, m}, CPoint{m, n}, CPoint{m, -n}}) {
        ends.push_back({kCentre.x + d.x, kCentre.y + d.y});
      }
    }
  }
  return ends;
}

class LineRule : public ::testing::TestWithParam<RasterCase> {};

TEST_P(LineRule, EveryDirectionAndLengthSetsThePixelsOfTheRule) {
  const RasterCase& c = GetParam();
  const QRect whole(0, 0, kSide, kSide);
  const QRect clip = c.clip.isEmpty() ? whole : c.clip;
  int failures = 0;
  for (const CPoint to : EndPoints()) {
    QImage reference = MakeImage(kSide, kSide, kBack);
    ReferenceLine(reference, kCentre, to, c.style, c.bkMode, clip);
    const std::string diff = Difference(ProductLine(c, kCentre, to), reference);
    if (diff.empty()) continue;
    ADD_FAILURE() << "line (" << kCentre.x << "," << kCentre.y << ") to (" << to.x << "," << to.y << "): " << diff;
    if (++failures == 10) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRule,
    ::testing::Values(RasterCase{"solid", PS_SOLID, OPAQUE, {}, 1}, RasterCase{"dotted", PS_DOT, TRANSPARENT, {}, 1},
                      RasterCase{"dotted_gaps_filled", PS_DOT, OPAQUE, {}, 1},
                      // The clip cuts lines across their middle, keeping their pattern.
                      RasterCase{"solid_clipped_around_start", PS_SOLID, OPAQUE, {30, 35, 25, 15}, 1},
                      RasterCase{"dotted_clipped_around_start", PS_DOT, OPAQUE, {30, 35, 25, 15}, 1},
                      RasterCase{"solid_clipped_away_from_start", PS_SOLID, OPAQUE, {46, 5, 30, 33}, 1},
                      RasterCase{"dotted_clipped_away_from_start", PS_DOT, TRANSPARENT, {5, 50, 33, 30}, 1},
                      RasterCase{"solid_pixel_ratio_2", PS_SOLID, OPAQUE, {}, 2},
                      RasterCase{"dotted_pixel_ratio_2", PS_DOT, TRANSPARENT, {}, 2}),
    [](const auto& row) { return std::string(row.param.name); });

struct FarLine {
  const char* name;
  CPoint from;
  CPoint to;
};

class FarLineRule : public ::testing::TestWithParam<FarLine> {};

// Ends far outside the image: the visible part is where the whole line
// would put it, pattern included.
TEST_P(FarLineRule, SetsThePixelsOfTheWholeLine) {
  const FarLine& f = GetParam();
  const QRect whole(0, 0, kSide, kSide);
  for (const int style : {PS_SOLID, PS_DOT}) {
    QImage reference = MakeImage(kSide, kSide, kBack);
    ReferenceLine(reference, f.from, f.to, style, OPAQUE, whole);
    ASSERT_NE(reference, MakeImage(kSide, kSide, kBack)) << "the line misses the image";
    const std::string diff = Difference(ProductLine({f.name, style, OPAQUE, {}, 1}, f.from, f.to), reference);
    EXPECT_EQ(diff, "") << "style " << style;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FarLineRule,
    ::testing::Values(FarLine{"shallow_from_far_left", {-1'000'000'007, -300'000'001}, {1'000'000'009, 300'000'077}},
                      FarLine{"shallow_from_far_right", {INT_MAX, 40}, {INT_MIN, 20}},
                      FarLine{"steep_from_far_below", {30, INT_MAX}, {50, INT_MIN}},
                      FarLine{"steep_upwards_through_the_image", {-7, 2'000'000'011}, {61, -1'999'999'999}},
                      FarLine{"diagonal_corner_to_corner", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}},
                      FarLine{"ends_just_outside", {-3, 90}, {90, -1}}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
