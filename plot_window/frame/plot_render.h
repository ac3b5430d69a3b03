#pragma once

#include <QImage>
#include <QPrinter>
#include <QSize>

#include "framework/gdi/dc.h"
#include "plot_window/print_info.h"

class CPlotView;
class CSampleWatch;

enum class PrintResult { Printed, Stopped, Failed };

// The view's screen picture: client logical pixels at the device pixel
// ratio, with the resolution the view was created with.
[[nodiscard]] QImage RenderScreen(CPlotView& view, QSize client, qreal dDevicePixelRatio, int nDpi);

// Prints the plot on one page of the printer, as the print command does
// after its dialog. The curves are sampled for the page under the watch
// before the job starts, so a print the watch stops leaves no job and no
// file; Failed when the job could not start or end. The strokes say how
// the curves' lines go to the printer (CLineRun tells what differs).
PrintResult PrintPlotPage(CPlotView& view, QPrinter& printer, CSampleWatch& watch,
                          LineStrokes strokes = LineStrokes::Joined);

// The preview's picture: the printer's page as paper, scaled to fit the
// area and then by the zoom, the plot drawn on it by the printing routine
// with the printer's resolution for the samples and colours.
[[nodiscard]] QImage RenderPreviewPage(CPlotView& view, const QPrinter& printer, QSize area, qreal dDevicePixelRatio,
                                       int nZoom, CPrintInfo& info);

// NUMCOLORS of a printer: 2 for one printing in grey, else more than 256.
[[nodiscard]] int PrinterColorCount(const QPrinter& printer);
