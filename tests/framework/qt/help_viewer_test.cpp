/*
 * Checks that the help window turns a context number into an anchor and scrolls to it, with the
 * contents as the fallback. Positions are compared through the browser's vertical scroll bar.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

#include "framework/qt/help_viewer.h"
#include "framework/qt/win_app.h"

namespace {

TEST(HelpViewerTest, AnchorsNameTheContextInHex) {
  EXPECT_EQ(CHelpViewer::AnchorOf(0x503E8), QStringLiteral("ctx-503E8"));
  // Upper-case hex without padding: 229 = 14 * 16 + 5, hence E5.
  EXPECT_EQ(CHelpViewer::AnchorOf(229), QStringLiteral("ctx-E5"));
}

TEST(HelpViewerTest, KnownContextScrollsToItsTopic) {
  CHelpViewer viewer(QString::fromLatin1(kHelpDocumentUrl));
  ASSERT_FALSE(viewer.Browser().document()->isEmpty()) << "the help document is compiled in";
  ASSERT_TRUE(viewer.HasTopic(0x20083));
  viewer.ShowContext(0x20083);
  EXPECT_TRUE(viewer.isVisible());
  EXPECT_GT(viewer.Browser().verticalScrollBar()->value(), 0);
}

TEST(HelpViewerTest, UnknownContextShowsTheContents) {
  CHelpViewer viewer(QString::fromLatin1(kHelpDocumentUrl));
  viewer.ShowContents();
  const int contents = viewer.Browser().verticalScrollBar()->value();
  viewer.ShowContext(0x20083);
  // The view must first have left the contents, or the return to them below would prove nothing.
  ASSERT_NE(viewer.Browser().verticalScrollBar()->value(), contents);
  EXPECT_FALSE(viewer.HasTopic(0x12345));
  viewer.ShowContext(0x12345);
  EXPECT_EQ(viewer.Browser().verticalScrollBar()->value(), contents);
}

TEST(HelpViewerTest, EscapePutsItAway) {
  CHelpViewer viewer(QString::fromLatin1(kHelpDocumentUrl));
  viewer.ShowContents();
  // The key goes to the browser inside the viewer, so Escape has to work from the child widget
  // too.
  QTest::keyClick(&viewer.Browser(), Qt::Key_Escape);
  EXPECT_FALSE(viewer.isVisible());
}

}  // namespace
