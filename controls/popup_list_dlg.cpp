#include "controls/popup_list_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "controls/popup_list_box.h"
#include "framework/qt/dialog_builder.h"
#include "framework/qt/dialog_units.h"
#include "framework/qt/popup_press.h"

// The window of one opening: it reports once, then goes.
class CPopupListWnd final : public QWidget {
 public:
  CPopupListWnd(CPopupListDlg& owner, const DialogTemplate& tmpl, const DialogItem& listItem, QWidget* pParentWnd);
  ~CPopupListWnd() override;
  CPopupListWnd(const CPopupListWnd&) = delete;
  CPopupListWnd& operator=(const CPopupListWnd&) = delete;

  [[nodiscard]] CPopupListBox* GetListBox() const { return m_pList; }
  void Finish(int nResult);

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void FillList(const DialogItem& listItem);
  void FitToItems(const QRect& listRect);
  void PassOnOutsidePress(const QMouseEvent& event) const;

  CPopupListDlg* m_pOwner;
  CPopupListBox* m_pList;
  QPointer<QWidget> m_pParentWnd;
  int m_nOpenerId;
  bool m_bDone = false;
};

namespace {

const DialogItem* FindListItem(const DialogTemplate& tmpl) {
  const auto it = std::ranges::find(tmpl.items, ControlKind::ListBox, &DialogItem::kind);
  return it == tmpl.items.end() ? nullptr : &*it;
}

QRect ScreenAt(QPoint point) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect();
}

}  // namespace

CPopupListWnd::CPopupListWnd(CPopupListDlg& owner, const DialogTemplate& tmpl, const DialogItem& listItem,
                             QWidget* pParentWnd)
    : QWidget(pParentWnd, Qt::Popup | Qt::FramelessWindowHint),
      m_pOwner(&owner),
      m_pList(new CPopupListBox(this)),
      m_pParentWnd(pParentWnd),
      m_nOpenerId(owner.m_nOpenerId) {
  // A press outside is passed on by this window itself, once it has closed.
  setAttribute(Qt::WA_NoMouseReplay);
  const QFont font = DialogFontOf(tmpl);
  setFont(font);
  setWindowTitle(owner.m_strName);
  setAccessibleName(owner.m_strName);
  m_pList->setAccessibleName(owner.m_strName);
  FillList(listItem);
  FitToItems(MapDialogRect(QRect(0, 0, listItem.cx, listItem.cy), BaseUnitsOf(font)));
  setFocusProxy(m_pList);
  connect(m_pList, &CPopupListBox::OkCommand, this, [this] { Finish(LISTSELECT_CHOSEN); });
  connect(m_pList, &CPopupListBox::CancelCommand, this, [this] { Finish(LISTSELECT_DISMISSED); });
}

CPopupListWnd::~CPopupListWnd() {
  // Going away without a report: the owner itself is being destroyed.
  m_bDone = true;
  disconnect(m_pList, nullptr, this, nullptr);
}

void CPopupListWnd::FillList(const DialogItem& listItem) {
  m_pList->setSortingEnabled(HasStyle(listItem.style, ItemStyle::Sort));
  const std::vector<int>& ids = m_pOwner->m_itemIds;
  for (std::size_t i = 0; i < m_pOwner->m_items.size(); ++i) {
    const std::string_view text = m_pOwner->m_items[i];
    m_pList->AddItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                     i < ids.size() ? ids[i] : static_cast<int>(i));
  }
  m_pList->SelectString(m_pOwner->m_strSelection);
}

void CPopupListWnd::FitToItems(const QRect& listRect) {
  const int frame = 2 * m_pList->frameWidth();
  const int rowHeight = m_pList->count() > 0 ? m_pList->sizeHintForRow(0) : listRect.height();
  // Shrink to the items (an empty list keeps one row), never grow.
  const int rows = std::max(m_pList->count(), 1);
  const int height = std::min(listRect.height(), rows * rowHeight + frame);
  const bool scrolls = m_pList->count() * rowHeight + frame > height;
  // Fonts differ between systems: widen so that every item can be read.
  const int scrollBar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pList) : 0;
  const int width = std::max(listRect.width(), m_pList->sizeHintForColumn(0) + frame + scrollBar);
  m_pList->setGeometry(0, 0, width, height);
  setFixedSize(width, height);
  move(PlacePopup(m_pOwner->m_ptOrigin, size(), ScreenAt(m_pOwner->m_ptOrigin)).topLeft());
}

