#pragma once

#include <QFont>
#include <functional>
#include <vector>

#include "framework/qt/dialog_template.h"
#include "framework/qt/dialog_units.h"

class QAbstractButton;
class QWidget;

// Makes the widget of an owner-drawn button; null means a plain push button.
using OwnerDrawFactory = std::function<QAbstractButton*(const DialogItem& item, QWidget* parent)>;

// The template's font: its face at its point size.
[[nodiscard]] QFont DialogFontOf(const DialogTemplate& tmpl);

// Creates the template's controls as children of dialog, in template order
// (which is also the tab order), sized from the dialog font's base units,
// and gives the dialog its fixed client size. Returns the controls.
std::vector<QWidget*> BuildDialog(QWidget& dialog, const DialogTemplate& tmpl, const OwnerDrawFactory& ownerDraw);

// The template id a built control carries, or -1.
[[nodiscard]] int GetDlgCtrlID(const QWidget* control);
// The first child of dialog with the id, or null.
[[nodiscard]] QWidget* FindDlgItem(const QWidget& dialog, int id);
