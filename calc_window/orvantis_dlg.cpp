#include "calc_window/orvantis_dlg.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <cmath>
#include <stdexcept>
#include <string>

#include "calc_window/calc_settings.h"
#include "calc_window/edit_control.h"
#include "calc_window/formula_history.h"
#include "calc_window/frame_hints.h"
#include "calc_window/keyboard_move.h"
#include "calc_window/plot_commands.h"
#include "calc_window/text_positions.h"
#include "calc_window/window_menu.h"
#include "controls/image_button.h"
#include "controls/popup_button.h"
#include "engine/parser.h"
#include "framework/qt/colorref.h"
#include "framework/qt/command_ids.h"
#include "framework/qt/edit_controls.h"
#include "framework/qt/resource_loader.h"
#include "framework/qt/screen_area.h"
#include "framework/qt/win_app.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

ORVANTIS_IMPLEMENT_RUNTIME_CLASS(COrvantisDlg, CDlgWnd)

namespace {

// A popup button records where it was pressed; a menu one also opens a list.
enum class ButtonKind { Push, Popup, Menu };

// What each picture button does, for screen readers and tooltips.
struct ButtonRole {
  int id;
  ButtonKind kind;
  const char* name;
};

constexpr ButtonRole kButtonRoles[] = {
    {IDOK, ButtonKind::Push, QT_TRANSLATE_NOOP("COrvantisDlg", "Evaluate")},
    {IDC_FUNC, ButtonKind::Menu, QT_TRANSLATE_NOOP("COrvantisDlg", "Insert function")},
    {IDC_CLEAR, ButtonKind::Push, QT_TRANSLATE_NOOP("COrvantisDlg", "Clear")},
    {IDC_EDIT, ButtonKind::Menu, QT_TRANSLATE_NOOP("COrvantisDlg", "Edit commands")},
    {IDC_RADIX, ButtonKind::Menu, QT_TRANSLATE_NOOP("COrvantisDlg", "Number base")},
    {IDC_PROGRAM, ButtonKind::Popup, QT_TRANSLATE_NOOP("COrvantisDlg", "Program area")},
    {IDC_HELP, ButtonKind::Push, QT_TRANSLATE_NOOP("COrvantisDlg", "Help")},
    {IDC_GRAPH, ButtonKind::Menu, QT_TRANSLATE_NOOP("COrvantisDlg", "Plot")},
    {IDC_VARS, ButtonKind::Push, QT_TRANSLATE_NOOP("COrvantisDlg", "List variables")},
};

// The window menu's keys: Alt+Space, and the menu key and Shift+F10 for when
// the window manager keeps Alt+Space for itself.
bool OpensWindowMenu(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Space && modifiers == Qt::AltModifier) ||
         (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

QFont FixedFont() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::Monospace);
  font.setPointSize(9);
  return font;
}

void SelectInLine(QLineEdit& edit, CharSpan span) {
  edit.setFocus();
  SelectInView(edit, span.start, span.end);
}

void SelectInText(QPlainTextEdit& edit, CharSpan span) {
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(span.start);
  cursor.setPosition(span.end, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  edit.ensureCursorVisible();
  edit.setFocus();
}

}  // namespace

COrvantisDlg::COrvantisDlg() : m_fontFixed(FixedFont()) {}

