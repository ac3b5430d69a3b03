#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

#include "framework/gdi/types.h"
#include "plot_data/xy_point.h"
#include "plot_settings/plot_settings_dlg.h"
#include "resources/resource_ids.h"

class COrvantisDlg;
class CDrawPlot;
class CPlotDoc;
class CPlotThreadHandle;
class CProgram;

// The plot menu's commands, in the order it lists them; OnMenuCommand's
// switch has no default, so each needs its case.
enum class PlotMenuCommand { Plot, PrintSetup, Preview, PrintPlot, ClosePlot };

struct CPlotMenuItem {
  PlotMenuCommand m_id;
  int m_nStringId;
};

inline constexpr std::array kPlotMenuItems{
    CPlotMenuItem{PlotMenuCommand::Plot, IDS_PLOT},
    CPlotMenuItem{PlotMenuCommand::PrintSetup, IDS_PRINT_SETUP},
    CPlotMenuItem{PlotMenuCommand::Preview, IDS_PREVIEW},
    CPlotMenuItem{PlotMenuCommand::PrintPlot, IDS_PRINT_PLOT},
    CPlotMenuItem{PlotMenuCommand::ClosePlot, IDS_CLOSE_PLOT},
};

// The calculator's side of plotting: G plots the program into the plot
// window, which runs on a thread of its own, or, while that window is
// open, offers the plot menu; successive curves take the next of six
// colours; the window closes before the calculator does.
class CPlotCommands : public QObject {
  Q_OBJECT

 public:
  CPlotCommands(COrvantisDlg& dlg, CProgram& program);
  CPlotCommands(const CPlotCommands&) = delete;
  CPlotCommands& operator=(const CPlotCommands&) = delete;
  ~CPlotCommands() override;

  // The settings dialog's edit fields look like the calculator's.
  void SetColors(COLORREF crText, COLORREF crBack, const QFont& font);

  // G: plots when no plot window is open, otherwise opens the plot menu.
  void OnGraph();
  // The command of the item chosen in the plot menu.
  void OnMenuCommand(PlotMenuCommand id);
  // How the plot menu opens: its items; the first is the current one.
  using MenuOpener = std::function<void(std::span<const CPlotMenuItem> items)>;
  void SetMenuOpener(MenuOpener opener) { m_openMenu = std::move(opener); }

  void Plot();
  // Shows a saved plot: in the open plot window, or in a new one. A file
  // that cannot be opened is a message and changes nothing (plot_file_open.cpp).
  void OpenPlotFile(const QString& strPath);
  // Closes the preview and the plot window and waits for its thread's end.
  void ClosePlotWindow();
  // Has the open window write its placement, without waiting for it.
  void SavePlotPlacement();

  [[nodiscard]] bool HasPlotWindow() const { return m_pHandle != nullptr; }
  [[nodiscard]] std::shared_ptr<CPlotThreadHandle> GetPlotHandle() const { return m_pHandle; }
  [[nodiscard]] unsigned GetPlotColorIndex() const { return m_nPlotColor; }

  // Green, yellow, cyan, magenta, blue, red: 0x00BBGGRR.
  static constexpr auto kPlotColors =
      std::to_array<COLORREF>({0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0xFF0000, 0x0000FF});

  CPlotSettingsDlg m_plotSettings;

 protected:
  bool event(QEvent* event) override;

 private:
  [[nodiscard]] std::unique_ptr<CDrawPlot> MakePlot(COLORREF color) const;
  void TakeVariableLimits();
  // WM_COMMANDs to the plot window, in order; nothing without a window.
  // Superseding ones stop the sampling under way.
  void PostCommands(std::initializer_list<std::uintptr_t> commands, bool bSupersede = false) const;
  void OpenPlotWindow();
  void StartPlotThread(std::unique_ptr<CPlotDoc> doc, std::optional<CXYRect> range);
  void ForgetPlotWindow();

  COrvantisDlg& m_dlg;
  CProgram& m_program;
  // The open window; null with no window.
  std::shared_ptr<CPlotThreadHandle> m_pHandle;
  unsigned m_nPlotColor = 0;
  MenuOpener m_openMenu;
};
