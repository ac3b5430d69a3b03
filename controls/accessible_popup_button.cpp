#include "controls/accessible_popup_button.h"

#include <QAccessibleWidget>

#include "controls/popup_button.h"

namespace {

class CAccessiblePopupButton : public QAccessibleWidget {
 public:
  explicit CAccessiblePopupButton(CPopupButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  [[nodiscard]] QAccessible::Role role() const override {
    return Button()->OpensMenu() ? QAccessible::ButtonMenu : QAccessible::Button;
  }

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = Button()->OpensMenu();
    state.pressed = Button()->isDown();
    return state;
  }

  [[nodiscard]] QStringList actionNames() const override {
    if (!widget()->isEnabled()) return QAccessibleWidget::actionNames();
    const QString open = Button()->OpensMenu() ? showMenuAction() : pressAction();
    return QStringList{open} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& actionName) override {
    if (!widget()->isEnabled()) return;
    if (actionName == pressAction() || actionName == showMenuAction()) {
      Button()->click();
    } else {
      QAccessibleWidget::doAction(actionName);
    }
  }

 private:
  [[nodiscard]] CPopupButton* Button() const { return static_cast<CPopupButton*>(widget()); }
};

}  // namespace

QAccessibleInterface* AccessiblePopupButton(const QString& className, QObject* object) {
  if (className != QLatin1String(CPopupButton::staticMetaObject.className()) || !object->isWidgetType()) {
    return nullptr;
  }
  return new CAccessiblePopupButton(static_cast<CPopupButton*>(object));
}
