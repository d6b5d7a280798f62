// Walks the accessibility tree of a window, as a screen reader reads it, and lists the controls a
// user acts on that have no name a person can use: no name at all, or one that is the widget's
// object name or reads like an automation identifier ("store_tile_9").
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tavoro::e2e {

struct AccessibleAuditEntry {
  QString role;        // "PushButton", "EditableText", "ListItem", …
  QString name;        // what a screen reader speaks (may be empty)
  QString objectName;  // of the widget behind it, when there is one
  QString path;        // object names from the window down, for finding it
};

struct AccessibleAudit {
  int controls = 0;  // interactive nodes looked at
  QList<AccessibleAuditEntry> unnamed;
};

// Every node under `window` that is shown (not invisible) and that a user can act on (buttons,
// fields, boxes, tabs, links, list items and cells, and the actions painted rows expose); with
// `focusable`, also every node that can take the keyboard focus, whatever its role (a scroll
// area is a Tab stop), as the audit over the accessibility bus looks at them.
AccessibleAudit auditAccessibleTree(QWidget* window, bool focusable = false);

// Whether `text` reads like an automation identifier: lower case words joined by underscores.
bool looksLikeIdentifier(const QString& text);

}  // namespace tavoro::e2e
