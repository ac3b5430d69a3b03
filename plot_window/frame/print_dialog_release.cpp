#include "plot_window/frame/print_dialog_release.h"

#include <QDialog>
#include <QPrinter>
#include <QTimer>

namespace {

// How often a released dialog looks whether its inner dialogs have ended.
constexpr int kReleasePollMs = 20;

}  // namespace

// A dialog in its own loop is shown modal for the length of that loop.
bool RunsInnerDialog(const QDialog& dialog) {
  for (const QDialog* inner : dialog.findChildren<QDialog*>()) {
    if (inner->testAttribute(Qt::WA_ShowModal)) return true;
  }
  return false;
}

void ReleasePrintDialog(QDialog& dialog, std::unique_ptr<QPrinter> printer) {
  for (QDialog* inner : dialog.findChildren<QDialog*>()) {
    if (inner->testAttribute(Qt::WA_ShowModal)) inner->reject();
  }
  dialog.hide();
  dialog.setParent(nullptr, dialog.windowFlags());
  // The printer lives as long as the dialog's connections, which end with it.
  const std::shared_ptr<QPrinter> kept(std::move(printer));
  QObject::connect(&dialog, &QObject::destroyed, [kept] {});
  // A timer fires only in an event loop: once no inner dialog runs there,
  // the print dialog's code that ran them has returned.
  auto* poll = new QTimer(&dialog);
  QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog] {
    if (!RunsInnerDialog(dialog)) dialog.deleteLater();
  });
  poll->start(kReleasePollMs);
}
