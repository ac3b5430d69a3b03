#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "framework/gdi/dc.h"
#include "framework/gdi/text_runs.h"

namespace {

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Realises the selected description for the present mapping: heights and
// widths in logical units become pixel sizes and a stretch.
void CDC::RealizeFont() {
  QFont font;
  if (!m_logFont.lfFaceName.empty()) font.setFamily(QString::fromLatin1(m_logFont.lfFaceName.c_str()));
  font.setStyleStrategy(QFont::NoAntialias);
  if (m_logFont.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(m_logFont.lfWeight, 1, 1000)));
  font.setItalic(m_logFont.lfItalic != 0);
  font.setUnderline(m_logFont.lfUnderline != 0);

  const int height = std::abs(LPtoDP(CSize{0, m_logFont.lfHeight}).cy);
  const int width = std::abs(LPtoDP(CSize{m_logFont.lfWidth, 0}).cx);
  if (height > 0) {
    font.setPixelSize(height);
    if (m_logFont.lfHeight > 0) {
      // A positive height is the whole cell, ascent plus descent.
      const int cell = QFontMetrics(font).height();
      if (cell > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * height / cell))));
    }
  }
  if (width > 0) {
    if (height == 0) font.setPixelSize(100);
    const double average = QFontMetricsF(font).averageCharWidth();
    if (average > 0.0) {
      if (height == 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(100.0 * width / average))));
      } else {
        font.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * width / average)), 1, 4000));
      }
    }
  }
  m_qFont = font;
}

bool CDC::TextOut(int x, int y, std::string_view text) {
  if (m_pPainter == nullptr) return false;
  StrokeJoinedLines();
  const QString string = ToQString(text);
  const QFontMetrics metrics(m_qFont, m_pPainter->device());
  // The same pixels as the painter's, without shaping and rasterising the
  // text anew at every repaint.
  const CTextPixels* pixels = nullptr;
  if (m_pixels.IsDirect()) {
    const auto& image = static_cast<const QImage&>(*m_pPainter->device());
    pixels = &TextPixels(m_qFont, string, m_pixels.GetScale(), image.dotsPerMeterX(), image.dotsPerMeterY());
  }
  const int advance = pixels != nullptr ? pixels->nAdvance : metrics.horizontalAdvance(string);
  const CPoint at = LPtoDP(CPoint{x, y});
  int left = at.x;
  if ((m_nTextAlign & TA_CENTER) == TA_CENTER) {
    left -= advance / 2;
  } else if ((m_nTextAlign & TA_RIGHT) != 0) {
    left -= advance;
  }
  int baseline = at.y + metrics.ascent();
  if ((m_nTextAlign & TA_BASELINE) == TA_BASELINE) {
    baseline = at.y;
  } else if ((m_nTextAlign & TA_BOTTOM) != 0) {
    baseline = at.y - metrics.descent();
  }
  if (m_nBkMode == OPAQUE) {
    m_pPainter->fillRect(QRect(left, baseline - metrics.ascent(), advance, metrics.height()),
                         QColor(GetRValue(m_crBack), GetGValue(m_crBack), GetBValue(m_crBack)));
  }
  if (pixels != nullptr) {
    const int scale = m_pixels.GetScale();
    m_pixels.FillRuns(pixels->runs, QPoint(left * scale, baseline * scale), m_rcClip,
                      qRgb(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText)));
    return true;
  }
  m_pPainter->setFont(m_qFont);
  m_pPainter->setPen(QColor(GetRValue(m_crText), GetGValue(m_crText), GetBValue(m_crText)));
  m_pPainter->drawText(QPoint(left, baseline), string);
  return true;
}

CSize CDC::GetTextExtent(std::string_view text) const {
  const QFontMetrics metrics =
      m_pPainter != nullptr ? QFontMetrics(m_qFont, m_pPainter->device()) : QFontMetrics(m_qFont);
  const CSize size = DPtoLP(CSize{metrics.horizontalAdvance(ToQString(text)), metrics.height()});
  return {std::abs(size.cx), std::abs(size.cy)};
}
