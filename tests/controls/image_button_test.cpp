#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "controls/image_button.h"
#include "framework/qt/resource_loader.h"
#include "tests/support/row_name.h"

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGray(128, 128, 128);
const QColor kLightGray(192, 192, 192);

// The button as it paints itself at a device pixel ratio.
QImage Render(CImageButton& button, int ratio = 1) {
  QImage image(button.size() * ratio, QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::magenta);
  button.render(&image);
  image.setDevicePixelRatio(1);
  return image;
}

// A part of an image, as a picture of its own.
QImage Part(const QImage& image, int x, int y, int width, int height) {
  return image.copy(x, y, width, height).convertToFormat(QImage::Format_RGB32);
}

QImage Picture(int id, int x, int y, int width, int height) {
  return LoadBitmapImage(id).copy(x, y, width, height).convertToFormat(QImage::Format_RGB32);
}

TEST(ImageButtonTest, RaisedFrameAndBevel) {
  CImageButton button;
  button.resize(40, 30);
  const QImage image = Render(button);
  EXPECT_EQ(image.pixelColor(0, 0), kBlack);
  EXPECT_EQ(image.pixelColor(39, 29), kBlack);
  EXPECT_EQ(image.pixelColor(1, 10), kWhite) << "upper-left side is light when raised";
  EXPECT_EQ(image.pixelColor(10, 1), kWhite);
  EXPECT_EQ(image.pixelColor(38, 10), kGray) << "lower-right side is dark when raised";
  EXPECT_EQ(image.pixelColor(10, 28), kGray);
  EXPECT_EQ(image.pixelColor(38, 1), kLightGray) << "corner squares belong to neither side";
  EXPECT_EQ(image.pixelColor(1, 28), kLightGray);
  EXPECT_EQ(image.pixelColor(3, 3), kLightGray) << "focus gap";
}

TEST(ImageButtonTest, PressedSwapsTheBevelAndKeepsTheFace) {
  CImageButton button;
  button.SetBitmap(133, false);
  button.resize(40, 30);
  const QImage up = Render(button);
  button.setDown(true);
  const QImage down = Render(button);
  EXPECT_EQ(down.pixelColor(1, 10), kGray);
  EXPECT_EQ(down.pixelColor(38, 10), kWhite);
  EXPECT_EQ(Part(down, 5, 5, 30, 20), Part(up, 5, 5, 30, 20)) << "the face does not move";
}

TEST(ImageButtonTest, SmallBitmapIsCentredWithALightGrayMargin) {
  CImageButton button;
  ASSERT_TRUE(button.SetBitmap(133, false));
  button.resize(40, 30);  // face 30 x 20: dx 12, dy 3
  const QImage image = Render(button);
  EXPECT_EQ(image.pixelColor(5, 5), kLightGray);
  EXPECT_EQ(image.pixelColor(10, 12), kLightGray) << "margin frame is 6 wide";
  EXPECT_EQ(image.pixelColor(11, 6), kBlack) << "picture box 18 x 17 at 6, 1 in the face";
  EXPECT_EQ(image.pixelColor(28, 22), kBlack);
  EXPECT_EQ(Part(image, 12, 7, 16, 15), Picture(133, 0, 0, 16, 15));
}

TEST(ImageButtonTest, LargeBitmapShowsItsMiddle) {
  CImageButton button;
  ASSERT_TRUE(button.SetBitmap(137, false));
  button.resize(30, 30);  // face 20 x 20: dx -14, dy 3
  const QImage image = Render(button);
  EXPECT_EQ(image.pixelColor(5, 6), kBlack) << "box outline spans the face width";
  EXPECT_EQ(image.pixelColor(24, 6), kBlack);
  EXPECT_EQ(Part(image, 6, 7, 18, 15), Picture(137, 7, 0, 18, 15));
}

TEST(ImageButtonTest, FocusRectangleComesAndGoes) {
  CImageButton button;
  button.setFocusPolicy(Qt::StrongFocus);
  button.resize(40, 30);
  button.show();
  button.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
  button.setFocus();
  ASSERT_TRUE(button.hasFocus());
  const QImage focused = Render(button);
  // Inverted light gray, every other pixel, 4 pixels in.
  EXPECT_EQ(focused.pixelColor(4, 4), QColor(63, 63, 63));
  EXPECT_EQ(focused.pixelColor(5, 4), kLightGray);
  EXPECT_EQ(Render(button), focused) << "a full redraw keeps it once";
  button.clearFocus();
  EXPECT_EQ(Render(button).pixelColor(4, 4), kLightGray);
  button.hide();
}

