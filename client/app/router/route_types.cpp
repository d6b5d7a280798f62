/*
 * Splits location text into a path and decoded query entries, turns it back into text, and looks
 * up or prints the arguments a route gives its page. Location::parse() decodes each query entry
 * and toString() encodes it again, while the path passes through both without percent-coding.
 * PageRoute::describe() prints each argument through describeValue(), which falls back to
 * extraTypeName() for values that are not booleans, integers or strings.
 */
#include "app/router/route_types.h"

#include <QStringList>
#include <QUrl>

namespace tavoro {

namespace {

// Plus signs are replaced before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
// "a b+c". In the other order both would end up as spaces.
QString decode(QString text) {
  text.replace(QLatin1Char('+'), QLatin1Char(' '));
  return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encode(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

QString describeValue(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QStringLiteral("none");
  switch (value.typeId()) {
    case QMetaType::Bool:
      return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return QString::number(value.toLongLong());
    case QMetaType::QString:
      return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    default:
      return extraTypeName(value);
  }
}

}  // namespace

bool isShellKind(PageKind kind) {
  return kind == PageKind::shell || kind == PageKind::child || kind == PageKind::dashboard ||
         kind == PageKind::reports;
}

// For example " pos/items/?q=a+b&x#top" gives path "/pos/items" and the entries q = "a b" and x =
// "". Empty text gives the path "/".
Location Location::parse(const QString& text) {
  Location location;
  QString rest = text.trimmed();
  const qsizetype hash = rest.indexOf(QLatin1Char('#'));
  // The fragment is cut first, so a "?" inside it is not taken for the start of the query.
  if (hash >= 0) rest.truncate(hash);
  const qsizetype mark = rest.indexOf(QLatin1Char('?'));
  QString path = mark >= 0 ? rest.left(mark) : rest;
  const QString query = mark >= 0 ? rest.mid(mark + 1) : QString();
  if (!path.startsWith(QLatin1Char('/'))) path.prepend(QLatin1Char('/'));
  while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  location.path = path;
  for (const QString& part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(QLatin1Char('='));
    const QString key = decode(eq >= 0 ? part.left(eq) : part);
    if (key.isEmpty()) continue;
    location.query.append({key, eq >= 0 ? decode(part.mid(eq + 1)) : QString()});
  }
  return location;
}

std::optional<QString> Location::queryValue(const QString& key) const {
  for (const auto& [name, value] : query) {
    if (name == key) return value;
  }
  return std::nullopt;
}

// Entries keep their order and duplicates, but a key parsed without "=" comes back with one:
// "/a?x" gives "/a?x=".
QString Location::toString() const {
  QStringList parts;
  for (const auto& [name, value] : query) parts.append(encode(name) + QLatin1Char('=') + encode(value));
  return parts.isEmpty() ? path : path + QLatin1Char('?') + parts.join(QLatin1Char('&'));
}

QVariant PageRoute::argument(const QString& name) const {
  for (const RouteArgument& argument : arguments) {
    if (argument.name == name) return argument.value;
  }
  return {};
}

std::optional<QString> PageRoute::queryValue(const QString& key) const {
  for (const auto& [name, value] : query) {
    if (name == key) return value;
  }
  return std::nullopt;
}

QString PageRoute::describe() const {
  QStringList parts;
  for (const RouteArgument& argument : arguments) {
    parts.append(argument.name + QStringLiteral(": ") + describeValue(argument.value));
  }
  return pageType + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString extraTypeName(const QVariant& extra) {
  if (!extra.isValid()) return {};
  QString name = QString::fromLatin1(extra.typeName());
  const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
  if (colons >= 0) name = name.mid(colons + 2);
  return name;
}

}  // namespace tavoro
