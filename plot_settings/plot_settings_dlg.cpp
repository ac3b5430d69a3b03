/*
 * Lets the user edit the plot settings in a modal dialog that keeps its state in plain members and
 * copies them to and from the controls. The constructor builds the controls once; each DoModal
 * fills them through OnInitDialog and LoadData, and OK reads them back through SaveData, which can
 * refuse a value and keep the dialog open. Clicks on the buttons and check boxes go through
 * OnCmdMsg. The handlers of the two axis boxes save the fields, change the names and flags, then
 * load the fields again, so that the boxes exclude each other.
 */
#include "plot_settings/plot_settings_dlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <cmath>
#include <limits>
#include <utility>

#include "controls/image_button.h"
#include "framework/qt/app_event_filters.h"
#include "framework/qt/colorref.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/dialog_builder.h"
#include "framework/qt/dialog_keys.h"
#include "framework/qt/win_app.h"
#include "plot_settings/limit_text.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

QString StringOf(int nID) {
  const std::string_view text = LoadString(nID);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fifteen significant digits keep a typed decimal as it was: 0.1 shows as 0.1, a third as
// 0.333333333333333.
QString NumberText(double value) { return QString::fromStdString(FormatLimit(value)); }

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Screen readers name an axis's name field and check box after the axis.
void NameAxis(const QGroupBox& group, QLineEdit& edit, QCheckBox& check) {
  const QString axis = group.title().remove(u'&');
  edit.setAccessibleName(CPlotSettingsDlg::tr("%1 name").arg(axis));
  check.setAccessibleName(CPlotSettingsDlg::tr("%1 is the running parameter").arg(axis));
}

}  // namespace

CPlotSettingsDlg::CPlotSettingsDlg(QWidget* pParent) : QDialog(pParent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  BuildControls();
}

void CPlotSettingsDlg::BuildControls() {
  const DialogTemplate* tmpl = FindDialogTemplate(IDD_PLOT_SETTINGS);
  const std::vector<QWidget*> controls = BuildDialog(*this, *tmpl, [](const DialogItem& /*item*/, QWidget* parent) {
    return new CImageButton(0, parent);
  });
  // A label's mnemonic moves to the control after it.
  for (std::size_t i = 0; i + 1 < controls.size(); ++i) {
    auto* label = qobject_cast<QLabel*>(controls[i]);
    if (label == nullptr) continue;
    // The control must directly follow its label in the template, or the mnemonic would lead
    // elsewhere. The loop's i + 1 < size() keeps this index in range, also for an empty list.
    if (label->text().contains(u'&')) label->setBuddy(controls[i + 1]);
  }
  const auto item = [this](int nID) { return FindDlgItem(*this, nID); };
  m_btnOK = qobject_cast<CImageButton*>(item(IDOK));
  m_btnCancel = qobject_cast<CImageButton*>(item(IDCANCEL));
  m_btnHelp = qobject_cast<CImageButton*>(item(IDC_HELP));
  m_editRunParam = qobject_cast<QLineEdit*>(item(IDC_RUN_PARAM));
  m_editLower = qobject_cast<QLineEdit*>(item(IDC_LOWER_LIMIT));
  m_editUpper = qobject_cast<QLineEdit*>(item(IDC_UPPER_LIMIT));
  m_editAbscissa = qobject_cast<QLineEdit*>(item(IDC_ABSCISSA));
  m_editOrdinate = qobject_cast<QLineEdit*>(item(IDC_ORDINATE));
  m_labelAbscissa = qobject_cast<QLabel*>(item(IDC_ABSCISSA_LABEL));
  m_labelOrdinate = qobject_cast<QLabel*>(item(IDC_ORDINATE_LABEL));
  m_checkAbscissa = qobject_cast<QCheckBox*>(item(IDC_ABSCISSA_RUN));
  m_checkOrdinate = qobject_cast<QCheckBox*>(item(IDC_ORDINATE_RUN));
  m_checkPolar = qobject_cast<QCheckBox*>(item(IDC_POLAR));
  m_groupAbscissa = qobject_cast<QGroupBox*>(item(IDC_ABSCISSA_GROUP));
  m_groupOrdinate = qobject_cast<QGroupBox*>(item(IDC_ORDINATE_GROUP));
  m_checkAbscissa->setLayoutDirection(Qt::RightToLeft);
  m_checkOrdinate->setLayoutDirection(Qt::RightToLeft);
  // The pictures in words, for screen readers and tooltips.
  for (const auto& [button, name] :
       {std::pair{m_btnOK, tr("Plot")}, std::pair{m_btnCancel, tr("Cancel")}, std::pair{m_btnHelp, tr("Help")}}) {
    button->setAccessibleName(name);
    button->setToolTip(name);
  }
  // Its label has no mnemonic to lend it a name.
  m_editRunParam->setAccessibleName(tr("Running parameter name"));

  for (const int nID : {IDOK, IDCANCEL, IDC_HELP}) {
    connect(qobject_cast<QAbstractButton*>(item(nID)), &QAbstractButton::clicked, this, [this, nID] { OnCmdMsg(nID); });
  }
  // Plain check boxes: the dialog sets their state itself, so a click's
  // own toggle is taken back first.
  for (const int nID : {IDC_ABSCISSA_RUN, IDC_ORDINATE_RUN, IDC_POLAR}) {
    auto* box = qobject_cast<QCheckBox*>(item(nID));
    connect(box, &QCheckBox::clicked, this, [this, box, nID] {
      // SaveData reads the boxes, so it must still find the state from before the click. If a
      // click from off to on were left standing, SaveData would set the flag to true and the
      // handler would flip it back to false. setChecked does not emit clicked, so this does not
      // call itself.
      box->setChecked(!box->isChecked());
      OnCmdMsg(nID);
    });
  }
  connect(m_editRunParam, &QLineEdit::textChanged, this, &CPlotSettingsDlg::OnRunParamChanged);
}

