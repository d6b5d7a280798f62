// What a screen reader finds over the accessibility bus in a running app (bus_tree.h), as checks
// of an end-to-end test: the audit of the active window, and nodes found by role and name.
#pragma once

#include "bus_tree.h"
#include "e2e_harness.h"

#include <QtTest>

namespace tavoro::e2e {

// The bus audit of the app's active window: true when it looked at controls and found none
// without a human name and no second node reporting the keyboard focus; else warns with each
// finding under `where`.
inline bool everyControlNamedOnBus(BusTree& bus, const char* where) {
  const BusAudit audit = bus.audit();
  if (!audit.error.isEmpty()) {
    qWarning("%s, over the bus: %s", where, qPrintable(audit.error));
    return false;
  }
  if (audit.unnamed.isEmpty() && audit.controls > 0) return true;
  QStringList lines;
  for (const BusAuditEntry& entry : audit.unnamed)
    lines << QStringLiteral("%1 '%2' at %3").arg(entry.role, entry.name, entry.path);
  qWarning("%s, over the bus: %d controls, findings:\n  %s", where, audit.controls,
           qPrintable(lines.join(QStringLiteral("\n  "))));
  return false;
}

// Both audits of the active window: the driver's inside the program, looking at what takes the
// focus too (its findings carry the widgets' object names), and the one over the bus; true when
// both find nothing.
inline bool everyControlNamedBothWays(RunningApp& app, BusTree& bus, const char* where) {
  const Json answer = app.command(Json{{"cmd", "accessibleAudit"}, {"focusable", true}});
  bool inside = answer.value("ok", false) && answer.value("controls", 0) > 0;
  QStringList lines;
  for (const Json& entry : answer.value("unnamed", Json::array())) {
    inside = false;
    lines << QStringLiteral("%1 '%2' %3 at %4")
                 .arg(QString::fromStdString(entry.value("role", std::string())),
                      QString::fromStdString(entry.value("name", std::string())),
                      QString::fromStdString(entry.value("objectName", std::string())),
                      QString::fromStdString(entry.value("path", std::string())));
  }
  if (!inside) {
    qWarning("%s, inside the program: %d controls, unnamed:\n  %s", where, answer.value("controls", 0),
             qPrintable(lines.join(QStringLiteral("\n  "))));
  }
  return everyControlNamedOnBus(bus, where) && inside;
}

// A node of that role whose name starts with `prefix`.
inline std::function<bool(const BusNode&)> busNodeNamed(const char* role, const QString& prefix) {
  return [role = QString::fromLatin1(role), prefix](const BusNode& node) {
    return node.role == role && node.name.startsWith(prefix);
  };
}

// Writes the tree to the test's output (TAVORO_E2E_BUS_DUMP=1), for finding what a page exposes.
inline void dumpBusTree(BusTree& bus, const char* where) {
  if (!qEnvironmentVariableIsSet("TAVORO_E2E_BUS_DUMP")) return;
  QStringList lines;
  for (const BusNode& node : bus.nodes())
    lines << QStringLiteral("%1 | %2 | %3 | desc=%4 | text=%5 | actions=%6 | children=%7")
                 .arg(node.role, node.path, node.states.join(QLatin1Char(',')), node.description, node.text,
                      node.actions.join(QLatin1Char(',')))
                 .arg(node.childCount);
  qInfo("%s:\n%s", where, qPrintable(lines.join(QLatin1Char('\n'))));
}

}  // namespace tavoro::e2e
