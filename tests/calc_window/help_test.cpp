#include <gtest/gtest.h>

#include <QApplication>

#include "framework/qt/command_ids.h"
#include "framework/qt/help_viewer.h"
#include "framework/qt/win_app.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace {

// Every context the program can ask for: each control of the calculator in
// context-help mode, the plot window and the Plotter Settings dialog.
TEST(HelpDocumentTest, HasATopicForEveryContext) {
  const CHelpViewer viewer(QString::fromLatin1(kHelpDocumentUrl));
  const DialogTemplate* main = FindDialogTemplate(IDD_ORVANTIS_DIALOG);
  ASSERT_NE(main, nullptr);
  for (const DialogItem& item : main->items) {
    EXPECT_TRUE(viewer.HasTopic(kControlHelpBase + static_cast<unsigned>(item.id))) << item.id;
  }
  EXPECT_TRUE(viewer.HasTopic(0x20083));
  EXPECT_TRUE(viewer.HasTopic(IDR_PLOTFRAME));
}

}  // namespace