// A null font keeps the one set before; until one is given, m_bHasFont stops ApplyEditLook from
// putting the default m_font on the fields.
void CPlotSettingsDlg::SetColors(COLORREF crText, COLORREF crBack, const QFont* pFont) {
  m_crEditText = crText;
  m_crEditBk = crBack;
  if (pFont != nullptr) {
    m_font = *pFont;
    m_bHasFont = true;
  }
  ApplyEditLook();
  if (isVisible()) update();
}

void CPlotSettingsDlg::ApplyEditLook() {
  for (QLineEdit* edit : {m_editRunParam, m_editLower, m_editUpper, m_editAbscissa, m_editOrdinate}) {
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Text, ToQColor(m_crEditText));
    pal.setColor(QPalette::Base, ToQColor(m_crEditBk));
    edit->setPalette(pal);
    if (m_bHasFont) edit->setFont(m_font);
  }
}

int CPlotSettingsDlg::DoModal() {
  OnInitDialog();
  // F1 here is this dialog's help, before the calculator's accelerators.
  CAppEventFilters::Install(*this, AppFilterRank::ModalDialog);
  const int result = exec();
  CAppEventFilters::Remove(*this);
  // Any other code that ends the dialog counts as a cancel.
  return result == IDOK ? IDOK : IDCANCEL;
}

void CPlotSettingsDlg::OnInitDialog() {
  // The saved names start as the current ones, so unchecking an axis that was bound from the start
  // has a name to give back.
  m_strSavedAbscissa = m_strAbscissa;
  m_strSavedOrdinate = m_strOrdinate;
  m_bAbscissaRun = m_strAbscissa == m_strRunParam;
  // The names decide which box starts checked, and the abscissa wins: with t for the parameter and
  // both axes, only the abscissa is bound. Two empty names are equal too.
  m_bOrdinateRun = !m_bAbscissaRun && m_strOrdinate == m_strRunParam;
  ShowPolarState();
  LoadData();
  m_btnOK->SetBitmap(IDB_EQUALS, false);
  m_btnCancel->SetBitmap(IDB_CANCEL, false);
  m_btnHelp->SetBitmap(IDB_HELP, false);
  ApplyEditLook();
  m_editRunParam->setFocus(Qt::TabFocusReason);
}

bool CPlotSettingsDlg::OnCmdMsg(int nID) {
  switch (nID) {
    case IDOK:
      OnOK();
      return true;
    case IDCANCEL:
      done(IDCANCEL);
      return true;
    case IDC_HELP:
    case ID_HELP:
      OnHelp();
      return true;
    case IDC_ABSCISSA_RUN:
      OnAbscissaRun();
      return true;
    case IDC_ORDINATE_RUN:
      OnOrdinateRun();
      return true;
    case IDC_POLAR:
      OnPolar();
      return true;
    default:
      return false;
  }
}

