#include "plot_window/frame/plot_render.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "framework/gdi/dc.h"
#include "framework/gdi/mapping.h"
#include "plot_window/frame/print_target.h"
#include "plot_window/plot_view.h"

namespace {

constexpr double kMetersPerInch = 0.0254;
// Room around the page in the preview, in logical pixels.
constexpr int kPreviewGap = 16;
constexpr int kLeastPreviewDpi = 8;

// The pixels are left as they come: each caller fills or paints them all.
QImage MakeImage(QSize logical, qreal ratio, int dpi) {
  QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / kMetersPerInch));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  return image;
}

QImage MakePaper(QSize logical, qreal ratio, int dpi) {
  QImage image = MakeImage(logical, ratio, dpi);
  image.fill(Qt::white);
  return image;
}

}  // namespace

int PrinterColorCount(const QPrinter& printer) { return printer.colorMode() == QPrinter::GrayScale ? 2 : -1; }

QImage RenderScreen(CPlotView& view, QSize client, qreal dDevicePixelRatio, int nDpi) {
  // Drawn on the device pixels themselves, at the resolution they have, so
  // that a one-pixel line is one device pixel at any scale; shown at the
  // window's logical size. The view's erase sets every pixel.
  const auto dpi = static_cast<int>(std::lround(nDpi * dDevicePixelRatio));
  QImage image = MakeImage((QSizeF(client) * dDevicePixelRatio).toSize(), 1.0, dpi);
  {
    CDC dc(image);
    view.Paint(dc);
  }
  image.setDevicePixelRatio(dDevicePixelRatio);
  return image;
}

namespace {

// The page's printable area in logical units, before the job has a context.
CRect PageArea(const QPrinter& printer) {
  CMapping mapping(printer.resolution(), printer.resolution());
  mapping.SetMapMode(MM_HIENGLISH);
  return mapping.DPtoLP(CRect{0, 0, printer.width(), printer.height()});
}

// The job itself, between preparing and ending: the file is complete or
// gone when it returns, before the screen state comes back.
PrintResult PrintPreparedPage(CPlotView& view, QPrinter& printer, CSampleWatch& watch, CPrintInfo& info,
                              LineStrokes strokes) {
  CPrintTarget target(printer);
  if (!target.IsOpen()) return PrintResult::Failed;
  info.m_rectDraw = PageArea(printer);
  if (!view.SamplePage(info, watch)) return PrintResult::Stopped;
  QPainter painter;
  if (!painter.begin(&printer)) return PrintResult::Failed;
  {
    CDC dc(painter);
    dc.SetNumColors(PrinterColorCount(printer));
    dc.SetLineStrokes(strokes);
    view.OnBeginPrinting(dc, info);
    view.OnPrepareDC(dc);
    info.m_rectDraw = CPlotView::PrintableArea(dc);
    view.OnPrint(dc, info);
  }
  return painter.end() && target.Commit() ? PrintResult::Printed : PrintResult::Failed;
}

}  // namespace

PrintResult PrintPlotPage(CPlotView& view, QPrinter& printer, CSampleWatch& watch, LineStrokes strokes) {
  CPrintInfo info;
  info.m_nPrinterDpiX = printer.resolution();
  info.m_nPrinterDpiY = printer.resolution();
  view.OnPreparePrinting(info);
  const PrintResult result = PrintPreparedPage(view, printer, watch, info, strokes);
  CDC none;
  view.OnEndPrinting(none, info);
  return result;
}

QImage RenderPreviewPage(CPlotView& view, const QPrinter& printer, QSize area, qreal dDevicePixelRatio, int nZoom,
                         CPrintInfo& info) {
  const QPageLayout layout = printer.pageLayout();
  const QRectF full = layout.fullRectPoints();
  const QRectF paint = layout.paintRect(QPageLayout::Point);
  const double fitX = (area.width() - 2 * kPreviewGap) * 72.0 / std::max(full.width(), 1.0);
  const double fitY = (area.height() - 2 * kPreviewGap) * 72.0 / std::max(full.height(), 1.0);
  const int dpi = std::max(static_cast<int>(std::min(fitX, fitY)), kLeastPreviewDpi) * std::max(nZoom, 1);
  const auto toPixels = [dpi](double points) { return static_cast<int>(std::lround(points * dpi / 72.0)); };

  QImage page = MakePaper({toPixels(full.width()), toPixels(full.height())}, dDevicePixelRatio, dpi);
  QImage sheet = MakePaper({toPixels(paint.width()), toPixels(paint.height())}, dDevicePixelRatio, dpi);
  info.m_bPreview = true;
  info.m_nPrinterDpiX = printer.resolution();
  info.m_nPrinterDpiY = printer.resolution();
  {
    CDC dc(sheet);
    dc.SetPrinting(true);
    dc.SetNumColors(PrinterColorCount(printer));
    view.OnPrepareDC(dc);
    info.m_rectDraw = CPlotView::PrintableArea(dc);
    view.OnPrint(dc, info);
  }
  QPainter painter(&page);
  painter.drawImage(QPointF(toPixels(paint.left()), toPixels(paint.top())), sheet);
  return page;
}
