#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTranslator>
#include <set>

#include "calc_window/popup_commands.h"
#include "controls/popup_list_box.h"
#include "framework/qt/desktop_scale.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/popup_choice.h"
#include "tests/support/row_name.h"

// A popup item does what its command says, whatever its text: here a
// translation gives every item of the E popup the same text.
namespace {

const QString kSameText = QStringLiteral("Befehl");

class CSameTextTranslator : public QTranslator {
 public:
  [[nodiscard]] bool isEmpty() const override { return false; }
  [[nodiscard]] QString translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                                  int /*n*/) const override {
    static const std::set<QString> items{"Copy Res", "Undo", "Cut", "Copy", "Paste"};
    if (QLatin1String(context) != QLatin1String("CStringTable")) return {};
    return items.contains(QString::fromUtf8(sourceText)) ? kSameText : QString();
  }
};

struct CommandRow {
  const char* name;
  EditCommand id;
  const char* input;      // afterwards, from "12+34" with "34" selected
  const char* clipboard;  // afterwards, from "9"; null: the result box's text
};

class PopupIdsTest : public CalcFixture, public testing::WithParamInterface<CommandRow> {};

TEST_P(PopupIdsTest, TheItemActsByItsCommandNotItsText) {
  const CommandRow& row = GetParam();
  Start();
  QGuiApplication::clipboard()->setText(QStringLiteral("9"));
  QTest::keyClicks(Input(), "12+34");
  Input()->setSelection(3, 2);
  const QString result = Result()->text();
  CPopupListBox* list = OpenList(*m_pDlg, IDC_EDIT);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(ItemsOf(*list), QStringList(static_cast<qsizetype>(kEditItems.size()), kSameText));
  const auto position = std::ranges::find(kEditItems, row.id, &CEditItem::m_id) - kEditItems.begin();
  list->setCurrentRow(static_cast<int>(position));
  QTest::keyClick(list, Qt::Key_Return);
  Pump();
  EXPECT_EQ(Input()->text(), QString::fromUtf8(row.input));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), row.clipboard ? QString::fromUtf8(row.clipboard) : result);
}

INSTANTIATE_TEST_SUITE_P(Rows, PopupIdsTest,
                         testing::Values(CommandRow{"copy_result", EditCommand::CopyResult, "12+34", nullptr},
                                         CommandRow{"undo", EditCommand::Undo, "", "9"},
                                         CommandRow{"cut", EditCommand::Cut, "12+", "34"},
                                         CommandRow{"copy", EditCommand::Copy, "12+34", "34"},
                                         CommandRow{"paste", EditCommand::Paste, "12+9", "9"}),
                         RowName());

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  FollowDesktopScale();
  QApplication app(argc, argv);
  // Before the first text is loaded: the string table keeps what it loaded.
  CSameTextTranslator translator;
  QCoreApplication::installTranslator(&translator);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