COrvantisDlg::~COrvantisDlg() {
  // Children still move the focus while they are destroyed; this dialog
  // no longer listens.
  if (qApp != nullptr) disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

QAbstractButton* COrvantisDlg::CreateOwnerDrawButton(const DialogItem& item, QWidget* parent) {
  for (const ButtonRole& role : kButtonRoles) {
    if (role.id != item.id) continue;
    CImageButton* button = nullptr;
    if (role.kind == ButtonKind::Push) {
      button = new CImageButton(0, parent);
    } else {
      auto* popup = new CPopupButton(parent);
      popup->SetOpensMenu(role.kind == ButtonKind::Menu);
      button = popup;
    }
    button->setAccessibleName(tr(role.name));
    button->setToolTip(tr(role.name));
    return button;
  }
  return nullptr;
}

void COrvantisDlg::DoDataExchange() {
  m_editInput = qobject_cast<QLineEdit*>(GetDlgItem(IDC_INPUT));
  m_editResult = qobject_cast<QLineEdit*>(GetDlgItem(IDC_RESULT));
  m_editProgram = qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_PROGRAM_TEXT));
  m_btnEquals = qobject_cast<CImageButton*>(GetDlgItem(IDOK));
  m_btnClear = qobject_cast<CImageButton*>(GetDlgItem(IDC_CLEAR));
  m_btnHelp = qobject_cast<CImageButton*>(GetDlgItem(IDC_HELP));
  m_btnVars = qobject_cast<CImageButton*>(GetDlgItem(IDC_VARS));
  m_btnFunc = qobject_cast<CPopupButton*>(GetDlgItem(IDC_FUNC));
  m_btnEdit = qobject_cast<CPopupButton*>(GetDlgItem(IDC_EDIT));
  m_btnRadix = qobject_cast<CPopupButton*>(GetDlgItem(IDC_RADIX));
  m_btnProgram = qobject_cast<CPopupButton*>(GetDlgItem(IDC_PROGRAM));
  m_btnGraph = qobject_cast<CPopupButton*>(GetDlgItem(IDC_GRAPH));
  // A template without these controls cannot make this dialog.
  if (!m_editInput || !m_editResult || !m_editProgram || !m_btnEquals || !m_btnClear || !m_btnHelp || !m_btnVars ||
      !m_btnFunc || !m_btnEdit || !m_btnRadix || !m_btnProgram || !m_btnGraph) {
    throw std::runtime_error("dialog template lacks a control of the calculator");
  }
}

void COrvantisDlg::PreRegisterClass(CWndClass& wc) { wc.icon = LoadIconResource(IDR_MAINFRAME); }

bool COrvantisDlg::OnInitDialog() {
  CDlgWnd::OnInitDialog();
  const CWinApp* app = AfxGetApp();
  const CCalcSettings settings = ReadCalcSettings(*app);
  m_crText = settings.crText;
  m_crErrorText = settings.crErrorText;
  m_crBack = settings.crBack;
  m_nRadix = settings.nRadix;
  m_nPosX = settings.nPosX;
  m_nPosY = settings.nPosY;
  PlaceWindow();

  m_fontDialog = font();
  m_pCurrentEdit = m_editInput;
  for (QWidget* edit : Edits()) edit->setFont(m_fontFixed);
  ApplyEditColors();
  m_pPlotCommands = std::make_unique<CPlotCommands>(*this, m_program);
  m_pPlotCommands->SetColors(m_crText, m_crBack, m_fontFixed);
  InitPopupCommands();
  m_pWindowMenu = std::make_unique<CWindowMenu>(*this, [this](int nID) { OnSysCommand(nID); });
  m_pKeyboardMove = std::make_unique<CKeyboardMove>(*this);
  SetFixedFrameHints(*this);
  m_editInput->setAccessibleName(tr("Formula"));
  m_editResult->setAccessibleName(tr("Result"));
  m_editProgram->setAccessibleName(tr("Program"));
  m_editResult->setText(QStringLiteral("0"));
  if (auto* input = qobject_cast<CSingleLineEdit*>(m_editInput)) {
    connect(input, &CSingleLineEdit::InsertRefused, this, [this] { ShowInputFull(); });
  }
  InitFormulaHistory();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
  // A session manager may end the session without closing the window:
  // save when it asks.
  connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { SaveSession(); });
  connect(qApp, &QGuiApplication::saveStateRequest, this, [this] { SaveSession(); });

  m_nResultBottom = m_editResult->geometry().bottom() + 1;
  m_nProgramDelta = std::abs(m_editProgram->geometry().bottom() - m_editResult->geometry().bottom());
  if (ReadProgramShown(*app) != m_bProgramShown) {
    QMetaObject::invokeMethod(
        this, [this] { OnCmdMsg(IDC_PROGRAM); }, Qt::QueuedConnection);
  }
  SetButtonPictures();
  return true;
}

void COrvantisDlg::PlaceWindow() {
  const QRect area = PrimaryScreenRect();
  if (m_nPosX > kUnsetPosition && m_nPosX < area.width() && m_nPosY > kUnsetPosition && m_nPosY < area.height()) {
    move(m_nPosX, m_nPosY);
  } else {
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
  }
  m_ptLastPos = pos();
}

std::array<QWidget*, 3> COrvantisDlg::Edits() const { return {m_editInput, m_editResult, m_editProgram}; }

void COrvantisDlg::ApplyEditColors() {
  for (QWidget* edit : Edits()) {
    QPalette pal = edit->palette();
    const QColor text = ToQColor(edit == m_editResult && m_bMessage ? m_crErrorText : m_crText);
    pal.setColor(QPalette::Base, ToQColor(m_crBack));
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::Window, ToQColor(m_crBack));
    pal.setColor(QPalette::WindowText, text);
    edit->setPalette(pal);
  }
}

