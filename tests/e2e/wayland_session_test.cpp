#include <QGuiApplication>
#include <QTest>

#include "calc_window/plot_commands.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/modal_closer.h"
#include "tests/support/plot_window_fixture.h"

// Run by wayland_e2e.sh inside a headless Weston, on Qt's Wayland platform:
// the calculator evaluates, and a plot window opens, shows its curve and
// closes. Nothing here waits for keyboard focus, which a compositor without
// a seat never gives.
namespace {

class WaylandSession : public CalcFixture {};

TEST_F(WaylandSession, EvaluatesAndOpensAndClosesAPlotWindow) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
  m_pApp = std::make_unique<COrvantisApp>();
  ASSERT_TRUE(m_pApp->InitInstance());
  m_pDlg = qobject_cast<COrvantisDlg*>(m_pApp->GetMainWnd());
  ASSERT_NE(m_pDlg, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pDlg));

  Evaluate(QStringLiteral("1.5*(2+3)"));
  EXPECT_EQ(Result()->text(), QStringLiteral("7.5"));

  const CModalCloser closer;
  Input()->setText(QStringLiteral("y=x*x"));
  m_pDlg->GetPlotCommands()->Plot();
  ASSERT_TRUE(WaitFor(
      [] { return FindSurface() != nullptr && FindSurface()->isVisible() && !FindSurface()->GetImage().isNull(); }));
  EXPECT_TRUE(QTest::qWaitForWindowExposed(FindSurface()));
  m_pDlg->GetPlotCommands()->ClosePlotWindow();
  EXPECT_TRUE(WaitFor([] { return FindSurface() == nullptr; })) << "the plot window stays";
}

}  // namespace