// Escape and the window's close button end up here; QDialog's own reject would finish with its
// Rejected code instead of IDCANCEL.
void CPlotSettingsDlg::reject() { done(IDCANCEL); }

// A limit given as a variable's name is not carried over: SaveLimit leaves 0 in m_dLower or
// m_dUpper for it and the name in m_strLower or m_strUpper.
CCurveSettings CPlotSettingsDlg::GetCurveSettings() const {
  return {.m_strRunParam = m_strRunParam.toStdString(),
          .m_strAbscissa = m_strAbscissa.toStdString(),
          .m_strOrdinate = m_strOrdinate.toStdString(),
          .m_dLower = m_dLower,
          .m_dUpper = m_dUpper,
          .m_bPolar = m_bPolar};
}

void CPlotSettingsDlg::OnOK() {
  if (SaveData()) done(IDOK);
}

// Returns false in every case, so that a caller can show the message and refuse the value in one
// return statement. The field gets the focus after the message closes, with its text selected to
// be typed over.
bool CPlotSettingsDlg::Fail(QLineEdit& edit, const QString& message) {
  QMessageBox::warning(this, QApplication::applicationDisplayName(), message);
  edit.setFocus();
  edit.selectAll();
  return false;
}

bool CPlotSettingsDlg::SaveName(QLineEdit& edit, QString& member) {
  const QString text = edit.text();
  if (text.size() > kMaxName) return Fail(edit, StringOf(AFX_IDP_PARSE_STRING_SIZE).arg(kMaxName));
  member = text;
  return true;
}

// A limit is a number when its text starts with one (the rest is
// ignored), otherwise the name of a variable; an empty field is 0. A
// number beyond the double range would sample nothing: it is refused.
bool CPlotSettingsDlg::SaveLimit(QLineEdit& edit, QString& name, double& value) {
  const QString text = edit.text();
  const QByteArray utf8 = text.toUtf8();
  if (text.isEmpty()) {
    name.clear();
    value = 0;
    return true;
  }
  // For example, "12abc" gives 12, "x1" is kept as a name with the value 0, and "1e999" reads as
  // infinity and is refused.
  if (const std::optional<double> number =
          ParseLeadingNumber(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())))) {
    if (std::isinf(*number)) {
      constexpr double kLargest = std::numeric_limits<double>::max();
      return Fail(edit, StringOf(AFX_IDP_PARSE_REAL_RANGE).arg(NumberText(-kLargest), NumberText(kLargest)));
    }
    name.clear();
    value = *number;
    return true;
  }
  value = 0;
  // LoadData sets no maximum length on the limit fields, so a number may have more than 31
  // characters and a name has to be checked here.
  if (text.size() > kMaxName) return Fail(edit, StringOf(AFX_IDP_PARSE_STRING_SIZE).arg(kMaxName));
  name = text;
  return true;
}

bool CPlotSettingsDlg::SaveData() {
  if (!SaveName(*m_editAbscissa, m_strAbscissa) || !SaveName(*m_editOrdinate, m_strOrdinate) ||
      !SaveName(*m_editRunParam, m_strRunParam)) {
    return false;
  }
  m_bAbscissaRun = m_checkAbscissa->isChecked();
  m_bOrdinateRun = m_checkOrdinate->isChecked();
  m_bPolar = m_checkPolar->isChecked();
  if (!SaveLimit(*m_editLower, m_strLower, m_dLower) || !SaveLimit(*m_editUpper, m_strUpper, m_dUpper)) return false;
  // The order can be checked only when both limits are numbers, which is when both names are
  // empty. Equal limits pass; 5 to 3 is refused.
  if (m_strLower.isEmpty() && m_strUpper.isEmpty() && m_dUpper < m_dLower) {
    return Fail(*m_editUpper, StringOf(AFX_IDP_PARSE_REAL_RANGE).arg(NumberText(m_dLower), NumberText(m_dUpper)));
  }
  return true;
}

