/*
 * Works an open plot window through keys, mouse events and posted file choices, and checks the
 * range, the picture, the files and the messages that follow. The window acts on requests in turn
 * and not at once, so a test waits for a visible effect before it compares. Saving the plot
 * doubles as the means to read the range: the save comes behind the earlier requests, and its file
 * tells what they led to. Expected ranges are computed with the navigation functions from the
 * range last read or expected, so the steps of a test build on each other.
 */
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWheelEvent>
#include <atomic>

#include <gtest/gtest.h>

#include "engine/parser.h"
#include "plot_data/program_plot.h"
#include "plot_window/frame/explore_events.h"
#include "plot_window/frame/plot_surface_input.h"
#include "plot_window/plot_doc.h"
#include "plot_window/plot_file_io.h"
#include "plot_window/plot_navigation.h"
#include "tests/plot_window/frame/gated_plot.h"
#include "tests/plot_window/frame/unwritable_targets.h"
#include "tests/support/count_color.h"
#include "tests/support/plot_window_fixture.h"
#include "tests/support/program_plots.h"

namespace {

constexpr COLORREF kGreen = 0x00FF00;

// A plot window of y = x^2 whose range is read back through Save Plot.
class PlotExplorerTest : public testing::Test {
 protected:
  // The surface is looked up once the window is shown. A failed assertion here keeps the test body
  // from running, so the tests use m_pSurface without checking it.
  void SetUp() override {
    ASSERT_NE(f.Open(MakeProgramPlot("y=x^2", -2, 2, kGreen)), nullptr);
    ASSERT_TRUE(f.WaitShown());
    m_pSurface = FindSurface();
  }
  // Googletest calls this also after a failed assertion, so the window is closed in that case too.
  void TearDown() override { f.Close(); }

  [[nodiscard]] QString PathOf(const char* name) const { return f.dir.filePath(QString::fromLatin1(name)); }

  // Hands the frame a finished file choice, so no file dialog comes up. The effect comes later and
  // has to be waited for.
  void Post(CFileChosen chosen) const { f.handle->m_frame.Post(MakeEvent(std::move(chosen))); }

  // The range the window shows, as Save Plot writes it after what came before.
  CXYRect SavedRange() {
    const QString path = PathOf("range.orvplot");
    // A file left from an earlier call would end the wait below at once and give an outdated
    // range.
    QFile::remove(path);
    Post({PlotFileKind::Save, path, false});
    EXPECT_TRUE(WaitFor([&path] { return QFile::exists(path); }));
    QString message;
    const std::optional<CPlotFile> file = ReadPlotFile(path, message);
    EXPECT_TRUE(file && file->range) << message.toStdString();
    // Without a range the test has already failed; an empty rectangle lets it go on without
    // reading an empty optional. The file stays on disk, and a test may copy it.
    return file && file->range ? *file->range : CXYRect{};
  }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QTest::keyClick(m_pSurface, static_cast<Qt::Key>(key), modifiers);
  }

  // button is the one that changed and buttons those held after the event: a press has left in
  // both, a move has no button but left held, and a release has left and then none.
  void Mouse(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
    QMouseEvent event(type, pos, m_pSurface->mapToGlobal(pos), button, buttons, modifiers);
    // sendEvent delivers before it returns and does not take the event over, so the event can live
    // on the stack.
    QApplication::sendEvent(m_pSurface, &event);
  }

  // Computed in floating point: for a width of 401 it gives 200.5, where the integer rectangle's
  // centre would be 200. The zoom ranges are compared too closely for that half pixel.
  [[nodiscard]] QPointF Centre() const { return QRectF(QPointF(), m_pSurface->size()).center(); }

  CPlotWindowFixture f;
  CPlotSurface* m_pSurface = nullptr;
};

// Compares to within four units in the last place, so the expected range has to be computed the
// way the window does it and the file must not round it.
void ExpectRange(const CXYRect& actual, const CXYRect& expected) {
  EXPECT_DOUBLE_EQ(actual.xMin, expected.xMin);
  EXPECT_DOUBLE_EQ(actual.yMin, expected.yMin);
  EXPECT_DOUBLE_EQ(actual.xMax, expected.xMax);
  EXPECT_DOUBLE_EQ(actual.yMax, expected.yMax);
}

