#pragma once

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <span>
#include <string_view>

#include "framework/qt/cmd_target.h"
#include "framework/qt/colorref.h"
#include "framework/qt/profile.h"

class CHelpViewer;
class CTerminationSignals;
class QKeyEvent;

// The three things the program asks of help.
enum class HelpCommand {
  Contents,
  Context,
  Quit,
};

// The one application object: profile, help, the main window, the key
// pre-translation that runs before any widget sees a key, and idle updates.
// SIGTERM and SIGINT close the main window as its own close does.
// Construct it after the QApplication.
class CWinApp : public QObject, public CCmdTarget {
  Q_OBJECT

 public:
  CWinApp();
  ~CWinApp() override;
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;

  // False ends the program at once.
  virtual bool InitInstance() = 0;
  virtual int ExitInstance(int nExitCode);
  // InitInstance, the event loop until the main window is gone, ExitInstance.
  int Run();

  [[nodiscard]] int GetProfileInt(std::string_view section, std::string_view entry, int nDefault) const;
  // The values in order, under one wait for the profile's lock.
  bool WriteProfileInts(std::span<const CProfileValue> values);

  void WinHelp(unsigned nData, HelpCommand command);
  // The open help window, or null.
  [[nodiscard]] CHelpViewer* GetHelpViewer() const;

  // The desktop's style, Fusion where none is set.
  void Enable3dControls();
  // The dialog colours of every window, unless the desktop sets a palette.
  void SetDialogBkColor(COLORREF crBack, COLORREF crText);
  // Qt's light palette, the one in force when no desktop sets another.
  [[nodiscard]] static bool IsQtDefaultPalette(const QPalette& palette);
  [[nodiscard]] bool HasDialogBkColor() const { return m_bHasDialogBk; }
  [[nodiscard]] COLORREF GetDialogBkColor() const { return m_crDialogBk; }
  [[nodiscard]] COLORREF GetDialogTextColor() const { return m_crDialogText; }

  // The program ends when the main window is destroyed.
  void SetMainWnd(QWidget* window);
  [[nodiscard]] QWidget* GetMainWnd() const { return m_pMainWnd; }

  bool m_bHelpMode = false;

  bool OnCmdMsg(int nID) override;
  // Lets the target and its parents look at the key, innermost first.
  bool PreTranslateMessage(QWidget* target, QKeyEvent& event) override;
  // Sends a command to a window; what the window leaves goes to the app.
  void SendCommand(QWidget* window, int nID);

  void OnHelp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Keys that must reach PreTranslateMessage before any shortcut.
  [[nodiscard]] virtual bool WantsKeyFirst(const QKeyEvent& event) const;

 private:
  void OnIdle();
  void EndHelpMode();
  void CloseOnSignal();

  std::unique_ptr<CProfile> m_pProfile;
  std::unique_ptr<CHelpViewer> m_pHelp;
  // The event loop the main window runs in; deeper ones are nested.
  int m_nLoopLevel;
  std::unique_ptr<CTerminationSignals> m_pTermination;
  QPointer<QWidget> m_pMainWnd;
  bool m_bClosedOnSignal = false;
  bool m_bHasDialogBk = false;
  QPalette m_palBeforeDialogBk;
  COLORREF m_crDialogBk = 0;
  COLORREF m_crDialogText = 0;
};

// The application object, or null before it exists.
[[nodiscard]] CWinApp* AfxGetApp();

// The help document compiled into the program.
inline constexpr const char* kHelpDocumentUrl = "qrc:/orvantis/help/orvantis.html";
