// Mouse events go through the window system, as a user's do, so that a
// click outside the popup reaches Qt's popup handling.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "controls/popup_list_box.h"
#include "controls/popup_list_dlg.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "tests/support/row_name.h"

namespace {

// Given to the popup before it opens and expected back as lParam in its reports.
constexpr int kOpenerId = 1008;

// One received event together with the popup's state at that moment, copied because the popup
// changes when it is opened again.
struct Report {
  int wParam;
  int lParam;
  bool popupOpen;  // when the report arrived
  QString selection;
};

// The popup's owner: records every report it is posted.
class COwner : public QWidget {
 public:
  // Keeps a reference, so the popup has to outlive the owner.
  explicit COwner(CPopupListDlg& popup) : m_popup(popup) {}
  std::vector<Report> m_reports;

 protected:
  void customEvent(QEvent* event) override {
    // The cast below is valid only for this event type, so other custom events are dropped first.
    if (event->type() != CListSelectEvent::EventType()) return;
    const auto& report = static_cast<const CListSelectEvent&>(*event);
    // The open state and the selection are read on delivery, not on posting. This is what lets a
    // test see whether the window was already closed when the owner heard of it.
    m_reports.push_back({report.wParam, report.lParam, m_popup.IsOpen(), m_popup.m_strSelection});
  }

 private:
  CPopupListDlg& m_popup;
};

class PopupListTest : public testing::Test {
 protected:
  // Centres a 200 by 200 owner on the primary screen and waits until it is really shown. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    m_owner.setGeometry(Screen().center().x() - 100, Screen().center().y() - 100, 200, 200);
    m_owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
  }

  // Closes a popup the test left open while the owner still exists, then delivers what that
  // posted, so nothing pending reaches the next test.
  void TearDown() override {
    m_popup.DestroyWindow();
    Pump();
  }

  static QRect Screen() { return QGuiApplication::primaryScreen()->geometry(); }

  // Opens the popup with the items at the origin.
  void Open(const std::vector<std::string_view>& items, const QString& selection, QPoint origin,
            int nTemplate = IDD_POPUP_LIST) {
    // Create works from these fields, so they are set before it is called.
    m_popup.m_items = items;
    m_popup.m_strSelection = selection;
    m_popup.m_ptOrigin = origin;
    m_popup.m_nOpenerId = kOpenerId;
    ASSERT_TRUE(m_popup.Create(FindDialogTemplate(nTemplate), &m_owner));
    // The popup must be the one Qt treats as active, since the outside-click case relies on Qt's
    // popup handling.
    ASSERT_EQ(QApplication::activePopupWidget(), m_popup.GetWindow());
  }

  void Open(const std::vector<std::string_view>& items) { Open(items, {}, Screen().center()); }

