#pragma once

#include <stdexcept>

#include "framework/qt/dlg_wnd.h"
#include "framework/qt/win_app.h"

// An application that only exists.
class CTestApp : public CWinApp {
 public:
  bool InitInstance() override { return true; }
};

// A dialog that counts its OK and Cancel commands.
class CTestDlg : public CDlgWnd {
  ORVANTIS_DECLARE_RUNTIME_CLASS(CTestDlg)

 public:
  explicit CTestDlg(bool bThrowInInit = false) : m_bThrowInInit(bThrowInInit) {}

  bool OnInitDialog() override {
    if (m_bThrowInInit) throw std::runtime_error("init failed");
    return CDlgWnd::OnInitDialog();
  }
  void OnOK() override { ++m_nOK; }
  void OnCancel() override {
    ++m_nCancel;
    CDlgWnd::OnCancel();
  }

  int m_nOK = 0;
  int m_nCancel = 0;

 private:
  bool m_bThrowInInit;
};