void COrvantisDlg::SetButtonPictures() {
  m_btnFunc->SetBitmap(IDB_FUNC, true);
  m_btnClear->SetBitmap(IDB_CLEAR, true);
  m_btnClear->SetDisabledBitmap(IDB_CLEAR_DISABLED, true);
  m_btnEdit->SetBitmap(IDB_EDIT, true);
  m_btnRadix->SetBitmap(IDB_RADIX_BIN + m_nRadix, true);
  m_btnProgram->SetBitmap(IDB_PROGRAM, true);
  m_btnEquals->SetBitmap(IDB_EQUALS, true);
  SetHelpPicture(false);
  m_btnGraph->SetBitmap(IDB_GRAPH, true);
  m_btnGraph->SetDisabledBitmap(IDB_GRAPH_DISABLED, true);
  m_btnVars->SetBitmap(IDB_VARS, true);
  m_btnVars->SetDisabledBitmap(IDB_VARS_DISABLED, true);
}

void COrvantisDlg::SetHelpPicture(bool bContextHelp) {
  m_btnHelp->SetBitmap(bContextHelp ? IDB_CONTEXT_HELP : IDB_HELP, true);
  m_btnHelp->setAccessibleName(bContextHelp ? tr("Context help") : tr("Help"));
}

void COrvantisDlg::SetMessageMode(bool bMessage, bool bRedraw) {
  if (m_bMessage == bMessage) return;
  m_bMessage = bMessage;
  m_editResult->setFont(bMessage ? m_fontDialog : m_fontFixed);
  ApplyEditColors();
  if (bRedraw) m_editResult->repaint();
}

void COrvantisDlg::OnFocusChanged(QWidget* now) {
  if (now == m_editInput || now == m_editResult) {
    m_pCurrentEdit = m_editInput;
  } else if (now == m_editProgram) {
    m_pCurrentEdit = m_editProgram;
  }
}

void COrvantisDlg::OnOK() {
  RememberFormula();
  m_program.ClearStatements();
  m_program.ClearError();
  if (Compile()) Calculate();
}

QString COrvantisDlg::SourceText() const {
  if (!m_bProgramShown) return m_editInput->text();
  return m_editProgram->toPlainText() + QStringLiteral("\r\n") + m_editInput->text();
}

bool COrvantisDlg::Compile() {
  const QString source = SourceText();
  const QByteArray utf8 = source.toUtf8();
  CParser parser;
  if (parser.Parse(m_program, std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), m_nRadix,
                   true)) {
    return true;
  }
  SetMessageMode(true, false);
  const CharSpan span = SpanOfCharAtByte(source, parser.GetErrorPos());
  SelectInSource(span.start, span.end);
  ShowResult(ErrorMessageText(parser.GetError()));
  return false;
}

bool COrvantisDlg::Calculate() {
  const double value = m_program.Run();
  QString text;
  if (m_program.GetError() != 0) {
    SetMessageMode(true, false);
    const CharSpan span = SpanOfCharBeforeByte(SourceText(), m_program.GetErrorPos());
    SelectInSource(span.start, span.end);
    text = ErrorMessageText(m_program.GetError());
  } else {
    CParser parser;
    parser.SetRadix(m_nRadix);
    std::string number;
    if (parser.FormatNumber(number, value)) {
      SetMessageMode(false, false);
      text = QString::fromStdString(number);
    } else {
      SetMessageMode(true, false);
      text = ErrorMessageText(parser.GetError());
    }
    m_pCurrentEdit->setFocus();
  }
  ShowResult(text);
  return !m_bMessage;
}

void COrvantisDlg::SelectInSource(int sourceStart, int sourceEnd) {
  if (m_bProgramShown) {
    const auto programLength = static_cast<int>(m_editProgram->toPlainText().size());
    if (sourceStart < programLength) {
      SelectInText(*m_editProgram, {sourceStart, sourceEnd});
      return;
    }
    const int shift = programLength + 2;
    SelectInLine(*m_editInput, {std::max(sourceStart - shift, 0), std::max(sourceEnd - shift, 0)});
    return;
  }
  SelectInLine(*m_editInput, {sourceStart, sourceEnd});
}

void COrvantisDlg::ShowResult(const QString& text) {
  m_editResult->setText(text);
  m_editResult->setCursorPosition(0);
}

