#pragma once

#include <QDialog>
#include <QString>

#include "framework/gdi/types.h"

class CImageButton;
class QLineEdit;

// The version text and the maker's notice.
[[nodiscard]] QString AboutText();

// The About box (template 100), shown while the calculator is minimized:
// the icon, the about text in the calculator's colours, and "=" to close.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  CAboutDlg(COLORREF crText, COLORREF crBack, QWidget* parent = nullptr);

  [[nodiscard]] QLineEdit* GetTextEdit() const { return m_editText; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLineEdit* m_editText = nullptr;
  CImageButton* m_btnOK = nullptr;
};
