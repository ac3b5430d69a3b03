#include "framework/qt/win_app.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include "framework/qt/app_event_filters.h"
#include "framework/qt/colorref.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dlg_wnd.h"
#include "framework/qt/help_viewer.h"
#include "framework/qt/idle_update.h"
#include "framework/qt/profile.h"
#include "framework/qt/termination_signals.h"

namespace {

CWinApp* g_pApp = nullptr;

// How often a signal's close looks again whether the nested loops have ended.
constexpr int kSignalRetryMs = 20;

bool IsKeyEvent(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
}

}  // namespace

CWinApp* AfxGetApp() { return g_pApp; }

CWinApp::CWinApp()
    : m_pProfile(std::make_unique<CProfile>(CProfile::DefaultPath())),
      m_nLoopLevel(QThread::currentThread()->loopLevel()),
      m_pTermination(std::make_unique<CTerminationSignals>([this] { CloseOnSignal(); })) {
  g_pApp = this;
  // Owned by this object as its child.
  new CIdleUpdate([this] { OnIdle(); }, this);
  QApplication::setQuitOnLastWindowClosed(false);
  CAppEventFilters::Install(*this, AppFilterRank::Accelerators);
}

CWinApp::~CWinApp() {
  if (m_bHasDialogBk) QApplication::setPalette(m_palBeforeDialogBk);
  CAppEventFilters::Remove(*this);
  if (g_pApp == this) g_pApp = nullptr;
}

int CWinApp::ExitInstance(int nExitCode) { return nExitCode; }

int CWinApp::Run() {
  if (!InitInstance()) return ExitInstance(1);
  m_nLoopLevel = QThread::currentThread()->loopLevel() + 1;
  return ExitInstance(QApplication::exec());
}

// A signal closes the main window as its own close does, once every modal
// dialog and popup has ended: closing under a nested event loop would
// destroy what that loop still uses.
void CWinApp::CloseOnSignal() {
  if (!m_pMainWnd || m_bClosedOnSignal) return;
  if (QThread::currentThread()->loopLevel() > m_nLoopLevel) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
    QTimer::singleShot(kSignalRetryMs, this, [this] { CloseOnSignal(); });
    return;
  }
  m_bClosedOnSignal = true;
  m_pMainWnd->close();
}

int CWinApp::GetProfileInt(std::string_view section, std::string_view entry, int nDefault) const {
  return m_pProfile->GetInt(section, entry, nDefault);
}

bool CWinApp::WriteProfileInts(std::span<const CProfileValue> values) { return m_pProfile->WriteInts(values); }

void CWinApp::WinHelp(unsigned nData, HelpCommand command) {
  EndHelpMode();
  switch (command) {
    case HelpCommand::Quit:
      m_pHelp.reset();
      return;
    case HelpCommand::Contents:
    case HelpCommand::Context:
      if (!m_pHelp) m_pHelp = std::make_unique<CHelpViewer>(QString::fromLatin1(kHelpDocumentUrl));
      if (command == HelpCommand::Context) {
        m_pHelp->ShowContext(nData);
      } else {
        m_pHelp->ShowContents();
      }
      return;
  }
}

CHelpViewer* CWinApp::GetHelpViewer() const { return m_pHelp.get(); }

void CWinApp::Enable3dControls() {
  // The desktop's style (its platform theme or QT_STYLE_OVERRIDE) is the
  // user's; Fusion only replaces Qt's bare Windows look, the one left when
  // nothing chose a style.
  if (!qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) return;
  if (QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) == 0) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  }
}

bool CWinApp::IsQtDefaultPalette(const QPalette& palette) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  return fusion && palette == fusion->standardPalette();
}

void CWinApp::SetDialogBkColor(COLORREF crBack, COLORREF crText) {
  // A palette the desktop sets (dark, high contrast) is the user's and stays;
  // over Qt's own default the colours go to every window alike, through the
  // application's palette, until this object goes.
  if (m_bHasDialogBk || !IsQtDefaultPalette(QApplication::palette())) return;
  m_bHasDialogBk = true;
  m_crDialogBk = crBack;
  m_crDialogText = crText;
  m_palBeforeDialogBk = QApplication::palette();
  QPalette pal = m_palBeforeDialogBk;
  pal.setColor(QPalette::Window, ToQColor(crBack));
  pal.setColor(QPalette::WindowText, ToQColor(crText));
  QApplication::setPalette(pal);
}

void CWinApp::SetMainWnd(QWidget* window) {
  if (m_pMainWnd) disconnect(m_pMainWnd, &QObject::destroyed, this, nullptr);
  m_pMainWnd = window;
  if (window) connect(window, &QObject::destroyed, this, [] { QCoreApplication::quit(); });
}

bool CWinApp::OnCmdMsg(int nID) {
  if (nID == ID_HELP) {
    OnHelp();
    return true;
  }
  return false;
}

void CWinApp::OnHelp() { WinHelp(0, HelpCommand::Contents); }

void CWinApp::SendCommand(QWidget* window, int nID) {
  CCmdTarget* target = AsCmdTarget(window);
  if (target && target->OnCmdMsg(nID)) return;
  OnCmdMsg(nID);
}

bool CWinApp::PreTranslateMessage(QWidget* target, QKeyEvent& event) {
  for (QWidget* widget = target; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    CCmdTarget* cmdTarget = AsCmdTarget(widget);
    if (cmdTarget && cmdTarget->PreTranslateMessage(target, event)) return true;
  }
  return false;
}

bool CWinApp::WantsKeyFirst(const QKeyEvent& /*event*/) const { return m_bHelpMode; }

bool CWinApp::eventFilter(QObject* watched, QEvent* event) {
  if (!IsKeyEvent(event->type()) || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  // A key travels up the parents when ignored: look at it once, at the start.
  const QWidget* focus = QApplication::focusWidget();
  if (widget != focus && (focus || !widget->isWindow())) return false;
  auto& key = static_cast<QKeyEvent&>(*event);
  if (event->type() == QEvent::ShortcutOverride) {
    if (!WantsKeyFirst(key)) return false;
    key.accept();
    return true;
  }
  return PreTranslateMessage(widget, key);
}

void CWinApp::OnIdle() {
  if (auto* dialog = qobject_cast<CDlgWnd*>(m_pMainWnd.data())) dialog->OnIdleUpdateCmdUI();
}

void CWinApp::EndHelpMode() {
  if (!m_bHelpMode) return;
  if (auto* dialog = qobject_cast<CDlgWnd*>(m_pMainWnd.data())) {
    dialog->ExitHelpMode();
  } else {
    m_bHelpMode = false;
  }
}
