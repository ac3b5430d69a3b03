#include "calc_window/orvantis_app.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "calc_window/orvantis_dlg.h"
#include "calc_window/plot_commands.h"
#include "calc_window/plot_file_drop.h"
#include "resources/accelerators.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

bool COrvantisApp::InitInstance() {
  Enable3dControls();
  SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
  m_hAccel = CAcceleratorTable(LoadAcceleratorTable(IDR_MAINFRAME));
  // The dialog deletes itself when its window goes, also when Create fails.
  auto* dialog = new COrvantisDlg;
  SetMainWnd(dialog);
  if (!dialog->Create(FindDialogTemplate(IDD_ORVANTIS_DIALOG))) {
    SetMainWnd(nullptr);
    return false;
  }
  OpenPlotFiles(*dialog);
  return true;
}

// Plot files dropped on the calculator or named on the command line
// (orvantis FILE, as a file manager starts it) open once the calculator shows.
void COrvantisApp::OpenPlotFiles(COrvantisDlg& dialog) {
  CPlotCommands* commands = dialog.GetPlotCommands();
  if (commands == nullptr) return;
  new CPlotFileDrop(dialog, *commands);
  const QStringList arguments = QCoreApplication::arguments();
  // Options are not files (and the program refuses them before it gets here).
  if (arguments.size() < 2 || arguments.at(1).startsWith(u'-')) return;
  const QString path = arguments.at(1);
  QMetaObject::invokeMethod(
      &dialog, [commands, path] { commands->OpenPlotFile(path); }, Qt::QueuedConnection);
}

bool COrvantisApp::PreTranslateMessage(QWidget* target, QKeyEvent& event) {
  if (event.type() == QEvent::KeyPress && m_hAccel.IsLoaded()) {
    if (const std::optional<int> command = m_hAccel.Translate(event)) {
      SendCommand(GetMainWnd(), *command);
      return true;
    }
  }
  return CWinApp::PreTranslateMessage(target, event);
}

bool COrvantisApp::WantsKeyFirst(const QKeyEvent& event) const {
  return m_hAccel.Translate(event).has_value() || CWinApp::WantsKeyFirst(event);
}