TEST_F(PlotExplorerTest, KeysZoomPanAndFitThroughTheRange) {
  const CXYRect fit = SavedRange();
  // The curve runs from -2 to 2, so 0.04, a hundredth of its width of 4, is left free beside it.
  EXPECT_DOUBLE_EQ(fit.xMin, -2.04);
  const QSize client = m_pSurface->size();
  Key(Qt::Key_Plus, Qt::KeypadModifier);
  // Plus shrinks the range to 0.8 of its size about the centre: a width of 4.08 becomes 3.264.
  const CXYRect zoomed = ZoomedRange(fit, WorldAt(fit, Centre(), client), 0.8);
  ExpectRange(SavedRange(), zoomed);
  Key(Qt::Key_Right);
  // An arrow key moves the range by a tenth of its present width, not of the fitted one: 0.3264
  // for a width of 3.264.
  const CXYRect panned = PannedRange(zoomed, 0.1 * (zoomed.xMax - zoomed.xMin), 0);
  ExpectRange(SavedRange(), panned);
  Key(Qt::Key_Minus);
  // 1.25 is the inverse of 0.8, so this undoes the zoom but keeps the pan.
  ExpectRange(SavedRange(), ZoomedRange(panned, WorldAt(panned, Centre(), client), 1.25));
  Key(Qt::Key_Home);
  ExpectRange(SavedRange(), fit);
}

TEST_F(PlotExplorerTest, TheMouseZoomsPansAndZoomsToARectangle) {
  const CXYRect fit = SavedRange();
  const QSize client = m_pSurface->size();
  // Away from the centre, so that a zoom about the centre instead of the pointer would give a
  // different range.
  const QPointF at(client.width() / 4.0, client.height() / 3.0);
  // 120 is one notch of a usual wheel in Qt's unit, eighths of a degree. The pixel delta is left
  // null, as with a plain mouse.
  QWheelEvent wheel(at, m_pSurface->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(m_pSurface, &wheel);
  const CXYRect zoomed = ZoomedRange(fit, WorldAt(fit, at, client), 0.8);
  ExpectRange(SavedRange(), zoomed);

  Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Mouse(QEvent::MouseMove, at + QPointF(50, 20), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, at + QPointF(50, 20), Qt::LeftButton, Qt::NoButton);
  // The picture follows the pointer, so the range moves against it: 50 pixels to the right lower
  // x, and 20 pixels down raise y because pixel rows count downwards. In a window 500 pixels wide,
  // x falls by a tenth of the range.
  const CXYRect dragged = PannedRange(zoomed, -50.0 / client.width() * (zoomed.xMax - zoomed.xMin),
                                      20.0 / client.height() * (zoomed.yMax - zoomed.yMin));
  ExpectRange(SavedRange(), dragged);

  const QRectF box(QPointF(10, 10), QPointF(110, 60));
  Mouse(QEvent::MouseButtonPress, box.topLeft(), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  Mouse(QEvent::MouseMove, box.bottomRight(), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
  // The overlay follows the move with a delay, so the test waits for the rectangle before the
  // release takes it away.
  ASSERT_TRUE(WaitFor([this] { return !m_pSurface->GetInput().GetOverlay().rcRubberBand.isNull(); }));
  Mouse(QEvent::MouseButtonRelease, box.bottomRight(), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
  // The rectangle's pixels are turned into a range on the dragged view, which was on show while it
  // was drawn.
  ExpectRange(SavedRange(), RectRange(dragged, box, client));
  EXPECT_TRUE(m_pSurface->GetInput().GetOverlay().rcRubberBand.isNull());
}

// The coordinates show over the picture, never in it.
TEST_F(PlotExplorerTest, TheCoordinatesShowOnlyOverThePicture) {
  Mouse(QEvent::MouseMove, Centre(), Qt::NoButton, Qt::NoButton);
  ASSERT_TRUE(WaitFor([this] { return !m_pSurface->GetInput().GetOverlay().strCoordinates.isEmpty(); }));
  EXPECT_TRUE(m_pSurface->GetInput().GetOverlay().strCoordinates.startsWith(QStringLiteral("x = ")));
  // GetImage gives the picture alone, while grab paints the widget with whatever lies over the
  // picture.
  const QImage before = m_pSurface->GetImage();
  const QImage shown = m_pSurface->grab().toImage();
  // Images of different formats compare as unequal, so without the conversion this could pass with
  // no overlay drawn.
  EXPECT_NE(shown.convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32));

  const QString png = PathOf("plot.png");
  Post({PlotFileKind::Export, png, false});
  // The image stays null while the file is missing or cannot yet be read as a picture, so this
  // waits for a usable export and not just for a file name.
  ASSERT_TRUE(WaitFor([&png] { return !QImage(png).isNull(); }));
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), before.convertToFormat(QImage::Format_RGB32))
      << "the export is the screen's picture without the overlay";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(m_pSurface, &leave);
  ASSERT_TRUE(WaitFor([this] { return m_pSurface->GetInput().GetOverlay().strCoordinates.isEmpty(); }));
}

TEST_F(PlotExplorerTest, CopiesTheImageAndExportsVectors) {
  // An image already on the clipboard would end the wait before the key had copied anything.
  QGuiApplication::clipboard()->clear();
  Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([] { return !QGuiApplication::clipboard()->image().isNull(); }));
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), m_pSurface->GetImage().size());
  const QString svg = PathOf("plot.svg");
  Post({PlotFileKind::Export, svg, true});
  // The size of a missing file is 0, so this waits for the file and for its first bytes at once.
  ASSERT_TRUE(WaitFor([&svg] { return QFile(svg).size() > 0; }));
  QFile file(svg);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("<svg")) << "an SVG drawing";
  EXPECT_TRUE(text.contains("polyline") || text.contains("path")) << "with the curve as vectors";
}

