#pragma once

#include <cstdint>

class CDrawPlot;

// Window messages and commands between the calculator and the plot window,
// by their numbers.
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;

inline constexpr int ID_FILE_PRINT_SETUP = 57606;
inline constexpr int ID_FILE_PRINT = 57607;
inline constexpr int ID_FILE_PRINT_PREVIEW = 57608;
inline constexpr int AFX_ID_PREVIEW_CLOSE = 58112;
inline constexpr int AFX_ID_PREVIEW_PRINT = 58116;
inline constexpr int AFX_ID_PREVIEW_ZOOMIN = 58117;
inline constexpr int AFX_ID_PREVIEW_ZOOMOUT = 58118;
// Writes the window's placement now, the window staying open: a session
// manager may end the program without closing it.
inline constexpr int ID_PLOT_SAVE_PLACEMENT = 32806;

// A window message in a posted event. A message that its sender waits for
// carries a send id, which the receiver reports as handled; one that
// supersedes the sampling under way was counted in the handle's sample stop.
struct CPlotMessage {
  unsigned message = 0;
  std::uintptr_t wParam = 0;
  unsigned sendId = 0;
  bool bSupersedes = false;
};

// Calculator to frame: a point set was appended to the document, which owns
// it; the pointer is used on the plot thread only, and only while the
// document still holds it (an open replaces the curves).
struct CPlotAdded {
  CDrawPlot* pPlot = nullptr;
};

// Plot thread to the calculator: the plot window with this id has ended.
struct CPlotEnded {
  unsigned nWindowId = 0;
};
