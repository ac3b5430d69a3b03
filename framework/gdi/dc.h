#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include <QFont>
#include <QRect>

#include "framework/gdi/bitmap.h"
#include "framework/gdi/brush.h"
#include "framework/gdi/font.h"
#include "framework/gdi/line_run.h"
#include "framework/gdi/mapping.h"
#include "framework/gdi/pen.h"
#include "framework/gdi/pixel_fill.h"
#include "framework/gdi/types.h"

class QPaintDevice;
class QPainter;

enum TextAlign : unsigned {
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
};

enum BkMode : int {
  TRANSPARENT = 1,
  OPAQUE = 2,
};

enum RasterOp : std::uint32_t {
  SRCCOPY = 0x00CC0020,
  PATCOPY = 0x00F00021,
};

enum DeviceCap : int {
  HORZRES = 8,
  VERTRES = 10,
  NUMCOLORS = 24,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
};

// How a context on a device that describes lines rather than sets pixels
// (a printer, a PDF file) strokes lines of a solid pen: those that continue
// each other as one path (CLineRun), stroked when a line does not continue
// it, something else is drawn, the clip changes or the context ends; or
// every line as a path of its own, the reference for the look.
enum class LineStrokes { Joined, Separate };

// A device context over a QPainter: the drawing state (mapping, pen, brush,
// font, colours, clip) and the drawing operations in logical units.
// Device pixels are the painter's pixels, so a device with a pixel ratio of
// 2 shows every pixel as a crisp 2 x 2 block. Nothing is antialiased.
// One-pixel lines set one pixel per column (per row when steep), the one
// nearest to the line, the upper or left one where the line passes halfway
// between two; they include their first point and exclude their end point,
// whichever way they run. Rectangles exclude their right and bottom edges. A context belongs to the thread that made
// it; contexts share nothing, so each thread may paint its own image.
//
// Selected objects are copied when selected; SelectObject returns the
// object selected before, which may be the context's own default object.
// A selected bitmap must outlive its selection, since the context draws
// into it.
class CDC {
 public:
  // Paints on the device from construction to destruction. A non-empty
  // update rectangle, in device pixels, limits the clip to it.
  explicit CDC(QPaintDevice& device, const QRect& update = QRect());
  // Paints through a painter that is already active, whose state is
  // restored on destruction.
  explicit CDC(QPainter& painter);
  // A memory context: draws into and copies from the bitmap selected in it.
  CDC();
  ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Makes this memory context take the resolution of pDC (96 dpi without).
  bool CreateCompatibleDC(const CDC* pDC);

  [[nodiscard]] bool IsPrinting() const { return m_bPrinting; }
  void SetPrinting(bool printing) { m_bPrinting = printing; }
  // NUMCOLORS: 2 for a monochrome image, -1 (more than 256) otherwise,
  // unless set here (a printer's colour mode is known only to its owner).
  void SetNumColors(int numColors) { m_nNumColors = numColors; }
  [[nodiscard]] int GetDeviceCaps(int index) const;
  void SetLineStrokes(LineStrokes strokes);

  int SetMapMode(int mode);
  [[nodiscard]] int GetMapMode() const { return m_mapping.GetMapMode(); }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetViewportOrg(int x, int y);
  [[nodiscard]] CPoint GetWindowOrg() const { return m_mapping.GetWindowOrg(); }
  [[nodiscard]] CPoint GetViewportOrg() const { return m_mapping.GetViewportOrg(); }
  [[nodiscard]] CSize GetWindowExt() const { return m_mapping.GetWindowExt(); }
  [[nodiscard]] CSize GetViewportExt() const { return m_mapping.GetViewportExt(); }
  [[nodiscard]] CPoint LPtoDP(CPoint p) const { return m_mapping.LPtoDP(p); }
  [[nodiscard]] CPoint DPtoLP(CPoint p) const { return m_mapping.DPtoLP(p); }
  [[nodiscard]] CSize LPtoDP(CSize s) const { return m_mapping.LPtoDP(s); }
  [[nodiscard]] CSize DPtoLP(CSize s) const { return m_mapping.DPtoLP(s); }
  [[nodiscard]] CRect LPtoDP(const CRect& r) const { return m_mapping.LPtoDP(r); }
  [[nodiscard]] CRect DPtoLP(const CRect& r) const { return m_mapping.DPtoLP(r); }