// Export and Save to a place no file can go to, or over something that is
// no file, or on a disk that fills: a message names the file, and what was
// there stays as it was.
TEST_F(PlotExplorerTest, AnOutputThatCannotBeWrittenSaysSoAndChangesNothing) {
  // Each way of writing with the beginning of its failure message. The SVG flag matters for
  // exports; the plot file leaves it false.
  const struct {
    const char* name;
    PlotFileKind kind;
    bool bSvg;
    const char* failure;
  } outputs[] = {
      {"PNG", PlotFileKind::Export, false, "Cannot export the plot to"},
      {"SVG", PlotFileKind::Export, true, "Cannot export the plot to"},
      {"plot file", PlotFileKind::Save, false, "Cannot save the plot as"},
  };
  std::vector<CUnwritableTarget> targets(std::begin(kUnwritableTargets), std::end(kUnwritableTargets));
  // Adds to the shared targets a place where a 13-byte file already stands, which the size limit
  // below then keeps from being replaced.
  targets.push_back({"a disk that fills", [](const QTemporaryDir& dir) {
                       QString path = dir.filePath(QStringLiteral("full-disk"));
                       QFile older(path);
                       // The lambda returns a value, so it cannot use a fatal assertion, which
                       // returns nothing.
                       EXPECT_TRUE(older.open(QIODevice::WriteOnly) && older.write("an older file") > 0);
                       return path;
                     }});
  for (const auto& output : outputs) {
    for (const CUnwritableTarget& target : targets) {
      SCOPED_TRACE(std::string(output.name) + " to " + target.name);
      // A new directory for every round, so nothing from the previous output is found there.
      const QTemporaryDir dir;
      const QString path = target.make(dir);
      // Taken after the target is made and before the output is asked for, to be compared with the
      // state after the failure.
      const CTargetState before(path);
      // 16 bytes leave room for the 13 of the older file but not for a plot. A target that is no
      // regular file gets no limit, as it has to fail by itself. The object lasts to the end of
      // the round, so the limit must not be dropped before the message has come.
      const CFileSizeLimit limit(QFileInfo(path).isFile() ? 16 : RLIM_INFINITY);
      Post({output.kind, path, output.bSvg});
      QMessageBox* box = nullptr;
      ASSERT_TRUE(WaitFor([this, &box] {
        box = m_pSurface->findChild<QMessageBox*>();
        return box != nullptr && box->isVisible();
      }));
      // The message must go on with the path in quotes right after the beginning given in the
      // table.
      EXPECT_TRUE(box->text().startsWith(QString::fromLatin1(output.failure) + QStringLiteral(" \"") + path + u'"'))
          << box->text().toStdString();
      box->close();
      // Waits until the box is deleted; the next round's search could otherwise find this one
      // again.
      ASSERT_TRUE(WaitFor([this] { return m_pSurface->findChild<QMessageBox*>() == nullptr; }));
      EXPECT_TRUE(CTargetState(path) == before);
    }
  }
}

TEST_F(PlotExplorerTest, OpeningAPlotShowsItsCurvesAndRange) {
  Key(Qt::Key_Plus);
  Key(Qt::Key_Up);
  const CXYRect saved = SavedRange();
  const QString path = PathOf("saved.orvplot");
  // The copy is needed because the next SavedRange removes and rewrites range.orvplot.
  ASSERT_TRUE(QFile::copy(PathOf("range.orvplot"), path));
  // Moves the view off the saved range, so that the final comparison can hold only if the open
  // brings it back.
  Key(Qt::Key_Home);
  Post({PlotFileKind::Open, path, false});
  ExpectRange(SavedRange(), saved);
}

