#include "framework/qt/dlg_wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "framework/qt/dialog_keys.h"
#include "framework/qt/resource_loader.h"
#include "framework/qt/win_app.h"
#include "framework/qt/window_class_hint.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(CDlgWnd, CObject)

namespace {

constexpr QPoint kHelpCursorHotSpot{2, 2};

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool IsDialogNavigation(int key) { return key == Qt::Key_Tab || key == Qt::Key_Backtab || IsEnter(key); }

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

CDlgWnd::CDlgWnd() : QDialog(nullptr) {}

CDlgWnd::~CDlgWnd() = default;

QString CDlgWnd::WindowClassNameOf(std::string_view runtimeClassName) {
  if (!runtimeClassName.empty() && runtimeClassName.front() == 'C') runtimeClassName.remove_prefix(1);
  return QString::fromLatin1(runtimeClassName.data(), static_cast<qsizetype>(runtimeClassName.size()));
}

bool CDlgWnd::Create(const DialogTemplate* pTemplate, QWidget* pParentWnd) {
  if (!pTemplate) {
    DestroyWindow();
    return false;
  }
  // A dialog's own colour, as every other window of the palette has it.
  CWndClass wc{WindowClassNameOf(GetRuntimeClass()->m_strClassName), QIcon(), palette().brush(QPalette::Window)};
  PreRegisterClass(wc);
  m_strClassName = wc.strClassName;
  m_brBackground = wc.brBackground;
  setObjectName(m_strClassName);
  setWindowIcon(wc.icon);
  setParent(pParentWnd, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setSizeGripEnabled(false);
  if (const CWinApp* app = AfxGetApp(); app && app->HasDialogBkColor()) {
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(app->GetDialogBkColor()));
    pal.setColor(QPalette::WindowText, ToQColor(app->GetDialogTextColor()));
    setPalette(pal);
  }

  m_controls = BuildDialog(*this, *pTemplate, [this](const DialogItem& item, QWidget* parent) {
    return CreateOwnerDrawButton(item, parent);
  });
  for (QWidget* control : m_controls) {
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      const int id = GetDlgCtrlID(button);
      connect(button, &QAbstractButton::clicked, this, [this, id] { OnCmdMsg(id); });
    }
  }

