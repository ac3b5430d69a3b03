#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <string>

#include "calc_window/about_box.h"
#include "calc_window/plot_commands.h"
#include "controls/popup_list_box.h"
#include "framework/qt/dialog_builder.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/popup_choice.h"

// The windows follow the style and palette the desktop sets; with none set
// they wear the design's grey. The edit fields keep the profile's colours.
namespace {

QPalette DarkPalette() {
  QPalette pal(QColor(0x35, 0x35, 0x35), QColor(0x2A, 0x2A, 0x2A));
  pal.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
  pal.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
  pal.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
  return pal;
}

QPalette HighContrastPalette() {
  QPalette pal{QColor(Qt::black), QColor(Qt::black)};
  pal.setColor(QPalette::WindowText, Qt::white);
  pal.setColor(QPalette::Text, Qt::white);
  pal.setColor(QPalette::ButtonText, Qt::yellow);
  pal.setColor(QPalette::Highlight, Qt::cyan);
  return pal;
}

struct Look {
  QColor window;
  QColor text;
};

// The window's background as painted (its bottom right corner, where the
// templates put no control) and the text colour of every label, check box
// and group box in it.
void ExpectLook(QWidget& window, const Look& look, const char* name) {
  const QImage picture = window.grab().toImage();
  EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2), look.window) << name;
  EXPECT_EQ(window.palette().color(QPalette::Window), look.window) << name;
  for (const QWidget* child : window.findChildren<QWidget*>()) {
    if (qobject_cast<const QLabel*>(child) || qobject_cast<const QCheckBox*>(child) ||
        qobject_cast<const QGroupBox*>(child)) {
      EXPECT_EQ(child->palette().color(child->foregroundRole()), look.text) << name << ": " << GetDlgCtrlID(child);
    }
  }
}

// The profile's edit colours (green on black unless set), whatever the palette.
void ExpectProfileColours(const QWidget& edit, const char* name) {
  EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0, 0, 0)) << name;
  EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0, 255, 0)) << name;
}

class Theme : public CalcFixture, public testing::WithParamInterface<std::function<QPalette()>> {
 protected:
  void SetUp() override {
    m_palSaved = QApplication::palette();
    if (GetParam()) QApplication::setPalette(GetParam()());
    CalcFixture::SetUp();
    Start();
  }
  void TearDown() override {
    CalcFixture::TearDown();
    QApplication::setPalette(m_palSaved);
  }
  [[nodiscard]] Look Expected() const {
    if (!GetParam()) return {QColor(192, 192, 192), QColor(0, 0, 0)};
    const QPalette pal = GetParam()();
    return {pal.color(QPalette::Window), pal.color(QPalette::WindowText)};
  }
  QPalette m_palSaved;
};

TEST_P(Theme, EveryWindowTakesItsBackgroundAndTextFromThePalette) {
  ExpectLook(*m_pDlg, Expected(), "calculator");
  for (const int id : {IDC_INPUT, IDC_RESULT, IDC_PROGRAM_TEXT})
    ExpectProfileColours(*m_pDlg->GetDlgItem(id), "calculator edit");

  CAboutDlg box(0x00FF00, 0x000000);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  ExpectLook(box, Expected(), "About box");
  ExpectProfileColours(*box.GetTextEdit(), "About box text");

  CPopupListBox* list = OpenList(*m_pDlg, IDC_FUNC);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->window()->palette().color(QPalette::Window), Expected().window) << "popup";
  QTest::keyClick(list, Qt::Key_Escape);
  Pump();

  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* settings = qobject_cast<CPlotSettingsDlg*>(QApplication::activeModalWidget());
    if (settings == nullptr) return;
    seen = true;
    ExpectLook(*settings, Expected(), "Plotter Settings");
    for (const int id : {IDC_RUN_PARAM, IDC_LOWER_LIMIT, IDC_UPPER_LIMIT, IDC_ABSCISSA, IDC_ORDINATE}) {
      ExpectProfileColours(*FindDlgItem(*settings, id), "Plotter Settings edit");
    }
    static_cast<QDialog*>(settings)->reject();
  });
  Input()->setText(QStringLiteral("y=x"));
  m_pDlg->GetPlotCommands()->Plot();
  EXPECT_TRUE(seen);
}

constexpr std::array<const char*, 3> kPaletteNames{"NoneSet", "Dark", "HighContrast"};

INSTANTIATE_TEST_SUITE_P(Palettes, Theme,
                         testing::Values(std::function<QPalette()>(), std::function<QPalette()>(DarkPalette),
                                         std::function<QPalette()>(HighContrastPalette)),
                         [](const auto& row) { return std::string(kPaletteNames.at(row.index)); });

TEST_F(CalcFixture, TheStyleIsTheDesktopsOrFusion) {
  Start();
  const QString wanted = qEnvironmentVariable("QT_STYLE_OVERRIDE", QStringLiteral("fusion"));
  EXPECT_EQ(QApplication::style()->name().toLower(), wanted.toLower());
}

}  // namespace