// The calculator adds a curve while an open waits behind a sampling: the
// open deletes it with the other curves before its announcement comes,
// which then names no curve of the document and changes nothing.
TEST_F(PlotExplorerTest, ACurveAddedBehindAnOpenGoesWithTheCurvesReplaced) {
  const QString path = PathOf("line.orvplot");
  // Wider than the curve, which runs from -1 to 1, so the file's range cannot be confused with one
  // fitted to the curve.
  const CXYRect range{-2, -2, 2, 2};
  {
    CPlotDoc saved(MakeProgramPlot("y=x", -1, 1, 0xFF00FF));
    QString message;
    ASSERT_TRUE(WritePlotFile(path, saved, range, message)) << message.toStdString();
  }
  // Counts runs of the gated curve's destructor, which shows that the open has deleted it.
  std::atomic<int> deleted = 0;
  // The plain pointer stays usable for the gate after the window has taken the curve over from the
  // unique_ptr.
  auto* gate = new CGatedPlot(&deleted);
  std::unique_ptr<CDrawPlot> gated(gate);
  ASSERT_TRUE(f.handle->AddPlot(gated));
  // The open must be posted while the sampling is under way, or it would not have to wait behind
  // it.
  ASSERT_TRUE(WaitFor([gate] { return gate->m_bEntered.load(); }));
  Post({PlotFileKind::Open, path, false});
  // Far outside the file's range: were it sampled, the range would widen.
  std::unique_ptr<CDrawPlot> late = MakeProgramPlot("y=100", -50, 50, 0x00FFFF);
  ASSERT_TRUE(f.handle->AddPlot(late));
  // From here on the window may delete the gated curve at any moment, so gate is not used again.
  gate->Open();
  ExpectRange(SavedRange(), range);
  // Read after SavedRange, whose file shows that the window has got past the open.
  EXPECT_EQ(deleted, 1);
  EXPECT_TRUE(WaitFor([this] {
    const QImage image = m_pSurface->GetImage();
    // COLORREF keeps red in its lowest byte, so the late curve's 0x00FFFF is red 255, green 255,
    // blue 0. The file's curve must show, and neither the gated curve nor the late one may.
    return CountColor(image, qRgb(255, 0, 255)) > 100 && CountColor(image, qRgb(0, 255, 0)) == 0 &&
           CountColor(image, qRgb(255, 255, 0)) == 0;
  })) << "the file's curve alone";
}

TEST_F(PlotExplorerTest, ABrokenFileSaysWhatIsWrongAndLeavesThePlot) {
  // Zooms first, so that a failed open that fell back to the fitted range would be noticed.
  Key(Qt::Key_Plus);
  const CXYRect before = SavedRange();
  const QString path = PathOf("broken.orvplot");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The length is given because the data holds a zero byte, at which a write of a plain C string
  // would stop after one byte.
  file.write("\x02\x00\xff\xff", 4);
  // Closing writes the buffered bytes out before the window is told to read the file.
  file.close();
  Post({PlotFileKind::Open, path, false});
  QMessageBox* box = nullptr;
  ASSERT_TRUE(WaitFor([this, &box] {
    box = m_pSurface->findChild<QMessageBox*>();
    return box != nullptr && box->isVisible();
  }));
  EXPECT_TRUE(box->text().contains(path)) << box->text().toStdString();
  EXPECT_TRUE(box->text().contains(QStringLiteral("ends too early"))) << box->text().toStdString();
  box->close();
  ExpectRange(SavedRange(), before);
}

TEST_F(PlotExplorerTest, TheContextMenuOffersTheAdditions) {
  // The menu must come up the same way from a right click and from the Menu key, so one check
  // serves both.
  for (const bool byKey : {false, true}) {
    if (byKey) {
      Key(Qt::Key_Menu);
    } else {
      QContextMenuEvent event(QContextMenuEvent::Mouse, Centre().toPoint(),
                              m_pSurface->mapToGlobal(Centre().toPoint()));
      QApplication::sendEvent(m_pSurface, &event);
    }
    QMenu* menu = nullptr;
    ASSERT_TRUE(WaitFor([this, &menu] {
      // Hidden menus can be among the children, so the visible one is picked.
      for (QMenu* shown : m_pSurface->findChildren<QMenu*>()) {
        if (shown->isVisible()) menu = shown;
      }
      return menu != nullptr;
    })) << (byKey ? "Menu key" : "right click");
    QStringList items;
    for (const QAction* action : menu->actions()) {
      if (!action->isSeparator()) items << action->text();
    }
    // Compares order and mnemonics as well as names, so a new, moved or renamed entry has to be
    // changed here too.
    EXPECT_EQ(items,
              QStringList({QStringLiteral("&Fit All"), QStringLiteral("&Copy Image"), QStringLiteral("&Export…"),
                           QStringLiteral("&Save Plot…"), QStringLiteral("&Open Plot…"), QStringLiteral("&Print")}));
    // Gone before the next one opens: the window's activation that its
    // closing queues would otherwise close the next menu.
    const QPointer<QMenu> closed(menu);
    menu->close();
    // The pointer turns null when the menu is deleted, which comes after it is merely hidden.
    ASSERT_TRUE(WaitFor([&closed] { return closed.isNull(); }));
  }
}

