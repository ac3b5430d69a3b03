#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "calc_window/window_menu.h"
#include "controls/image_button.h"
#include "resources/resource_ids.h"
#include "tests/support/calc_fixture.h"
#include "tests/support/row_name.h"

namespace {

QPoint Centred(const QWidget& window) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  return {(screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2};
}

struct ColourRow {
  const char* name;
  const char* profile;
  QColor text;
  QColor back;
  int radixPicture;
};

class ProfileReadTest : public CalcFixture, public testing::WithParamInterface<ColourRow> {};

TEST_P(ProfileReadTest, ColoursAndBaseComeFromTheProfile) {
  Start(GetParam().profile);
  const QPalette pal = Input()->palette();
  EXPECT_EQ(pal.color(QPalette::Text), GetParam().text);
  EXPECT_EQ(pal.color(QPalette::Base), GetParam().back);
  EXPECT_EQ(Button(IDC_RADIX)->GetBitmapID(), GetParam().radixPicture);
  EXPECT_EQ(m_pDlg->GetRadix(), GetParam().radixPicture - IDB_RADIX_BIN);
}

const QColor kGreen(0, 255, 0);
const QColor kBlack(0, 0, 0);

INSTANTIATE_TEST_SUITE_P(
    Rows, ProfileReadTest,
    testing::Values(ColourRow{"no_profile", "", kGreen, kBlack, 141},
                    ColourRow{"colours_set", "[indicator]\nctxt=255\ncbk=16711680\n", QColor(255, 0, 0),
                              QColor(0, 0, 255), 141},
                    ColourRow{"binary", "[digits]\nbasis=0\n", kGreen, kBlack, 139},
                    ColourRow{"hexadecimal", "[digits]\nbasis=3\n", kGreen, kBlack, 142},
                    ColourRow{"basis_too_big", "[digits]\nbasis=4\n", kGreen, kBlack, 141},
                    ColourRow{"basis_negative", "[digits]\nbasis=-1\n", kGreen, kBlack, 141},
                    ColourRow{"basis_junk", "[digits]\nbasis=hex\n", kGreen, kBlack, 141},
                    ColourRow{"colour_above_range", "[indicator]\nctxt=16777216\ncbk=-1\n", kGreen, kBlack, 141},
                    ColourRow{"colour_junk", "[indicator]\nctxt=0x00FF00\ncbk=\n", kGreen, kBlack, 141},
                    ColourRow{"binary_junk_file", "\x01\x02garbage\n[[[\n=\n", kGreen, kBlack, 141}),
    RowName());

struct PlaceRow {
  const char* name;
  const char* x;  // null: the screen width
  const char* y;
  bool centred;
};

class PlacementTest : public CalcFixture, public testing::WithParamInterface<PlaceRow> {};

TEST_P(PlacementTest, UsesTheSavedPositionOnlyWithinTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QByteArray x = GetParam().x ? QByteArray(GetParam().x) : QByteArray::number(screen.width());
  Start("[window]\nx=" + x + "\ny=" + QByteArray(GetParam().y) + "\n");
  if (GetParam().centred) {
    EXPECT_EQ(m_pDlg->pos(), Centred(*m_pDlg));
  } else {
    EXPECT_EQ(m_pDlg->pos(), QPoint(x.toInt(), QByteArray(GetParam().y).toInt()));
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PlacementTest,
                         testing::Values(PlaceRow{"default_centres", "-20", "-20", true},
                                         PlaceRow{"just_inside", "-19", "0", false},
                                         PlaceRow{"inside", "100", "50", false},
                                         PlaceRow{"y_at_minus_20_centres", "100", "-20", true},
                                         PlaceRow{"at_screen_width_centres", nullptr, "10", true}),
                         RowName());

TEST_F(CalcFixture, NoChangeWritesNothing) {
  Start();
  Evaluate(QStringLiteral("1+1"));
  Close();
  EXPECT_TRUE(m_pDlg.isNull());
  EXPECT_FALSE(QFile::exists(ProfilePath()));
}

TEST_F(CalcFixture, MoveAndCloseWritesPositionAndProgramArea) {
  Start("[digits]\nbasis=3\n");
  m_pDlg->move(123, 45);
  Close();
  EXPECT_TRUE(m_pDlg.isNull());
  const QByteArray text = ProfileText();
  EXPECT_TRUE(text.contains("[window]\nx=123\ny=45\n")) << text.constData();
  EXPECT_TRUE(text.contains("[view]\npgm=0\n")) << text.constData();
  EXPECT_TRUE(text.contains("basis=3")) << "the base is never written over";
}

class SignalCloseTest : public CalcFixture, public testing::WithParamInterface<int> {
 protected:
  bool Closed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return m_pDlg.isNull();
  }
};

TEST_P(SignalCloseTest, ClosesAsTheWindowsOwnCloseDoes) {
  Start();
  m_pDlg->move(123, 45);
  ASSERT_EQ(std::raise(GetParam()), 0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Closed(); }));
  EXPECT_TRUE(ProfileText().contains("[window]\nx=123\ny=45\n")) << ProfileText().constData();
}

// A modal dialog's loop ends first; the calculator closes after it.
TEST_P(SignalCloseTest, EndsAModalDialogFirst) {
  Start();
  m_pDlg->move(123, 45);
  m_pDlg->showMinimized();
  bool bBoxShown = false;
  QTimer::singleShot(0, [&bBoxShown, this] {
    bBoxShown = QApplication::activeModalWidget() != nullptr;
    std::raise(GetParam());
  });
  m_pDlg->OnSysCommand(IDM_ABOUTBOX);
  EXPECT_TRUE(bBoxShown);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the signal ended the About box";
  ASSERT_FALSE(m_pDlg.isNull()) << "not closed under the box's loop";
  ASSERT_TRUE(QTest::qWaitFor([this] { return Closed(); }));
  EXPECT_TRUE(ProfileText().contains("[window]\nx=123\ny=45\n")) << ProfileText().constData();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloseTest, testing::Values(SIGTERM, SIGINT),
                         [](const testing::TestParamInfo<int>& row) {
                           return std::string(row.param == SIGTERM ? "Term" : "Int");
                         });

TEST_F(CalcFixture, UnwritableProfileStillCloses) {
  // A file where the configuration directory should be.
  const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
  QFile file(blocked);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  qputenv("XDG_CONFIG_HOME", blocked.toLocal8Bit());
  m_pApp = std::make_unique<COrvantisApp>();
  ASSERT_TRUE(m_pApp->InitInstance());
  m_pDlg = qobject_cast<COrvantisDlg*>(m_pApp->GetMainWnd());
  m_pDlg->move(10, 10);
  Close();
  EXPECT_TRUE(m_pDlg.isNull());
}

}  // namespace
