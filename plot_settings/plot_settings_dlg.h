#pragma once

#include <QDialog>
#include <QFont>
#include <QString>

#include "framework/gdi/types.h"
#include "framework/qt/cmd_target.h"
#include "plot_data/curve_settings.h"

class CImageButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Plotter Settings: the running parameter and its limits (numbers or
// variable names), the abscissa and ordinate names, which of them is the
// running parameter, and polar mode. The object lives on between runs, so
// each run shows the settings of the last; after IDOK the caller reads the
// members.
class CPlotSettingsDlg : public QDialog, public CCmdTarget {
  Q_OBJECT

 public:
  explicit CPlotSettingsDlg(QWidget* pParent = nullptr);

  // The edit fields' colours and font, like the calculator's own.
  void SetColors(COLORREF crText, COLORREF crBack, const QFont* pFont);
  // IDOK or IDCANCEL.
  int DoModal();

  bool OnCmdMsg(int nID) override;

  // The curve the accepted fields describe, with the default pen.
  [[nodiscard]] CCurveSettings GetCurveSettings() const;

  QString m_strAbscissa;
  QString m_strOrdinate;
  QString m_strRunParam;
  bool m_bAbscissaRun = false;
  bool m_bOrdinateRun = false;
  bool m_bPolar = false;
  QString m_strSavedAbscissa;
  QString m_strSavedOrdinate;
  double m_dLower = 0;
  double m_dUpper = 0;
  QString m_strLower;
  QString m_strUpper;
  COLORREF m_crEditText = 0x000000;
  COLORREF m_crEditBk = 0xFFFFFF;

  static constexpr int kMaxName = 31;
  static constexpr unsigned kHelpContext = 0x20083;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void BuildControls();
  void OnInitDialog();
  // Controls to members; false, after the message, when a value is refused.
  bool SaveData();
  // Members to controls.
  void LoadData();
  bool SaveName(QLineEdit& edit, QString& member);
  bool SaveLimit(QLineEdit& edit, QString& name, double& value);
  bool Fail(QLineEdit& edit, const QString& message);
  void ShowPolarState();
  void ApplyEditLook();
  void OnOK();
  void OnAbscissaRun();
  void OnOrdinateRun();
  void OnRunParamChanged(const QString& text);
  void OnPolar();
  void OnHelp();

  CImageButton* m_btnOK = nullptr;
  CImageButton* m_btnCancel = nullptr;
  CImageButton* m_btnHelp = nullptr;
  QLineEdit* m_editRunParam = nullptr;
  QLineEdit* m_editLower = nullptr;
  QLineEdit* m_editUpper = nullptr;
  QLineEdit* m_editAbscissa = nullptr;
  QLineEdit* m_editOrdinate = nullptr;
  QLabel* m_labelAbscissa = nullptr;
  QLabel* m_labelOrdinate = nullptr;
  QCheckBox* m_checkAbscissa = nullptr;
  QCheckBox* m_checkOrdinate = nullptr;
  QCheckBox* m_checkPolar = nullptr;
  QGroupBox* m_groupAbscissa = nullptr;
  QGroupBox* m_groupOrdinate = nullptr;
  QFont m_font;
  bool m_bHasFont = false;
  bool m_bLoading = false;
};