  bool bFocusFirst = false;
  try {
    bFocusFirst = OnInitDialog();
  } catch (...) {
    DestroyWindow();
    return false;
  }
  // The class hint must be on the window before it is mapped.
  winId();
  SetWindowClassHint(*this, m_strClassName);
  show();
  if (bFocusFirst) {
    for (QWidget* control : m_controls) {
      if (control->isVisible() && control->isEnabled() && control->focusPolicy() == Qt::StrongFocus) {
        control->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
  return true;
}

int CDlgWnd::DoModal() { return IDCANCEL; }

void CDlgWnd::DestroyWindow() {
  if (IsHelpMode()) ExitHelpMode();
  hide();
  deleteLater();
}

void CDlgWnd::DoDataExchange() {}

void CDlgWnd::UpdateData() { DoDataExchange(); }

bool CDlgWnd::OnInitDialog() {
  UpdateData();
  return true;
}

void CDlgWnd::OnOK() { UpdateData(); }

void CDlgWnd::OnCancel() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(0, HelpCommand::Quit);
  DestroyWindow();
}

void CDlgWnd::PreRegisterClass(CWndClass& /*wc*/) {}

void CDlgWnd::OnIdleUpdateCmdUI() {}

void CDlgWnd::SetHelpMode(bool bOn) {
  if (CWinApp* app = AfxGetApp()) app->m_bHelpMode = bOn;
}

bool CDlgWnd::IsHelpMode() const {
  const CWinApp* app = AfxGetApp();
  return app && app->m_bHelpMode;
}

void CDlgWnd::EnterHelpMode() {
  if (IsHelpMode()) return;
  SetHelpMode(true);
  const std::optional<QCursor> cursor = LoadCursorResource(IDC_CONTEXTHELP, kHelpCursorHotSpot, devicePixelRatio());
  grabMouse(cursor.value_or(QCursor(Qt::WhatsThisCursor)));
}

void CDlgWnd::ExitHelpMode() {
  if (!IsHelpMode()) return;
  SetHelpMode(false);
  releaseMouse();
}

unsigned CDlgWnd::OnHelpHitTest(QPoint point) const {
  for (const QWidget* control : m_controls) {
    if (!control->isVisible() || !control->geometry().contains(point)) continue;
    const int id = GetDlgCtrlID(control);
    return id == -1 ? 0 : kControlHelpBase + static_cast<unsigned>(id);
  }
  return 0;
}

QWidget* CDlgWnd::GetDlgItem(int nID) const {
  for (QWidget* control : m_controls) {
    if (GetDlgCtrlID(control) == nID) return control;
  }
  return nullptr;
}

bool CDlgWnd::OnCmdMsg(int nID) {
  switch (nID) {
    case IDOK:
      OnOK();
      return true;
    case IDCANCEL:
      OnCancel();
      return true;
    case ID_CONTEXT_HELP:
      EnterHelpMode();
      return true;
    default:
      return false;
  }
}

bool CDlgWnd::PreTranslateHelpMode(QWidget* target, const QKeyEvent& event) {
  if (event.type() != QEvent::KeyPress) return false;
  if (event.key() == Qt::Key_Escape) {
    ExitHelpMode();
    return true;
  }
  // No dialog keys while help mode is on: no moves, no default button, no mnemonics.
  return IsDialogNavigation(event.key()) || (event.modifiers() & Qt::AltModifier) ||
         (IsArrow(event.key()) && qobject_cast<QAbstractButton*>(target));
}

bool CDlgWnd::PreTranslateMessage(QWidget* target, QKeyEvent& event) {
  if (IsHelpMode()) return PreTranslateHelpMode(target, event);
  if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Backspace &&
      (event.modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier) {
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
      line->undo();
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(target)) {
      text->undo();
    }
    return true;
  }
  return false;
}

QAbstractButton* CDlgWnd::CreateOwnerDrawButton(const DialogItem& /*item*/, QWidget* /*parent*/) { return nullptr; }

void CDlgWnd::SendShiftState(bool bActive) {
  if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier)) return;
  QKeyEvent shift(bActive ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
  QCoreApplication::sendEvent(this, &shift);
}

void CDlgWnd::OnActivate(bool bActive) {
  if (bActive && IsHelpMode()) {
    // Capture and cursor are lost with the activation: take them again.
    SetHelpMode(false);
    EnterHelpMode();
  }
  SendShiftState(bActive);
}

bool CDlgWnd::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
    OnActivate(event->type() == QEvent::WindowActivate);
  }
  return QDialog::event(event);
}

void CDlgWnd::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event->key())) {
    QAbstractButton* button = EnterButton(focusWidget(), qobject_cast<QAbstractButton*>(GetDlgItem(IDOK)));
    if (button == nullptr) {
      OnCmdMsg(IDOK);
    } else if (button->isEnabled()) {
      button->click();
    }
    return;
  }
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    OnCmdMsg(IDCANCEL);
    return;
  }
  QDialog::keyPressEvent(event);
}

void CDlgWnd::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const CWinApp* app = AfxGetApp();
  painter.fillRect(event->rect(),
                   app && app->HasDialogBkColor() ? QBrush(ToQColor(app->GetDialogBkColor())) : m_brBackground);
}

void CDlgWnd::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  if (!IsHelpMode() || !isActiveWindow() || event->button() != Qt::LeftButton) return;
  const unsigned context = OnHelpHitTest(event->position().toPoint());
  ExitHelpMode();
  if (context != 0) {
    if (CWinApp* app = AfxGetApp()) app->WinHelp(context, HelpCommand::Context);
  }
}

void CDlgWnd::closeEvent(QCloseEvent* event) {
  // Closing is the Cancel command; the command decides whether the window goes.
  event->ignore();
  OnCmdMsg(IDCANCEL);
}
