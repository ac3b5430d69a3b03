/*
 * Checks how plot files open, both through OpenPlotFile and by a drop on the calculator. The good
 * file comes from the plot writer itself and the broken ones from raw bytes, all in the fixture's
 * directory. A failure shows as a message box under the dialog, a success as magenta pixels on the
 * plot surface. Before a test looks for another message it closes the old box and delivers its
 * deferred deletion, or Message() could find the old one again.
 */
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include "calc_window/plot_commands.h"
#include "plot_window/plot_doc.h"
#include "plot_window/plot_file_io.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/count_color.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/program_plots.h"

namespace {

// The colour WritePlot gives its line. Red and blue are equal, so it reads the same in either byte
// order.
constexpr QRgb kMagenta = qRgb(255, 0, 255);

class PlotFileOpenTest : public CalcFixture {
 protected:
  CPlotCommands& Commands() { return *m_pDlg->GetPlotCommands(); }

  // A saved plot of one magenta line.
  QString WritePlot() {
    QString path = m_dir.filePath(QStringLiteral("line.orvplot"));
    CPlotDoc doc(MakeProgramPlot("y=x", -1, 1, 0xFF00FF));
    QString message;
    EXPECT_TRUE(WritePlotFile(path, doc, CXYRect{-2, -2, 2, 2}, message)) << message.toStdString();
    return path;
  }

  // The file closes when this function returns, so the bytes are on disk before the caller opens
  // the path. A second call replaces the first file, as the name is fixed.
  QString WriteBytes(const QByteArray& bytes) {
    QString path = m_dir.filePath(QStringLiteral("broken.orvplot"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  // Null when no box exists, which the tests use as the sign that nothing went wrong.
  QMessageBox* Message() { return m_pDlg->findChild<QMessageBox*>(); }

  // Both events are sent directly, not posted, so the drop has been handled when this returns and
  // the mime data on the stack outlives its use.
  void Drop(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "a file may be dropped on the calculator";
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_pDlg, &drop);
  }
};

struct BrokenRow {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  QByteArray bytes;
  // A piece of the message, not the whole: the text must also contain the file's path.
  const char* reason;
};

class BrokenPlotFileTest : public PlotFileOpenTest, public testing::WithParamInterface<BrokenRow> {};

TEST_P(BrokenPlotFileTest, SaysWhatIsWrongAndOpensNoWindow) {
  Start();
  Commands().OpenPlotFile(WriteBytes(GetParam().bytes));
  ASSERT_NE(Message(), nullptr);
  EXPECT_TRUE(Message()->text().contains(m_dir.filePath(QStringLiteral("broken.orvplot"))));
  EXPECT_TRUE(Message()->text().contains(QString::fromUtf8(GetParam().reason))) << Message()->text().toStdString();
  EXPECT_FALSE(Commands().HasPlotWindow());
  EXPECT_EQ(FindSurface(), nullptr);
  Message()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Evaluate(QStringLiteral("6*7"));
  EXPECT_EQ(Result()->text(), QStringLiteral("42")) << "the calculator works on";
}

// The cut row passes its length because the bytes contain zeros. Without the 6, QByteArray would
// stop at the first zero and hold one byte.
INSTANTIATE_TEST_SUITE_P(Files, BrokenPlotFileTest,
                         testing::Values(BrokenRow{"empty", QByteArray(), "The file is empty."},
                                         BrokenRow{"text", QByteArray("hello"), "not a plot file"},
                                         BrokenRow{"cut", QByteArray("\x01\x00\xff\xff\x01\x00", 6), "ends too early"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PlotFileOpenTest, AMissingFileOrADirectoryIsAMessage) {
  Start();
  Commands().OpenPlotFile(m_dir.filePath(QStringLiteral("none.orvplot")));
  ASSERT_NE(Message(), nullptr);
  EXPECT_TRUE(Message()->text().contains(QStringLiteral("does not exist")));
  Message()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The directory exists, so it needs another reason than the missing file above.
  Commands().OpenPlotFile(m_dir.path());
  ASSERT_NE(Message(), nullptr);
  EXPECT_TRUE(Message()->text().contains(QStringLiteral("not a file")));
  EXPECT_FALSE(Commands().HasPlotWindow());
}

TEST_F(PlotFileOpenTest, ASavedPlotOpensInANewWindowAndADroppedOneInTheOpenWindow) {
  Start();
  const QString path = WritePlot();
  Commands().OpenPlotFile(path);
  ASSERT_TRUE(Commands().HasPlotWindow());
  // Asks for more than 50 pixels, so a few stray ones do not pass for the line.
  ASSERT_TRUE(WaitFor([] { return FindSurface() != nullptr && CountColor(FindSurface()->GetImage(), kMagenta) > 50; }));
  // A broken file dropped on the calculator leaves the open plot alone.
  Drop(WriteBytes("junk"));
  ASSERT_NE(Message(), nullptr);
  EXPECT_TRUE(Commands().HasPlotWindow());
  Message()->close();
  // The old box must be gone here, or the null check after the next drop would find it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  Drop(path);
  EXPECT_EQ(Message(), nullptr);
  EXPECT_TRUE(WaitFor([] { return CountColor(FindSurface()->GetImage(), kMagenta) > 50; }));
  Commands().ClosePlotWindow();
}

}  // namespace
