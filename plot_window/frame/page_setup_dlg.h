#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QPageSize>
#include <array>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// The print-setup dialog: paper, orientation and margins of a page layout.
// It serves every printer alike, files included, and changes nothing until
// its owner takes the layout it gives.
class CPageSetupDlg : public QDialog {
  Q_OBJECT

 public:
  CPageSetupDlg(const QPageLayout& layout, QWidget* pParent);

  [[nodiscard]] QPageLayout GetPageLayout() const;

 private:
  void AddPaper(const QPageSize& size);
  void LimitMargins();

  std::vector<QPageSize> m_papers;
  QComboBox* m_pPaper;
  QRadioButton* m_pPortrait;
  QRadioButton* m_pLandscape;
  // Left, top, right, bottom, in millimetres.
  std::array<QDoubleSpinBox*, 4> m_margins{};
};
