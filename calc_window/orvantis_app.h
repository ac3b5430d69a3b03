#pragma once

#include "framework/qt/accelerator.h"
#include "framework/qt/win_app.h"

class COrvantisDlg;

// The calculator program: loads the main accelerators and opens the
// calculator dialog as the main window.
class COrvantisApp : public CWinApp {
  Q_OBJECT

 public:
  COrvantisApp() = default;

  bool InitInstance() override;
  bool PreTranslateMessage(QWidget* target, QKeyEvent& event) override;

 protected:
  [[nodiscard]] bool WantsKeyFirst(const QKeyEvent& event) const override;

 private:
  void OpenPlotFiles(COrvantisDlg& dialog);

  // The main accelerators: an object, loaded once. The name is the
  // design's; it is not a handle.
  CAcceleratorTable m_hAccel;
};
