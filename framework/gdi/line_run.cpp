#include "framework/gdi/line_run.h"

#include <QPainter>
#include <QPen>

bool CLineRun::Continues(QPointF from, QColor color, int width) const {
  return !m_points.empty() && width == m_nWidth && color == m_color && from == m_points.back();
}

void CLineRun::Restart(QPainter& painter, QPointF from, QColor color, int width) {
  Stroke(painter);
  m_color = color;
  m_nWidth = width;
  m_points.push_back(from);
}

void CLineRun::Add(QPointF to) {
  const std::size_t n = m_points.size();
  if (n >= 2) {
    const QPointF a = m_points[n - 1] - m_points[n - 2];
    const QPointF b = to - m_points[n - 1];
    // Straight on in the same direction: the last point is no corner.
    if (a.x() * b.y() == a.y() * b.x() && QPointF::dotProduct(a, b) > 0) {
      m_points.back() = to;
      return;
    }
  }
  m_points.push_back(to);
}

void CLineRun::Stroke(QPainter& painter) {
  if (m_points.size() >= 2) {
    QPen pen(m_color, m_nWidth);
    pen.setCapStyle(m_nWidth == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(m_nWidth == 1 ? Qt::BevelJoin : Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolyline(m_points.data(), static_cast<int>(m_points.size()));
  }
  m_points.clear();
}
