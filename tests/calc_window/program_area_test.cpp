#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <map>

#include "controls/image_button.h"
#include "framework/qt/command_ids.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/popup_choice.h"
#include "tests/support/row_name.h"

namespace {

class ProgramAreaTest : public CalcFixture {
 protected:
  [[nodiscard]] QPlainTextEdit* Program() const {
    return qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT));
  }
  [[nodiscard]] std::map<int, QRect> Places() const {
    std::map<int, QRect> places;
    for (const int id : {IDC_INPUT, IDOK, IDC_FUNC, IDC_CLEAR, IDC_EDIT, IDC_RADIX, IDC_PROGRAM, IDC_RESULT, IDC_HELP,
                         IDC_PROGRAM_TEXT, IDC_GRAPH, IDC_VARS}) {
      places[id] = m_pDlg->GetDlgItem(id)->geometry();
    }
    return places;
  }
};

TEST_F(ProgramAreaTest, PTwiceRestoresEveryControlAndTheHeight) {
  Start();
  const std::map<int, QRect> before = Places();
  const QSize size = m_pDlg->size();
  QTest::mouseClick(Button(IDC_PROGRAM), Qt::LeftButton);
  EXPECT_TRUE(Program()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Program());
  const std::map<int, QRect> shown = Places();
  const int grown = m_pDlg->height() - size.height();
  EXPECT_GT(grown, 0);
  for (const auto& [id, place] : before) {
    // The area, G and V come up into the top rows; everything else moves down as far as the window grows.
    const bool bArea = id == IDC_PROGRAM_TEXT || id == IDC_GRAPH || id == IDC_VARS;
    EXPECT_EQ(shown.at(id).top() - place.top(), bArea ? -(before.at(IDC_RESULT).bottom() + 1) : grown) << id;
    EXPECT_EQ(shown.at(id).size(), place.size()) << id;
  }
  EXPECT_EQ(shown.at(IDC_PROGRAM_TEXT).topLeft(), before.at(IDC_INPUT).topLeft());
  EXPECT_EQ(m_pDlg->minimumSize(), m_pDlg->maximumSize()) << "the window keeps a fixed size";
  EXPECT_TRUE(QRect(QPoint(0, 0), m_pDlg->size()).contains(shown.at(IDC_VARS)));

  QTest::mouseClick(Button(IDC_PROGRAM), Qt::LeftButton);
  EXPECT_EQ(Places(), before);
  EXPECT_EQ(m_pDlg->size(), size);
  EXPECT_EQ(m_pDlg->maximumSize(), size);
  EXPECT_FALSE(Program()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Input());
}

TEST_F(ProgramAreaTest, ProgramRunsBeforeTheInputLine) {
  Start();
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  Program()->setPlainText(QStringLiteral("a=6\nb=a+1"));
  Evaluate(QStringLiteral("a*b"));
  EXPECT_EQ(Result()->text(), QStringLiteral("42"));
}

struct ErrorPlaceRow {
  const char* name;
  const char* program;
  const char* input;
  int editID;  // where the faulty character is selected
  int selStart;
};

class ProgramErrorTest : public ProgramAreaTest, public testing::WithParamInterface<ErrorPlaceRow> {};

TEST_P(ProgramErrorTest, SelectsTheFaultyCharacterWhereItIs) {
  const ErrorPlaceRow& row = GetParam();
  Start();
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  Program()->setPlainText(QString::fromUtf8(row.program));
  Evaluate(QString::fromUtf8(row.input));
  EXPECT_TRUE(m_pDlg->IsMessageMode());
  EXPECT_EQ(QApplication::focusWidget(), m_pDlg->GetDlgItem(row.editID));
  if (row.editID == IDC_INPUT) {
    EXPECT_EQ(Input()->selectionStart(), row.selStart);
  } else {
    EXPECT_EQ(Program()->textCursor().selectionStart(), row.selStart);
    EXPECT_EQ(Program()->textCursor().selectionEnd(), row.selStart + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramErrorTest,
                         testing::Values(ErrorPlaceRow{"parse_error_in_program", "a=1\nb=$", "a", IDC_PROGRAM_TEXT, 6},
                                         ErrorPlaceRow{"parse_error_in_input", "a=1\nb=2", "a+$", IDC_INPUT, 2},
                                         ErrorPlaceRow{"calculation_error_in_program", "a=1/0", "a", IDC_PROGRAM_TEXT,
                                                       3},
                                         ErrorPlaceRow{"calculation_error_in_input", "a=0", "1/a", IDC_INPUT, 1}),
                         RowName());

struct ListingRow {
  const char* name;
  const char* program;  // evaluated before V
  int radix;
  const char* text;  // of the program area after V
  int newPartStart;  // the selection runs from here to the end
};

class VariableListingTest : public ProgramAreaTest, public testing::WithParamInterface<ListingRow> {};

TEST_P(VariableListingTest, AppendsTheVariablesInDecimal) {
  const ListingRow& row = GetParam();
  Start();
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  Program()->setPlainText(QString::fromUtf8(row.program));
  Evaluate(QString());
  m_pDlg->ChangeRadix(row.radix);
  m_pDlg->OnCmdMsg(IDC_VARS);
  EXPECT_EQ(Program()->toPlainText(), QString::fromUtf8(row.text));
  EXPECT_EQ(Program()->textCursor().selectionStart(), row.newPartStart);
  EXPECT_EQ(Program()->textCursor().selectionEnd(), Program()->toPlainText().size());
  EXPECT_EQ(QApplication::focusWidget(), Program());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, VariableListingTest,
    testing::Values(ListingRow{"after_a_line_break", "x=1.5\n", 2, "x=1.5\n;variables set:\nx = 1.5\n", 6},
                    ListingRow{"without_a_line_break", "x=1.5", 2, "x=1.5\n;variables set:\nx = 1.5\n", 6},
                    ListingRow{"no_variables", "", 2, "\n;variables set:\n", 1},
                    ListingRow{"decimal_in_hexadecimal", "x=255", 3, "x=255\n;variables set:\nx = 255\n", 6}),
    RowName());

TEST_F(ProgramAreaTest, ListingRunsAsTheSameAssignments) {
  Start();
  m_pDlg->OnCmdMsg(IDC_PROGRAM);
  Program()->setPlainText(QStringLiteral("big=1e15/4\nsmall=-1/8"));
  Evaluate(QStringLiteral("big+small"));
  const QString before = Result()->text();
  m_pDlg->OnCmdMsg(IDC_VARS);
  const QString listing = Program()->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
  Program()->setPlainText(listing);
  Evaluate(QStringLiteral("big+small"));
  EXPECT_EQ(Result()->text(), before);
}

TEST_F(ProgramAreaTest, VWhileHiddenDoesNothing) {
  Start();
  Evaluate(QStringLiteral("x=1"));
  m_pDlg->OnCmdMsg(IDC_VARS);
  EXPECT_EQ(Program()->toPlainText(), QString());
  EXPECT_EQ(QApplication::focusWidget(), Input());
}

}  // namespace
