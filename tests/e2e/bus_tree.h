// The running app as a screen reader sees it: its tree on the AT-SPI accessibility bus, read from
// the test process over D-Bus (libatspi), not through the toolkit's interfaces inside the app.
// Needs the run's private accessibility bus (tests/support/with_atspi.sh) and the app started
// with Qt's bridge on (the script sets QT_LINUX_ACCESSIBILITY_ALWAYS_ON).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavoro::e2e {

// One node as the bus gives it.
struct BusNode {
  QString role;         // the AT-SPI role name: "push button", "list item", "filler", …
  QString name;         // what a screen reader speaks
  QString description;
  QStringList states;   // "focused", "focusable", "showing", "editable", …
  QStringList actions;  // the action names ("Press", "SetFocus", …)
  QString text;         // the text interface's contents, when the node has one
  QString path;         // the names (or roles) from the window down, for finding it
  int childCount = 0;
  bool has(const char* state) const { return states.contains(QLatin1String(state)); }
};

// A finding of the audit: a node a user acts on (or that takes the keyboard focus) without a
// name a person can use.
struct BusAuditEntry {
  QString role;
  QString name;
  QString path;
};

struct BusAudit {
  int controls = 0;  // nodes looked at
  QList<BusAuditEntry> unnamed;
  QString error;     // the walk itself failed (no such app, the bus went away)
};

class BusTree {
 public:
  // The application with that process id on the desktop of the run's accessibility bus.
  explicit BusTree(qint64 pid);
  ~BusTree();
  BusTree(const BusTree&) = delete;
  BusTree& operator=(const BusTree&) = delete;

  // Waits until the app has registered on the bus; false (with `error`) when it has not.
  bool waitForApp(int timeoutMs = 15000);
  // Every showing node of the app's active window (its first showing window when none is
  // active), depth first, in the bus's order.
  QList<BusNode> nodes();
  // The first showing node of the active window that `match` takes, waiting up to `timeoutMs`
  // for one to show.
  bool find(const std::function<bool(const BusNode&)>& match, BusNode* found = nullptr, int timeoutMs = 5000);
  // Finds the node as `find` does and runs its action of that name through the bus.
  bool doAction(const std::function<bool(const BusNode&)>& match, const QString& action, int timeoutMs = 5000);
  // The audit of the active window: every showing node a user acts on or that can take the focus
  // whose name is empty or reads like an automation identifier.
  BusAudit audit();

  QString error() const { return _error; }

 private:
  struct Private;
  std::unique_ptr<Private> _d;
  QString _error;
};

}  // namespace tavoro::e2e
