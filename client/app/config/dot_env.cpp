/*
 * Parses KEY=VALUE lines into a table shared by the whole process, which value() then looks up.
 * load() clears the table first, so a failed read leaves no old values behind, and until a load
 * succeeds value() answers none for every key.
 */
#include "app/config/dot_env.h"

#include <QFile>

namespace tavoro {

bool DotEnv::_loaded = false;
QHash<QString, QString> DotEnv::_values;

namespace {

QString unquoted(const QString& value) {
  const QString trimmed = value.trimmed();
  // Needs two characters, so a lone quote mark is not taken as a pair. Only a quoted value loses
  // the white space around it; an unquoted one comes back untrimmed.
  if (trimmed.size() >= 2 && (trimmed.front() == u'"' || trimmed.front() == u'\'') &&
      trimmed.back() == trimmed.front()) {
    return trimmed.mid(1, trimmed.size() - 2);
  }
  return value;
}

}  // namespace

bool DotEnv::load(const QString& path) {
  reset();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
    const qsizetype equals = line.indexOf(u'=');
    // Skips lines with no "=" or with nothing before it. The split is at the first "=", so a value
    // may itself contain more.
    if (equals <= 0) continue;
    QString key = line.left(equals).trimmed();
    if (key.startsWith(QStringLiteral("export "))) key = key.mid(7).trimmed();
    if (key.isEmpty()) continue;
    // A key that appears twice keeps the value of its later line.
    _values.insert(key, unquoted(line.mid(equals + 1)));
  }
  _loaded = true;
  return true;
}

bool DotEnv::isLoaded() { return _loaded; }

std::optional<QString> DotEnv::value(const QString& key) {
  if (!_loaded) return std::nullopt;
  const auto found = _values.constFind(key);
  if (found == _values.constEnd()) return std::nullopt;
  return *found;
}

void DotEnv::reset() {
  _loaded = false;
  _values.clear();
}

}  // namespace tavoro
