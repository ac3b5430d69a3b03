#pragma once

#include <QString>
#include <utility>

#include "framework/qt/accelerator.h"
#include "framework/qt/win_app.h"

class COrvantisDlg;

// The calculator program: loads the main accelerators and opens the
// calculator dialog as the main window, and the plot file it was given
// (none when empty) once the dialog shows.
class COrvantisApp : public CWinApp {
  Q_OBJECT

 public:
  explicit COrvantisApp(QString strPlotFile = {}) : m_strPlotFile(std::move(strPlotFile)) {}

  bool InitInstance() override;
  bool PreTranslateMessage(QWidget* target, QKeyEvent& event) override;

 protected:
  [[nodiscard]] bool WantsKeyFirst(const QKeyEvent& event) const override;

 private:
  void OpenPlotFiles(COrvantisDlg& dialog);

  // The main accelerators: an object, loaded once. The name is the
  // design's; it is not a handle.
  CAcceleratorTable m_hAccel;
  QString m_strPlotFile;
};
