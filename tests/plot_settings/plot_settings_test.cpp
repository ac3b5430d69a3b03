/*
 * Drives the plot settings dialog through its real controls and checks the members, result and
 * curve settings it leaves behind. A test fills the dialog's members, hands a script to
 * CDialogRun::Run, and compares once the modal loop has ended. Run queues the script before it
 * enters that loop, reads and closes message boxes meanwhile, and cancels a dialog the script has
 * left open. What the controls show is therefore read inside the script, while the members and the
 * result are checked after it. Two table-driven tests cover the typed limits and the keys.
 */
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/resource_ids.h"
#include "tests/support/comma_locale.h"
#include "tests/support/row_name.h"

namespace {

// nID must name a line edit of the dialog: a cast to the wrong type gives null, which is
// dereferenced here.
QLineEdit& Edit(CPlotSettingsDlg& dlg, int nID) { return *qobject_cast<QLineEdit*>(FindDlgItem(dlg, nID)); }
QCheckBox& Check(CPlotSettingsDlg& dlg, int nID) { return *qobject_cast<QCheckBox*>(FindDlgItem(dlg, nID)); }
QWidget& Item(CPlotSettingsDlg& dlg, int nID) { return *FindDlgItem(dlg, nID); }
// The cast to the common button base lets one helper press push buttons and toggle check boxes. As
// with a user's click, nothing happens on a disabled button.
void Click(CPlotSettingsDlg& dlg, int nID) { qobject_cast<QAbstractButton*>(FindDlgItem(dlg, nID))->click(); }

// Runs the dialog modally; the script works it once it is open, and every
// message box that comes up is read and closed.
struct CDialogRun {
  // DoModal blocks until the dialog closes, so both timers are set up before it and fire from the
  // event loop it runs.
  int Run(CPlotSettingsDlg& dlg, const std::function<void(CPlotSettingsDlg&)>& script) {
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [this] {
      // The settings dialog is itself a modal widget, so the cast is what tells a message box from
      // it.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messages.push_back(box->text().toStdString());
        // Accepting hides the box, so the next tick no longer finds it and its text is recorded
        // once. A box that blocks in its own loop would otherwise hold up the script's click for
        // good.
        box->accept();
      }
    });
    // A zero interval fires whenever the event loop is idle, also in a loop nested inside the
    // script's click.
    watcher.start(0);
    QTimer::singleShot(0, &dlg, [&] {
      script(dlg);
      // A refused OK leaves the dialog open: it ends cancelled then.
      if (dlg.isVisible()) Click(dlg, IDCANCEL);
    });
    return dlg.DoModal();
  }
  // Grows over several runs of the same object, as Run does not clear it.
  std::vector<std::string> messages;
};

// The settings as the calculator first opens the dialog.
void CalculatorDefaults(CPlotSettingsDlg& dlg) {
  // The running parameter and the abscissa share the name x, so the dialog opens with the abscissa
  // bound; the key rows below count on that.
  dlg.m_strRunParam = QStringLiteral("x");
  dlg.m_strAbscissa = QStringLiteral("x");
  dlg.m_strOrdinate = QStringLiteral("y");
  dlg.m_dLower = -1;
  dlg.m_dUpper = 1;
}