void CPopupListWnd::Finish(int nResult) {
  if (m_bDone) return;
  m_bDone = true;
  if (nResult == LISTSELECT_CHOSEN) {
    m_pOwner->m_strSelection = m_pList->SelectedText();
    m_pOwner->m_nSelectedId = m_pList->SelectedId();
  }
  m_pOwner->OnWindowGone();
  hide();
  deleteLater();
  if (m_pParentWnd) QCoreApplication::postEvent(m_pParentWnd, new CListSelectEvent(nResult, m_nOpenerId));
}

bool CPopupListWnd::event(QEvent* event) {
  // Dismiss once the deactivation itself has been handled.
  if (event->type() == QEvent::WindowDeactivate) {
    QMetaObject::invokeMethod(
        this, [this] { Finish(LISTSELECT_DISMISSED); }, Qt::QueuedConnection);
  }
  return QWidget::event(event);
}

void CPopupListWnd::closeEvent(QCloseEvent* event) {
  // Qt closes a popup on a click outside it and on Escape.
  QWidget::closeEvent(event);
  Finish(LISTSELECT_DISMISSED);
}

void CPopupListWnd::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  Finish(LISTSELECT_DISMISSED);
}

void CPopupListWnd::mousePressEvent(QMouseEvent* event) {
  if (rect().contains(event->position().toPoint())) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  close();
  PassOnOutsidePress(*event);
}

// The owner hears of the dismissal first, as it would had the popup gone
// before the press; a press on the popup's own button only closes it.
void CPopupListWnd::PassOnOutsidePress(const QMouseEvent& event) const {
  if (m_pParentWnd.isNull()) return;
  QCoreApplication::sendPostedEvents(m_pParentWnd, CListSelectEvent::EventType());
  ::PassOnPress(event, *m_pParentWnd, FindDlgItem(*m_pParentWnd, m_nOpenerId));
}

CPopupListDlg::CPopupListDlg() = default;

CPopupListDlg::~CPopupListDlg() { delete m_pWnd.data(); }

bool CPopupListDlg::Create(const DialogTemplate* pTemplate, QWidget* pParentWnd) {
  const DialogItem* listItem = pTemplate ? FindListItem(*pTemplate) : nullptr;
  if (!listItem) return false;
  DestroyWindow();
  m_nSelectedId = -1;
  m_pWnd = new CPopupListWnd(*this, *pTemplate, *listItem, pParentWnd);
  m_pWnd->GetListBox()->setFocus(Qt::PopupFocusReason);
  m_pWnd->show();
  return true;
}

void CPopupListDlg::DestroyWindow() {
  if (m_pWnd) m_pWnd->Finish(LISTSELECT_DISMISSED);
}

QWidget* CPopupListDlg::GetWindow() const { return m_pWnd.data(); }

CPopupListBox* CPopupListDlg::GetListBox() const { return m_pWnd ? m_pWnd->GetListBox() : nullptr; }

void CPopupListDlg::OnWindowGone() { m_pWnd = nullptr; }

QRect PlacePopup(QPoint origin, QSize size, const QRect& screen) {
  QRect rc(origin, size);
  if (screen.isEmpty() || screen.contains(rc)) return rc;
  if (rc.left() < screen.left()) {
    rc.moveLeft(screen.left());
  } else if (rc.right() > screen.right()) {
    rc.moveRight(screen.right());
  }
  if (rc.top() < screen.top()) {
    rc.moveTop(screen.top());
  } else if (rc.bottom() > screen.bottom()) {
    rc.moveBottom(screen.bottom());
  }
  return rc;
}
