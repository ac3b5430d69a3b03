/*
 * Drives the calculator's plot commands against a real plot window and checks curve colours, named
 * limits, and how the window closes, saves its place and reopens. The tests fill the input line
 * and call Plot while a helper confirms the settings dialog. They then poll with WaitFor, because
 * the surface and its image appear some time after Plot returns. Tests that close something copy
 * the shared plot handle first, so its state can still be asked for afterwards.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <array>
#include <thread>

#include <gtest/gtest.h>

#include "calc_window/plot_commands.h"
#include "controls/image_button.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "framework/qt/profile.h"
#include "plot_window/frame/plot_thread_handle.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/count_color.h"
#include "tests/support/plot_window_fixture.h"

namespace {

// Presses = in every Plotter Settings dialog that comes up.
class CSettingsAcceptor {
 public:
  // A zero-interval timer also fires inside the dialog's own modal event loop, which is how the
  // click gets in while Plot() is still waiting there. The connection ends with the timer, so
  // nothing is accepted once this object goes out of scope.
  CSettingsAcceptor() {
    QObject::connect(&m_timer, &QTimer::timeout, [] {
      if (auto* dlg = qobject_cast<CPlotSettingsDlg*>(QApplication::activeModalWidget())) {
        qobject_cast<QAbstractButton*>(FindDlgItem(*dlg, IDOK))->click();
      }
    });
    m_timer.start(0);
  }

 private:
  QTimer m_timer;
};

class PlotCommandsTest : public CalcFixture {
 protected:
  CPlotCommands& Commands() { return *m_pDlg->GetPlotCommands(); }
  // Needs a live CSettingsAcceptor, or the settings dialog stays open. Different k give parallel
  // lines, so the curves of one window never cross.
  void PlotLine(int k) {
    Input()->setText(QStringLiteral("y=x+%1").arg(k));
    Commands().Plot();
  }
  // Starts, plots a line and moves its window; the window's rectangle, frame included.
  QRect PlotAndMove(const QRect& geometry) {
    Start();
    const CSettingsAcceptor acceptor;
    PlotLine(1);
    // EXPECT and not ASSERT, because a function with a return value cannot use ASSERT. The null
    // check below therefore stops by hand and returns an empty rectangle.
    EXPECT_TRUE(WaitFor([] { return FindSurface() != nullptr && !FindSurface()->GetImage().isNull(); }));
    if (FindSurface() == nullptr) return {};
    FindSurface()->setGeometry(geometry);
    return FindSurface()->frameGeometry();
  }
};

TEST_F(PlotCommandsTest, SevenCurvesTakeTheSixColoursInTurn) {
  Start();
  const CSettingsAcceptor acceptor;
  // Six colours, then the first again: curve 6 is back at green.
  constexpr std::array<QRgb, 7> kExpected{qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255),
                                          qRgb(0, 0, 255), qRgb(255, 0, 0),   qRgb(0, 255, 0)};
  int greenBefore = 0;
  for (int k = 0; k < 7; ++k) {
    PlotLine(k);
    ASSERT_TRUE(Commands().HasPlotWindow());
    const QRgb color = kExpected[static_cast<std::size_t>(k)];
    // Green is already on the image when the seventh curve comes, so finding it would prove
    // nothing. That curve has to add green pixels to the count taken after the sixth.
    const int least = k == 6 ? greenBefore + 1 : 1;
    ASSERT_TRUE(WaitFor([&] {
      return FindSurface() != nullptr && CountColor(FindSurface()->GetImage(), color) >= least;
    })) << "curve "
        << k;
    if (k == 5) greenBefore = CountColor(FindSurface()->GetImage(), kExpected[0]);
  }
  Commands().OnMenuCommand(PlotMenuCommand::ClosePlot);
  ASSERT_TRUE(WaitFor([this] { return !Commands().HasPlotWindow(); }));
  // A new window starts again at green.
  PlotLine(0);
  ASSERT_TRUE(
      WaitFor([] { return FindSurface() != nullptr && CountColor(FindSurface()->GetImage(), qRgb(0, 255, 0)) > 0; }));
  // Seven curves were drawn before, so a colour index carried over would give yellow here (7 mod 6
  // = 1).
  EXPECT_EQ(CountColor(FindSurface()->GetImage(), qRgb(255, 255, 0)), 0);
}

TEST_F(PlotCommandsTest, LimitsGivenAsNamesAreTheVariablesAfterARun) {
  Start();
  Commands().m_plotSettings.m_strLower = QStringLiteral("lo");
  Commands().m_plotSettings.m_strUpper = QStringLiteral("hi");
  const CSettingsAcceptor acceptor;
  // Neither limit has a value until this line runs: lo becomes -3 and hi becomes -3+5 = 2. Both
  // are checked straight after Plot(), without waiting.
  Input()->setText(QStringLiteral("hi=(lo=-3)+5"));
  Commands().Plot();
  EXPECT_EQ(Commands().m_plotSettings.m_dLower, -3);
  EXPECT_EQ(Commands().m_plotSettings.m_dUpper, 2);
}

TEST_F(PlotCommandsTest, ClosingTheCalculatorClosesThePlotWindowFirst) {
  const QRect window = PlotAndMove(QRect(40, 50, 300, 200));
  const std::shared_ptr<CPlotThreadHandle> handle = Commands().GetPlotHandle();
  Close();
  // No WaitFor here: the plot must have ended by the time Close() returns.
  EXPECT_TRUE(handle->IsFinished());
  const CProfile profile(CProfile::DefaultPath());
  // A missing entry reads as -1, which does not match even an empty rectangle, whose x and width
  // are 0.
  EXPECT_EQ(profile.GetInt("plot", "x", -1), window.x());
  EXPECT_EQ(profile.GetInt("plot", "w", -1), window.width());
}

// A session manager may end the program without closing its windows.
TEST_F(PlotCommandsTest, ASessionSaveWritesThePlotPlacementWhileTheWindowStaysOpen) {
  const QRect window = PlotAndMove(QRect(70, 80, 330, 210));
  ASSERT_FALSE(window.isEmpty());
  const std::shared_ptr<CPlotThreadHandle> handle = Commands().GetPlotHandle();
  m_pDlg->SaveSession();
  // Opens the profile anew on each poll, so a write made between two polls is seen.
  const auto saved = [] {
    const CProfile profile(CProfile::DefaultPath());
    return QRect(profile.GetInt("plot", "x", -1), profile.GetInt("plot", "y", -1), profile.GetInt("plot", "w", -1),
                 profile.GetInt("plot", "h", -1));
  };
  ASSERT_TRUE(WaitFor([&] { return saved() == window; })) << "saved " << saved().x() << "," << saved().y();
  EXPECT_FALSE(handle->IsClosing());
  EXPECT_EQ(Commands().GetPlotHandle(), handle);
  ASSERT_NE(FindSurface(), nullptr);
  EXPECT_TRUE(FindSurface()->isVisible());
  EXPECT_EQ(FindSurface()->frameGeometry(), window);
  Commands().ClosePlotWindow();
}

// Destroyed without the user's close (as a test or a failed start does), the
// calculator still waits for the plot window first, while its controls stand:
// events that wait delivers may reach them.
TEST_F(PlotCommandsTest, DestroyingTheCalculatorClosesThePlotWhileItsControlsStand) {
  Start();
  const CSettingsAcceptor acceptor;
  PlotLine(1);
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr && !FindSurface()->GetImage().isNull(); }));
  const std::shared_ptr<CPlotThreadHandle> handle = Commands().GetPlotHandle();
  CImageButton* radix = Button(IDC_RADIX);
  bool clicked = false;
  // With the button as context, Qt drops this call if the button is destroyed first. A true flag
  // therefore shows that the controls outlived the wait.
  QTimer::singleShot(0, radix, [radix, &clicked] {
    radix->click();
    clicked = true;
  });
  m_pDlg->DestroyWindow();
  // Sends only deferred deletions, so the queued click cannot run here; it must have run inside
  // DestroyWindow().
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m_pDlg.isNull());
  EXPECT_TRUE(handle->IsFinished());
  EXPECT_TRUE(clicked);
}

// The user closed the plot window, and G came before the window's end
// reached the calculator: the curve opens a new window.
TEST_F(PlotCommandsTest, APlotWhileTheWindowClosesOpensTheNextWindow) {
  Start();
  const CSettingsAcceptor acceptor;
  PlotLine(1);
  PlotLine(2);
  const std::shared_ptr<CPlotThreadHandle> first = Commands().GetPlotHandle();
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr; }));
  // The loop below yields without handling events, so the calculator has not yet processed the
  // window's end when the third line is plotted.
  FindSurface()->close();
  while (!first->IsClosing()) std::this_thread::yield();
  PlotLine(3);
  EXPECT_TRUE(first->IsFinished());
  ASSERT_TRUE(Commands().HasPlotWindow());
  EXPECT_NE(Commands().GetPlotHandle(), first);
  // The third line is the first curve of its window and takes green, not the cyan of a third
  // curve.
  EXPECT_EQ(Commands().GetPlotColorIndex(), 0U);
  ASSERT_TRUE(
      WaitFor([] { return FindSurface() != nullptr && CountColor(FindSurface()->GetImage(), qRgb(0, 255, 0)) > 0; }));
  Commands().ClosePlotWindow();
}

}  // namespace