struct DisabledRow {
  const char* name;
  int disabledBitmap;  // 0: none
  QColor outline;
  int pictureID;  // what the box shows
};

class DisabledButtonTest : public testing::TestWithParam<DisabledRow> {};

TEST_P(DisabledButtonTest, DrawsTheRightPicture) {
  CImageButton button;
  ASSERT_TRUE(button.SetBitmap(144, false));
  if (GetParam().disabledBitmap != 0) {
    ASSERT_TRUE(button.SetDisabledBitmap(GetParam().disabledBitmap, false));
  }
  button.setEnabled(false);
  button.resize(28, 27);  // face 18 x 17: no slack
  const QImage image = Render(button);
  EXPECT_EQ(image.pixelColor(5, 5), GetParam().outline);
  EXPECT_EQ(Part(image, 6, 6, 16, 15), Picture(GetParam().pictureID, 0, 0, 16, 15));
}

INSTANTIATE_TEST_SUITE_P(Rows, DisabledButtonTest,
                         testing::Values(DisabledRow{"with_disabled_bitmap", 148, kGray, 148},
                                         DisabledRow{"without_disabled_bitmap", 0, kGray, 144}),
                         RowName());

struct EmptyFaceRow {
  const char* name;
  bool enabled;
  QColor outline;
  QColor fill;
};

class EmptyFaceTest : public testing::TestWithParam<EmptyFaceRow> {};

TEST_P(EmptyFaceTest, IsAPlainBox) {
  CImageButton button;
  button.setEnabled(GetParam().enabled);
  button.resize(30, 30);
  const QImage image = Render(button);
  EXPECT_EQ(image.pixelColor(5, 5), GetParam().outline);
  EXPECT_EQ(image.pixelColor(24, 24), GetParam().outline);
  EXPECT_EQ(image.pixelColor(15, 15), GetParam().fill);
}

INSTANTIATE_TEST_SUITE_P(Rows, EmptyFaceTest,
                         testing::Values(EmptyFaceRow{"enabled", true, kBlack, kWhite},
                                         EmptyFaceRow{"disabled", false, kGray, kLightGray}),
                         RowName());

TEST(ImageButtonTest, FailedLoadLeavesAnEmptyFaceAndKeepsTheSize) {
  CImageButton button;
  ASSERT_TRUE(button.SetBitmap(135, false));
  const QSize hint = button.sizeHint();
  EXPECT_FALSE(button.SetBitmap(999, false));
  EXPECT_EQ(button.GetBitmapID(), 0);
  EXPECT_EQ(button.sizeHint(), hint);
  button.resize(30, 30);
  EXPECT_EQ(Render(button).pixelColor(15, 15), kWhite);
}

TEST(ImageButtonTest, DoubleScaleIsCrisp) {
  CImageButton button;
  ASSERT_TRUE(button.SetBitmap(133, false));
  button.setDown(true);
  button.resize(26, 25);
  const QImage one = Render(button, 1);
  const QImage two = Render(button, 2);
  ASSERT_EQ(two.size(), one.size() * 2);
  for (int y = 0; y < two.height(); ++y) {
    for (int x = 0; x < two.width(); ++x) {
      ASSERT_EQ(two.pixel(x, y), one.pixel(x / 2, y / 2)) << x << "," << y;
    }
  }
}

// What the window system shows: the button painted inside its window, at
// the screen's pixel ratio, reaches its far corner.
TEST(ImageButtonTest, ScreenPaintingFillsTheButtonAtTheScreensRatio) {
  QWidget window;
  window.resize(40, 30);
  auto* button = new CImageButton(0, &window);
  ASSERT_TRUE(button->SetBitmap(137, false));
  button->setGeometry(5, 2, 30, 26);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto ratio = static_cast<int>(window.devicePixelRatio());
  const QImage shown = window.grab().toImage();
  ASSERT_EQ(shown.size(), window.size() * ratio);
  EXPECT_EQ(shown.pixelColor(34 * ratio, 27 * ratio), kBlack) << "frame, bottom right";
  EXPECT_EQ(shown.pixelColor(33 * ratio, 20 * ratio), kGray) << "lower-right bevel";
  EXPECT_EQ(shown.pixelColor(6 * ratio, 3 * ratio), kWhite) << "upper-left bevel";
}

}  // namespace
