// f(), E and R open a popup list at the button; the choice comes back as
// a posted CListSelectEvent and is carried out on the current edit.
#include "calc_window/popup_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "calc_window/clipboard_text.h"
#include "calc_window/edit_control.h"
#include "calc_window/orvantis_dlg.h"
#include "calc_window/plot_commands.h"
#include "controls/popup_button.h"
#include "engine/errors.h"
#include "engine/fault.h"
#include "engine/parser.h"
#include "framework/qt/dialog_builder.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/string_table.h"

namespace {

QString StringOf(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

bool AlwaysShown(const QWidget&) { return true; }

bool EditCanUndo(const QWidget& edit) { return CanUndo(edit); }

bool EditHasText(const QWidget& edit) { return !IsEmpty(edit); }

bool ClipboardHasText(const QWidget&) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  return data && data->hasText();
}

void COrvantisDlg::InitPopupCommands() {
  // A click on a popup button leaves the focus, and so the selection, in
  // the edit the command acts on; Tab still reaches the buttons that are tab stops.
  for (CPopupButton* button : {m_btnFunc, m_btnEdit, m_btnRadix, m_btnGraph}) {
    button->setFocusPolicy(button->focusPolicy() == Qt::StrongFocus ? Qt::TabFocus : Qt::NoFocus);
  }
  if (m_pPlotCommands) {
    m_pPlotCommands->SetMenuOpener([this](std::span<const CPlotMenuItem> items) {
      CPopupItems menu;
      for (const CPlotMenuItem& item : items) menu.Add(LoadString(item.m_nStringId), static_cast<int>(item.m_id));
      OpenPopup(*m_btnGraph, IDD_POPUP_LIST, menu, StringOf(menu.m_texts.front()));
    });
  }
}

void COrvantisDlg::OpenPopup(CPopupButton& button, int nTemplate, const CPopupItems& items, const QString& current) {
  m_popup.DestroyWindow();
  m_popup.m_items = items.m_texts;
  m_popup.m_itemIds = items.m_ids;
  m_popup.m_strSelection = current;
  m_popup.m_ptOrigin = button.TakeClickPoint();
  m_popup.m_nOpenerId = GetDlgCtrlID(&button);
  m_popup.m_strName = button.accessibleName();
  m_popup.Create(FindDialogTemplate(nTemplate), this);
  // The texts were copied into the list.
  m_popup.m_items.clear();
}

void COrvantisDlg::OnFunctionMenu() {
  CPopupItems functions;
  for (int i = 0; i < CProgram::GetBuiltinCount(); ++i) functions.Add(CProgram::GetBuiltinName(i), i);
  OpenPopup(*m_btnFunc, IDD_POPUP_SORTED, functions, {});
}

void COrvantisDlg::OnEditMenu() {
  CPopupItems items;
  for (const CEditItem& item : kEditItems) {
    if (item.m_pfnShown(*m_pCurrentEdit)) items.Add(LoadString(item.m_nStringId), static_cast<int>(item.m_id));
  }
  OpenPopup(*m_btnEdit, IDD_POPUP_LIST, items, StringOf(LoadString(IDS_COPY_RESULT)));
}

void COrvantisDlg::OnRadixMenu() {
  CPopupItems items;
  for (const CRadixItem& item : kRadixItems) items.Add(item.m_strText, item.m_nRadix);
  const auto current = std::ranges::find(kRadixItems, m_nRadix, &CRadixItem::m_nRadix);
  OpenPopup(*m_btnRadix, IDD_POPUP_LIST, items,
            current == kRadixItems.end() ? QString() : StringOf(current->m_strText));
}

void COrvantisDlg::OnListSelect(int wParam, int lParam) {
  const int nChosen = m_popup.m_nSelectedId;
  // Enter on a list without a selection chooses nothing.
  if (wParam != LISTSELECT_CHOSEN || nChosen < 0) {
    // A popup opened since then keeps the focus.
    if (!m_popup.IsOpen()) m_pCurrentEdit->setFocus();
    return;
  }
  switch (lParam) {
    case IDC_FUNC:
      InsertFunction(nChosen);
      break;
    case IDC_EDIT:
      OnEditCommand(static_cast<EditCommand>(nChosen));
      break;
    case IDC_RADIX:
      ChangeRadix(nChosen);
      break;
    case IDC_GRAPH:
      if (m_pPlotCommands) m_pPlotCommands->OnMenuCommand(static_cast<PlotMenuCommand>(nChosen));
      break;
    default:
      // No other button opens a popup.
      break;
  }
}

void COrvantisDlg::InsertFunction(int nIndex) {
  const QString name = StringOf(CProgram::GetBuiltinName(nIndex));
  ReplaceSelection(*m_pCurrentEdit, name + QStringLiteral("()"), static_cast<int>(name.size()) + 1);
  m_pCurrentEdit->setFocus();
}

void COrvantisDlg::OnEditCommand(EditCommand id) {
  switch (id) {
    case EditCommand::CopyResult:
      // The focus stays where it is.
      CopyResult();
      return;
    case EditCommand::Undo:
      UndoEdit(*m_pCurrentEdit);
      break;
    case EditCommand::Cut:
      CutText(*m_pCurrentEdit);
      break;
    case EditCommand::Copy:
      CopyText(*m_pCurrentEdit);
      break;
    case EditCommand::Paste:
      PasteText(*m_pCurrentEdit);
      break;
  }
  m_pCurrentEdit->setFocus();
}

void COrvantisDlg::CopyResult() {
  if (!m_editResult->hasSelectedText()) m_editResult->selectAll();
  CopyToClipboard(m_editResult->selectedText());
}

void COrvantisDlg::ChangeRadix(int nRadix) {
  if (nRadix == m_nRadix) return;
  m_btnRadix->SetBitmap(IDB_RADIX_BIN + nRadix, true);
  if (!m_bMessage) {
    const QByteArray text = m_editResult->text().toUtf8();
    std::string converted;
    bool bConverted = false;
    try {
      const CFloatTrapScope traps;
      CParser parser;
      parser.SetRadix(m_nRadix);
      const double value =
          parser.ParseNumber(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
      parser.SetRadix(nRadix);
      bConverted = parser.FormatNumber(converted, value);
    } catch (const CException&) {
      // A fault while converting: the value is shown as it was.
    } catch (const std::bad_alloc&) {
      // No memory for the text: likewise.
    }
    // A value the new base cannot show keeps its text, marked as a message.
    if (bConverted) {
      ShowResult(QString::fromStdString(converted));
    } else {
      SetMessageMode(true, true);
    }
  }
  m_nRadix = nRadix;
}

void COrvantisDlg::customEvent(QEvent* event) {
  if (event->type() == CListSelectEvent::EventType()) {
    const auto& report = static_cast<const CListSelectEvent&>(*event);
    OnListSelect(report.wParam, report.lParam);
    return;
  }
  CDlgWnd::customEvent(event);
}
