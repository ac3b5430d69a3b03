#include "resources/dialog_templates.h"

#include <QtGlobal>
#include <array>

#include "framework/qt/command_ids.h"
#include "resources/resource_ids.h"

namespace {

constexpr std::string_view kDialogFont = "DejaVu Sans";
constexpr int kDialogPoints = 8;

using enum ItemStyle;
using enum ControlKind;

// The main dialog; the order is the tab order.
constexpr auto kMainItems = std::to_array<DialogItem>({
    {IDC_INPUT, Edit, Border | TabStop | Group | AutoHScroll, 4, 4, 196, 16, ""},
    {IDOK, OwnerDrawButton, TabStop | Group, 204, 24, 24, 16, "&="},
    {IDC_FUNC, OwnerDrawButton, TabStop | Group, 104, 24, 16, 16, "&f()"},
    {IDC_CLEAR, OwnerDrawButton, None, 124, 24, 16, 16, "&C"},
    {IDC_EDIT, OwnerDrawButton, None, 144, 24, 16, 16, "&E"},
    {IDC_RADIX, OwnerDrawButton, None, 164, 24, 16, 16, "&R"},
    {IDC_PROGRAM, OwnerDrawButton, None, 184, 24, 16, 16, "&P"},
    {IDC_RESULT, Edit, Border | TabStop | Group | ReadOnly | AutoHScroll, 4, 24, 96, 16, ""},
    {IDC_HELP, OwnerDrawButton, TabStop | Group, 204, 4, 24, 16, "&H"},
    {IDC_PROGRAM_TEXT, Edit, Hidden | Border | VScroll | TabStop | Group | MultiLine | WantReturn | AutoHScroll, 4, 44,
     204, 88, ""},
    {IDC_GRAPH, OwnerDrawButton, TabStop | Group, 212, 44, 16, 16, "&G"},
    {IDC_VARS, OwnerDrawButton, TabStop, 212, 64, 16, 16, "&V"},
});

constexpr auto kAboutItems = std::to_array<DialogItem>({
    {-1, Icon, None, 4, 4, 18, 20, "128"},
    {IDC_RESULT, Edit, ReadOnly | Border | AutoHScroll, 28, 4, 96, 16, ""},
    {IDOK, OwnerDrawButton, TabStop, 132, 4, 24, 16, "&="},
});

constexpr auto kPopupSortedItems = std::to_array<DialogItem>({
    {IDC_POPUP_LIST, ListBox, Sort | VScroll | TabStop, 0, 0, 36, 56, ""},
});

constexpr auto kPopupListItems = std::to_array<DialogItem>({
    {IDC_POPUP_LIST, ListBox, VScroll | TabStop, 0, 0, 36, 56, ""},
});

// Plotter Settings; the order is the tab order. The limit labels (also two
// units taller, for two lines) and the "Run. Param." check boxes reach into
// the free space on their left, the check boxes up to their group's frame,
// so that their text fits in DejaVu, Liberation and Noto Sans alike.
// "&Runnng Parameter" is the design's own spelling, kept as it stands (a
// test holds it there); translations spell it as their language does.
constexpr auto kPlotSettingsItems = std::to_array<DialogItem>({
    {-1, GroupBox, None, 4, 0, 200, 32, QT_TRANSLATE_NOOP("CDialogTemplate", "&Runnng Parameter")},
    {-1, Static, None, 8, 16, 24, 12, QT_TRANSLATE_NOOP("CDialogTemplate", "Name")},
    {IDC_RUN_PARAM, Edit, Border | TabStop | Group | AutoHScroll, 32, 12, 24, 16, ""},
    {-1, Static, None, 66, 12, 26, 18, QT_TRANSLATE_NOOP("CDialogTemplate", "&Lower Limit")},
    {IDC_LOWER_LIMIT, Edit, Border | TabStop | Group | AutoHScroll, 92, 12, 36, 16, ""},
    {-1, Static, None, 138, 12, 26, 18, QT_TRANSLATE_NOOP("CDialogTemplate", "&Upper Limit")},
    {IDC_UPPER_LIMIT, Edit, Border | TabStop | Group | AutoHScroll, 164, 12, 36, 16, ""},
    {IDC_ABSCISSA_GROUP, GroupBox, None, 4, 36, 56, 48, QT_TRANSLATE_NOOP("CDialogTemplate", "&Abscissa")},
    {IDC_ABSCISSA_LABEL, Static, None, 8, 68, 24, 12, QT_TRANSLATE_NOOP("CDialogTemplate", "Name")},
    {IDC_ABSCISSA, Edit, Border | TabStop | AutoHScroll, 32, 64, 24, 16, ""},
    {IDC_ABSCISSA_RUN, CheckBox, TabStop, 5, 48, 53, 12, QT_TRANSLATE_NOOP("CDialogTemplate", "Run. &Param.")},
    {IDC_ORDINATE_GROUP, GroupBox, None, 64, 36, 56, 48, QT_TRANSLATE_NOOP("CDialogTemplate", "&Ordinate")},
    {IDC_ORDINATE_LABEL, Static, None, 68, 68, 24, 12, QT_TRANSLATE_NOOP("CDialogTemplate", "Name")},
    {IDC_ORDINATE, Edit, Border | TabStop | AutoHScroll, 92, 64, 24, 16, ""},
    {IDC_ORDINATE_RUN, CheckBox, TabStop, 65, 48, 53, 12, QT_TRANSLATE_NOOP("CDialogTemplate", "Run. Para&m.")},
    {IDOK, OwnerDrawButton, TabStop | Group, 180, 68, 24, 16, "&="},
    {IDCANCEL, OwnerDrawButton, TabStop, 152, 68, 24, 16, "&Cancel"},
    {IDC_HELP, OwnerDrawButton, TabStop, 124, 68, 24, 16, "&H"},
    {IDC_POLAR, CheckBox, TabStop | Group, 132, 40, 72, 12, QT_TRANSLATE_NOOP("CDialogTemplate", "&Polar coordinates")},
});

constexpr auto kTemplates = std::to_array<DialogTemplate>({
    {IDD_ABOUTBOX, QT_TRANSLATE_NOOP("CDialogTemplate", "About Orvantis"), "", kDialogFont, kDialogPoints, 34, 22, 160,
     29, kAboutItems},
    {IDD_ORVANTIS_DIALOG, "Orvantis", "OrvantisDlg", kDialogFont, kDialogPoints, 0, 0, 232, 44, kMainItems},
    {IDD_POPUP_SORTED, "", "", kDialogFont, kDialogPoints, 0, 0, 136, 93, kPopupSortedItems},
    {IDD_POPUP_LIST, "", "", kDialogFont, kDialogPoints, 0, 0, 136, 93, kPopupListItems},
    {IDD_PLOT_SETTINGS, QT_TRANSLATE_NOOP("CDialogTemplate", "Plotter Settings"), "", kDialogFont, kDialogPoints, 0, 0,
     208, 90, kPlotSettingsItems},
});

}  // namespace

const DialogTemplate* FindDialogTemplate(int nID) {
  for (const DialogTemplate& tmpl : kTemplates) {
    if (tmpl.id == nID) return &tmpl;
  }
  return nullptr;
}
