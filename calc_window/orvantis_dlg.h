#pragma once

#include <QFont>
#include <QPoint>
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "calc_window/popup_commands.h"
#include "controls/popup_list_dlg.h"
#include "engine/program.h"
#include "framework/gdi/types.h"
#include "framework/qt/dlg_wnd.h"

class CFormulaHistory;
class CImageButton;
class CKeyboardMove;
class CPlotCommands;
class CPopupButton;
class CWindowMenu;
class QLineEdit;
class QPlainTextEdit;

// The calculator: an input line, a result box, a program area that can be
// shown, and picture buttons. Enter evaluates the program and the input
// line and shows the value, or the error with its character selected.
class COrvantisDlg : public CDlgWnd {
  Q_OBJECT
  ORVANTIS_DECLARE_RUNTIME_CLASS(COrvantisDlg)

 public:
  COrvantisDlg();
  ~COrvantisDlg() override;

  void SetMessageMode(bool bMessage, bool bRedraw);
  bool Compile();
  bool Calculate();
  [[nodiscard]] CPlotCommands* GetPlotCommands() const { return m_pPlotCommands.get(); }
  void Clear();
  // Converts the shown number to the base and makes it current.
  void ChangeRadix(int nRadix);
  // Writes the window's settings when they changed (also at close).
  void SaveSettings();
  // A session manager's save request: the settings and the plot window's
  // placement, both windows staying open.
  void SaveSession();
  // The window menu and About (window_menu.cpp); nID as in window_menu.h.
  void OnSysCommand(int nID);
  void OnAbout();
  void OpenWindowMenu(QPoint globalPos);
  [[nodiscard]] CWindowMenu* GetWindowMenu() const { return m_pWindowMenu.get(); }
  [[nodiscard]] CKeyboardMove* GetKeyboardMove() const { return m_pKeyboardMove.get(); }
  [[nodiscard]] const CPopupListDlg& GetPopup() const { return m_popup; }

  void DoDataExchange() override;
  bool OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DestroyWindow() override;
  void PreRegisterClass(CWndClass& wc) override;
  void OnIdleUpdateCmdUI() override;
  bool OnCmdMsg(int nID) override;
  bool PreTranslateMessage(QWidget* target, QKeyEvent& event) override;

  [[nodiscard]] bool IsMessageMode() const { return m_bMessage; }
  [[nodiscard]] bool IsShiftDown() const { return m_bShiftDown; }
  [[nodiscard]] int GetRadix() const { return m_nRadix; }
  [[nodiscard]] QWidget* GetCurrentEdit() const { return m_pCurrentEdit; }

 protected:
  QAbstractButton* CreateOwnerDrawButton(const DialogItem& item, QWidget* parent) override;

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void customEvent(QEvent* event) override;

 private:
  void PlaceWindow();
  // The input line, the result box and the program area.
  [[nodiscard]] std::array<QWidget*, 3> Edits() const;
  void ApplyEditColors();
  void SetButtonPictures();
  void SetHelpPicture(bool bContextHelp);
  void OnHelpButton();
  void OnFocusChanged(QWidget* now);
  // What is parsed: the program area's text (when shown), "\r\n", the input line's.
  [[nodiscard]] QString SourceText() const;
  // Selects the character the span covers in the source text that was
  // parsed (the program area's, "\r\n", the input line's), and focuses it.
  void SelectInSource(int sourceStart, int sourceEnd);
  void ShowResult(const QString& text);
  void ShowInputFull();

  // The program area (program_area.cpp).
  void OnProgram();
  void OnListVariables();

  // The popup commands f(), E, R and the plot menu (popup_commands.cpp).
  void InitPopupCommands();
  void OpenPopup(CPopupButton& button, int nTemplate, const CPopupItems& items, const QString& current);
  void OnFunctionMenu();
  void OnEditMenu();
  void OnRadixMenu();
  void OnListSelect(int wParam, int lParam);
  void InsertFunction(int nIndex);
  void OnEditCommand(EditCommand id);
  void CopyResult();

  // The formula history and the copy key (formula_keys.cpp).
  void InitFormulaHistory();
  void RememberFormula();
  bool OnFormulaKey(QWidget* target, QKeyEvent& event);
  void UpdateResultTip();

  QLineEdit* m_editInput = nullptr;
  QLineEdit* m_editResult = nullptr;
  QPlainTextEdit* m_editProgram = nullptr;
  CImageButton* m_btnEquals = nullptr;
  CImageButton* m_btnClear = nullptr;
  CImageButton* m_btnHelp = nullptr;
  CImageButton* m_btnVars = nullptr;
  CPopupButton* m_btnFunc = nullptr;
  CPopupButton* m_btnEdit = nullptr;
  CPopupButton* m_btnRadix = nullptr;
  CPopupButton* m_btnProgram = nullptr;
  CPopupButton* m_btnGraph = nullptr;

  COLORREF m_crText = 0x00FF00;
  COLORREF m_crErrorText = 0x0000FF;
  COLORREF m_crBack = 0x000000;
  QFont m_fontFixed;
  QFont m_fontDialog;
  QWidget* m_pCurrentEdit = nullptr;
  CProgram m_program;
  std::unique_ptr<CPlotCommands> m_pPlotCommands;
  CPopupListDlg m_popup;
  std::unique_ptr<CWindowMenu> m_pWindowMenu;
  std::unique_ptr<CFormulaHistory> m_pHistory;
  std::unique_ptr<CKeyboardMove> m_pKeyboardMove;
  bool m_bMessage = false;
  bool m_bProgramShown = false;
  int m_nProgramDelta = 0;
  int m_nResultBottom = 0;
  bool m_bShiftDown = false;
  bool m_bSettingsChanged = false;
  QPoint m_ptLastPos;
  int m_nPosX = -20;
  int m_nPosY = -20;
  int m_nRadix = 2;
};