  // Lets posted reports and deferred deletions happen.
  static void Pump() {
    // Reports go first. Outside a running event loop Qt holds back deleteLater requests from the
    // plain call, so the second call asks for them by type.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  [[nodiscard]] CPopupListBox* List() const { return m_popup.GetListBox(); }
  // The point is in viewport coordinates, which is what MovePointer takes.
  [[nodiscard]] QPoint RowCentre(int row) const { return List()->visualItemRect(List()->item(row)).center(); }

  // A pointer move over the list, as the platform reports it.
  void MovePointer(QPoint point) const {
    // No button is held, so this is a hover and not a drag. The local and the global position
    // describe the same point.
    QMouseEvent move(QEvent::MouseMove, point, List()->viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(List()->viewport(), &move);
  }

  // Gives -1 when nothing is selected.
  [[nodiscard]] int SelectedRow() const {
    const QList<QListWidgetItem*> selected = List()->selectedItems();
    return selected.isEmpty() ? -1 : List()->row(selected.front());
  }

  // Declared before the owner, which holds a reference to it. Members are destroyed in reverse
  // order, so the owner goes first.
  CPopupListDlg m_popup;
  COwner m_owner{m_popup};
};

// The views point at string literals, which live as long as the program, so copying these vectors
// into the popup leaves no dangling text.
const std::vector<std::string_view> kBases{"2 (bin)", "8 (oct)", "10 (dec)", "16 (hex)"};
const std::vector<std::string_view> kMany{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};

TEST_F(PopupListTest, ShrinksToFewItems) {
  Open(kBases);
  // The frame is drawn at the top and the bottom, hence twice. With rows of 18 pixels and a frame
  // of 1, four items need 4 * 18 + 2 = 74.
  const int frame = 2 * List()->frameWidth();
  EXPECT_EQ(m_popup.GetWindow()->height(), 4 * List()->sizeHintForRow(0) + frame);
  EXPECT_EQ(List()->geometry(), m_popup.GetWindow()->rect());
  EXPECT_FALSE(List()->verticalScrollBar()->isVisible());
  const int shrunk = m_popup.GetWindow()->height();
  m_popup.DestroyWindow();
  // The same popup object is opened again, so the height shrunk for four items must not carry over
  // to twelve.
  Open(kMany);
  EXPECT_GT(m_popup.GetWindow()->height(), shrunk);
  EXPECT_LT(m_popup.GetWindow()->height(), static_cast<int>(kMany.size()) * List()->sizeHintForRow(0))
      << "a long list keeps the template's height and scrolls";
}

struct PlaceRow {
  const char* name;
  QPoint offset;    // of the origin from the screen's top-left corner; negative: from the far edge
  bool alignRight;  // the popup's right edge meets the screen's
  bool alignBottom;
};

class PopupPlaceTest : public PopupListTest, public testing::WithParamInterface<PlaceRow> {};

TEST_P(PopupPlaceTest, StaysOnTheScreen) {
  const PlaceRow& row = GetParam();
  const QRect screen = Screen();
  // QRect::right() is the last column inside the rectangle, not one past it. On a screen of
  // columns 0 to 799, an offset of -5 gives 794, which leaves six columns, so the popup has to
  // move left. An offset of zero counts from the near edge.
  const QPoint origin(row.offset.x() >= 0 ? screen.left() + row.offset.x() : screen.right() + row.offset.x(),
                      row.offset.y() >= 0 ? screen.top() + row.offset.y() : screen.bottom() + row.offset.y());
  Open(kBases, {}, origin);
  const QRect placed = m_popup.GetWindow()->geometry();
  EXPECT_TRUE(screen.contains(placed));
  // Comparing with the flag checks both directions: a popup that should touch the edge must do so,
  // and one that should not must stay clear of it.
  EXPECT_EQ(placed.right() == screen.right(), row.alignRight);
  EXPECT_EQ(placed.bottom() == screen.bottom(), row.alignBottom);
  // An axis that needs no correction keeps the requested origin exactly, even when the other axis
  // was moved.
  if (!row.alignRight) {
    EXPECT_EQ(placed.left(), origin.x());
  }
  if (!row.alignBottom) {
    EXPECT_EQ(placed.top(), origin.y());
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PopupPlaceTest,
                         testing::Values(PlaceRow{"inside", {20, 20}, false, false},
                                         PlaceRow{"near_right_edge", {-5, 20}, true, false},
                                         PlaceRow{"near_bottom", {20, -5}, false, true},
                                         PlaceRow{"near_bottom_right_corner", {-1, -1}, true, true}),
                         RowName());

TEST_F(PopupListTest, OffTheLeftTopIsPulledToTheEdges) {
  // The origin lies 500 pixels beyond both near edges, a case the table's offsets cannot express
  // because negative ones count from the far edge.
  Open(kBases, {}, Screen().topLeft() - QPoint(500, 500));
  EXPECT_EQ(m_popup.GetWindow()->geometry().topLeft(), Screen().topLeft());
}

struct PreselectRow {
  const char* name;
  int nTemplate;
  std::vector<std::string_view> items;
  const char* selection;
  const char* selected;  // empty: no item
};

class PopupPreselectTest : public PopupListTest, public testing::WithParamInterface<PreselectRow> {};

TEST_P(PopupPreselectTest, SelectsTheFirstItemWithThePrefix) {
  const PreselectRow& row = GetParam();
  Open(row.items, QString::fromUtf8(row.selection), Screen().center(), row.nTemplate);
  EXPECT_EQ(List()->SelectedText(), QString::fromUtf8(row.selected));
}

// In the sorted row the list shows sin, sinh, sqrt, so "s" finds sin although sqrt was given
// first. An empty selection is a prefix of every text, yet it must select nothing.
INSTANTIATE_TEST_SUITE_P(
    Rows, PopupPreselectTest,
    testing::Values(PreselectRow{"whole_text", IDD_POPUP_LIST, kBases, "10 (dec)", "10 (dec)"},
                    PreselectRow{"prefix", IDD_POPUP_LIST, kBases, "16", "16 (hex)"},
                    PreselectRow{"letter_case_ignored", IDD_POPUP_LIST, {"Copy Res", "Paste"}, "PASTE", "Paste"},
                    PreselectRow{"first_match_in_shown_order", IDD_POPUP_SORTED, {"sqrt", "sinh", "sin"}, "s", "sin"},
                    PreselectRow{"no_match", IDD_POPUP_LIST, kBases, "3", ""},
                    PreselectRow{"empty", IDD_POPUP_LIST, kBases, "", ""}),
    RowName());

TEST_F(PopupListTest, SortedTemplateShowsItemsAlphabetically) {
  Open({"tan", "abs", "log"}, {}, Screen().center(), IDD_POPUP_SORTED);
  EXPECT_EQ(List()->item(0)->text(), QStringLiteral("abs"));
  EXPECT_EQ(List()->item(2)->text(), QStringLiteral("tan"));
}

TEST_F(PopupListTest, KeysOverrideHoverUntilThePointerMoves) {
  Open(kMany);
  // Kept in a variable because the test sends this very point twice: the repeat stands for a
  // pointer that has not moved.
  const QPoint pointer = RowCentre(0);
  MovePointer(pointer);
  EXPECT_EQ(SelectedRow(), 0);
  // Two steps down from the hovered row 0 lead to row 2, so the keys continue from where the
  // pointer left the selection.
  QTest::keyClick(List(), Qt::Key_Down);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(SelectedRow(), 2);
  MovePointer(pointer);
  EXPECT_EQ(SelectedRow(), 2) << "a pointer that stands still does not take the selection back";
  // One pixel is enough to count as movement, and the point is still in row 0, so hovering takes
  // the selection back there.
  MovePointer(pointer + QPoint(1, 0));
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_TRUE(m_popup.IsOpen()) << "hovering chooses nothing";
}

// With nothing selected, Down must land on row 0 and not skip to row 1.
TEST_F(PopupListTest, FirstArrowSelectsTheFirstItem) {
  Open(kBases);
  QTest::keyClick(List(), Qt::Key_Down);
  EXPECT_EQ(SelectedRow(), 0);
}

struct OutcomeRow {
  const char* name;
  // A plain function pointer, so the lambdas in the table capture nothing and get what they act on
  // as arguments.
  void (*act)(CPopupListBox& list, CPopupListDlg& popup, QWidget& owner);
  int wParam;
  const char* selection;  // what the owner reads with the report
};

class PopupOutcomeTest : public PopupListTest, public testing::WithParamInterface<OutcomeRow> {};

// Every way out posts one report, after the window is gone.
TEST_P(PopupOutcomeTest, ReportsOnceAfterTheWindowIsGone) {
  const OutcomeRow& row = GetParam();
  // "8" preselects "8 (oct)" in row 1. The short text tells the outcomes apart: a choice replaces
  // it with the item's full text, a dismissal leaves "8" as it was.
  Open(kBases, QStringLiteral("8"), Screen().center());
  // QPointer becomes null when the widget is destroyed, so the test can check the deletion without
  // touching a dead window.
  QPointer<QWidget> window = m_popup.GetWindow();
  row.act(*List(), m_popup, m_owner);
  // The report is posted, not sent, so it reaches the owner only once events are delivered.
  Pump();
  ASSERT_EQ(m_owner.m_reports.size(), 1U);
  const Report& report = m_owner.m_reports.front();
  EXPECT_EQ(report.wParam, row.wParam);
  EXPECT_EQ(report.lParam, kOpenerId);
  EXPECT_FALSE(report.popupOpen);
  EXPECT_EQ(report.selection, QString::fromUtf8(row.selection));
  EXPECT_TRUE(window.isNull());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // Closing again must be harmless: the second pump would deliver a duplicate report if one had
  // been posted.
  m_popup.DestroyWindow();
  Pump();
  EXPECT_EQ(m_owner.m_reports.size(), 1U) << "a closed popup reports nothing more";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PopupOutcomeTest,
    testing::Values(
        OutcomeRow{"enter",
                   [](CPopupListBox& list, CPopupListDlg&, QWidget&) { QTest::keyClick(&list, Qt::Key_Return); },
                   LISTSELECT_CHOSEN, "8 (oct)"},
        OutcomeRow{"space_after_arrow",
                   [](CPopupListBox& list, CPopupListDlg&, QWidget&) {
                     // Down moves from the preselected row 1 to row 2, so Space chooses "10 (dec)"
                     // and not the initial item.
                     QTest::keyClick(&list, Qt::Key_Down);
                     QTest::keyClick(&list, Qt::Key_Space);
                   },
                   LISTSELECT_CHOSEN, "10 (dec)"},
        OutcomeRow{"click_on_item",
                   [](CPopupListBox& list, CPopupListDlg&, QWidget&) {
                     // The item's rectangle is in viewport coordinates, so the click goes to the
                     // viewport and not to the list itself.
                     QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(3)).center());
                   },
                   LISTSELECT_CHOSEN, "16 (hex)"},
        OutcomeRow{"escape",
                   [](CPopupListBox& list, CPopupListDlg&, QWidget&) { QTest::keyClick(&list, Qt::Key_Escape); },
                   LISTSELECT_DISMISSED, "8"},
        // The popup holds the pointer: a click elsewhere reaches it outside its rectangle.
        OutcomeRow{"click_outside",
                   [](CPopupListBox&, CPopupListDlg& popup, QWidget&) {
                     QTest::mouseClick(popup.GetWindow(), Qt::LeftButton, {}, QPoint(-5, -5));
                   },
                   LISTSELECT_DISMISSED, "8"},
        OutcomeRow{"focus_elsewhere", [](CPopupListBox& list, CPopupListDlg&, QWidget&) { list.clearFocus(); },
                   LISTSELECT_DISMISSED, "8"},
        OutcomeRow{"owner_opens_another", [](CPopupListBox&, CPopupListDlg& popup, QWidget&) { popup.DestroyWindow(); },
                   LISTSELECT_DISMISSED, "8"}),
    RowName());

// Enter reports a choice even with no row selected. The owner therefore has to look at the
// selection text as well, since the code alone does not promise an item.
TEST_F(PopupListTest, EnterWithNothingSelectedChoosesNothing) {
  Open(kBases);
  QTest::keyClick(List(), Qt::Key_Return);
  Pump();
  ASSERT_EQ(m_owner.m_reports.size(), 1U);
  EXPECT_EQ(m_owner.m_reports.front().wParam, LISTSELECT_CHOSEN);
  EXPECT_EQ(m_owner.m_reports.front().selection, QString());
}

TEST_F(PopupListTest, ListHasAnAccessibleName) {
  // Set before opening, because the list takes its accessible name from the popup when it is
  // created.
  m_popup.m_strName = QStringLiteral("Number base");
  Open(kBases);
  EXPECT_EQ(List()->accessibleName(), QStringLiteral("Number base"));
}

// A template that has no list and a null template are both refused by the return value, and the
// popup stays closed. TearDown then calls DestroyWindow on a popup that never opened.
TEST_F(PopupListTest, TemplateWithoutAListOpensNothing) {
  m_popup.m_items = kBases;
  EXPECT_FALSE(m_popup.Create(FindDialogTemplate(IDD_ABOUTBOX), &m_owner));
  EXPECT_FALSE(m_popup.Create(nullptr, &m_owner));
  EXPECT_FALSE(m_popup.IsOpen());
}

}  // namespace