void CPlotSettingsDlg::LoadData() {
  // setText can make the running parameter field emit textChanged; the flag keeps
  // OnRunParamChanged from taking that for typing.
  m_bLoading = true;
  for (QLineEdit* edit : {m_editAbscissa, m_editOrdinate, m_editRunParam}) edit->setMaxLength(kMaxName);
  m_editAbscissa->setText(m_strAbscissa);
  m_editOrdinate->setText(m_strOrdinate);
  m_editRunParam->setText(m_strRunParam);
  m_checkAbscissa->setChecked(m_bAbscissaRun);
  m_checkOrdinate->setChecked(m_bOrdinateRun);
  m_checkPolar->setChecked(m_bPolar);
  m_editLower->setText(m_strLower.isEmpty() ? NumberText(m_dLower) : m_strLower);
  m_editUpper->setText(m_strUpper.isEmpty() ? NumberText(m_dUpper) : m_strUpper);
  m_labelAbscissa->setEnabled(!m_bAbscissaRun);
  m_editAbscissa->setEnabled(!m_bAbscissaRun);
  m_labelOrdinate->setEnabled(!m_bOrdinateRun);
  m_editOrdinate->setEnabled(!m_bOrdinateRun);
  m_bLoading = false;
}

// Only one axis can be the running parameter; the name it had before
// comes back when it stops being it.
void CPlotSettingsDlg::OnAbscissaRun() {
  // Takes in what has been typed, which LoadData would otherwise overwrite with the old members.
  SaveData();
  if (!m_bAbscissaRun) {
    if (m_bOrdinateRun) {
      // Example: parameter t, abscissa x, ordinate bound to t with y saved. Checking the abscissa
      // restores the ordinate to y, saves x and sets the abscissa to t; unchecking it brings x
      // back.
      m_strOrdinate = m_strSavedOrdinate;
      m_bOrdinateRun = false;
    }
    m_strSavedAbscissa = m_strAbscissa;
    m_strAbscissa = m_strRunParam;
  } else {
    m_strAbscissa = m_strSavedAbscissa;
  }
  m_bAbscissaRun = !m_bAbscissaRun;
  LoadData();
}

// The mirror image of OnAbscissaRun; a change to one has to be made in the other to keep the axes
// exclusive.
void CPlotSettingsDlg::OnOrdinateRun() {
  SaveData();
  if (!m_bOrdinateRun) {
    if (m_bAbscissaRun) {
      m_strAbscissa = m_strSavedAbscissa;
      m_bAbscissaRun = false;
    }
    m_strSavedOrdinate = m_strOrdinate;
    m_strOrdinate = m_strRunParam;
  } else {
    m_strOrdinate = m_strSavedOrdinate;
  }
  m_bOrdinateRun = !m_bOrdinateRun;
  LoadData();
}

// The bound axis always shows the running parameter's name.
void CPlotSettingsDlg::OnRunParamChanged(const QString& text) {
  // With no axis bound, the typed name reaches m_strRunParam only through SaveData.
  if (m_bLoading || (!m_bAbscissaRun && !m_bOrdinateRun)) return;
  m_strRunParam = text;
  (m_bAbscissaRun ? m_editAbscissa : m_editOrdinate)->setText(text);
}

void CPlotSettingsDlg::OnPolar() {
  m_bPolar = !m_bPolar;
  ShowPolarState();
}

void CPlotSettingsDlg::ShowPolarState() {
  m_checkPolar->setChecked(m_bPolar);
  m_groupAbscissa->setTitle(StringOf(m_bPolar ? IDS_ANGLE : IDS_ABSCISSA));
  m_groupOrdinate->setTitle(StringOf(m_bPolar ? IDS_DISTANCE : IDS_ORDINATE));
  // NameAxis reads the titles, so it has to run after they are set.
  NameAxis(*m_groupAbscissa, *m_editAbscissa, *m_checkAbscissa);
  NameAxis(*m_groupOrdinate, *m_editOrdinate, *m_checkOrdinate);
}

void CPlotSettingsDlg::OnHelp() {
  if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpContext, HelpCommand::Context);
}

void CPlotSettingsDlg::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event->key())) {
    EnterButton(focusWidget(), m_btnOK)->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool CPlotSettingsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
  auto& key = static_cast<QKeyEvent&>(*event);
  if (key.key() != Qt::Key_F1 || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this) {
    return false;
  }
  // Accepting the ShortcutOverride that Qt sends first makes F1 arrive as a key press instead of
  // setting off a shortcut. Help opens on the press alone, at the widget with the focus.
  key.accept();
  if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) OnHelp();
  return true;
}