  // Null or an empty object selects nothing and returns null.
  CPen* SelectObject(CPen* pPen);
  CBrush* SelectObject(CBrush* pBrush);
  CFont* SelectObject(CFont* pFont);
  CBitmap* SelectObject(CBitmap* pBitmap);

  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  int SetBkMode(int mode);
  unsigned SetTextAlign(unsigned align);

  // The clip box in logical units: the device rectangle converted corner
  // by corner, so with y up its top is above its bottom.
  [[nodiscard]] CRect GetClipBox() const;
  // Returns false when the clip became empty.
  bool IntersectClipRect(const CRect& logical);
  // One-pixel lines, solid fills and text go straight into an image's
  // pixels, one pixel per device unit.
  [[nodiscard]] bool WritesPixels() const { return m_pixels.IsDirect() && m_pixels.GetScale() == 1; }

  CPoint MoveTo(int x, int y);
  bool LineTo(int x, int y);
  bool TextOut(int x, int y, std::string_view text);
  [[nodiscard]] CSize GetTextExtent(std::string_view text) const;

  void FillRect(const CRect& logical, const CBrush* pBrush);
  void FillSolidRect(const CRect& logical, COLORREF color);
  // PATCOPY only: fills with the selected brush.
  bool PatBlt(int x, int y, int width, int height, std::uint32_t rop);
  // Inverts every other pixel of the rectangle's outline; drawing the same
  // rectangle again removes it. Needs an image or a window to invert.
  void DrawFocusRect(const CRect& logical);
  // SRCCOPY only, from a context with a selected bitmap.
  bool BitBlt(int x, int y, int width, int height, const CDC* pSrcDC, int xSrc, int ySrc, std::uint32_t rop);

 private:
  void Begin(QPaintDevice& device, const QRect& update);
  void RealizeFont();
  [[nodiscard]] QRect ToDevice(const CRect& logical) const;
  void FillDevice(const QRect& rect, const CBrush& brush);
  [[nodiscard]] int DevicePenWidth();
  void DrawPixelLine(CPoint from, CPoint to);
  // A solid fill in device pixels, inside the clip.
  void FillPixels(const QRect& rect, QRgb color);
  void DrawPenLine(CPoint from, CPoint to, int width);
  // Strokes the lines joined so far, before anything else is drawn.
  void StrokeJoinedLines() {
    if (!m_run.IsEmpty()) m_run.Stroke(*m_pPainter);
  }

  std::unique_ptr<QPainter> m_pOwnPainter;
  QPainter* m_pPainter = nullptr;
  bool m_bRestorePainter = false;
  bool m_bMemory = false;
  bool m_bRaster = false;  // pixels are set one by one, not described to a printer
  bool m_bPrinting = false;
  int m_nNumColors = -1;
  LineStrokes m_lineStrokes = LineStrokes::Joined;
  CLineRun m_run;
  // Fills straight into the pixels of an image painted by our own painter.
  CPixelFill m_pixels;
  QRect m_rcDevice;
  QRect m_rcClip;
  CMapping m_mapping{96, 96};

  CPen m_penDefault{PS_SOLID, 0, 0x000000};
  CBrush m_brushDefault{0xFFFFFF};
  CFont m_fontDefault;
  CBitmap m_bmpDefault;
  CPen* m_pPen = &m_penDefault;
  CBrush* m_pBrush = &m_brushDefault;
  CFont* m_pFont = &m_fontDefault;
  CBitmap* m_pBitmap = &m_bmpDefault;
  CPen m_pen = m_penDefault;
  CBrush m_brush = m_brushDefault;
  LOGFONT m_logFont;
  QFont m_qFont;

  COLORREF m_crText = 0x000000;
  COLORREF m_crBack = 0xFFFFFF;
  int m_nBkMode = OPAQUE;
  unsigned m_nTextAlign = TA_LEFT | TA_TOP;
  CPoint m_ptCurrent;
  CPoint m_ptCurrentDevice;  // m_ptCurrent mapped, kept with the mapping
  // The device width of the pen, for the pen width, map mode and
  // resolution it was worked out for.
  struct CPenWidthKey {
    int nWidth = 0;
    int nMapMode = 0;
    int nDpi = 0;
    friend bool operator==(const CPenWidthKey&, const CPenWidthKey&) = default;
  };
  CPenWidthKey m_penWidthKey;
  int m_nDevicePenWidth = 1;
};
