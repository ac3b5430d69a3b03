#include "tests/accessibility/accessible_tree.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDialogButtonBox>
#include <QSet>
#include <QWidget>
#include <functional>

namespace {

bool IsControl(QAccessibleInterface& node) {
  // A dialog's button row is a pane of buttons, each of them checked.
  if (qobject_cast<const QDialogButtonBox*>(node.object()) != nullptr) return false;
  switch (node.role()) {
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
      return false;
    default:
      return true;
  }
}

QString Describe(QAccessibleInterface& node) {
  if (const QObject* object = node.object()) return QString::fromLatin1(object->metaObject()->className());
  return QStringLiteral("role %1").arg(node.role());
}

using Visit = std::function<void(QAccessibleInterface& node, const QString& path)>;

void Walk(QAccessibleInterface* node, const QString& parentPath, const Visit& visit) {
  if (node == nullptr) return;
  if (const auto* widget = qobject_cast<const QWidget*>(node->object()); widget != nullptr && !widget->isVisible()) {
    return;
  }
  const QString path = parentPath.isEmpty() ? Describe(*node) : parentPath + QStringLiteral(" > ") + Describe(*node);
  if (IsControl(*node)) visit(*node, path);
  for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), path, visit);
}

void WalkWindow(QWidget& window, const Visit& visit) {
  Walk(QAccessible::queryAccessibleInterface(&window), {}, visit);
}

}  // namespace

std::vector<std::string> UnnamedControls(QWidget& window) {
  std::vector<std::string> unnamed;
  WalkWindow(window, [&unnamed](QAccessibleInterface& node, const QString& path) {
    if (node.text(QAccessible::Name).trimmed().isEmpty()) unnamed.push_back(path.toStdString());
  });
  return unnamed;
}

std::vector<std::string> SharedNames(QWidget& window) {
  QSet<QString> seen;
  std::vector<std::string> shared;
  WalkWindow(window, [&seen, &shared](QAccessibleInterface& node, const QString& /*path*/) {
    if (!node.state().focusable) return;
    const QString name = node.text(QAccessible::Name);
    if (seen.contains(name)) shared.push_back(name.toStdString());
    seen.insert(name);
  });
  return shared;
}
