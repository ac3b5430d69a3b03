#include "framework/qt/dialog_builder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>

#include "framework/qt/edit_controls.h"
#include "framework/qt/resource_loader.h"

namespace {

constexpr const char* kIdProperty = "orvantisCtrlId";

QString TextOf(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A template's text in the user's language; texts not in the catalogue
// (mnemonics of picture buttons, icon numbers) stay as they are.
QString TranslatedTextOf(std::string_view text) {
  const std::string source(text);
  return QCoreApplication::translate("CDialogTemplate", source.c_str());
}

QWidget* MakeEdit(const DialogItem& item, QWidget* parent) {
  if (HasStyle(item.style, ItemStyle::MultiLine)) {
    auto* edit = new CMultiLineEdit(parent);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setVerticalScrollBarPolicy(HasStyle(item.style, ItemStyle::VScroll) ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on in a dialog; only Enter is the edit's own.
    edit->setTabChangesFocus(true);
    edit->setReadOnly(HasStyle(item.style, ItemStyle::ReadOnly));
    if (!HasStyle(item.style, ItemStyle::Border)) edit->setFrameShape(QFrame::NoFrame);
    return edit;
  }
  auto* edit = new CSingleLineEdit(parent);
  edit->setFrame(HasStyle(item.style, ItemStyle::Border));
  edit->setReadOnly(HasStyle(item.style, ItemStyle::ReadOnly));
  return edit;
}

QWidget* MakeIcon(const DialogItem& item, QWidget* parent) {
  auto* label = new QLabel(parent);
  const QIcon icon = LoadIconResource(TextOf(item.text).toInt());
  label->setPixmap(icon.pixmap(32, 32));
  return label;
}

QWidget* MakeControl(const DialogItem& item, QWidget* parent, const OwnerDrawFactory& ownerDraw) {
  switch (item.kind) {
    case ControlKind::Edit:
      return MakeEdit(item, parent);
    case ControlKind::OwnerDrawButton:
      if (QAbstractButton* button = ownerDraw ? ownerDraw(item, parent) : nullptr) {
        button->setText(TranslatedTextOf(item.text));
        return button;
      }
      [[fallthrough]];
    case ControlKind::PushButton: {
      auto* button = new QPushButton(TranslatedTextOf(item.text), parent);
      button->setAutoDefault(false);
      button->setDefault(item.id == 1);
      return button;
    }
    case ControlKind::CheckBox: {
      auto* check = new QCheckBox(TranslatedTextOf(item.text), parent);
      // The templates leave a check box's text the room beside a narrow gap.
      check->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
      return check;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(TranslatedTextOf(item.text), parent);
    case ControlKind::Static: {
      // Static text breaks at spaces to fit its box.
      auto* label = new QLabel(TranslatedTextOf(item.text), parent);
      label->setWordWrap(true);
      return label;
    }
    case ControlKind::Icon:
      return MakeIcon(item, parent);
    case ControlKind::ListBox: {
      auto* list = new QListWidget(parent);
      list->setSortingEnabled(HasStyle(item.style, ItemStyle::Sort));
      return list;
    }
  }
  return new QWidget(parent);
}

bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::Static && kind != ControlKind::Icon && kind != ControlKind::GroupBox;
}

}  // namespace

QFont DialogFontOf(const DialogTemplate& tmpl) {
  QFont font(TextOf(tmpl.fontFace));
  font.setPointSize(tmpl.fontPoints);
  return font;
}

std::vector<QWidget*> BuildDialog(QWidget& dialog, const DialogTemplate& tmpl, const OwnerDrawFactory& ownerDraw) {
  const QFont font = DialogFontOf(tmpl);
  dialog.setFont(font);
  dialog.setWindowTitle(TranslatedTextOf(tmpl.caption));
  const DialogBaseUnits base = BaseUnitsOf(font);
  dialog.setFixedSize(MapDialogRect(QRect(0, 0, tmpl.cx, tmpl.cy), base).size());

  std::vector<QWidget*> controls;
  controls.reserve(tmpl.items.size());
  for (const DialogItem& item : tmpl.items) {
    QWidget* control = MakeControl(item, &dialog, ownerDraw);
    control->setProperty(kIdProperty, item.id);
    control->setGeometry(MapDialogRect(QRect(item.x, item.y, item.cx, item.cy), base));
    if (TakesFocus(item.kind)) {
      control->setFocusPolicy(HasStyle(item.style, ItemStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (HasStyle(item.style, ItemStyle::Hidden)) control->hide();
    if (!controls.empty()) QWidget::setTabOrder(controls.back(), control);
    controls.push_back(control);
  }
  return controls;
}

int GetDlgCtrlID(const QWidget* control) {
  const QVariant id = control ? control->property(kIdProperty) : QVariant();
  return id.isValid() ? id.toInt() : -1;
}

QWidget* FindDlgItem(const QWidget& dialog, int id) {
  for (QObject* child : dialog.children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget && GetDlgCtrlID(widget) == id) return widget;
  }
  return nullptr;
}
