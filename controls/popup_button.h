#pragma once

#include <QPoint>

#include "controls/image_button.h"

// An image button that remembers where the mouse last pressed it, so that
// its owner can open a popup list there.
class CPopupButton : public CImageButton {
  Q_OBJECT

 public:
  explicit CPopupButton(QWidget* parent = nullptr);

  // (0, 0) when the button was not pressed with the mouse since the last take.
  QPoint m_ptClick;

  // The press point in global coordinates; resets m_ptClick to (0, 0).
  QPoint TakeClickPoint();

  // Whether a press opens a menu (the owner's popup list), for screen readers.
  void SetOpensMenu(bool bOpensMenu) { m_bOpensMenu = bOpensMenu; }
  [[nodiscard]] bool OpensMenu() const { return m_bOpensMenu; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool m_bOpensMenu = false;
};