// Ctrl+P prints as Print Plot does: the print dialog; while it is open the
// plot stays as it is, and keys that explore it wait for it.
TEST_F(PlotExplorerTest, CtrlPOpensThePrintDialog) {
  const CXYRect fit = SavedRange();
  Key(Qt::Key_P, Qt::ControlModifier);
  // The dialog is made some time after the key, so its pointer is checked before its visibility.
  ASSERT_TRUE(
      WaitFor([this] { return m_pSurface->GetPrintDialog() != nullptr && m_pSurface->GetPrintDialog()->isVisible(); }));
  m_pSurface->GetPrintDialog()->reject();
  // The range is read once the dialog is gone, since the window then takes requests again.
  ASSERT_TRUE(WaitFor([this] { return m_pSurface->GetPrintDialog() == nullptr; }));
  ExpectRange(SavedRange(), fit);
}

// y = sin(1/x) bound to x is sampled anew for the range zoomed into near
// 0 and shows its waves there; the same curve with a running parameter of
// its own keeps the samples of its whole limits and shows a few segments.
TEST(PlotExplorer, ACurveBoundToTheViewShowsItsDetailWhenZoomed) {
  // Green pixels counted in the zoomed picture: index 0 for the bound curve, index 1 for the
  // unbound one.
  int green[2] = {};
  for (const bool bound : {true, false}) {
    CPlotWindowFixture f;
    CProgram program;
    CParser parser;
    // Both programs draw the same curve from -1 to 1. The second computes x from t, so its running
    // parameter is not the name on the axis.
    ASSERT_TRUE(parser.Parse(program, bound ? "y=sin(1/x)" : "x=t\r\ny=sin(1/t)", RADIX_DEC, false));
    ASSERT_NE(f.Open(std::make_unique<CProgramPlot>(program, CCurveSettings{.m_strRunParam = bound ? "x" : "t",
                                                                            .m_strAbscissa = "x",
                                                                            .m_strOrdinate = "y",
                                                                            .m_dLower = -1,
                                                                            .m_dUpper = 1,
                                                                            .m_crColor = kGreen})),
              nullptr);
    ASSERT_TRUE(f.WaitShown());
    CPlotSurface* surface = FindSurface();
    // The key changes with the image, so it later tells the zoomed picture from this one.
    const qint64 fitted = surface->GetImage().cacheKey();
    // A rectangle 8 pixels wide about x = 0, the full height.
    const QSize client = surface->size();
    // In a window 800 pixels wide this goes from 396 to 404, a hundredth of the range. So close to
    // 0, 1/x is beyond about 100 and the sine swings without end.
    const QPointF from(client.width() / 2.0 - 4, 0);
    const QPointF to(client.width() / 2.0 + 4, client.height() - 1);
    QMouseEvent press(QEvent::MouseButtonPress, from, surface->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, to, surface->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier);
    for (QMouseEvent* event : {&press, &move, &release}) QApplication::sendEvent(surface, event);
    // The picture after the zoom: the render asked for by the zoom comes
    // before the save's.
    const QString path = f.dir.filePath(QStringLiteral("zoomed.orvplot"));
    f.handle->m_frame.Post(MakeEvent(CFileChosen{PlotFileKind::Save, path, false}));
    ASSERT_TRUE(WaitFor([&path] { return QFile::exists(path); }));
    // The saved file tells that the zoom was handled, not that the surface has its picture, so the
    // new image is waited for as well.
    ASSERT_TRUE(WaitFor([surface, fitted] { return surface->GetImage().cacheKey() != fitted; }));
    f.handle->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    // qWait goes on handling events, so updates still queued can reach the surface before the
    // pixels are counted.
    QTest::qWait(100);
    green[bound ? 0 : 1] = CountColor(surface->GetImage(), qRgb(0, 255, 0));
    f.Close();
  }
  // Compares the two counts with each other because either one alone depends on the window's size.
  EXPECT_GT(green[0], 3 * green[1]) << "bound " << green[0] << ", unbound " << green[1];
}

}  // namespace
