#include <QMessageBox>

#include "calc_window/orvantis_dlg.h"
#include "calc_window/plot_commands.h"
#include "plot_window/frame/explore_events.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_thread.h"
#include "plot_window/plot_doc.h"
#include "plot_window/plot_file_io.h"

// The file is read and checked here first, so that a broken one opens no
// window at all; an open window reads it again on its own thread.
void CPlotCommands::OpenPlotFile(const QString& strPath) {
  QString message;
  std::optional<CPlotFile> file = ReadPlotFile(strPath, message);
  if (!file) {
    auto* box = new QMessageBox(QMessageBox::Warning, m_dlg.windowTitle(), message, QMessageBox::Ok, &m_dlg);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return;
  }
  if (m_pHandle && !m_pHandle->IsClosing()) {
    m_pHandle->m_frame.Post(MakeEvent(CFileChosen{PlotFileKind::Open, strPath, false}));
    return;
  }
  if (m_pHandle) {
    m_pHandle->WaitFinished();
    ForgetPlotWindow();
  }
  auto doc = std::make_unique<CPlotDoc>();
  for (std::unique_ptr<CDrawPlot>& plot : file->plots) doc->AddPlot(plot);
  m_nPlotColor = static_cast<unsigned>((doc->GetCount() - 1) % kPlotColors.size());
  StartPlotThread(std::move(doc), file->range);
}
