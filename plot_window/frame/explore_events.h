#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <Qt>

// What the plot window's surface and frame post each other to explore,
// copy, export, save and open the plot. Everything travels by value.

// Commands of the plot's context menu and keys, besides the print command.
inline constexpr int ID_PLOT_FIT_ALL = 32801;
inline constexpr int ID_PLOT_COPY_IMAGE = 32802;
inline constexpr int ID_PLOT_EXPORT = 32803;
inline constexpr int ID_PLOT_SAVE = 32804;
inline constexpr int ID_PLOT_OPEN = 32805;

// Surface to frame: the mouse over the plot, in logical client pixels.
struct CPointerNote {
  enum class Kind { Press, Move, Release, Wheel, Leave };
  Kind kind = Kind::Move;
  QPointF pos;
  Qt::MouseButton button = Qt::NoButton;  // of a press or release
  Qt::MouseButtons buttons;
  Qt::KeyboardModifiers modifiers;
  int nWheelDelta = 0;  // eighths of a degree, up is positive
};

enum class PlotFileKind { Open, Save, Export };

// Frame to surface: ask for a file name.
struct CFileDialogRequest {
  PlotFileKind kind = PlotFileKind::Open;
};

// Surface to frame, and calculator to frame: the file chosen.
struct CFileChosen {
  PlotFileKind kind = PlotFileKind::Open;
  QString strPath;
  bool bSvg = false;  // an export as vectors
};

// Frame to surface: what is drawn over the plot on screen only: the world
// coordinates under the pointer and the rectangle being dragged.
struct CPlotOverlay {
  QString strCoordinates;
  QRect rcRubberBand;
};

// Frame to surface: put the picture on the clipboard.
struct CClipboardImage {
  QImage image;
};

// Frame to surface: open the context menu (the Menu key).
struct CShowPlotMenu {};
