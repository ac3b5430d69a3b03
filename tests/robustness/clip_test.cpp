#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTranslator>
#include <gtest/gtest.h>
#include <string>

#include "controls/image_button.h"
#include "framework/qt/dialog_builder.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

// Every dialog template, built in each font a Debian desktop may give for
// the dialog font, in English and in German, at the scale the run sets: no
// control's text may be wider (or, wrapped, taller) than the control.
namespace {

constexpr std::array kTemplates{IDD_ABOUTBOX, IDD_ORVANTIS_DIALOG, IDD_POPUP_SORTED, IDD_POPUP_LIST, IDD_PLOT_SETTINGS};
struct CTextCase {
  std::string_view font;
  bool bGerman;
};

constexpr std::array<CTextCase, 6> kCases{{{"DejaVu Sans", false},
                                           {"Liberation Sans", false},
                                           {"Noto Sans", false},
                                           {"DejaVu Sans", true},
                                           {"Liberation Sans", true},
                                           {"Noto Sans", true}}};

QString Shown(const QString& text) { return QString(text).remove(u'&'); }

// The room the text needs beyond what the control gives, in pixels, or 0.
int Overflow(const QWidget& control) {
  if (const auto* check = qobject_cast<const QCheckBox*>(&control)) {
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    const QRect room = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    return check->fontMetrics().horizontalAdvance(Shown(check->text())) - room.width();
  }
  if (const auto* label = qobject_cast<const QLabel*>(&control)) {
    const QFontMetrics metrics(label->font());
    if (!label->wordWrap()) return metrics.horizontalAdvance(Shown(label->text())) - label->contentsRect().width();
    int widest = 0;
    for (const QString& word : Shown(label->text()).split(u' '))
      widest = std::max(widest, metrics.horizontalAdvance(word));
    const int taller = label->heightForWidth(label->width()) - label->height();
    return std::max(widest - label->contentsRect().width(), taller);
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(&control)) {
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    return group->fontMetrics().horizontalAdvance(Shown(group->title())) - label.width() +
           std::max(label.right() - group->width() + 1, 0);
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    return button->sizeHint().width() - button->width();
  }
  return 0;
}

class TextFits : public testing::TestWithParam<CTextCase> {
 protected:
  void SetUp() override {
    if (!GetParam().bGerman) return;
    ASSERT_TRUE(m_german.load(QStringLiteral(":/orvantis/i18n/orvantis_de.qm")));
    QCoreApplication::installTranslator(&m_german);
  }
  void TearDown() override { QCoreApplication::removeTranslator(&m_german); }

  QTranslator m_german;
};

TEST_P(TextFits, EveryControlOfEveryTemplateHoldsItsText) {
  const std::string_view face = GetParam().font;
  const QString family = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
  ASSERT_TRUE(QFontDatabase::families().contains(family)) << family.toStdString() << " is not installed";
  for (const int nID : kTemplates) {
    DialogTemplate tmpl = *FindDialogTemplate(nID);
    tmpl.fontFace = face;
    QDialog dialog;
    const std::vector<QWidget*> controls =
        BuildDialog(dialog, tmpl, [](const DialogItem&, QWidget* parent) { return new CImageButton(0, parent); });
    ASSERT_EQ(QFontInfo(dialog.font()).family(), family);
    for (const QWidget* control : controls) {
      EXPECT_LE(Overflow(*control), 0) << "pixels too many: template " << nID << ", control " << GetDlgCtrlID(control)
                                       << " (" << control->metaObject()->className() << ", "
                                       << control->property("text").toString().toStdString()
                                       << control->property("title").toString().toStdString() << ") in "
                                       << family.toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DialogFonts, TextFits, testing::ValuesIn(kCases), [](const auto& row) {
  const std::string_view face = row.param.font;
  return QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())).remove(u' ').toStdString() +
         (row.param.bGerman ? "German" : "English");
});

}  // namespace
