/*
 * Walks the accessibility tree depth first from the window down, passing the path of object names
 * along and adding to one audit shared by the whole recursion. A visible node that is interactive
 * by role, or focusable when asked for, is counted first and then judged by its trimmed name.
 */
#include "accessible_audit.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QRegularExpression>
#include <QWidget>

namespace tavoro::e2e {

namespace {

// The roles of what a user presses, types into, picks or moves.
bool isInteractive(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::Cell:
    case QAccessible::MenuItem:
      return true;
    default:
      return false;
  }
}

// Roles not listed, such as ButtonMenu or a scroll bar met in a focusable run, are reported as
// "Button".
QString roleName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::PushButton: return QStringLiteral("PushButton");
    case QAccessible::CheckBox: return QStringLiteral("CheckBox");
    case QAccessible::RadioButton: return QStringLiteral("RadioButton");
    case QAccessible::ComboBox: return QStringLiteral("ComboBox");
    case QAccessible::EditableText: return QStringLiteral("EditableText");
    case QAccessible::SpinBox: return QStringLiteral("SpinBox");
    case QAccessible::Slider: return QStringLiteral("Slider");
    case QAccessible::Link: return QStringLiteral("Link");
    case QAccessible::PageTab: return QStringLiteral("PageTab");
    case QAccessible::ListItem: return QStringLiteral("ListItem");
    case QAccessible::Cell: return QStringLiteral("Cell");
    case QAccessible::MenuItem: return QStringLiteral("MenuItem");
    case QAccessible::Client: return QStringLiteral("Client");
    case QAccessible::List: return QStringLiteral("List");
    case QAccessible::Table: return QStringLiteral("Table");
    case QAccessible::Pane: return QStringLiteral("Pane");
    case QAccessible::Grouping: return QStringLiteral("Grouping");
    default: return QStringLiteral("Button");
  }
}

QString objectNameOf(QAccessibleInterface* node) {
  // A node need not have a QObject behind it; its object name is then empty.
  QObject* object = node->object();
  return object ? object->objectName() : QString();
}

void walk(QAccessibleInterface* node, const QString& path, int depth, bool focusable, AccessibleAudit& audit) {
  // Deep enough for any page; a cycle in a broken tree ends here instead of hanging the run.
  if (!node || !node->isValid() || depth > 64) return;
  // Returning here skips the whole subtree, so children of an invisible node are not counted
  // either.
  if (node->state().invisible) return;
  const QString own = objectNameOf(node);
  // Nodes without an object name add nothing: "main", an unnamed node, then "save" gives
  // "/main/save".
  const QString here = own.isEmpty() ? path : path + QLatin1Char('/') + own;
  // What takes the keyboard focus is announced when it gets it, whatever its role.
  if (isInteractive(node->role()) || (focusable && node->state().focusable)) {
    ++audit.controls;
    const QString name = node->text(QAccessible::Name).trimmed();
    // The comparison with the object name catches what the pattern does not, such as a widget
    // named "save" that is also announced as "save".
    if (name.isEmpty() || (!own.isEmpty() && name == own) || looksLikeIdentifier(name))
      audit.unnamed.append({roleName(node->role()), name, own, here});
  }
  const int children = node->childCount();
  // A null child is passed on as it is; the check at the top of walk drops it.
  for (int i = 0; i < children; ++i) walk(node->child(i), here, depth + 1, focusable, audit);
}

}  // namespace

bool looksLikeIdentifier(const QString& text) {
  // At least one underscore is required: "store_tile_9" matches, while "save", "Store_tile" and
  // "store__tile" do not.
  static const QRegularExpression identifier(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)+$"));
  return identifier.match(text).hasMatch();
}

AccessibleAudit auditAccessibleTree(QWidget* window, bool focusable) {
  AccessibleAudit audit;
  // Without a window the audit stays empty, with 0 controls, which alone does not show that a tree
  // was walked.
  if (window) walk(QAccessible::queryAccessibleInterface(window), QString(), 0, focusable, audit);
  return audit;
}

}  // namespace tavoro::e2e