// The input line refused a text that it cannot hold whole (it has beeped).
void COrvantisDlg::ShowInputFull() {
  SetMessageMode(true, true);
  ShowResult(tr("Text too long (max. %1)").arg(m_editInput->maxLength()));
}

void COrvantisDlg::Clear() {
  if (IsHelpMode()) {
    ExitHelpMode();
    return;
  }
  // Select and delete rather than clear(): the edit's undo keeps the text.
  m_editInput->selectAll();
  m_editInput->del();
  SetMessageMode(false, false);
  ShowResult(QStringLiteral("0"));
  m_editInput->setFocus();
}

void COrvantisDlg::OnHelpButton() { AfxGetApp()->SendCommand(this, m_bShiftDown ? ID_CONTEXT_HELP : ID_HELP); }

bool COrvantisDlg::OnCmdMsg(int nID) {
  switch (nID) {
    case IDC_CLEAR:
    case ID_EDIT_CLEAR:
      Clear();
      return true;
    case IDC_HELP:
      OnHelpButton();
      return true;
    case IDC_PROGRAM:
      OnProgram();
      return true;
    case IDC_VARS:
      OnListVariables();
      return true;
    case IDC_FUNC:
      OnFunctionMenu();
      return true;
    case IDC_EDIT:
      OnEditMenu();
      return true;
    case IDC_RADIX:
      OnRadixMenu();
      return true;
    case IDC_GRAPH:
      if (m_pPlotCommands) m_pPlotCommands->OnGraph();
      return true;
    default:
      return CDlgWnd::OnCmdMsg(nID);
  }
}

bool COrvantisDlg::PreTranslateMessage(QWidget* target, QKeyEvent& event) {
  const bool press = event.type() == QEvent::KeyPress;
  if (press && OpensWindowMenu(event)) {
    OpenWindowMenu(mapToGlobal(QPoint(0, 0)));
    return true;
  }
  if (OnFormulaKey(target, event)) return true;
  if (press && event.key() == Qt::Key_Escape) {
    Clear();
    return true;
  }
  if ((press || event.type() == QEvent::KeyRelease) && event.key() == Qt::Key_Shift && target != this) {
    // Shift reaches the dialog (its help picture) wherever the focus is.
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat());
    QCoreApplication::sendEvent(this, &copy);
    return true;
  }
  return CDlgWnd::PreTranslateMessage(target, event);
}

void COrvantisDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift) {
    if (!event->isAutoRepeat() && !m_bShiftDown) {
      m_bShiftDown = true;
      SetHelpPicture(true);
    }
    return;
  }
  CDlgWnd::keyPressEvent(event);
}

void COrvantisDlg::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift && m_bShiftDown) {
    SetHelpPicture(false);
    m_bShiftDown = false;
  }
  CDlgWnd::keyReleaseEvent(event);
}

void COrvantisDlg::moveEvent(QMoveEvent* event) {
  CDlgWnd::moveEvent(event);
  // Only a move to another position is the user's; framing keeps it.
  if (isMinimized() || !isVisible() || pos() == m_ptLastPos) return;
  m_ptLastPos = pos();
  m_nPosX = pos().x();
  m_nPosY = pos().y();
  m_bSettingsChanged = true;
}

void COrvantisDlg::OnIdleUpdateCmdUI() {
  if (!m_btnClear) return;
  m_btnClear->setEnabled(!m_editInput->text().isEmpty());
  m_btnGraph->setEnabled(m_bProgramShown && !m_editProgram->document()->isEmpty());
  m_btnVars->setEnabled(m_bProgramShown && m_program.GetVariableCount() != 0);
}

void COrvantisDlg::SaveSettings() {
  if (m_bSettingsChanged) WriteCalcSettings(*AfxGetApp(), m_nPosX, m_nPosY, m_bProgramShown);
}

void COrvantisDlg::SaveSession() {
  SaveSettings();
  if (m_pPlotCommands) m_pPlotCommands->SavePlotPlacement();
}

// The plot window closes first: its close runs events that may reach any
// control, so the dialog and its members must still be there.
void COrvantisDlg::DestroyWindow() {
  if (m_pPlotCommands) m_pPlotCommands->ClosePlotWindow();
  CDlgWnd::DestroyWindow();
}

void COrvantisDlg::OnCancel() {
  SaveSettings();
  // The plot window closes, and its thread ends, before the calculator.
  if (m_pPlotCommands) m_pPlotCommands->ClosePlotWindow();
  CDlgWnd::OnCancel();
}
