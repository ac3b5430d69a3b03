#pragma once

#include "controls/frame_button.h"
#include "framework/gdi/bitmap.h"

// A framed button whose face is a bitmap, with an optional second bitmap
// for the disabled state. Without a bitmap the face is a plain box.
class CImageButton : public CFrameButton {
  Q_OBJECT

 public:
  // nBitmapID 0: no face bitmap yet.
  explicit CImageButton(int nBitmapID = 0, QWidget* parent = nullptr);

  // False when the bitmap did not load; the button then has no face bitmap.
  bool SetBitmap(int nBitmapID, bool bRedraw);
  bool SetDisabledBitmap(int nBitmapID, bool bRedraw);

  [[nodiscard]] int GetBitmapID() const { return m_nFaceID; }
  [[nodiscard]] QSize sizeHint() const override;

 protected:
  void DrawFace(CDC& dc, int left, int top, int right, int bottom, bool bDisabled) override;

 private:
  CBitmap m_bmpFace;
  CBitmap m_bmpDisabled;
  int m_nBmpWidth = 0;
  int m_nBmpHeight = 0;
  bool m_bHasFace = false;
  bool m_bHasDisabled = false;
  int m_nFaceID = 0;
};
