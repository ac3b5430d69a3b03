#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <clocale>

#include "controls/image_button.h"
#include "framework/qt/colorref.h"
#include "framework/qt/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

struct EvalRow {
  const char* name;
  const char* input;  // UTF-8
  const char* result;
  bool message;
  int selStart;  // in UTF-16 units; -1: nothing selected
  int selLength;
};

class EvaluationTest : public CalcFixture, public testing::WithParamInterface<EvalRow> {};

TEST_P(EvaluationTest, ShowsValueOrMessageWithTheFaultyCharacter) {
  Start();
  const EvalRow& row = GetParam();
  Evaluate(QString::fromUtf8(row.input));
  EXPECT_EQ(Result()->text(), QString::fromUtf8(row.result));
  EXPECT_EQ(m_pDlg->IsMessageMode(), row.message);
  EXPECT_EQ(Input()->text(), QString::fromUtf8(row.input)) << "the input stays for another try";
  EXPECT_EQ(QApplication::focusWidget(), Input());
  EXPECT_EQ(Input()->selectionStart(), row.selStart);
  if (row.selStart >= 0) {
    EXPECT_EQ(Input()->selectionLength(), row.selLength);
  }
  const QColor text = Result()->palette().color(QPalette::Text);
  EXPECT_EQ(text, row.message ? QColor(255, 0, 0) : QColor(0, 255, 0));
  EXPECT_EQ(Result()->font().family(), row.message ? m_pDlg->font().family() : QStringLiteral("DejaVu Sans Mono"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EvaluationTest,
    testing::Values(EvalRow{"sum_and_product", "1+2*3", "7", false, -1, 0},
                    EvalRow{"empty_input_runs_nothing", "", "0", false, -1, 0},
                    EvalRow{"fraction", "10/4", "2.5", false, -1, 0},
                    EvalRow{"missing_right_operand_at_end", "1+", "Missing right operand", true, -1, 0},
                    EvalRow{"missing_left_operand", "1+*2", "Unexpected: operation (missing left operand)", true, 2, 1},
                    EvalRow{"bad_character", "3$", "Unrecognized character", true, 1, 1},
                    EvalRow{"two_byte_character", "\xc3\xa9+1", "Unrecognized character", true, 0, 1},
                    EvalRow{"after_two_byte_character", "\xc3\xa9\xc3\xa9", "Unrecognized character", true, 0, 1},
                    EvalRow{"surrogate_pair", "1+\xf0\x9f\x98\x80", "Unrecognized character", true, 2, 2},
                    EvalRow{"unknown_function", "foo(2)", "Unknown function", true, 3, 1},
                    EvalRow{"divide_by_zero_marks_operator", "1/0", "Divide by zero", true, 1, 1},
                    EvalRow{"bad_argument_marks_function_name", "sqrt(-1)", "Bad function argument", true, 3, 1},
                    EvalRow{"overflow", "2^1024", "Overflow", true, 1, 1}),
    RowName());

struct PastedRow {
  const char* name;
  const char16_t* pasted;
  const char* shown;
  const char* result;
};

class PastedTextTest : public CalcFixture, public testing::WithParamInterface<PastedRow> {};

// The input line holds what it shows, and that is what = computes.
TEST_P(PastedTextTest, ComputesWhatTheInputLineShows) {
  const PastedRow& row = GetParam();
  Start();
  QGuiApplication::clipboard()->setText(QString::fromUtf16(row.pasted));
  Input()->setFocus();
  QTest::keyClick(Input(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Input()->text(), QString::fromUtf8(row.shown));
  EXPECT_EQ(Input()->displayText(), Input()->text());
  QTest::keyClick(Input(), Qt::Key_Return);
  EXPECT_EQ(Result()->text(), QString::fromUtf8(row.result));
}

INSTANTIATE_TEST_SUITE_P(Rows, PastedTextTest,
                         testing::Values(PastedRow{"line_feed", u"1+2\n+3", "1+2", "3"},
                                         PastedRow{"cr_lf", u"7*6\r\n+1\r\n", "7*6", "42"},
                                         PastedRow{"nul", u"4*5\u0000+1", "4*5", "20"},
                                         PastedRow{"line_separator", u"8-1\u2028+2", "8-1", "7"},
                                         PastedRow{"tab_is_a_blank", u"2\t+3", "2\t+3", "5"},
                                         PastedRow{"invisible_characters", u"\u200b9\u0007*\u202e2", "9*2", "18"}),
                         RowName());

// A paste the input line cannot hold whole is refused, never cut: = then
// computes what was there before.
TEST_F(CalcFixture, APasteTooLongForTheInputLineIsRefusedWithAMessage) {
  Start();
  Input()->setFocus();
  QTest::keyClicks(Input(), "1+");
  QGuiApplication::clipboard()->setText(QStringLiteral("2") + QString(39999, u'0'));
  QTest::keyClick(Input(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Input()->text(), QStringLiteral("1+"));
  EXPECT_EQ(Result()->text(), QStringLiteral("Text too long (max. 32767)"));
  QTest::keyClicks(Input(), "2");
  QTest::keyClick(Input(), Qt::Key_Return);
  EXPECT_EQ(Result()->text(), QStringLiteral("3"));
}

// The program area keeps the pasted lines and nothing that does not show.
TEST_F(CalcFixture, PastedProgramRunsAsItShows) {
  Start();
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  auto* program = qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT));
  QGuiApplication::clipboard()->setText(QString::fromUtf16(u"a=2\r\nb=a*3\u200b\u2029c=b+1\u0000c=0"));
  program->setFocus();
  QTest::keyClick(program, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(program->toPlainText(), QStringLiteral("a=2\nb=a*3\nc=b+1"));
  Evaluate(QStringLiteral("c"));
  EXPECT_EQ(Result()->text(), QStringLiteral("7"));
}

TEST_F(CalcFixture, VariablesStayBetweenEvaluations) {
  Start();
  Evaluate(QStringLiteral("a=6"));
  Evaluate(QStringLiteral("a*7"));
  EXPECT_EQ(Result()->text(), QStringLiteral("42"));
}

TEST_F(CalcFixture, EqualsButtonEvaluatesAgain) {
  Start();
  Evaluate(QStringLiteral("a=a+1"));
  QTest::mouseClick(Button(IDOK), Qt::LeftButton);
  EXPECT_EQ(Result()->text(), QStringLiteral("2"));
}

TEST_F(CalcFixture, HexadecimalBaseFromTheProfile) {
  Start("[digits]\nbasis=3\n");
  Evaluate(QStringLiteral("ff+1"));
  EXPECT_EQ(Result()->text(), QStringLiteral("100"));
  Evaluate(QStringLiteral("ffffffff+1"));
  EXPECT_EQ(Result()->text(), QStringLiteral("Unrepresentable number"));
  EXPECT_TRUE(m_pDlg->IsMessageMode());
  EXPECT_EQ(Input()->selectionStart(), -1) << "no character is to blame";
}

TEST_F(CalcFixture, NumbersIgnoreTheLocale) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  Start();
  Evaluate(QStringLiteral("1.5*3"));
  const QString product = Result()->text();
  Evaluate(QStringLiteral("10/4"));
  const QString quotient = Result()->text();
  std::setlocale(LC_ALL, saved.c_str());
  QLocale::setDefault(previous);
  EXPECT_EQ(product, QStringLiteral("4.5"));
  EXPECT_EQ(quotient, QStringLiteral("2.5"));
}

TEST_F(CalcFixture, ResultCopiesWithTheOrdinaryKeys) {
  Start();
  Evaluate(QStringLiteral("6*7"));
  Result()->setFocus();
  QTest::keyClick(Result(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(Result(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("42"));
  EXPECT_EQ(m_pDlg->GetCurrentEdit(), Input()) << "the result box is never the current edit";
}

TEST_F(CalcFixture, IdleEnablesClearOnlyWithInput) {
  Start();
  RunIdle();
  EXPECT_FALSE(Button(IDC_CLEAR)->isEnabled());
  QTest::keyClicks(Input(), "12");
  RunIdle();
  EXPECT_TRUE(Button(IDC_CLEAR)->isEnabled());
  EXPECT_FALSE(Button(IDC_GRAPH)->isEnabled()) << "no program area, nothing to plot";
  EXPECT_FALSE(Button(IDC_VARS)->isEnabled());
}

TEST_F(CalcFixture, ButtonsHaveTheirPicturesAndSpokenNames) {
  Start();
  const std::pair<int, int> pictures[] = {
      {IDOK, IDB_EQUALS},   {IDC_FUNC, IDB_FUNC},           {IDC_CLEAR, IDB_CLEAR},
      {IDC_EDIT, IDB_EDIT}, {IDC_RADIX, IDB_RADIX_BIN + 2}, {IDC_PROGRAM, IDB_PROGRAM},
      {IDC_HELP, IDB_HELP}, {IDC_GRAPH, IDB_GRAPH},         {IDC_VARS, IDB_VARS}};
  for (const auto& [id, picture] : pictures) {
    CImageButton* button = Button(id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_EQ(button->GetBitmapID(), picture) << id;
    EXPECT_GT(button->accessibleName().size(), 3) << id << " says what it does, not its letter";
  }
}

}  // namespace
