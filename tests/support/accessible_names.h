// What a screen reader would say for the controls of a screen: the accessible name of a widget
// (as the accessibility layer answers it, not only the property), and the controls shown under a
// root whose name is missing or is an automation identifier.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace tavoro::test {

inline QString spokenName(QWidget* widget) {
  QAccessibleInterface* iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  return iface ? iface->text(QAccessible::Name) : QString();
}

// A name that reads as an identifier: lower-case words joined by underscores ("cart_clear_all").
inline bool looksLikeIdentifier(const QString& name) {
  static const QRegularExpression identifier(QStringLiteral("^[a-z0-9]+(_[a-z0-9]+)+$"));
  return identifier.match(name).hasMatch();
}

// The visible controls under `root` (buttons, text fields, combo boxes, item views) that a screen
// reader would announce without a proper name: "objectName (class): 'name'" for each.
inline QStringList unnamedControls(QWidget* root) {
  QStringList bad;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!widget->isVisibleTo(root) || !widget->isEnabled()) continue;
    const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
                         qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractItemView*>(widget);
    if (!control) continue;
    // A combo box's own line edit is named with the box.
    if (qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parentWidget())) continue;
    const QString name = spokenName(widget).trimmed();
    if (name.isEmpty() || name == widget->objectName() || looksLikeIdentifier(name)) {
      bad << QStringLiteral("%1 (%2): '%3'").arg(widget->objectName(), widget->metaObject()->className(), name);
    }
  }
  return bad;
}

}  // namespace tavoro::test
