#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "calc_window/formula_history.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(FormulaHistory, WalksBackAndForwardAndGivesBackTheDraft) {
  const QTemporaryDir dir;
  CFormulaHistory history(dir.path() + QStringLiteral("/h"));
  history.Add(QStringLiteral("1+1"));
  history.Add(QStringLiteral("2*3"));
  history.Add(QStringLiteral("2*3"));
  history.Add(QString());
  EXPECT_EQ(history.Entries(), QStringList({QStringLiteral("1+1"), QStringLiteral("2*3")}));
  EXPECT_EQ(history.Newer(), std::nullopt) << "not walking: Down does nothing";
  EXPECT_EQ(history.Older(QStringLiteral("sin(")), QStringLiteral("2*3"));
  EXPECT_EQ(history.Older(QStringLiteral("2*3")), QStringLiteral("1+1"));
  EXPECT_EQ(history.Older(QStringLiteral("1+1")), std::nullopt) << "the oldest stays";
  EXPECT_EQ(history.Newer(), QStringLiteral("2*3"));
  EXPECT_EQ(history.Newer(), QStringLiteral("sin(")) << "the text as it was typed";
  EXPECT_EQ(history.Newer(), std::nullopt);
}

TEST(FormulaHistory, KeepsTheNewestThousandAcrossLoads) {
  const QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/deep/orvantis/history");
  CFormulaHistory history(path);
  for (int i = 0; i < CFormulaHistory::kMaxEntries + 5; ++i) history.Add(QString::number(i));
  CFormulaHistory reloaded(path);
  reloaded.Load();
  ASSERT_EQ(reloaded.Entries().size(), CFormulaHistory::kMaxEntries);
  EXPECT_EQ(reloaded.Entries().front(), QStringLiteral("5"));
  EXPECT_EQ(reloaded.Entries().back(), QString::number(CFormulaHistory::kMaxEntries + 4));
  EXPECT_FALSE(QFile::exists(path + QStringLiteral(".tmp"))) << "no temporary file is left";
}

struct BrokenRow {
  const char* name;
  QByteArray bytes;
};

class BrokenHistoryTest : public testing::TestWithParam<BrokenRow> {};

// A broken file is ignored whole, and the next formula replaces it.
TEST_P(BrokenHistoryTest, IsIgnored) {
  const QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/history");
  WriteFile(path, GetParam().bytes);
  CFormulaHistory history(path);
  history.Load();
  EXPECT_TRUE(history.Entries().isEmpty());
  history.Add(QStringLiteral("7"));
  EXPECT_EQ(ReadFile(path), QByteArray("7\n"));
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenHistoryTest,
                         testing::Values(BrokenRow{"NotUtf8", QByteArray("1+1\n\xff\xfe\n")},
                                         BrokenRow{"NulByte", QByteArray("1+1\n2\0003\n", 8)},
                                         BrokenRow{"CarriageReturn", QByteArray("1+1\r\n")},
                                         BrokenRow{"Huge", QByteArray(qsizetype{5} * 1024 * 1024, 'x')},
                                         BrokenRow{"LongerThanTheInputLine", QByteArray(32768, '1') + '\n'}),
                         RowName());

TEST(FormulaHistory, AnUnreadableOrUnwritablePlaceIsNotFatal) {
  const QTemporaryDir dir;
  // A directory where the file should be: neither loads nor saves.
  ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/history")));
  CFormulaHistory history(dir.path() + QStringLiteral("/history"));
  history.Load();
  history.Add(QStringLiteral("1"));
  EXPECT_EQ(history.Entries(), QStringList{QStringLiteral("1")});
  EXPECT_EQ(history.Older(QString()), QStringLiteral("1"));
}

// Opening a pipe for reading would wait for a writer that never comes.
TEST(FormulaHistory, APipeInPlaceOfTheFileIsNeitherReadNorReplaced) {
  const QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/history");
  ASSERT_EQ(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
  CFormulaHistory history(path);
  history.Load();
  history.Add(QStringLiteral("1"));
  EXPECT_EQ(history.Entries(), QStringList{QStringLiteral("1")});
  EXPECT_FALSE(QFileInfo(path).isFile()) << "the pipe stays";
}

// The calculator with a state directory of the test's own.
class HistoryKeysTest : public CalcFixture {
 protected:
  void SetUp() override {
    CalcFixture::SetUp();
    ASSERT_TRUE(m_state.isValid());
    qputenv("XDG_STATE_HOME", m_state.path().toLocal8Bit());
  }
  [[nodiscard]] QString HistoryPath() const { return m_state.path() + QStringLiteral("/orvantis/history"); }

  QTemporaryDir m_state;
};

TEST_F(HistoryKeysTest, UpAndDownWalkTheEvaluatedFormulasAndSurviveARestart) {
  Start();
  Evaluate(QStringLiteral("1+1"));
  Evaluate(QStringLiteral("1+"));  // an error is evaluated too
  Evaluate(QStringLiteral("1+"));
  Input()->setText(QStringLiteral("3*"));
  QTest::keyClick(Input(), Qt::Key_Up);
  EXPECT_EQ(Input()->text(), QStringLiteral("1+"));
  QTest::keyClick(Input(), Qt::Key_Up);
  EXPECT_EQ(Input()->text(), QStringLiteral("1+1"));
  QTest::keyClick(Input(), Qt::Key_Up);
  EXPECT_EQ(Input()->text(), QStringLiteral("1+1"));
  QTest::keyClick(Input(), Qt::Key_Down, Qt::KeypadModifier);
  QTest::keyClick(Input(), Qt::Key_Down);
  EXPECT_EQ(Input()->text(), QStringLiteral("3*"));
  Close();
  EXPECT_EQ(ReadFile(HistoryPath()), QByteArray("1+1\n1+\n"));

  Start();
  Input()->setFocus();
  QTest::keyClick(Input(), Qt::Key_Up);
  EXPECT_EQ(Input()->text(), QStringLiteral("1+"));
}

TEST_F(HistoryKeysTest, CtrlCCopiesTheResultUnlessTheFieldHasASelection) {
  Start();
  Evaluate(QStringLiteral("6*7"));
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("before"));
  Input()->deselect();
  QTest::keyClick(Input(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("42"));
  QWidget* button = m_pDlg->GetDlgItem(IDC_CLEAR);
  button->setFocus();
  clipboard->setText(QStringLiteral("before"));
  QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("42")) << "from anywhere in the calculator";
  Input()->setFocus();
  Input()->setSelection(0, 1);
  QTest::keyClick(Input(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard->text(), QStringLiteral("6")) << "the input line's own copy stays";
}

TEST_F(HistoryKeysTest, ALongResultShowsWholeInItsTooltip) {
  Start();
  Evaluate(QStringLiteral("1"));
  EXPECT_TRUE(Result()->toolTip().isEmpty());
  m_pDlg->ChangeRadix(0);
  Evaluate(QString(48, u'1'));
  const QString binary = Result()->text();
  ASSERT_GT(QFontMetrics(Result()->font()).horizontalAdvance(binary), Result()->width()) << "wider than the box";
  EXPECT_EQ(Result()->toolTip(), binary);
  Evaluate(QStringLiteral("2"));
  EXPECT_TRUE(Result()->toolTip().isEmpty());
}

}  // namespace
