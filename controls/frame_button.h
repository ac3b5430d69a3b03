#pragma once

#include <QAbstractButton>

#include "framework/gdi/types.h"

class CDC;

// A push button that draws its own black frame, raised or sunken bevel and
// focus rectangle; what lies inside (the face) is the derived class's.
// Clicks, Space, mnemonics and accessibility are Qt's button behaviour.
class CFrameButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CFrameButton(QWidget* parent = nullptr);

  // Draws the whole button into the rectangle.
  void DrawItem(CDC& dc, const CRect& rcItem, bool bPressed, bool bFocused, bool bDisabled);

 protected:
  virtual void DrawFace(CDC& dc, int left, int top, int right, int bottom, bool bDisabled) = 0;

  void paintEvent(QPaintEvent* event) override;

  // A frame of width w along the inside of the rectangle, in the selected brush.
  static void PaintFrame(CDC& dc, const CRect& rc, int w);

  int m_nBorder = 1;
  int m_nBevel = 2;
  int m_nFocusGap = 1;
};
