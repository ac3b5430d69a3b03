#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>
#include <optional>

#include "plot_window/frame/printer_settings.h"

// What the plot window's surface (calculator's thread) and its frame (plot
// thread) post each other. Everything travels by value.

// Surface to frame: where the window is now. Posted for a move, for a size
// or a change of minimized or maximized state (a size note), never asked.
struct CWindowNote {
  enum class Kind { Move, Size };
  Kind kind = Kind::Size;
  QRect rcWindow;  // window rectangle, in screen pixels
  QSize client;    // client area, in logical pixels
  qreal dDevicePixelRatio = 1.0;
  int nDpi = 96;
  bool bMinimized = false;
  bool bMaximized = false;
};

// Surface to frame: a key pressed in the window.
struct CKeyNote {
  int nKey = 0;
  Qt::KeyboardModifiers modifiers;
};

// Surface to frame: the preview's page area has this size.
struct CPreviewArea {
  QSize size;
  qreal dDevicePixelRatio = 1.0;
};

enum class PrintDialogKind { Setup, Print };

// Surface to frame: how a print or print-setup dialog ended.
struct CPrintDialogResult {
  PrintDialogKind kind = PrintDialogKind::Print;
  bool bAccepted = false;
  CPrinterSettings settings;
};

// Frame to surface: show the window, at the rectangle or where the window
// system puts it.
struct CShowFrame {
  QString strTitle;
  std::optional<QRect> rcWindow;
};

// Frame to surface: the picture to show, the plot or the preview's page.
struct CFrameImage {
  QImage image;
  bool bPreview = false;
};

// Frame to surface: switch between the plot and the print preview.
struct CPreviewMode {
  bool bOn = false;
};

// Frame to surface: open a dialog; its result comes back as CPrintDialogResult.
struct COpenPrintDialog {
  PrintDialogKind kind = PrintDialogKind::Print;
  std::optional<CPrinterSettings> settings;
};

// Frame to surface: end the open print dialog as cancelled.
struct CCancelPrintDialog {};

// Frame to surface: open help at the context.
struct CHelpRequest {
  unsigned nContext = 0;
};

// Frame to surface: tell the user.
struct CUserMessage {
  QString strText;
};

// Frame to surface: the wait cursor while the plot thread samples and
// draws, the arrow again after.
struct CWaitCursor {
  bool bWait = false;
};

// Frame to surface: the frame has closed; the window goes.
struct CDestroySurface {};

// Frame to surface: how far the sampling of a print or of the preview's
// page is, in percent, while bPrinting; its end otherwise.
struct CPrintProgress {
  int nPercent = 0;
  bool bPrinting = false;
  bool bPreview = false;
};
