#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

struct InViewRow {
  const char* name;
  int before;         // "1+" that many times before the fault
  const char* fault;  // "$" is selected itself, in "1/0" the "/" is
  int after;          // "+1" that many times after it
  bool caretAtStart;  // where the caret stood (and so the view) before =
  bool inProgram;     // the text is the program area's one line
};

QString Repeat(const char* text, int count) { return QString::fromLatin1(text).repeated(count); }

// The columns of a picture that hold the colour: {first, last}, or {-1, -1}.
std::pair<int, int> ColumnsOf(const QImage& image, const QColor& colour) {
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      if (image.pixelColor(x, y) != colour) continue;
      if (first < 0) first = x;
      last = x;
      break;
    }
  }
  return {first, last};
}

class ErrorInViewTest : public CalcFixture, public testing::WithParamInterface<InViewRow> {};

// The selected faulty character shows inside the field, with context on
// either side where the text has some, however the field was scrolled.
TEST_P(ErrorInViewTest, TheFaultyCharacterIsInView) {
  const InViewRow& row = GetParam();
  Start();
  const QString text = Repeat("1+", row.before) + QString::fromLatin1(row.fault) + Repeat("+1", row.after);
  QWidget* field = Input();
  QWidget* surface = Input();
  if (row.inProgram) {
    m_pDlg->OnCmdMsg(IDC_PROGRAM);
    auto* program = qobject_cast<QPlainTextEdit*>(m_pDlg->GetDlgItem(IDC_PROGRAM_TEXT));
    program->setPlainText(text);
    program->moveCursor(row.caretAtStart ? QTextCursor::Start : QTextCursor::End);
    program->ensureCursorVisible();
    field = program;
    surface = program->viewport();
  } else {
    Input()->setText(text);
    Input()->setCursorPosition(row.caretAtStart ? 0 : static_cast<int>(text.size()));
  }
  field->setFocus();
  field->repaint();
  QTest::keyClick(Input(), Qt::Key_Return);
  ASSERT_TRUE(m_pDlg->IsMessageMode());
  ASSERT_EQ(QApplication::focusWidget(), field);

  const QImage picture = surface->grab().toImage();
  const auto [first, last] = ColumnsOf(picture, field->palette().color(QPalette::Active, QPalette::Highlight));
  ASSERT_GE(first, 0) << "no selection shows";
  const int charWidth = field->fontMetrics().horizontalAdvance(u'1');
  EXPECT_LE(last - first + 1, 2 * charWidth) << "one character is selected";
  // Two characters of context where the text has them; never past the edges.
  const int faultAt = 2 * row.before;
  const int leftRoom = std::min(faultAt, 2) * charWidth;
  const int rightRoom = std::min(static_cast<int>(text.size()) - faultAt - 1, 2) * charWidth;
  EXPECT_GE(first, leftRoom) << "the field is " << picture.width() << " px wide";
  EXPECT_LE(last, picture.width() - 1 - rightRoom) << "the field is " << picture.width() << " px wide";
}

INSTANTIATE_TEST_SUITE_P(Rows, ErrorInViewTest,
                         testing::Values(InViewRow{"parse_error_left_of_the_view", 30, "$", 30, false, false},
                                         InViewRow{"calculation_error_left_of_the_view", 30, "1/0", 30, false, false},
                                         InViewRow{"parse_error_right_of_the_view", 30, "$", 30, true, false},
                                         InViewRow{"error_at_the_start", 0, "$", 60, false, false},
                                         InViewRow{"error_at_the_end", 60, "$", 0, true, false},
                                         InViewRow{"program_error_left_of_the_view", 40, "$", 40, false, true},
                                         InViewRow{"program_error_right_of_the_view", 40, "1/0", 40, true, true}),
                         RowName());

}  // namespace
