// What a location resolves to: the route it matched, its path parameters, query, the extra object
// handed along by code, and the arguments the route gives its page.
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>

namespace tavoro {

// How a page is shown (navigator and transition).
enum class PageKind {
  defaultPage,  // outside the shell on the root navigator, no transition
  stack,        // root navigator, slides in from the right
  counter,      // the counter: a stack page on the root navigator
  shell,        // shell navigator, no transition
  child,        // shell navigator; no transition under desktop chrome, otherwise slides in
  dashboard,    // shell navigator, no transition, keyed by the selected store
  reports,      // shell navigator, no transition, keyed by the selected store
};

// Whether pages of the kind live on the shell navigator (inside the shell) or the root one.
bool isShellKind(PageKind kind);

using RouteQuery = QList<QPair<QString, QString>>;

// A location split into its path and decoded query entries, in their order.
struct Location {
  QString path;
  RouteQuery query;

  static Location parse(const QString& text);
  // The first value of `key`, or none.
  std::optional<QString> queryValue(const QString& key) const;
  // Path plus the percent-encoded query ("?" only when there are entries).
  QString toString() const;
};

// One constructor argument of a page; an invalid value means none.
struct RouteArgument {
  QString name;
  QVariant value;
};

// Everything a page builder gets for the page it builds.
struct PageRoute {
  QString pageType;         // e.g. "CustomerDetailsScreen"
  QString pattern;          // the route's full pattern, e.g. "/pos/customers/:customerId"
  QString matchedPath;      // this page's own location, e.g. "/pos/customers/5"
  QString location;         // the whole location opened (path and query)
  QMap<QString, QString> params;  // decoded path parameters
  RouteQuery query;               // decoded query entries of the location
  QVariant extra;                 // the object passed with the location, if any
  QList<RouteArgument> arguments; // the page's arguments, in constructor order
  PageKind kind = PageKind::shell;

  // The argument called `name`; an invalid value when absent or none.
  QVariant argument(const QString& name) const;
  std::optional<QString> queryValue(const QString& key) const;
  // "Type(name: "value", other: none)", the text the placeholder shows and tests compare.
  QString describe() const;
};

// The short type name of an extra object ("tavoro::Billing" and "Billing" both give "Billing"),
// empty for none.
QString extraTypeName(const QVariant& extra);

}  // namespace tavoro
