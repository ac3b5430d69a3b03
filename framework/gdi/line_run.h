#pragma once

#include <QColor>
#include <QPointF>
#include <vector>

class QPainter;

// Lines of one solid pen that continue each other, stroked as one path: a
// device that describes lines rather than sets pixels (a printer, a PDF
// file) takes one path of n points far faster than n paths of one line,
// and writes a page less than half the size. Wide pens have round ends and joins,
// so the path covers exactly the area of its lines stroked one by one. A
// one-dot pen keeps its flat ends and meets itself with bevels, which fill
// the notch, less than half a dot deep, that two flat ends leave at a
// corner. A point that carries a line straight on is left out, as it
// changes nothing that is stroked.
class CLineRun {
 public:
  // Whether a line of this pen that starts at `from` carries the run on.
  [[nodiscard]] bool Continues(QPointF from, QColor color, int width) const;
  // Strokes what the run holds, then starts it again at `from`.
  void Restart(QPainter& painter, QPointF from, QColor color, int width);
  void Add(QPointF to);
  // Strokes what the run holds and empties it.
  void Stroke(QPainter& painter);
  [[nodiscard]] bool IsEmpty() const { return m_points.empty(); }

 private:
  std::vector<QPointF> m_points;
  QColor m_color;
  int m_nWidth = 1;
};
