// Every location of the app as data, one row per location, in matching order: the page type it
// builds, where each page argument comes from, the page kind, and for forwarding rows the target.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include "app/router/route_types.h"

namespace tavoro {

// Where one page argument comes from.
struct ArgSpec {
  enum class Source {
    path,        // the path parameter `key`
    query,       // the query value `key`, none when absent
    queryOrEmpty,// the query value `key`, empty text when absent
    queryNumber, // the query value `key` read as a whole number, 0 when absent or not a number
    extra,       // the extra object when its type is `key`, none otherwise
    extraField,  // field `field` of the extra object of type `key`, none without one
    fixed,       // the fixed value `value`
    mapped,      // computed by `map` from the resolved route
  };
  QString name;
  Source source = Source::fixed;
  QString key;
  QString field;
  QVariant value;
  std::function<QVariant(const PageRoute&)> map;

  static ArgSpec path(const QString& name) { return {name, Source::path, name, {}, {}, {}}; }
  static ArgSpec query(const QString& name, const QString& key) { return {name, Source::query, key, {}, {}, {}}; }
  static ArgSpec queryOrEmpty(const QString& name, const QString& key) {
    return {name, Source::queryOrEmpty, key, {}, {}, {}};
  }
  static ArgSpec queryNumber(const QString& name, const QString& key) {
    return {name, Source::queryNumber, key, {}, {}, {}};
  }
  static ArgSpec extra(const QString& name, const QString& type) { return {name, Source::extra, type, {}, {}, {}}; }
  static ArgSpec extraField(const QString& name, const QString& type, const QString& field) {
    return {name, Source::extraField, type, field, {}, {}};
  }
  static ArgSpec fixed(const QString& name, const QVariant& value) { return {name, Source::fixed, {}, {}, value, {}}; }
  static ArgSpec mapped(const QString& name, std::function<QVariant(const PageRoute&)> map) {
    return {name, Source::mapped, {}, {}, {}, std::move(map)};
  }

  QVariant resolve(const PageRoute& route) const;
};

struct RouteRow {
  QString pattern;         // full location pattern, ":name" segments are parameters
  int parent = -1;         // index of the row this one is nested under, -1 at the top level
  QString pageType;        // empty for a forwarding row
  PageKind kind = PageKind::shell;
  QList<ArgSpec> args;
  QString redirectTo;      // forwarding rows: the target, ":name" replaced by the parameter

  bool isRedirect() const { return !redirectTo.isEmpty(); }
};

// The rows in matching order.
const QList<RouteRow>& routeTable();

// The row a path opens (first match in table order) with its decoded parameters.
struct RouteMatchResult {
  int row = -1;
  QMap<QString, QString> params;
  bool matched() const { return row >= 0; }
};
RouteMatchResult matchRoute(const QString& path);

// The location `pattern` gives with `params` put in (each percent-encoded as a path segment).
QString fillPattern(const QString& pattern, const QMap<QString, QString>& params);

// Reads `field` of an extra object of type `type` for ArgSpec::extraField. Feature code that owns
// the type registers the reader; without one, a gadget property of that name is read.
using ExtraFieldReader = std::function<QVariant(const QVariant& extra)>;
void registerExtraFieldReader(const QString& type, const QString& field, ExtraFieldReader reader);

// The page of row `row` for `location` (arguments resolved).
PageRoute resolvePage(int row, const QString& matchedPath, const Location& location,
                      const QMap<QString, QString>& params, const QVariant& extra);

}  // namespace tavoro
