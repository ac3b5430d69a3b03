#include "calc_window/plot_commands.h"

#include <QCoreApplication>
#include <cassert>

#include "calc_window/orvantis_dlg.h"
#include "engine/program.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/profile.h"
#include "framework/qt/screen_area.h"
#include "plot_data/program_plot.h"
#include "plot_window/frame/payload_event.h"
#include "plot_window/frame/plot_messages.h"
#include "plot_window/frame/plot_thread.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

QString StringOf(int nID) {
  const std::string_view text = LoadString(nID);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

CPlotCommands::CPlotCommands(COrvantisDlg& dlg, CProgram& program)
    : m_plotSettings(&dlg), m_dlg(dlg), m_program(program) {
  m_plotSettings.m_strRunParam = QStringLiteral("x");
  m_plotSettings.m_strAbscissa = QStringLiteral("x");
  m_plotSettings.m_strOrdinate = QStringLiteral("y");
  m_plotSettings.m_dLower = -1.0;
  m_plotSettings.m_dUpper = 1.0;
}

// The window's close runs an event loop: it belongs to the close paths
// (ClosePlotWindow), never to a destructor.
CPlotCommands::~CPlotCommands() { assert(!m_pHandle && "the plot window was closed before"); }

void CPlotCommands::SetColors(COLORREF crText, COLORREF crBack, const QFont& font) {
  m_plotSettings.SetColors(crText, crBack, &font);
}

void CPlotCommands::OnGraph() {
  if (!HasPlotWindow()) {
    Plot();
  } else if (m_openMenu) {
    m_openMenu(kPlotMenuItems);
  }
}

void CPlotCommands::OnMenuCommand(PlotMenuCommand id) {
  // Only posts, in order (the preview closes before Print Setup and Print):
  // the calculator never waits for a print or a sampling under way. The
  // print commands stop the screen's sampling, which the window redoes after.
  switch (id) {
    case PlotMenuCommand::Plot:
      Plot();
      break;
    case PlotMenuCommand::PrintSetup:
      PostCommands({AFX_ID_PREVIEW_CLOSE, ID_FILE_PRINT_SETUP}, true);
      break;
    case PlotMenuCommand::Preview:
      PostCommands({ID_FILE_PRINT_PREVIEW});
      break;
    case PlotMenuCommand::PrintPlot:
      PostCommands({AFX_ID_PREVIEW_CLOSE, ID_FILE_PRINT}, true);
      break;
    case PlotMenuCommand::ClosePlot:
      ClosePlotWindow();
      break;
  }
}

void CPlotCommands::PostCommands(std::initializer_list<std::uintptr_t> commands, bool bSupersede) const {
  if (!m_pHandle) return;
  if (bSupersede) {
    m_pHandle->PostSupersedingCommands(commands);
    return;
  }
  for (const std::uintptr_t command : commands) m_pHandle->PostMessage(WM_COMMAND, command);
}

void CPlotCommands::Plot() {
  m_program.ClearStatements();
  if (!m_dlg.Compile()) return;
  if (m_plotSettings.DoModal() != IDOK) return;
  TakeVariableLimits();
  if (m_pHandle) {
    m_nPlotColor = static_cast<unsigned>((m_nPlotColor + 1) % kPlotColors.size());
    std::unique_ptr<CDrawPlot> plot = MakePlot(kPlotColors[m_nPlotColor]);
    // Added, or lost for want of memory: done. Refused by a window that is
    // closing: the curve opens the next window.
    if (m_pHandle->AddPlot(plot) || !m_pHandle->IsClosing()) return;
    m_pHandle->WaitFinished();
    ForgetPlotWindow();
  }
  OpenPlotWindow();
}

// A limit given as a name is the value of that variable after a run of the
// program; errors of that run are not shown, unset variables read as 0.
void CPlotCommands::TakeVariableLimits() {
  CPlotSettingsDlg& s = m_plotSettings;
  if (s.m_strLower.isEmpty() && s.m_strUpper.isEmpty()) return;
  m_program.Run();
  m_program.ClearError();
  if (!s.m_strLower.isEmpty()) s.m_dLower = m_program.GetVariable(Utf8(s.m_strLower));
  if (!s.m_strUpper.isEmpty()) s.m_dUpper = m_program.GetVariable(Utf8(s.m_strUpper));
}

std::unique_ptr<CDrawPlot> CPlotCommands::MakePlot(COLORREF color) const {
  CCurveSettings settings = m_plotSettings.GetCurveSettings();
  settings.m_crColor = color;
  return std::make_unique<CProgramPlot>(m_program, settings);
}

void CPlotCommands::OpenPlotWindow() {
  m_nPlotColor = 0;
  StartPlotThread(std::make_unique<CPlotDoc>(MakePlot(kPlotColors[0])), std::nullopt);
}

void CPlotCommands::StartPlotThread(std::unique_ptr<CPlotDoc> doc, std::optional<CXYRect> range) {
  auto thread = std::make_unique<CPlotThread>();
  thread->m_strTitle = m_dlg.windowTitle() + StringOf(IDS_PLOTTER);
  thread->m_hWndOwner = &m_dlg;
  // The thread writes the application's profile through a settings object of its own.
  thread->m_strProfilePath = CProfile::DefaultPath();
  thread->m_rcScreenArea = PrimaryScreenArea();
  thread->m_context.m_pCurrentDoc = std::move(doc);
  thread->m_context.m_rcInitialRange = range;
  m_pHandle = CPlotThread::CreateThread(std::move(thread));
  if (m_pHandle) m_pHandle->m_owner.Attach(this);
}

// Close waits in an event loop, where the window's CPlotEnded may already
// forget it; the wait holds the handle itself.
void CPlotCommands::ClosePlotWindow() {
  if (!m_pHandle) return;
  m_pHandle->Close();
  ForgetPlotWindow();
}

// Posted: the plot frame writes at its next turn, after a sampling or print
// under way, and before any close posted later.
void CPlotCommands::SavePlotPlacement() {
  if (m_pHandle) m_pHandle->PostMessage(WM_COMMAND, ID_PLOT_SAVE_PLACEMENT);
}

void CPlotCommands::ForgetPlotWindow() {
  if (m_pHandle) {
    m_pHandle->m_owner.Detach();
    m_pHandle->Join();
  }
  m_pHandle.reset();
  // A CPlotEnded still queued is this window's: drop it.
  QCoreApplication::removePostedEvents(this, CPayloadEvent<CPlotEnded>::TypeOf());
}

bool CPlotCommands::event(QEvent* event) {
  const auto* ended = PayloadOf<CPlotEnded>(event);
  if (ended == nullptr) return QObject::event(event);
  // The end of a window forgotten earlier leaves the current one alone.
  if (m_pHandle && ended->nWindowId == m_pHandle->GetWindowId()) ForgetPlotWindow();
  return true;
}
