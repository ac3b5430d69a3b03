#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cmath>
#include <string>

#include "calc_window/plot_commands.h"
#include "controls/frame_button.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "resources/resource_ids.h"
#include "tests/robustness/expected_ratio.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/modal_closer.h"
#include "tests/support/plot_window_fixture.h"

// Run at the device pixel ratio the desktop's scale sets: pictures and lines are
// whole logical pixels, each shown on the device pixels it covers, never
// blurred and never shifted by more than the rounding of its edges.
namespace {

// The widget painted at one device pixel per logical pixel.
QImage LogicalPicture(QWidget& widget) {
  QImage picture(widget.size(), QImage::Format_RGB32);
  picture.setDevicePixelRatio(1.0);
  picture.fill(Qt::magenta);
  widget.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return picture;
}

// Device pixels of `shown` (at `ratio`) within the logical rectangle at
// `origin` that show a colour none of the logical pixels they cover has.
// With a whole ratio each device pixel covers exactly one logical pixel.
struct Mismatch {
  int count = 0;
  std::string first;
};

Mismatch CompareCrisp(const QImage& shown, qreal ratio, QPoint origin, const QImage& logical) {
  Mismatch mismatch;
  const int x0 = static_cast<int>(std::ceil(origin.x() * ratio));
  const int y0 = static_cast<int>(std::ceil(origin.y() * ratio));
  const int x1 = std::min(static_cast<int>(std::floor((origin.x() + logical.width()) * ratio)), shown.width());
  const int y1 = std::min(static_cast<int>(std::floor((origin.y() + logical.height()) * ratio)), shown.height());
  const auto covered = [ratio](int device, int start, int size) {
    const int first = std::max(static_cast<int>(std::floor(device / ratio)) - start, 0);
    const int last = std::min(static_cast<int>(std::ceil((device + 1) / ratio)) - 1 - start, size - 1);
    return std::pair{first, last};
  };
  for (int y = y0; y < y1; ++y) {
    const auto [ly0, ly1] = covered(y, origin.y(), logical.height());
    for (int x = x0; x < x1; ++x) {
      const auto [lx0, lx1] = covered(x, origin.x(), logical.width());
      const QRgb rgb = shown.pixel(x, y) & 0xFFFFFF;
      bool found = false;
      for (int ly = ly0; ly <= ly1 && !found; ++ly) {
        for (int lx = lx0; lx <= lx1 && !found; ++lx) found = (logical.pixel(lx, ly) & 0xFFFFFF) == rgb;
      }
      if (!found && mismatch.count++ == 0) {
        mismatch.first = "device (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                         QColor(rgb).name().toStdString() + ", logical (" + std::to_string(lx0) + ", " +
                         std::to_string(ly0) + ") is " + QColor(logical.pixel(lx0, ly0)).name().toStdString();
      }
    }
  }
  return mismatch;
}

class HiDpi : public CalcFixture {
 protected:
  void SetUp() override {
    CalcFixture::SetUp();
    Start();
    m_ratio = m_pDlg->devicePixelRatioF();
    ASSERT_DOUBLE_EQ(m_ratio, ExpectedRatio()) << "the scale factor did not reach the window";
  }

  // Every picture button, in the dialog's picture and on its own.
  void ExpectButtonsCrisp() {
    const QImage dialog = m_pDlg->grab().toImage();
    ASSERT_DOUBLE_EQ(dialog.devicePixelRatio(), m_ratio);
    const auto buttons = m_pDlg->findChildren<CFrameButton*>();
    ASSERT_FALSE(buttons.isEmpty());
    for (CFrameButton* button : buttons) {
      if (!button->isVisible()) continue;
      const QImage logical = LogicalPicture(*button);
      const QImage own = button->grab().toImage();
      const int id = GetDlgCtrlID(button);
      EXPECT_EQ(own.size(), (QSizeF(button->size()) * m_ratio).toSize()) << "button " << id;
      const Mismatch alone = CompareCrisp(own, m_ratio, QPoint(), logical);
      EXPECT_EQ(alone.count, 0) << "button " << id << ": " << alone.first;
      const Mismatch placed = CompareCrisp(dialog, m_ratio, button->mapTo(m_pDlg, QPoint()), logical);
      EXPECT_EQ(placed.count, 0) << "button " << id << " in the dialog: " << placed.first;
    }
  }

  qreal m_ratio = 1.0;
};

TEST_F(HiDpi, PictureButtonsShowTheirPixelsOnWholeDevicePixels) { ExpectButtonsCrisp(); }

TEST_F(HiDpi, TheFocusRectangleLiesOnTheButtonsPixels) {
  auto* equals = qobject_cast<CFrameButton*>(m_pDlg->GetDlgItem(IDOK));
  ASSERT_NE(equals, nullptr);
  equals->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(equals->hasFocus());
  const QImage unfocusedLogical = [&] {
    m_pDlg->GetDlgItem(IDC_INPUT)->setFocus();
    QImage picture = LogicalPicture(*equals);
    equals->setFocus(Qt::TabFocusReason);
    return picture;
  }();
  const QImage focusedLogical = LogicalPicture(*equals);
  ASSERT_NE(focusedLogical, unfocusedLogical) << "the focus rectangle is drawn";
  const Mismatch mismatch = CompareCrisp(equals->grab().toImage(), m_ratio, QPoint(), focusedLogical);
  EXPECT_EQ(mismatch.count, 0) << mismatch.first;
  ExpectButtonsCrisp();
}

TEST_F(HiDpi, ThePlotImageHasOnePixelPerDevicePixel) {
  const CModalCloser closer;
  Input()->setText(QStringLiteral("y=x*x"));
  m_pDlg->GetPlotCommands()->Plot();
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr && !FindSurface()->GetImage().isNull(); }));
  CPlotSurface& surface = *FindSurface();
  ASSERT_TRUE(WaitFor([&] { return surface.GetImage().size() == (QSizeF(surface.size()) * m_ratio).toSize(); }))
      << "the image never matched the window's device pixels";
  const QImage image = surface.GetImage();
  EXPECT_DOUBLE_EQ(image.devicePixelRatio(), m_ratio);
  const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), image.size());
  int differing = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) differing += (shown.pixel(x, y) ^ image.pixel(x, y)) & 0xFFFFFF ? 1 : 0;
  }
  EXPECT_EQ(differing, 0) << "of " << image.width() * image.height() << " device pixels";
  m_pDlg->GetPlotCommands()->ClosePlotWindow();
}

}  // namespace