// Sets no member before the run, so the values come from the constructor alone and must pass
// validation as they are.
TEST(PlotSettings, ConstructorValuesBindTheAbscissaAndAreAccepted) {
  CPlotSettingsDlg dlg;
  CDialogRun run;
  bool checked = false;
  bool abscissaEnabled = true;
  QString lower;
  const int result = run.Run(dlg, [&](CPlotSettingsDlg& d) {
    checked = Check(d, IDC_ABSCISSA_RUN).isChecked();
    // The or makes this false only if the field and its label are both disabled.
    abscissaEnabled = Edit(d, IDC_ABSCISSA).isEnabled() || Item(d, IDC_ABSCISSA_LABEL).isEnabled();
    lower = Edit(d, IDC_LOWER_LIMIT).text();
    Click(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(checked);
  EXPECT_FALSE(abscissaEnabled);
  EXPECT_EQ(lower, QStringLiteral("0"));
  EXPECT_TRUE(run.messages.empty());
}

// Carries typed limits and a click on the polar check through OK into GetCurveSettings. The pen is
// left alone and must come out with width 1 and style 0.
TEST(PlotSettings, TheAcceptedFieldsAreTheCurvesSettings) {
  CPlotSettingsDlg dlg;
  dlg.m_strRunParam = QStringLiteral("t");
  // A letter outside ASCII shows the encoding: U+00E4 goes in as one UTF-16 unit and must come out
  // as the two UTF-8 bytes C3 A4.
  dlg.m_strAbscissa = QStringLiteral("r\u00e4");
  dlg.m_strOrdinate = QStringLiteral("y");
  CDialogRun run;
  run.Run(dlg, [&](CPlotSettingsDlg& d) {
    Edit(d, IDC_LOWER_LIMIT).setText(QStringLiteral("-2.5"));
    Edit(d, IDC_UPPER_LIMIT).setText(QStringLiteral("4"));
    Click(d, IDC_POLAR);
    Click(d, IDOK);
  });
  const CCurveSettings settings = dlg.GetCurveSettings();
  EXPECT_EQ(settings.m_strRunParam, "t");
  EXPECT_EQ(settings.m_strAbscissa, "r\xc3\xa4");
  EXPECT_EQ(settings.m_strOrdinate, "y");
  EXPECT_EQ(settings.m_dLower, -2.5);
  EXPECT_EQ(settings.m_dUpper, 4.0);
  EXPECT_TRUE(settings.m_bPolar);
  EXPECT_EQ(settings.m_nPenWidth, 1);
  EXPECT_EQ(settings.m_nPenStyle, 0);
}

// One pair of typed limits and what becomes of it. A limit is either a number, which leaves its
// string empty, or a name, which leaves its number 0: "a" gives 0 and "a", "3" gives 3 and "".
struct LimitRow {
  const char* name;
  const char* lower;
  const char* upper;
  // IDCANCEL stands for a refused entry, since Run cancels the dialog that a refused OK leaves
  // open.
  int result;
  double dLower;
  const char* strLower;
  double dUpper;
  const char* strUpper;
  const char* message;  // empty: none
};

class PlotSettingsLimits : public testing::TestWithParam<LimitRow> {};

TEST_P(PlotSettingsLimits, ExchangeAndValidation) {
  const LimitRow& row = GetParam();
  CPlotSettingsDlg dlg;
  CalculatorDefaults(dlg);
  CDialogRun run;
  const int result = run.Run(dlg, [&](CPlotSettingsDlg& d) {
    Edit(d, IDC_LOWER_LIMIT).setText(QString::fromUtf8(row.lower));
    Edit(d, IDC_UPPER_LIMIT).setText(QString::fromUtf8(row.upper));
    Click(d, IDOK);
  });
  EXPECT_EQ(result, row.result);
  // Stops the test on a wrong count. A refused row expects exactly one message, so a second
  // complaint about the same entry would fail too.
  ASSERT_EQ(run.messages.size(), std::string(row.message).empty() ? 0U : 1U);
  if (!run.messages.empty()) {
    EXPECT_EQ(run.messages.front(), row.message);
  }
  // After a refusal the members are not compared; the zeros and empty strings in those rows are
  // mere fillers.
  if (row.result != IDOK) return;
  EXPECT_EQ(dlg.m_dLower, row.dLower);
  EXPECT_EQ(dlg.m_strLower.toStdString(), row.strLower);
  EXPECT_EQ(dlg.m_dUpper, row.dUpper);
  EXPECT_EQ(dlg.m_strUpper.toStdString(), row.strUpper);
}

// The rows pin down the edges. Equal limits pass, but 5 and 1 do not, and the order is not checked
// once a name is involved. 31 characters are accepted and 32 refused. Reading stops at the first
// character that does not fit: "2abc" is 2, " +1.5e1x" is 15, and "0x10" is 0 with "x10" dropped.
// "nancy" and "info" must stay names although strtod would read their beginnings as nan and inf.
// The message gives numbers with 15 significant digits, so 0.1234567890123456 shows as
// 0.123456789012346.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlotSettingsLimits,
    testing::Values(LimitRow{"Reversed", "5", "1", IDCANCEL, 0, "", 0, "", "Please enter a number between 5 and 1."},
                    LimitRow{"ReversedWithFifteenDigits", "0.1234567890123456", "-2e-300", IDCANCEL, 0, "", 0, "",
                             "Please enter a number between 0.123456789012346 and -2e-300."},
                    LimitRow{"EqualNumbers", "3", "3", IDOK, 3, "", 3, "", ""},
                    LimitRow{"LowerIsAName", "a", "1", IDOK, 0, "a", 1, "", ""},
                    LimitRow{"NamesAreNotCompared", "b", "a", IDOK, 0, "b", 0, "a", ""},
                    LimitRow{"TextAfterTheNumberIsIgnored", "2abc", " +1.5e1x", IDOK, 2, "", 15, "", ""},
                    LimitRow{"EmptyFieldsAreZero", "", "", IDOK, 0, "", 0, "", ""},
                    LimitRow{"LongName", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "1", IDCANCEL, 0, "", 0, "",
                             "Please enter no more than 31 characters."},
                    LimitRow{"NanAndInfAreNames", "nan", "inf", IDOK, 0, "nan", 0, "inf", ""},
                    LimitRow{"NamesThatStrtodReads", "nancy", "info", IDOK, 0, "nancy", 0, "info", ""},
                    LimitRow{"HexIsZeroAndText", "0x10", "0x20", IDOK, 0, "", 0, "", ""},
                    LimitRow{"NumberBeyondTheDoubles", "1e999", "1", IDCANCEL, 0, "", 0, "",
                             "Please enter a number between -1.79769313486232e+308 and 1.79769313486232e+308."},
                    LimitRow{"NegativeNumberBeyondTheDoubles", "-1", "-1e400", IDCANCEL, 0, "", 0, "",
                             "Please enter a number between -1.79769313486232e+308 and 1.79769313486232e+308."},
                    LimitRow{"LongestName", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "1", IDOK, 0,
                             "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 1, "", ""}),
    RowName());

// Runs the same dialog object twice, so the second opening fills the field from what the first one
// stored: the number -2, with "abc" gone.
TEST(PlotSettings, ANumberWithTextShowsAsTheNumberNextTime) {
  CPlotSettingsDlg dlg;
  CalculatorDefaults(dlg);
  CDialogRun run;
  run.Run(dlg, [](CPlotSettingsDlg& d) {
    Edit(d, IDC_LOWER_LIMIT).setText(QStringLiteral("-2abc"));
    Click(d, IDOK);
  });
  QString shown;
  // Reads the field and does nothing else; Run then cancels the dialog.
  run.Run(dlg, [&](CPlotSettingsDlg& d) { shown = Edit(d, IDC_LOWER_LIMIT).text(); });
  EXPECT_EQ(shown, QStringLiteral("-2"));
}

// Checks both directions under a locale with a decimal comma: 2.25 must not show as "2,25", and
// "1.5" must not be read as 1.
TEST(PlotSettings, NumbersIgnoreTheProcessLocale) {
  // UseCommaLocale returns the reason when it cannot set such a locale, and the test is then
  // skipped with that text.
  if (const std::string why = UseCommaLocale(); !why.empty()) GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
  CPlotSettingsDlg dlg;
  CalculatorDefaults(dlg);
  dlg.m_dUpper = 2.25;
  CDialogRun run;
  QString shown;
  run.Run(dlg, [&](CPlotSettingsDlg& d) {
    shown = Edit(d, IDC_UPPER_LIMIT).text();
    Edit(d, IDC_LOWER_LIMIT).setText(QStringLiteral("1.5"));
    Click(d, IDOK);
  });
  // The locale belongs to the whole process, so it is put back before the test ends, or later
  // tests in the same process would run under it.
  UseClassicLocale();
  EXPECT_EQ(shown, QStringLiteral("2.25"));
  EXPECT_EQ(dlg.m_dLower, 1.5);
}

// "Runnng" is how the design spells the group's title; it stays so.
TEST(PlotSettings, TheParameterGroupKeepsTheDesignsSpelling) {
  CPlotSettingsDlg dlg;
  dlg.m_strRunParam = QStringLiteral("x");
  CDialogRun run;
  QStringList titles;
  run.Run(dlg, [&](CPlotSettingsDlg& d) {
    // findChildren searches the whole widget tree in an order the test does not rely on; it merely
    // asks whether the title is among those found.
    for (const QGroupBox* group : d.findChildren<QGroupBox*>()) titles << group->title();
    Click(d, IDCANCEL);
  });
  EXPECT_TRUE(titles.contains(QStringLiteral("&Runnng Parameter"))) << titles.join(u',').toStdString();
}

// Binds the abscissa, edits the running parameter and unbinds again. The field shows "t", then
// "tu", and then its own name "x", which must survive the time it was bound.
TEST(PlotSettings, TheBoundAxisFollowsTheRunningParameter) {
  CPlotSettingsDlg dlg;
  dlg.m_strRunParam = QStringLiteral("t");
  dlg.m_strAbscissa = QStringLiteral("x");
  dlg.m_strOrdinate = QStringLiteral("y");
  CDialogRun run;
  QString bound;
  QString typed;
  QString restored;
  bool enabledWhileBound = true;
  run.Run(dlg, [&](CPlotSettingsDlg& d) {
    Click(d, IDC_ABSCISSA_RUN);
    bound = Edit(d, IDC_ABSCISSA).text();
    enabledWhileBound = Edit(d, IDC_ABSCISSA).isEnabled();
    // Puts the cursor at the end and drops any selection, so that the insertion appends and gives
    // "tu". With the text selected, "u" would replace "t".
    Edit(d, IDC_RUN_PARAM).end(false);
    Edit(d, IDC_RUN_PARAM).insert(QStringLiteral("u"));
    typed = Edit(d, IDC_ABSCISSA).text();
    Click(d, IDC_ABSCISSA_RUN);
    restored = Edit(d, IDC_ABSCISSA).text();
    Click(d, IDOK);
  });
  EXPECT_EQ(bound, QStringLiteral("t"));
  EXPECT_FALSE(enabledWhileBound);
  EXPECT_EQ(typed, QStringLiteral("tu"));
  EXPECT_EQ(restored, QStringLiteral("x"));
  EXPECT_EQ(dlg.m_strRunParam, QStringLiteral("tu"));
  EXPECT_EQ(dlg.m_strAbscissa, QStringLiteral("x"));
}

// Checking the ordinate while the abscissa is bound moves the binding: the abscissa gets "a" back
// and the ordinate shows "t". The checks stand inside the script because they concern the controls
// before OK.
TEST(PlotSettings, OnlyOneAxisIsTheRunningParameter) {
  CPlotSettingsDlg dlg;
  dlg.m_strRunParam = QStringLiteral("t");
  dlg.m_strAbscissa = QStringLiteral("a");
  dlg.m_strOrdinate = QStringLiteral("b");
  CDialogRun run;
  run.Run(dlg, [&](CPlotSettingsDlg& d) {
    Click(d, IDC_ABSCISSA_RUN);
    Click(d, IDC_ORDINATE_RUN);
    EXPECT_FALSE(Check(d, IDC_ABSCISSA_RUN).isChecked());
    EXPECT_TRUE(Check(d, IDC_ORDINATE_RUN).isChecked());
    EXPECT_EQ(Edit(d, IDC_ABSCISSA).text(), QStringLiteral("a"));
    EXPECT_EQ(Edit(d, IDC_ORDINATE).text(), QStringLiteral("t"));
    Click(d, IDOK);
  });
  EXPECT_EQ(dlg.m_strAbscissa, QStringLiteral("a"));
  EXPECT_EQ(dlg.m_strOrdinate, QStringLiteral("t"));
}

// Switches polar on and off again, so the names must change both ways, and OK must store the
// final, unchecked state.
TEST(PlotSettings, ThePolarCheckSwitchesTheAxisNames) {
  CPlotSettingsDlg dlg;
  CDialogRun run;
  std::vector<QString> titles;
  run.Run(dlg, [&](CPlotSettingsDlg& d) {
    auto& abscissa = *qobject_cast<QGroupBox*>(FindDlgItem(d, IDC_ABSCISSA_GROUP));
    auto& ordinate = *qobject_cast<QGroupBox*>(FindDlgItem(d, IDC_ORDINATE_GROUP));
    Click(d, IDC_POLAR);
    // The check state goes into the same list as the text "1", so one comparison covers titles and
    // state.
    titles = {abscissa.title(), ordinate.title(), QString::number(Check(d, IDC_POLAR).isChecked())};
    Click(d, IDC_POLAR);
    titles.insert(titles.end(), {abscissa.title(), ordinate.title()});
    Click(d, IDOK);
  });
  EXPECT_EQ(titles, (std::vector<QString>{QStringLiteral("&Angle"), QStringLiteral("&Distance"), QStringLiteral("1"),
                                          QStringLiteral("&Abscissa"), QStringLiteral("&Ordinate")}));
  EXPECT_FALSE(dlg.m_bPolar);
}

// Cancel does not roll back: the polar state and the ordinate "r" set aside by the binding are
// still in the members. Whether the settings count must be told from the result, not from the
// members.
TEST(PlotSettings, CancelKeepsWhatTheLastExchangeTook) {
  CPlotSettingsDlg dlg;
  CalculatorDefaults(dlg);
  CDialogRun run;
  const int result = run.Run(dlg, [](CPlotSettingsDlg& d) {
    Edit(d, IDC_ORDINATE).setText(QStringLiteral("r"));
    Click(d, IDC_POLAR);
    Click(d, IDC_ORDINATE_RUN);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(dlg.m_bPolar);
  EXPECT_EQ(dlg.m_strSavedOrdinate, QStringLiteral("r"));
}

struct DialogKeyRow {
  const char* name;
  int focusID;  // where the key is pressed
  Qt::Key key;
  int result;  // 0: the dialog stays open
  // The two check states expected after the key. The dialog opens with the abscissa bound and
  // polar off, so true and false mean that the key toggled neither.
  bool abscissaRun;
  bool polar;
};

class PlotSettingsKeys : public testing::TestWithParam<DialogKeyRow> {};

// Enter is the = button wherever the focus is, unless a push button has
// it; Space toggles only the check box it is pressed on.
TEST_P(PlotSettingsKeys, KeysOnEachKindOfControl) {
  const DialogKeyRow& row = GetParam();
  CPlotSettingsDlg dlg;
  CalculatorDefaults(dlg);
  CDialogRun run;
  // No row expects -1, so a script that never got as far as the key fails the comparison.
  int afterKey = -1;
  bool abscissaRun = false;
  bool polar = false;
  const int result = run.Run(dlg, [&](CPlotSettingsDlg& d) {
    QWidget& target = Item(d, row.focusID);
    target.setFocus();
    QTest::keyClick(&target, row.key);
    // Taken before the script ends, because Run then cancels a dialog that is still open and its
    // result would hide that the key had left it open.
    afterKey = d.isVisible() ? 0 : d.result();
    abscissaRun = Check(d, IDC_ABSCISSA_RUN).isChecked();
    polar = Check(d, IDC_POLAR).isChecked();
  });
  EXPECT_EQ(afterKey, row.result);
  // In a row with result 0 the dialog is closed by Run's own Cancel, which says nothing about the
  // key.
  if (row.result != 0) {
    EXPECT_EQ(result, row.result);
  }
  EXPECT_EQ(abscissaRun, row.abscissaRun);
  EXPECT_EQ(polar, row.polar);
  // After OK the members must agree with the controls, so a key that closes the dialog must also
  // have exchanged the data.
  if (row.result == IDOK) {
    EXPECT_EQ(dlg.m_bPolar, row.polar);
    EXPECT_EQ(dlg.m_bAbscissaRun, row.abscissaRun);
  }
}

// Qt has separate codes for the main Return key and the keypad's Enter, so both appear. Enter on
// the abscissa check box must accept and leave it checked, where Space unchecks it and leaves the
// dialog open. With the focus on Cancel, Enter cancels.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlotSettingsKeys,
    testing::Values(DialogKeyRow{"EnterOnThePolarCheckBox", IDC_POLAR, Qt::Key_Return, IDOK, true, false},
                    DialogKeyRow{"KeypadEnterOnTheAbscissaCheckBox", IDC_ABSCISSA_RUN, Qt::Key_Enter, IDOK, true,
                                 false},
                    DialogKeyRow{"EnterOnTheOrdinateCheckBox", IDC_ORDINATE_RUN, Qt::Key_Return, IDOK, true, false},
                    DialogKeyRow{"EnterInALimit", IDC_LOWER_LIMIT, Qt::Key_Return, IDOK, true, false},
                    DialogKeyRow{"EnterInTheRunningParameter", IDC_RUN_PARAM, Qt::Key_Return, IDOK, true, false},
                    DialogKeyRow{"EnterOnThePlotButton", IDOK, Qt::Key_Return, IDOK, true, false},
                    DialogKeyRow{"EnterOnCancel", IDCANCEL, Qt::Key_Return, IDCANCEL, true, false},
                    DialogKeyRow{"SpaceOnThePolarCheckBox", IDC_POLAR, Qt::Key_Space, 0, true, true},
                    DialogKeyRow{"SpaceOnTheAbscissaCheckBox", IDC_ABSCISSA_RUN, Qt::Key_Space, 0, false, false},
                    DialogKeyRow{"SpaceOnThePlotButton", IDOK, Qt::Key_Space, IDOK, true, false},
                    DialogKeyRow{"EscapeOnACheckBox", IDC_POLAR, Qt::Key_Escape, IDCANCEL, true, false},
                    DialogKeyRow{"EscapeInALimit", IDC_UPPER_LIMIT, Qt::Key_Escape, IDCANCEL, true, false}),
    RowName());

}  // namespace
