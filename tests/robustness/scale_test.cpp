#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "calc_window/about_box.h"
#include "calc_window/plot_commands.h"
#include "controls/image_button.h"
#include "controls/popup_list_box.h"
#include "framework/qt/dialog_builder.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/resource_ids.h"
#include "tests/robustness/expected_ratio.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/modal_closer.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/popup_choice.h"

// Run once per desktop scale (the environment sets it and
// ORVANTIS_EXPECTED_RATIO): every window keeps its 96-dpi layout and is the
// scale times its 96-dpi size in device pixels, every picture button keeps
// its 96-dpi size, and the plot's lines stay one device pixel wide.
namespace {

// The sizes at 96 dpi in the dialog font (DejaVu Sans 8 pt: 7 x 13 base units).
constexpr QSize kCalculator96{406, 72};
constexpr QSize kAboutBox96{280, 47};
constexpr QSize kPlotSettings96{364, 146};
constexpr QSize kPopup96{63, 91};
// Small enough to fit the offscreen screen (800 x 600 device pixels) at the
// largest scale, 2.5: a stored placement is fitted into the screen.
constexpr QSize kPlotWindow96{300, 220};

// The window's device pixels are its 96-dpi size times the ratio, give or
// take the rounding of each edge.
void ExpectScaled(QWidget& window, QSize size96, const char* name) {
  const QSize shown = window.grab().size();
  const QSizeF expected = QSizeF(size96) * ExpectedRatio();
  EXPECT_NEAR(shown.width(), expected.width(), 2.0) << name;
  EXPECT_NEAR(shown.height(), expected.height(), 2.0) << name;
}

// A picture button keeps the size the picture has at 96 dpi, so the same
// picture fills it whole: 16 or 24 dialog units wide, 16 high.
void ExpectPictureButtons(QWidget& dialog, const char* name) {
  const auto buttons = dialog.findChildren<CImageButton*>();
  ASSERT_FALSE(buttons.isEmpty()) << name;
  for (const CImageButton* button : buttons) {
    const QSize size = button->size();
    EXPECT_TRUE(size == QSize(28, 26) || size == QSize(42, 26))
        << name << " button " << GetDlgCtrlID(button) << " is " << size.width() << " x " << size.height();
  }
}

// Opens the modal dialog the trigger shows and hands it to check from its loop.
template <typename Dialog, typename Check>
void WithModal(const std::function<void()>& trigger, Check check) {
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    seen = true;
    check(*dialog);
    static_cast<QDialog*>(dialog)->reject();
  });
  trigger();
  EXPECT_TRUE(seen);
}

class DesktopScale : public CalcFixture {
 protected:
  void SetUp() override {
    CalcFixture::SetUp();
    Start("[plot]\nx=20\ny=20\nw=" + QByteArray::number(kPlotWindow96.width()) +
          "\nh=" + QByteArray::number(kPlotWindow96.height()) + "\n");
    ASSERT_DOUBLE_EQ(m_pDlg->devicePixelRatioF(), ExpectedRatio()) << "the scale did not reach the window";
  }
};

TEST_F(DesktopScale, TheCalculatorGrowsByTheScale) {
  ExpectScaled(*m_pDlg, kCalculator96, "calculator");
  ExpectPictureButtons(*m_pDlg, "calculator");
}

TEST_F(DesktopScale, TheAboutBoxGrowsByTheScale) {
  CAboutDlg box(0x00FF00, 0x000000);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ExpectScaled(box, kAboutBox96, "About box");
  ExpectPictureButtons(box, "About box");
}

TEST_F(DesktopScale, PlotterSettingsGrowsByTheScale) {
  Input()->setText(QStringLiteral("y=x"));
  WithModal<CPlotSettingsDlg>([this] { m_pDlg->GetPlotCommands()->Plot(); },
                              [](CPlotSettingsDlg& dialog) {
                                ExpectScaled(dialog, kPlotSettings96, "Plotter Settings");
                                ExpectPictureButtons(dialog, "Plotter Settings");
                              });
}

TEST_F(DesktopScale, ThePopupsGrowByTheScale) {
  for (const int opener : {IDC_FUNC, IDC_EDIT, IDC_RADIX}) {
    CPopupListBox* list = OpenList(*m_pDlg, opener);
    ASSERT_NE(list, nullptr) << opener;
    QWidget& popup = *list->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    EXPECT_EQ(popup.grab().devicePixelRatio(), ExpectedRatio());
    EXPECT_NEAR(popup.grab().width(), kPopup96.width() * ExpectedRatio(), 2.0) << opener;
    QTest::keyClick(list, Qt::Key_Escape);
    Pump();
  }
}

// Every maximal run of the colour along the middle row, as lengths.
std::vector<int> RunsInRow(const QImage& image, QRgb rgb, int y) {
  std::vector<int> runs;
  int run = 0;
  for (int x = 0; x <= image.width(); ++x) {
    const bool on = x < image.width() && (image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF);
    if (on) {
      ++run;
    } else if (run > 0) {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

TEST_F(DesktopScale, ThePlotWindowGrowsAndItsLinesStayOneDevicePixelWide) {
  const CModalCloser closer;
  // An upright line: its curve crosses every row once. Two statements are
  // two lines, which only the program area holds.
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT))->setPlainText(QStringLiteral("y=x\nx=0.25"));
  m_pDlg->GetPlotCommands()->Plot();
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr && !FindSurface()->GetImage().isNull(); }));
  CPlotSurface& surface = *FindSurface();
  const qreal ratio = ExpectedRatio();
  ASSERT_TRUE(WaitFor([&] { return surface.GetImage().size() == (QSizeF(surface.size()) * ratio).toSize(); }));
  // The profile keeps the outer size; the platform's frame is not ours.
  const QSize frame = surface.frameGeometry().size() - surface.size();
  ExpectScaled(surface, kPlotWindow96 - frame, "plot window");
  const QImage image = surface.GetImage().convertToFormat(QImage::Format_RGB32);
  const int middle = image.height() / 2;
  const std::vector<int> curve = RunsInRow(image, qRgb(0, 255, 0), middle);
  ASSERT_FALSE(curve.empty()) << "the curve crosses the middle row";
  for (const int width : curve) EXPECT_EQ(width, 1) << "the curve is one device pixel wide";
  m_pDlg->GetPlotCommands()->ClosePlotWindow();
}

}  // namespace
